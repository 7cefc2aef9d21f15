#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("KVR Sudoku 2.6");
    w.resize(800, 720);
    w.show();
    return app.exec();
}
