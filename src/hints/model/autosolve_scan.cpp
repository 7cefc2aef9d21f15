/*
 * Reads the number at the start of an answer as a whole number for Scan's record prompts. The
 * leading number is copied into a string in the form std::from_chars accepts: a D exponent becomes
 * e, and a leading plus sign is skipped. The string is then converted, range-checked and rounded
 * to an int.
 */
#include "hints/model/autosolve_scan.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kvr {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<int> ScanAnswerNumber(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    // The longest number at the start: [sign] digits [. digits] [E|D [sign] digits].
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) number += s[i++], digits = true;
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && isDigit(s[i])) number += s[i++], digits = true;
    }
    // An answer with no digit before or after the point, such as "-." or "abc", gives 0 rather
    // than nothing.
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        bool expDigits = false;
        while (j < s.size() && isDigit(s[j])) exponent += s[j++], expDigits = true;
        // An exponent marker with no digits after it, as in "12E", is left off, so that answer
        // reads as 12.
        if (expDigits) number += exponent;
    }
    double value = 0;  // from_chars: the same reading under every locale
    // from_chars does not accept a leading plus, so the plus sign is skipped.
    const char* first = number.c_str() + (number[0] == '+' ? 1 : 0);
    if (std::from_chars(first, number.c_str() + number.size(), value).ec != std::errc()) return std::nullopt;
    // The bounds sit half a unit outside the int range so that values which round into range pass;
    // 32767.4, for example, passes and rounds to 32767.
    if (!std::isfinite(value) || value > 32767.5 || value < -32768.5) return std::nullopt;
    const double whole = std::nearbyint(value);  // the default rounding: a half to even
    // 32767.5 rounds to the even 32768 and is refused here, while -32768.5 rounds to -32768 and is
    // kept.
    if (whole > 32767 || whole < -32768) return std::nullopt;
    return int(whole);
}

bool ScanAnswerInRange(std::string_view answer, int lo, int hi, int& value) {
    const std::optional<int> n = ScanAnswerNumber(answer);
    // On refusal, value keeps what it held before.
    if (!n || *n < lo || *n > hi) return false;
    value = *n;
    return true;
}

}  // namespace kvr
