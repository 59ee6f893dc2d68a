#include "platform/desktop/DesktopIconSwitch.h"

#include "files/IniFile.h"
#include "platform/KestovaConfig.h"
#include "platform/desktopsettings/CheckedGSettings.h"
#include "platform/desktopsettings/XfconfClient.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace palvina {

namespace {

// Which switch the icons were hidden with and the value it held before, kept until the icons
// are given back: a player that ends without showing them leaves this for the next one.
constexpr std::string_view kMemorySection = "DesktopIcons";
constexpr std::string_view kSwitchKey = "Switch";
constexpr std::string_view kBeforeKey = "Before";
// The value of a switch that held none of its own (the desktop's default applied).
constexpr std::string_view kUnset = "unset";

constexpr std::string_view kXfceSwitch = "xfce";
constexpr std::string_view kWindowSwitch = "window";
// GSettings switches are remembered as "gsettings:<schema>:<key>".
constexpr std::string_view kGSettingsPrefix = "gsettings:";

constexpr const char* kXfceChannel = "xfce4-desktop";
constexpr const char* kXfceStyleProperty = "/desktop-icons/style";
constexpr int kXfceNoIcons = 0;
constexpr int kXfceFileIcons = 2;

struct Memory {
    std::string switchName;
    std::string before;
};

std::optional<Memory> Recall()
{
    const std::string file = DesktopIconMemoryPath();
    Memory memory{ReadIniValue(kMemorySection, kSwitchKey, file), ReadIniValue(kMemorySection, kBeforeKey, file)};
    if (memory.switchName.empty()) {
        return std::nullopt;
    }
    return memory;
}

void Remember(const Memory& memory)
{
    MakeKestovaConfigFolder();
    const std::string file = DesktopIconMemoryPath();
    WriteIniValue(kMemorySection, kBeforeKey, memory.before, file);
    WriteIniValue(kMemorySection, kSwitchKey, memory.switchName, file);
}

void Forget()
{
    const std::string file = DesktopIconMemoryPath();
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) {
        EraseIniSection(kMemorySection, file);
    }
}

std::optional<int> SmallNumber(const std::string& text)
{
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(text);
}

// Xfce: /desktop-icons/style 0 shows none (1 minimised windows, 2 files and launchers).
void PutBackXfceStyle(XfconfClient& xfconf, const std::string& before)
{
    const std::optional<int> style = SmallNumber(before);
    if (style) {
        xfconf.setInt(kXfceChannel, kXfceStyleProperty, *style);
    } else {
        xfconf.reset(kXfceChannel, kXfceStyleProperty);
    }
}

bool SwitchXfceIcons(bool visible)
{
    XfconfClient xfconf;
    const std::optional<Memory> memory = Recall();
    if (visible) {
        if (memory && memory->switchName == kXfceSwitch) {
            PutBackXfceStyle(xfconf, memory->before);
            Forget();
        } else {
            xfconf.setInt(kXfceChannel, kXfceStyleProperty, kXfceFileIcons);
        }
        return true;
    }
    if (!memory) {
        const std::optional<long long> now = xfconf.getInt(kXfceChannel, kXfceStyleProperty);
        Remember({std::string(kXfceSwitch),
                  now && *now >= 0 && *now < 1000 ? std::to_string(*now) : std::string(kUnset)});
    }
    xfconf.setInt(kXfceChannel, kXfceStyleProperty, kXfceNoIcons);
    return true;
}

// A GSettings key that shows or hides the icons: `hidden` and `shown` are its values as
// GVariant text.
struct GSettingsSwitch {
    const char* schema;
    const char* key;
    const char* hidden;
    const char* shown;
};

std::string SwitchName(const GSettingsSwitch& settingsSwitch)
{
    return std::string(kGSettingsPrefix) + settingsSwitch.schema + ":" + settingsSwitch.key;
}

void PutBackGSettings(const std::string& schema, const std::string& key, const std::string& before)
{
    CheckedGSettings settings(schema);
    if (before == kUnset) {
        settings.reset(key);
    } else {
        settings.setValueText(key, before);
    }
    settings.apply();
}

