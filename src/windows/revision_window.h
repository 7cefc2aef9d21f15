#pragma once
// "KVR Sudoku - Revision History": the program's versions and their changes, a
// fixed text shown modally from Help > Revision History.
#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace kvr {

class RevisionWindow : public QDialog {
    Q_OBJECT
public:
    explicit RevisionWindow(QWidget* parent = nullptr);
    // The history as built, lines ended by CR LF and an empty line after each version.
    const QString& text() const { return text_; }

    static QString historyText();

private:
    void Form_Load();
    QString text_;
    QPlainTextEdit* text1_ = nullptr;
};

}  // namespace kvr
