#pragma once
// A UiServices double for tests: it records every call (kind, text, title, buttons,
// icon, url) and answers from queues the test fills beforehand.
//
//   answers     next MsgAnswer for message(); when empty, the box's default button
//   inputs      next text for input(); when empty, "" (as Cancel)
//   browser     what hasBrowser() says
//   openResult  what openUrl() says
//   time        what secondsOfDay() says
//   onYield     run at every yield(), after counting it (a test acting while a run yields)
//   onMessage   run at every message box, after recording it and before it is answered
//               (a test looking at the program while the box is up)
//
// Install it with setUi(&scripted) and restore with setUi(nullptr).
#include <deque>
#include <functional>
#include <vector>

#include "platform/ui_services.h"

namespace kvr {

class ScriptedUi : public UiServices {
public:
    enum class Kind { Message, Input, Beep, OpenUrl, HasBrowser };
    struct Call {
        Kind kind = Kind::Message;
        QString text;   // message text or input prompt
        QString title;  // message or input title
        MsgButtons buttons = MsgButtons::Ok;
        MsgIcon icon = MsgIcon::None;
        QString defaultText;  // input default
        QUrl url;             // openUrl target
    };

    std::vector<Call> calls;
    std::deque<MsgAnswer> answers;
    std::deque<QString> inputs;
    bool browser = true;
    bool openResult = true;
    int time = 0;
    int yields = 0;
    std::function<void()> onYield;
    std::function<void(const Call&)> onMessage;
    int unscripted = 0;  // message/input calls answered by the fallback, not a queue

    MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override {
        calls.push_back({Kind::Message, text, title, buttons, icon, {}, {}});
        if (onMessage) onMessage(Call(calls.back()));
        if (answers.empty()) {
            ++unscripted;
            return defaultButton(buttons);
        }
        MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override {
        calls.push_back({Kind::Input, prompt, title, MsgButtons::OkCancel, MsgIcon::None, defaultText, {}});
        if (inputs.empty()) {
            ++unscripted;
            return {};
        }
        QString s = inputs.front();
        inputs.pop_front();
        return s;
    }
    void beep() override { calls.push_back({Kind::Beep, {}, {}, MsgButtons::Ok, MsgIcon::None, {}, {}}); }
    bool openUrl(const QUrl& url) override {
        calls.push_back({Kind::OpenUrl, {}, {}, MsgButtons::Ok, MsgIcon::None, {}, url});
        return openResult;
    }
    bool hasBrowser() override {
        calls.push_back({Kind::HasBrowser, {}, {}, MsgButtons::Ok, MsgIcon::None, {}, {}});
        return browser;
    }
    int secondsOfDay() override { return time; }
    void yield() override {
        ++yields;
        if (onYield) onYield();
    }

    // The message boxes shown so far, in order.
    std::vector<Call> messages() const { return ofKind(Kind::Message); }
    std::vector<Call> ofKind(Kind k) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.kind == k) out.push_back(c);
        return out;
    }
    void clear() { calls.clear(); }

    static MsgAnswer defaultButton(MsgButtons b) {
        switch (b) {
            case MsgButtons::Ok:
            case MsgButtons::OkCancel: return MsgAnswer::Ok;
            case MsgButtons::YesNo:
            case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
            case MsgButtons::YesNoDefaultNo: return MsgAnswer::No;
            case MsgButtons::RetryCancel: return MsgAnswer::Retry;
            case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
        }
        return MsgAnswer::Ok;
    }
};

}  // namespace kvr
