#pragma once
// A solve-log line built on the stack: finders that log compose their text here and
// hand it to AddText as a view, so writing a log line allocates nothing. Every log
// line of a technique is written through a LogLine.
//
//   buf_[0 .. len_)  the text so far, while it fits kCapacity
//   long_            the whole text once a line outgrows the buffer (long chains),
//                    len_ = -1 then; nothing is ever dropped
#include <array>
#include <string>
#include <string_view>

#include "core/geometry.h"

namespace kvr {

class LogLine {
public:
    static constexpr int kCapacity = 240;

    LogLine& add(std::string_view s) {
        if (len_ < 0 || len_ + int(s.size()) > kCapacity) {
            if (len_ >= 0) long_.assign(buf_.data(), size_t(len_));
            len_ = -1;  // the text is in long_ from now on
            long_.append(s);
        } else {
            for (char ch : s) buf_[size_t(len_++)] = ch;
        }
        return *this;
    }
    LogLine& add(char ch) {
        if (len_ >= 0 && len_ < kCapacity) {
            buf_[size_t(len_++)] = ch;
            return *this;
        }
        return add(std::string_view(&ch, 1));
    }
    LogLine& digit(int d) { return add(char('0' + d)); }  // 1..9
    LogLine& number(int n) {                                // any whole number, decimal
        char tmp[12];
        int k = 0;
        unsigned v = n < 0 ? 0u - unsigned(n) : unsigned(n);
        do tmp[k++] = char('0' + v % 10); while ((v /= 10) != 0);
        if (n < 0) add('-');
        while (k > 0) add(tmp[--k]);
        return *this;
    }
    LogLine& row(int r) { return add(rowLetter(r)); }
    LogLine& col(int c) { return add(colDigit(c)); }
    LogLine& cell(int c) { return row(c / 9).col(c % 9); }
    // "1 and 2", "1, 2 and 3", ...: the digits of a mask (bit d-1), ascending.
    LogLine& digitList(unsigned digits) {
        int n = 0;
        for (unsigned m = digits & 511u; m; m &= m - 1) ++n;
        int k = 0;
        for (int d = 1; d <= 9; ++d) {
            if (!(digits >> (d - 1) & 1)) continue;
            if (k > 0) add(k == n - 1 ? " and " : ", ");
            digit(d);
            ++k;
        }
        return *this;
    }
    LogLine& crlf() { return add("\r\n"); }
    std::string_view view() const {
        return len_ >= 0 ? std::string_view{buf_.data(), size_t(len_)} : std::string_view{long_};
    }
    void clear() {
        len_ = 0;
        long_.clear();
    }

private:
    std::array<char, kCapacity> buf_;  // written before it is read: no need to clear it
    int len_ = 0;                      // -1 once the text moved to long_
    std::string long_;
};

}  // namespace kvr
