#include <QApplication>

#include "game/main_window.h"
#include "platform/ui_services.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // No application display name: the desktop would append it to every window title.
    QApplication::setQuitOnLastWindowClosed(false);  // the main window decides when the program ends

    kvr::MainWindow w(kvr::ui());
    QObject::connect(&w, &kvr::MainWindow::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!w.Form_Load()) return 1;
    return app.exec();
}
