#pragma once
// A solve-log line built in a fixed buffer on the stack: finders that log
// compose their text here and hand it to AddText as a view, so writing a log
// line allocates nothing.
//
//   buf_[0 .. len_)  the text so far; anything past kCapacity is dropped
#include <array>
#include <string_view>

#include "core/geometry.h"

namespace kvr {

class LogLine {
public:
    static constexpr int kCapacity = 120;

    LogLine& add(std::string_view s) {
        for (char ch : s) add(ch);
        return *this;
    }
    LogLine& add(char ch) {
        if (len_ < kCapacity) buf_[size_t(len_++)] = ch;
        return *this;
    }
    LogLine& digit(int d) { return add(char('0' + d)); }  // 1..9
    LogLine& row(int r) { return add(rowLetter(r)); }
    LogLine& col(int c) { return add(colDigit(c)); }
    LogLine& cell(int c) { return row(c / 9).col(c % 9); }
    LogLine& crlf() { return add("\r\n"); }
    std::string_view view() const { return {buf_.data(), size_t(len_)}; }
    void clear() { len_ = 0; }

private:
    std::array<char, kCapacity> buf_{};
    int len_ = 0;
};

}  // namespace kvr
