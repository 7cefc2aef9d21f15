#pragma once
// Everything the program asks of the desktop that a test must be able to script:
// message and input boxes, beep, opening a web page or file, the time of day and
// yielding to the event loop. The windows never call QMessageBox & co. directly.
#include <QString>
#include <QUrl>

namespace kvr {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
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

// The one instance the application uses; tests install a scripted one.
UiServices& ui();
void setUi(UiServices* services);  // nullptr restores the Qt implementation

}  // namespace kvr
