/*
 * Turns the interval field's text into whole seconds and into the millisecond text stored as the
 * play time. ClampIntervalSeconds trims blanks, takes one optional sign, and reads any non-digit
 * text as empty, which gives the minimum. The two play-time functions clamp again and multiply by
 * 1000.
 */
#include "frames/rules/PlayInterval.h"

#include <algorithm>
#include <cstdint>

namespace palvina {

namespace {

std::string_view TrimBlanks(std::string_view text)
{
    // Only spaces and tabs count as blanks.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

int ClampIntervalSeconds(std::string_view fieldText)
{
    std::string_view digits = TrimBlanks(fieldText);
    bool negative = false;
    // One sign only: "+-5" becomes "-5" here, whose '-' fails the digit check, giving 5.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return kMinIntervalSeconds;
    }
    // Only the comparison with the limits matters, so counting stops once past the maximum.
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return kMinIntervalSeconds;
        }
        // Capping at 601 keeps arbitrarily long digit strings in range: "99999999999" stops at 601
        // and clamps to 600.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), kMaxIntervalSeconds + 1);
    }
    // Checked after the digits, so both "-7" and "-0" give 5.
    if (negative) {
        return kMinIntervalSeconds;
    }
    return static_cast<int>(std::clamp<std::int64_t>(value, kMinIntervalSeconds, kMaxIntervalSeconds));
}

std::string PlayTimeTextForSeconds(int seconds)
{
    // For example 20 gives "20000", and 0 is first clamped to 5, giving "5000".
    return std::to_string(std::clamp(seconds, kMinIntervalSeconds, kMaxIntervalSeconds) * 1000);
}

std::string PlayTimeTextFromField(std::string_view fieldText)
{
    return PlayTimeTextForSeconds(ClampIntervalSeconds(fieldText));
}

} // namespace palvina
