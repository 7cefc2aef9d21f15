// The desktop implementation of UiServices: Qt message and input boxes, the
// system beep, the desktop's URL handler, the local clock and event yielding.
#include "platform/ui_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTime>
#include <vector>

namespace kvr {
namespace {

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

// The buttons of a set, left to right.
std::vector<MsgAnswer> buttonOrder(MsgButtons b) {
    switch (b) {
        case MsgButtons::Ok: return {MsgAnswer::Ok};
        case MsgButtons::OkCancel: return {MsgAnswer::Ok, MsgAnswer::Cancel};
        case MsgButtons::YesNo:
        case MsgButtons::YesNoDefaultNo: return {MsgAnswer::Yes, MsgAnswer::No};
        case MsgButtons::YesNoCancel: return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
        case MsgButtons::RetryCancel: return {MsgAnswer::Retry, MsgAnswer::Cancel};
        case MsgButtons::AbortRetryIgnore: return {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore};
    }
    return {MsgAnswer::Ok};
}

// Escape and the close box.
MsgAnswer cancellingAnswer(MsgButtons b) {
    switch (b) {
        case MsgButtons::Ok: return MsgAnswer::Ok;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoDefaultNo: return MsgAnswer::No;
        case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
        default: return MsgAnswer::Cancel;
    }
}

// Return.
MsgAnswer defaultAnswer(MsgButtons b) {
    return b == MsgButtons::YesNoDefaultNo ? MsgAnswer::No : buttonOrder(b).front();
}

QString caption(MsgAnswer a) {
    switch (a) {
        case MsgAnswer::Ok: return QStringLiteral("OK");
        case MsgAnswer::Cancel: return QStringLiteral("Cancel");
        case MsgAnswer::Yes: return QStringLiteral("&Yes");
        case MsgAnswer::No: return QStringLiteral("&No");
        case MsgAnswer::Retry: return QStringLiteral("&Retry");
        case MsgAnswer::Abort: return QStringLiteral("&Abort");
        case MsgAnswer::Ignore: return QStringLiteral("&Ignore");
    }
    return {};
}

const char* const kAnswerProperty = "kvrAnswer";

// A box without a title of its own carries the program's name.
QString titleOrApp(const QString& title) {
    // A box without a title of its own carries the program's name.
    return title.isEmpty() ? QStringLiteral("KVR Sudoku") : title;
}

class QtUiServices final : public UiServices {
public:
    MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override {
        const std::unique_ptr<QMessageBox> box = makeMessageBox(text, title, buttons, icon, QApplication::activeWindow());
        box->exec();
        return messageBoxAnswer(*box, buttons);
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

QString messageDisplayText(const QString& text) {
    QString out = text;
    out.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, const QString& title, MsgButtons buttons,
                                            MsgIcon icon, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(qtIcon(icon), titleOrApp(title), messageDisplayText(text),
                                             QMessageBox::NoButton, parent);
    // One role for every button and a button box that lays them out in the order they
    // were added: the desktop's own layouts would sort them by role (and some reverse them).
    if (auto* row = box->findChild<QDialogButtonBox*>()) row->setStyleSheet(QStringLiteral("QDialogButtonBox { button-layout: 0; }"));
    const std::vector<MsgAnswer> order = buttonOrder(buttons);
    const MsgAnswer cancel = cancellingAnswer(buttons);
    for (size_t i = 0; i < order.size(); ++i) {
        QPushButton* b = box->addButton(caption(order[i]), QMessageBox::ActionRole);
        b->setProperty(kAnswerProperty, int(order[i]));
        if (order[i] == defaultAnswer(buttons)) box->setDefaultButton(b);
        if (order[i] == cancel) box->setEscapeButton(b);
    }
    return box;
}

MsgAnswer messageBoxAnswer(const QMessageBox& box, MsgButtons buttons) {
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked->property(kAnswerProperty).isValid())
        return MsgAnswer(clicked->property(kAnswerProperty).toInt());
    return cancellingAnswer(buttons);
}

UiServices& ui() {
    static QtUiServices qtServices;
    return g_current ? *g_current : qtServices;
}

void setUi(UiServices* services) { g_current = services; }

}  // namespace kvr
