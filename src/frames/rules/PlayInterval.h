#pragma once

#include <string>
#include <string_view>

namespace palvina {

// The custom play interval dialog's number field: whole seconds from 5 to 600, 20 at the start.
inline constexpr int kMinIntervalSeconds = 5;
inline constexpr int kMaxIntervalSeconds = 600;
inline constexpr int kDefaultIntervalSeconds = 20;

// The field's value once it loses the focus: below 5 -> 5, above 600 -> 600, empty -> 5. The text
// is a whole number with an optional sign (surrounding blanks ignored; digits beyond the int range
// clamp like any other large value); anything else reads as empty.
int ClampIntervalSeconds(std::string_view fieldText);

// The dialog's result for a number of seconds: seconds (clamped to 5..600) times 1000 in decimal,
// "5000" to "600000".
std::string PlayTimeTextForSeconds(int seconds);

// The result straight from the field's text: PlayTimeTextForSeconds(ClampIntervalSeconds(text)).
std::string PlayTimeTextFromField(std::string_view fieldText);

// The fixed items of the bar's "播放频率" submenu, in menu order, with the App/PlayTime they write.
struct PlayIntervalMenuItem {
    const char* name;     // the item's object name
    const char* caption;
    const char* playTime;
};
inline constexpr PlayIntervalMenuItem kPlayIntervalMenu[] = {
    {"interval10sAction", "10秒", "10000"},
    {"interval15sAction", "15秒", "15000"},
    {"interval30sAction", "30秒", "30000"},
    {"interval1minAction", "1分钟", "60000"},
};
// The last item, "自定义" (customIntervalAction), opens the interval dialog instead.
inline constexpr const char* kCustomIntervalCaption = "自定义";

} // namespace palvina