void SwitchGSettingsIcons(const GSettingsSwitch& settingsSwitch, bool visible)
{
    const std::optional<Memory> memory = Recall();
    if (visible && memory && memory->switchName == SwitchName(settingsSwitch)) {
        PutBackGSettings(settingsSwitch.schema, settingsSwitch.key, memory->before);
        Forget();
        return;
    }
    CheckedGSettings settings(settingsSwitch.schema);
    if (!visible && !memory) {
        Remember({SwitchName(settingsSwitch), settings.userValueText(settingsSwitch.key).value_or(std::string(kUnset))});
    }
    settings.setValueText(settingsSwitch.key, visible ? settingsSwitch.shown : settingsSwitch.hidden);
    settings.apply();
}

// MATE: Caja draws the icons while org.mate.background show-desktop-icons is true.
bool SwitchMateIcons(bool visible)
{
    CheckedGSettings settings("org.mate.background");
    if (!settings.hasKey("show-desktop-icons", "b")) {
        return false;
    }
    SwitchGSettingsIcons({"org.mate.background", "show-desktop-icons", "false", "true"}, visible);
    return true;
}

// Cinnamon: Nemo's desktop-layout "<on primary>::<on the others>" ("false::false" shows none,
// "true::false" is Nemo's default); older Nemo has show-desktop-icons instead.
bool SwitchNemoIcons(bool visible)
{
    CheckedGSettings settings("org.nemo.desktop");
    if (settings.hasKey("desktop-layout", "s")) {
        SwitchGSettingsIcons({"org.nemo.desktop", "desktop-layout", "'false::false'", "'true::false'"}, visible);
        return true;
    }
    if (settings.hasKey("show-desktop-icons", "b")) {
        SwitchGSettingsIcons({"org.nemo.desktop", "show-desktop-icons", "false", "true"}, visible);
        return true;
    }
    return false;
}

} // namespace

bool SetIconsThroughDesktopSwitch(DesktopKind kind, bool visible)
{
    try {
        switch (kind) {
        case DesktopKind::Xfce:
            return SwitchXfceIcons(visible);
        case DesktopKind::Mate:
            return SwitchMateIcons(visible);
        case DesktopKind::Cinnamon:
            return SwitchNemoIcons(visible);
        // GNOME's desktop icons extension has no single switch (its keys hide only the home,
        // trash and volume icons, never the files); its icon windows are of the desktop type
        // and lie over the background, so unmapping them hides the icons and keeps the picture.
        case DesktopKind::Gnome:
        // pcmanfm --desktop-off ends the whole desktop, wallpaper included, and a later
        // --set-wallpaper would start a stray instance; its desktop window can be unmapped
        // instead, and the picture it also sets on the root window stays in view.
        case DesktopKind::Lxde:
        case DesktopKind::Lxqt:
        // Plasma draws the icons and the wallpaper in one window: there is no switch.
        case DesktopKind::Kde:
        case DesktopKind::Other:
            return false;
        }
    } catch (...) {
        // A switch that cannot be reached is no switch: the caller falls back.
    }
    return false;
}

TakenIcons RememberedTakenIcons()
{
    try {
        const std::optional<Memory> memory = Recall();
        if (!memory) {
            return TakenIcons::Nothing;
        }
        return memory->switchName == kWindowSwitch ? TakenIcons::DesktopWindow : TakenIcons::Switch;
    } catch (...) {
        return TakenIcons::Nothing;
    }
}

bool GiveBackRememberedIconSwitch()
{
    try {
        const std::optional<Memory> memory = Recall();
        if (!memory || memory->switchName == kWindowSwitch) {
            return false;
        }
        if (memory->switchName == kXfceSwitch) {
            XfconfClient xfconf;
            PutBackXfceStyle(xfconf, memory->before);
        } else if (memory->switchName.rfind(kGSettingsPrefix, 0) == 0) {
            const std::string rest = memory->switchName.substr(kGSettingsPrefix.size());
            const std::size_t colon = rest.find(':');
            if (colon == std::string::npos) {
                return false;
            }
            PutBackGSettings(rest.substr(0, colon), rest.substr(colon + 1), memory->before);
        } else {
            return false;
        }
        Forget();
        return true;
    } catch (...) {
        return false;
    }
}

void RememberDesktopWindowHidden(bool hidden)
{
    try {
        const std::optional<Memory> memory = Recall();
        if (hidden && !memory) {
            Remember({std::string(kWindowSwitch), ""});
        } else if (!hidden && memory && memory->switchName == kWindowSwitch) {
            Forget();
        }
    } catch (...) {
        // The window's state itself was changed; only the memory of it is lost.
    }
}

std::string DesktopIconMemoryPath()
{
    return KestovaConfigFolder() + "desktop.ini";
}

} // namespace palvina
