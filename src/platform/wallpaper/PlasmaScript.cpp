/*
 * Builds the JavaScript desktop scripts that plasmashell runs for the wallpaper, and parses the
 * JSON they print back. Every script walks desktops() and reads or writes the image plugin's
 * ["Wallpaper", "org.kde.image", "General"] config group. Each text placed in a script goes
 * through JavaScriptStringLiteral, so it cannot end the literal early. The read and snapshot
 * replies are searched from their last line back, so other printed lines before the JSON are
 * ignored. The fill-mode functions translate between the program's modes and Plasma's FillMode
 * numbers.
 */
#include "platform/wallpaper/PlasmaScript.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>

#include <cstdio>
#include <stdexcept>

namespace palvina {

namespace {

constexpr const char* kImagePlugin = "org.kde.image";

void AppendUnicodeEscape(std::string& out, unsigned code)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", code);
    out += buffer;
}

} // namespace

// Quotes a byte string as a double-quoted JavaScript literal, escaping only quotes, backslashes,
// control bytes and the two line separators; e.g. a"b becomes "a\"b".
std::string JavaScriptStringLiteral(const std::string& text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes are compared as unsigned, so bytes above 0x7f never pass the check for control
        // codes below.
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"':
            out += "\\\"";
            continue;
        case '\\':
            out += "\\\\";
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        if (c < 0x20 || c == 0x7f) {
            AppendUnicodeEscape(out, c);
            continue;
        }
        // U+2028 and U+2029 end a line inside older JavaScript string literals.
        if (c == 0xe2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80
            && (static_cast<unsigned char>(text[i + 2]) == 0xa8 || static_cast<unsigned char>(text[i + 2]) == 0xa9)) {
            // The three UTF-8 bytes E2 80 A8 or E2 80 A9 become one escape, and the two bytes
            // after the first are skipped; the bounds check above ensures they exist.
            AppendUnicodeEscape(out, static_cast<unsigned char>(text[i + 2]) == 0xa8 ? 0x2028 : 0x2029);
            i += 2;
            continue;
        }
        // Every other byte, including the parts of other multibyte UTF-8 characters, is copied
        // unchanged.
        out += static_cast<char>(c);
    }
    out += '"';
    return out;
}

// None, Fill and Span all fall through to 2, which ModeFromPlasmaFillMode reads as Fill.
int PlasmaFillModeFromMode(WallpaperMode mode)
{
    switch (mode) {
    case WallpaperMode::Stretched:
        return 0;
    case WallpaperMode::Fit:
        return 1;
    case WallpaperMode::Tiled:
        return 3;
    case WallpaperMode::Centred:
        return 6;
    case WallpaperMode::None:
    case WallpaperMode::Fill:
    case WallpaperMode::Span:
        break;
    }
    return 2;
}

// 4 and 5 also read as Tiled, and any number not listed, 2 included, reads as Fill; so Span,
// written as 2, reads back as Fill.
WallpaperMode ModeFromPlasmaFillMode(int fillMode)
{
    switch (fillMode) {
    case 0:
        return WallpaperMode::Stretched;
    case 1:
        return WallpaperMode::Fit;
    case 3:
    case 4:
    case 5:
        return WallpaperMode::Tiled;
    case 6:
        return WallpaperMode::Centred;
    default:
        return WallpaperMode::Fill;
    }
}

// The URL goes in as a string literal and fillMode as a number; every desktop gets the image
// plugin, the same picture and the same fill mode.
std::string BuildPlasmaApplyScript(const std::string& imageUrl, int fillMode)
{
    return "var image = " + JavaScriptStringLiteral(imageUrl) + ";\n"
           "var fillMode = " + std::to_string(fillMode) + ";\n"
           "var all = desktops();\n"
           "for (var i = 0; i < all.length; i++) {\n"
           "    var d = all[i];\n"
           "    d.wallpaperPlugin = \"" + kImagePlugin + "\";\n"
           "    d.currentConfigGroup = [\"Wallpaper\", \"" + kImagePlugin + "\", \"General\"];\n"
           "    d.writeConfig(\"Image\", image);\n"
           "    d.writeConfig(\"FillMode\", fillMode);\n"
           "}\n";
}

