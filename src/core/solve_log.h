#pragma once
// The solve log: one text, lines ended by CR LF, always appended at its end.
// The log window is only a view of it (it subscribes to changes).
#include <functional>
#include <string>
#include <string_view>

namespace kvr {

inline constexpr std::string_view CRLF = "\r\n";

class SolveLog {
public:
    // Appends text as it stands; adds no line break of its own.
    void AddText(std::string_view text) {
        if (text.empty()) return;
        text_.append(text);
        if (onChange) onChange();
    }
    // Replaces the whole log (the autosolver and the checker's rating start with "Start Solving").
    void Reset(std::string_view text) {
        text_.assign(text);
        if (onChange) onChange();
    }
    void StartSolving() { Reset("Start Solving\r\n"); }
    const std::string& text() const { return text_; }
    std::function<void()> onChange;

private:
    std::string text_;
};

}  // namespace kvr
