// The desktop implementation of UiServices: Qt message and input boxes, the
// system beep, the desktop's URL handler, the local clock and event yielding.
#include "platform/ui_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTime>

namespace kvr {
namespace {

QMessageBox::StandardButtons qtButtons(MsgButtons b) {
    switch (b) {
        case MsgButtons::Ok: return QMessageBox::Ok;
        case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
        case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(MsgIcon i) {
    switch (i) {
        case MsgIcon::None: return QMessageBox::NoIcon;
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Warning: return QMessageBox::Warning;
        case MsgIcon::Critical: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

MsgAnswer answerOf(int button, MsgButtons buttons) {
    switch (button) {
        case QMessageBox::Ok: return MsgAnswer::Ok;
        case QMessageBox::Cancel: return MsgAnswer::Cancel;
        case QMessageBox::Yes: return MsgAnswer::Yes;
        case QMessageBox::No: return MsgAnswer::No;
        case QMessageBox::Retry: return MsgAnswer::Retry;
        case QMessageBox::Abort: return MsgAnswer::Abort;
        case QMessageBox::Ignore: return MsgAnswer::Ignore;
        default: break;
    }
    // Closed with Escape or the close box: the box's own cancelling choice.
    switch (buttons) {
        case MsgButtons::Ok: return MsgAnswer::Ok;
        case MsgButtons::YesNo: return MsgAnswer::No;
        case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
        default: return MsgAnswer::Cancel;
    }
}

// A box without a title of its own carries the program's name.
QString titleOrApp(const QString& title) {
    // A box without a title of its own carries the program's name.
    return title.isEmpty() ? QStringLiteral("KVR Sudoku") : title;
}

class QtUiServices final : public UiServices {
public:
    MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override {
        QMessageBox box(qtIcon(icon), titleOrApp(title), text, qtButtons(buttons), QApplication::activeWindow());
        return answerOf(box.exec(), buttons);
    }
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override {
        bool ok = false;
        QString s = QInputDialog::getText(QApplication::activeWindow(), titleOrApp(title), prompt, QLineEdit::Normal,
                                          defaultText, &ok);
        return ok ? s : QString();
    }
    void beep() override { QApplication::beep(); }
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
    bool hasBrowser() override {
        // Qt hands web pages and local documents to the desktop's opener.
        return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
    }
    int secondsOfDay() override {
        const QTime t = QTime::currentTime();
        return t.hour() * 3600 + t.minute() * 60 + t.second();
    }
    void yield() override {
        // Time-sliced: a long loop may call this every pass; events run at most every 20 ms.
        if (!sinceLast_.isValid() || sinceLast_.elapsed() >= 20) {
            QCoreApplication::processEvents();
            sinceLast_.start();
        }
    }

private:
    QElapsedTimer sinceLast_;
};

UiServices* g_current = nullptr;

}  // namespace

UiServices& ui() {
    static QtUiServices qtServices;
    return g_current ? *g_current : qtServices;
}

void setUi(UiServices* services) { g_current = services; }

}  // namespace kvr