// Pictures become a script array of {image, x, y, width, height}. pictureOf chooses a desktop's
// picture by exact screen geometry, else by screen index, else the first picture; a screen number
// that is negative or NaN also gets the first. The list must not be empty, since pictureOf falls
// back to pictures[0].
std::string BuildPlasmaScreensApplyScript(const std::vector<PlasmaScreenPicture>& pictures, int fillMode)
{
    std::string list;
    for (const PlasmaScreenPicture& picture : pictures) {
        // Entries are joined with ",\n    "; the first gets only the indent.
        list += (list.empty() ? "    " : ",\n    ") + std::string("{image: ") + JavaScriptStringLiteral(picture.imageUrl)
                + ", x: " + std::to_string(picture.x) + ", y: " + std::to_string(picture.y)
                + ", width: " + std::to_string(picture.width) + ", height: " + std::to_string(picture.height) + "}";
    }
    return "var pictures = [\n" + list + "\n];\n"
           "var fillMode = " + std::to_string(fillMode) + ";\n"
           "function pictureOf(screen) {\n"
           "    if (!(screen >= 0)) { return pictures[0]; }\n"
           "    var g = null;\n"
           "    try { g = typeof screenGeometry === \"function\" ? screenGeometry(screen) : null; } catch (e) { g = null; }\n"
           "    for (var j = 0; g && j < pictures.length; j++) {\n"
           "        var p = pictures[j];\n"
           "        if (g.x === p.x && g.y === p.y && g.width === p.width && g.height === p.height) { return p; }\n"
           "    }\n"
           "    return screen < pictures.length ? pictures[screen] : pictures[0];\n"
           "}\n"
           "var all = desktops();\n"
           "for (var i = 0; i < all.length; i++) {\n"
           "    var d = all[i];\n"
           "    var picture = pictureOf(Number(d.screen));\n"
           "    d.wallpaperPlugin = \"" + kImagePlugin + "\";\n"
           "    d.currentConfigGroup = [\"Wallpaper\", \"" + kImagePlugin + "\", \"General\"];\n"
           "    d.writeConfig(\"Image\", picture.image);\n"
           "    d.writeConfig(\"FillMode\", fillMode);\n"
           "}\n";
}

std::string BuildPlasmaReadScript()
{
    // Prints the desktop count and, when there is a desktop, the plugin, Image and FillMode of the
    // one on screen 0, or of the first desktop if none is on screen 0; FillMode reads as 2 when
    // unset.
    return std::string("var all = desktops();\n"
                       "var out = {desktops: all.length};\n"
                       "if (all.length > 0) {\n"
                       "    var d = all[0];\n"
                       "    for (var i = 0; i < all.length; i++) {\n"
                       "        if (Number(all[i].screen) === 0) { d = all[i]; break; }\n"
                       "    }\n"
                       "    out.plugin = String(d.wallpaperPlugin);\n"
                       "    d.currentConfigGroup = [\"Wallpaper\", \"") + kImagePlugin + "\", \"General\"];\n"
           "    out.image = String(d.readConfig(\"Image\", \"\"));\n"
           "    out.fillMode = Number(d.readConfig(\"FillMode\", 2));\n"
           "}\n"
           "print(JSON.stringify(out));\n";
}

