/*
 * Sets and reads a GSettings desktop's wallpaper through the schema and keys named in a
 * GSettingsWallpaperKeys. It translates between the program's tile/style values and the
 * "picture-options" text. Where the picture key holds a URI, it also converts between file URIs
 * and local paths. apply() reads the current picture first, so PathToShowWallpaper can choose the
 * name to write, then writes options, picture and optional dark picture inside one delayed batch.
 * read() runs the same mapping backwards, and the native state keeps each key's user-set GVariant
 * text or a default marker for restoreNativeState() to put back in one batch.
 */
#include "platform/wallpaper/GSettingsWallpaper.h"

#include "platform/desktopsettings/CheckedGSettings.h"
#include "platform/wallpaper/AlternateWallpaperName.h"
#include "platform/wallpaper/WallpaperBackends.h"

#include <glib.h>

#include <memory>
#include <stdexcept>
#include <string_view>

namespace palvina {

namespace {

// One row of the mode-to-option table: the program's mode beside the picture-options text that
// stands for it.
struct OptionName {
    WallpaperMode mode;
    const char* option;
};

// Searched front to back in both directions; each mode and each option text appears in exactly one
// row, so both lookups are unambiguous.
constexpr OptionName kOptions[] = {
    {WallpaperMode::None, "none"},         {WallpaperMode::Tiled, "wallpaper"},
    {WallpaperMode::Centred, "centered"},  {WallpaperMode::Fit, "scaled"},
    {WallpaperMode::Stretched, "stretched"}, {WallpaperMode::Fill, "zoom"},
    {WallpaperMode::Span, "spanned"},
};

// A text that already names a resource ("scheme://..."), such as a user's wallpaper that was not
// a local file: passed through as it is in both directions.
bool LooksLikeUri(std::string_view text)
{
    // The scheme is the text before the first "://"; text that starts with "://" has an empty
    // scheme and is rejected.
    const std::size_t colon = text.find("://");
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    for (char c : text.substr(0, colon)) {
        if (!g_ascii_isalnum(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return g_ascii_isalpha(text[0]);
}

// An empty path stays empty (no picture) and text already in URI form passes unchanged; anything
// else goes to g_filename_to_uri, which fails on a relative path and makes this throw.
std::string UriFromPath(const std::string& path)
{
    if (path.empty() || LooksLikeUri(path)) {
        return path;
    }
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
    if (!uri) {
        // The GError may be absent, so a fallback message is used; the error is freed before the
        // throw so it is not leaked.
        const std::string message = error ? error->message : "not an absolute path";
        g_clear_error(&error);
        throw std::runtime_error("cannot name " + path + " as a file URI: " + message);
    }
    std::string result = uri;
    // g_filename_to_uri returns newly allocated GLib memory, so it is copied into the std::string
    // and then released with g_free.
    g_free(uri);
    return result;
}

// Reverses UriFromPath for reading: a file URI becomes its local path, and any text
// g_filename_from_uri rejects (a non-file URI or a plain path) comes back unchanged instead of
// throwing.
std::string PathFromUri(const std::string& uri)
{
    if (uri.empty()) {
        return uri;
    }
    gchar* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
    if (!path) {
        return uri;
    }
    std::string result = path;
    g_free(path);
    return result;
}

} // namespace

// Linear search of kOptions; a mode found in no row falls back to "zoom", the same text that
// ModeFromPictureOption maps to Fill.
const char* PictureOptionFromMode(WallpaperMode mode)
{
    for (const OptionName& entry : kOptions) {
        if (entry.mode == mode) {
            return entry.option;
        }
    }
    return "zoom";
}

// Exact, case-sensitive match; an empty or unknown option such as "foo" reads as Fill.
WallpaperMode ModeFromPictureOption(const std::string& option)
{
    for (const OptionName& entry : kOptions) {
        if (option == entry.option) {
            return entry.mode;
        }
    }
    return WallpaperMode::Fill;
}

GSettingsWallpaper::GSettingsWallpaper(const GSettingsWallpaperKeys& keys)
    : keys_(keys)
{
}

void GSettingsWallpaper::apply(const WallpaperSettings& settings)
{
    // The store is a local opened on each call, so every call sees the schema's current values.
    CheckedGSettings store(keys_.schema);
    // Both keys are checked before anything is written, so a half-known schema changes nothing.
    if (!store.hasKey(keys_.pictureKey, "s") || !store.hasKey(keys_.optionsKey, "s")) {
        throw std::runtime_error(std::string(keys_.schema) + " lacks the wallpaper keys");
    }
    // The dark key is optional: when it is null in the keys (Cinnamon, MATE) or absent from the
    // installed schema, it is not written.
    const bool withDark = keys_.darkKey && store.hasKey(keys_.darkKey, "s");

    // An empty path means no picture whatever tile and style say.
    const WallpaperMode mode = settings.path.empty() ? WallpaperMode::None
                                                     : ModeFromWindowsValues(settings.tile, settings.style);
    const std::string current = store.getString(keys_.pictureKey);
    const std::string shownNow = keys_.pictureIsUri ? PathFromUri(current) : current;
    const std::string shown = PathToShowWallpaper(settings.path, shownNow);
    // The chosen name is converted to a URI only for schemas whose picture key holds URIs.
    const std::string value = keys_.pictureIsUri ? UriFromPath(shown) : shown;

    // The writes below are held until store.apply() commits them together.
    store.delay();
    // MATE has no "none": there an empty picture name alone shows no picture.
    if (mode != WallpaperMode::None || store.acceptsString(keys_.optionsKey, PictureOptionFromMode(mode))) {
        store.setString(keys_.optionsKey, PictureOptionFromMode(mode));
    }
    // For None this value is empty, which is all that hides the picture on a schema without a
    // "none" option.
    store.setString(keys_.pictureKey, value);
    if (withDark) {
        // The dark style gets the same value, so light and dark show one wallpaper.
        store.setString(keys_.darkKey, value);
    }
    // Commits every write held since delay().
    store.apply();
}

WallpaperSettings GSettingsWallpaper::read()
{
    CheckedGSettings store(keys_.schema);
    const std::string picture = store.getString(keys_.pictureKey);
    // An unknown option text reads as Fill, so the picture is still reported.
    const WallpaperMode mode = ModeFromPictureOption(store.getString(keys_.optionsKey));

    WallpaperSettings result;
    // "none" or an empty picture shows no picture, which the program's values say with an empty
    // path.
    if (mode != WallpaperMode::None) {
        // Same URI-to-path conversion as in apply, so the original-path helpers get a plain path.
        const std::string shown = keys_.pictureIsUri ? PathFromUri(picture) : picture;
        // Several monitors are shown through one spanning picture of the primary's.
        result.path = mode == WallpaperMode::Span ? OriginalSpannedWallpaperPath(shown) : OriginalWallpaperPath(shown);
    }
    // An empty path, from "none" or an empty picture key, forces None so tile and style agree with
    // it.
    WindowsValuesFromMode(result.path.empty() ? WallpaperMode::None : mode, result.tile, result.style);
    return result;
}

// In a saved state, a key that held the schema's default is marked by this text, which is no
// GVariant text of any value.
constexpr const char* kSchemaDefault = "default";

NativeWallpaperState GSettingsWallpaper::saveNativeState()
{
    CheckedGSettings store(keys_.schema);
    NativeWallpaperState state;
    // A null dark key is skipped by the key check, and keys missing from the schema or not of
    // string type are left out, so restore touches only the keys that were saved.
    for (const char* key : {keys_.pictureKey, keys_.darkKey, keys_.optionsKey}) {
        if (key && store.hasKey(key, "s")) {
            // A key the user never set is recorded as kSchemaDefault rather than its current
            // value, so restoring resets it instead of pinning the default as a user value.
            state.emplace_back(key, store.userValueText(key).value_or(kSchemaDefault));
        }
    }
    return state;
}

void GSettingsWallpaper::restoreNativeState(const NativeWallpaperState& state)
{
    CheckedGSettings store(keys_.schema);
    store.delay();
    for (const auto& [key, value] : state) {
        // A key the schema no longer has is skipped instead of failing the whole restore.
        if (!store.hasKey(key, "s")) {
            continue;
        }
        if (value == kSchemaDefault) {
            // reset puts the key back to the schema's default rather than writing any value.
            store.reset(key);
        } else {
            // Any other value is the GVariant text from userValueText, parsed back by
            // setValueText.
            store.setValueText(key, value);
        }
    }
    store.apply();
}

std::unique_ptr<WallpaperBackend> MakeGnomeWallpaper()
{
    // GNOME stores a URI and also has the dark style's picture key.
    return std::make_unique<GSettingsWallpaper>(GSettingsWallpaperKeys{
        "gnome", "org.gnome.desktop.background", "picture-uri", "picture-uri-dark", "picture-options", true});
}

std::unique_ptr<WallpaperBackend> MakeCinnamonWallpaper()
{
    // Cinnamon stores a URI and has no dark key.
    return std::make_unique<GSettingsWallpaper>(GSettingsWallpaperKeys{
        "cinnamon", "org.cinnamon.desktop.background", "picture-uri", nullptr, "picture-options", true});
}

std::unique_ptr<WallpaperBackend> MakeMateWallpaper()
{
    // MATE stores a plain path in picture-filename, so no URI conversion is done.
    return std::make_unique<GSettingsWallpaper>(GSettingsWallpaperKeys{
        "mate", "org.mate.background", "picture-filename", nullptr, "picture-options", false});
}

} // namespace palvina
