#pragma once
// Everything the program asks of the desktop that a test must be able to script:
// message and input boxes, beep, opening a web page or file, the time of day and
// yielding to the event loop. The windows never call QMessageBox & co. directly.
#include <QString>
#include <QUrl>
#include <memory>

class QMessageBox;
class QWidget;

namespace kvr {

enum class MsgIcon { None, Information, Warning, Critical, Question };
// YesNoDefaultNo: Yes and No with No the default, for a question whose Yes gives something up
// (Return must not answer it by itself).
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore, YesNoDefaultNo };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

class UiServices {
public:
    virtual ~UiServices() = default;
    // A modal message box; returns the button pressed.
    virtual MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons = MsgButtons::Ok,
                              MsgIcon icon = MsgIcon::None) = 0;
    // A modal input box; returns the empty text on Cancel.
    virtual QString input(const QString& prompt, const QString& title, const QString& defaultText = {}) = 0;
    virtual void beep() = 0;
    // Opens a web address or local document with the desktop's program; false when that failed.
    virtual bool openUrl(const QUrl& url) = 0;
    // Whether some program can open web pages at all.
    virtual bool hasBrowser() = 0;
    // Local time of day in whole seconds, 0..86399.
    virtual int secondsOfDay() = 0;
    // Lets pending window events run (time-sliced by the implementation).
    virtual void yield() = 0;
};

// The desktop's box for message(), built but not yet shown. Its buttons are our own, in
// the fixed order of the set whatever the desktop's style would choose (OK Cancel, Yes No
// Cancel, Retry Cancel, Abort Retry Ignore), the first one the default (No for
// YesNoDefaultNo); Escape and the
// close box give the set's cancelling answer. The text shows each line break once (see
// messageDisplayText).
std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, const QString& title, MsgButtons buttons,
                                            MsgIcon icon, QWidget* parent = nullptr);
// The answer of a box made by makeMessageBox, once it has been closed.
MsgAnswer messageBoxAnswer(const QMessageBox& box, MsgButtons buttons);
// Message texts break their lines with a line feed followed by a carriage return (some
// add a lone carriage return for an empty line). Each such pair, a CR LF pair and a lone
// CR or LF is one line break on the screen; the texts themselves stay as written.
QString messageDisplayText(const QString& text);

// The one instance the application uses; tests install a scripted one.
UiServices& ui();
void setUi(UiServices* services);  // nullptr restores the Qt implementation

}  // namespace kvr