std::string BuildPlasmaSnapshotScript()
{
    // Records, for each desktop, its id, its plugin, and Image and FillMode as stored or null when
    // unset, wrapped under "snapshot" so the parser can tell this line from other output.
    return std::string("var all = desktops();\n"
                       "var out = [];\n"
                       "for (var i = 0; i < all.length; i++) {\n"
                       "    var d = all[i];\n"
                       "    d.currentConfigGroup = [\"Wallpaper\", \"") + kImagePlugin + "\", \"General\"];\n"
           "    out.push({id: d.id, plugin: String(d.wallpaperPlugin),\n"
           "              image: d.readConfig(\"Image\", null), fillMode: d.readConfig(\"FillMode\", null)});\n"
           "}\n"
           "print(JSON.stringify({snapshot: out}));\n";
}

std::string ParsePlasmaSnapshotReply(const std::string& reply)
{
    const QList<QByteArray> lines = QByteArray::fromStdString(reply).split('\n');
    // Scanned from the last line back; the first line that parses as an object holding a
    // "snapshot" array wins.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QJsonDocument document = QJsonDocument::fromJson(line->trimmed());
        if (document.isObject() && document.object().value(QStringLiteral("snapshot")).isArray()) {
            const QJsonArray list = document.object().value(QStringLiteral("snapshot")).toArray();
            // Only the array is kept, serialized compactly, which is the text
            // BuildPlasmaRestoreScript takes.
            return QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString();
        }
    }
    throw std::runtime_error("Plasma's answer holds no wallpaper snapshot");
}

std::string BuildPlasmaRestoreScript(const std::string& snapshotJson)
{
    // The snapshot is embedded as a string literal and parsed in the script. A desktop takes the
    // saved entry with its id, the last one if several match, or else the entry at its own index
    // when that entry has no id. A desktop with neither is left unchanged, and a null Image or
    // FillMode is written as empty text or 2.
    return "var saved = JSON.parse(" + JavaScriptStringLiteral(snapshotJson) + ");\n"
           "var all = desktops();\n"
           "for (var i = 0; i < all.length; i++) {\n"
           "    var d = all[i];\n"
           "    var s = null;\n"
           "    for (var j = 0; j < saved.length; j++) {\n"
           "        if (saved[j].id !== undefined && saved[j].id === d.id) { s = saved[j]; }\n"
           "    }\n"
           "    if (s === null && i < saved.length && saved[i].id === undefined) { s = saved[i]; }\n"
           "    if (s === null) { continue; }\n"
           "    d.wallpaperPlugin = s.plugin;\n"
           "    d.currentConfigGroup = [\"Wallpaper\", \"" + kImagePlugin + "\", \"General\"];\n"
           "    d.writeConfig(\"Image\", s.image === null ? \"\" : s.image);\n"
           "    d.writeConfig(\"FillMode\", s.fillMode === null ? 2 : s.fillMode);\n"
           "}\n";
}

PlasmaWallpaper ParsePlasmaReadReply(const std::string& reply)
{
    const QList<QByteArray> lines = QByteArray::fromStdString(reply).split('\n');
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QByteArray text = line->trimmed();
        // Lines that do not start with '{' are skipped before any parsing.
        if (!text.startsWith('{')) {
            continue;
        }
        const QJsonDocument document = QJsonDocument::fromJson(text);
        if (!document.isObject()) {
            continue;
        }
        const QJsonObject object = document.object();
        // A missing or zero desktop count throws instead of reporting no picture.
        if (object.value(QStringLiteral("desktops")).toInt() <= 0) {
            throw std::runtime_error("Plasma has no desktop");
        }
        PlasmaWallpaper result;
        result.plugin = object.value(QStringLiteral("plugin")).toString().toStdString();
        // A missing plugin or image reads as empty text, which ShownPath treats as no picture.
        result.imageUrl = object.value(QStringLiteral("image")).toString().toStdString();
        const QJsonValue fill = object.value(QStringLiteral("fillMode"));
        // NaN (a stored text that is no number) is written as null by JSON.stringify.
        result.fillMode = fill.isDouble() ? fill.toInt(2) : 2;
        return result;
    }
    throw std::runtime_error("Plasma's answer holds no wallpaper values");
}

} // namespace palvina
