/*
 * Holds the lenient text-to-number readers of the property dialogs, the clamping of typed numbers,
 * the names of private messages, the auto-repeat button timing and list toggling. Every reader
 * skips leading whitespace; the float readers go through readLeadingFloat, which sorts a text into
 * no number, a number or a number beyond the float range, and each public reader differs only in
 * how it treats those three. CRepeatLogic expects ButtonDown, then Timer calls, then ButtonUp.
 */
#include "ui/properties/rules/ControlRules.h"

#include "ui/properties/rules/PrivateMessages.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

const char* PrivateMessageName(int message) {
    switch (message) {
// Each entry of the message list becomes a case returning its name as text; a value not in the
// list gives null.
#define KV_MESSAGE_NAME(name, value) \
    case value: return #name;
        KV_PRIVATE_MESSAGES(KV_MESSAGE_NAME)
#undef KV_MESSAGE_NAME
    default: return nullptr;
    }
}

namespace {
size_t skipSpaces(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    return i;
}
}  // namespace

int ParseLeadingInt(const std::string& text) {
    size_t i = skipSpaces(text);
    bool negative = false;
    // One sign is taken: "  -42abc" reads as -42, and text with no digits as 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Beyond the range the value only saturates; reading on cannot overflow.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    // A positive INT_MAX + 1 comes back as INT_MAX.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int ClampedInt(double value) {
    // Infinities and out-of-range values saturate; others truncate toward zero, so -3.9 gives -3.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

namespace {

enum class TypedFloat { None, Number, BeyondRange };

// The leading number of a text: none (no digits, or "inf" and "nan", which
// a file would keep as words that read back as 0), a float, or a number
// beyond the float range (value: its sign, 1 or -1). end: where the number
// ends in the text.
TypedFloat readLeadingFloat(const std::string& text, double& value, size_t& end) {
    size_t i = skipSpaces(text);
    // from_chars refuses a leading '+', so it is skipped here; a '-' is left for from_chars.
    if (i < text.size() && text[i] == '+') ++i;
    value = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    // Read wide, so that every number a user types lands in range and only
    // its size against a float's decides.
    long double read = 0.0L;
    const auto result = std::from_chars(first, last, read);
    end = static_cast<size_t>(result.ptr - text.data());
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond even a long double: with a negative exponent as good as 0.
        const std::string_view matched(first, static_cast<size_t>(result.ptr - first));
        // Underflow such as "1e-99999" counts as a number with value 0.
        if (matched.find("e-") != std::string_view::npos || matched.find("E-") != std::string_view::npos)
            return TypedFloat::Number;
        value = *first == '-' ? -1.0 : 1.0;
        return TypedFloat::BeyondRange;
    }
    // A failed parse leaves value 0; "inf" and "nan" parse but are refused by isfinite.
    if (result.ec != std::errc() || !std::isfinite(read)) return TypedFloat::None;
    // Fits a long double but not a float: "1e40" is beyond range with value 1.
    if (std::fabs(read) > FLT_MAX) {
        value = read < 0 ? -1.0 : 1.0;
        return TypedFloat::BeyondRange;
    }
    value = static_cast<double>(read);
    return TypedFloat::Number;
}

}  // namespace

double ParseLeadingFloat(const std::string& text) {
    double value = 0.0;
    size_t end = 0;
    // A number beyond range also reads as 0 here.
    return readLeadingFloat(text, value, end) == TypedFloat::Number ? value : 0.0;
}

double ParseRangedFloat(const std::string& text) {
    double value = 0.0;
    size_t end = 0;
    const TypedFloat typed = readLeadingFloat(text, value, end);
    // The sign times FLT_MAX, so "1e40" gives FLT_MAX.
    if (typed == TypedFloat::BeyondRange) return value * FLT_MAX;
    return typed == TypedFloat::Number ? value : 0.0;
}

bool ParseWholeFloat(const std::string& text, float& out) {
    double value = 0.0;
    size_t end = 0;
    if (readLeadingFloat(text, value, end) != TypedFloat::Number) return false;
    // Nothing but spaces may follow the number.
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
    if (end != text.size()) return false;
    out = static_cast<float>(value);
    return true;
}

bool ClampNumText(int mode, int nMin, int nMax, float fMin, float fMax, const std::string& text, std::string& out) {
    char buffer[64];
    if (mode == 0) {
        // A negative nMax turns the integer check off.
        if (nMax < 0) return false;
        const int value = ParseLeadingInt(text);
        // False means in range and out is left untouched; with 0..100, "150" writes "100".
        if (value >= nMin && value <= nMax) return false;
        std::snprintf(buffer, sizeof buffer, "%d", value < nMin ? nMin : nMax);
    } else if (mode == 1) {
        // Written as a negation so that a NaN bound skips the check too.
        if (!(fMax >= fMin)) return false;
        const double value = ParseRangedFloat(text);
        if (value >= fMin && value <= fMax) return false;
        // %f writes six decimals, such as "100.000000".
        std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value < fMin ? fMin : fMax));
    } else {
        return false;
    }
    out = buffer;
    return true;
}

int CRepeatLogic::ButtonDown() {
    m_bPressed = 1;
    // The first delay runs before repeating starts.
    m_timers.Start(REPEAT_TIMER_FIRST, kRepeatFirstDelayMs);
    return 1;
}

int CRepeatLogic::Timer(int id) {
    if (id == REPEAT_TIMER_FIRST) {
        // The first timer fires once and is replaced by the repeat timer; that tick itself returns
        // 0.
        m_timers.Stop(REPEAT_TIMER_FIRST);
        m_timers.Start(REPEAT_TIMER_REPEAT, kRepeatIntervalMs);
        return 0;
    }
    // Repeat ticks return 1 only while the button is held; any other id returns 0.
    return id == REPEAT_TIMER_REPEAT && m_bPressed ? 1 : 0;
}

int CRepeatLogic::ButtonUp() {
    m_bPressed = 0;
    // Both timers are stopped, since the release may come before the first delay ends.
    m_timers.Stop(REPEAT_TIMER_FIRST);
    m_timers.Stop(REPEAT_TIMER_REPEAT);
    return 0;
}

bool ObjectListClick(int item, std::vector<bool>& selected) {
    // An index outside the list changes nothing and returns false.
    if (item < 0 || item >= static_cast<int>(selected.size())) return false;
    selected[item] = !selected[item];
    return true;
}
