/*
 * Drives KDE Plasma's wallpaper by building desktop scripts with the PlasmaScript helpers, running
 * them in plasmashell through EvaluatePlasmaScript, and parsing the JSON they print. apply() and
 * applyMonitors() first read what the desktops show now, so PathToShowWallpaper can choose the
 * name to write, and then send one script that sets every desktop containment. A failed read there
 * only means pictures are written under their own names. read() asks for the primary screen's
 * desktop, and the saved native state is the snapshot JSON array, handed back unchanged to the
 * restore script.
 */
#include "platform/wallpaper/KdeWallpaper.h"

#include "platform/wallpaper/AlternateWallpaperName.h"
#include "platform/wallpaper/PlasmaScript.h"
#include "platform/wallpaper/WallpaperBackends.h"
#include "platform/wallpaper/WallpaperMode.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace palvina {

namespace {

// Ten seconds for each D-Bus call to plasmashell; a slower answer arrives as an error reply and
// throws.
constexpr int kCallTimeoutMs = 10000;
// Plasma's image wallpaper plugin; a desktop using any other plugin is read as showing no picture.
constexpr const char* kImagePlugin = "org.kde.image";

// Round-trips the text through QString and throws if it does not come back byte for byte, so text
// that is not valid UTF-8 is refused instead of being sent altered.
QString ToQString(const std::string& text)
{
    const QString result = QString::fromStdString(text);
    if (result.toStdString() != text) {
        throw std::runtime_error("the path is not UTF-8 text");
    }
    return result;
}

std::string PathFromPlasmaUrl(const std::string& stored)
{
    if (stored.empty() || stored[0] == '/') {
        return stored;
    }
    const QUrl url(QString::fromStdString(stored));
    return url.isLocalFile() ? url.toLocalFile().toStdString() : stored;
}

// The path the desktop shows now (possibly an alternate name), empty when it shows no picture.
std::string ShownPath(const PlasmaWallpaper& shown)
{
    return shown.plugin == kImagePlugin ? PathFromPlasmaUrl(shown.imageUrl) : std::string();
}

std::string PlasmaUrlFromPath(const std::string& path)
{
    return path.empty() ? std::string() : QUrl::fromLocalFile(ToQString(path)).toString().toStdString();
}

// The pictures every desktop shows now (possibly alternate names); empty when unknown.
std::vector<std::string> ShownPaths()
{
    std::vector<std::string> paths;
    try {
        // The snapshot holds every desktop's plugin and image; only image-plugin desktops add a
        // path, so the list can be shorter than the number of desktops.
        const QJsonArray desktops =
            QJsonDocument::fromJson(QByteArray::fromStdString(
                                        ParsePlasmaSnapshotReply(EvaluatePlasmaScript(BuildPlasmaSnapshotScript()))))
                .array();
        for (const QJsonValue& desktop : desktops) {
            const QJsonObject values = desktop.toObject();
            if (values.value(QStringLiteral("plugin")).toString() == QLatin1String(kImagePlugin)) {
                paths.push_back(PathFromPlasmaUrl(values.value(QStringLiteral("image")).toString().toStdString()));
            }
        }
    } catch (const std::exception&) {
        // Unknown: the pictures are written under their own names.
    }
    return paths;
}

} // namespace

std::string EvaluatePlasmaScript(const std::string& script)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        throw std::runtime_error("no session bus to reach plasmashell on");
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.kde.plasmashell"),
                                                       QStringLiteral("/PlasmaShell"),
                                                       QStringLiteral("org.kde.PlasmaShell"),
                                                       QStringLiteral("evaluateScript"));
    // The script is the call's single string argument; ToQString throws before sending if it is
    // not UTF-8.
    call << ToQString(script);
    // Blocks this thread until plasmashell answers or the timeout passes.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        throw std::runtime_error("plasmashell refused the script: " + reply.errorMessage().toStdString());
    }
    const QList<QVariant> arguments = reply.arguments();
    // The printed text is the reply's first argument; a reply without arguments gives empty text,
    // which the reply parsers reject by throwing.
    return arguments.isEmpty() ? std::string() : arguments.front().toString().toStdString();
}

void KdeWallpaper::apply(const WallpaperSettings& settings)
{
    std::string shownNow;
    try {
        // The primary screen's desktop's current picture is what PathToShowWallpaper compares
        // against.
        shownNow = ShownPath(ParsePlasmaReadReply(EvaluatePlasmaScript(BuildPlasmaReadScript())));
    } catch (const std::exception&) {
        // Unknown: the picture is written under its own name.
    }
    // For no picture the URL is empty, and the script writes that empty Image to every desktop.
    const std::string url = PlasmaUrlFromPath(PathToShowWallpaper(settings.path, shownNow));
    const WallpaperMode mode = settings.path.empty() ? WallpaperMode::None
                                                     : ModeFromWindowsValues(settings.tile, settings.style);
    // One script sets plugin, image and fill mode on every desktop; its printed output is not
    // used.
    EvaluatePlasmaScript(BuildPlasmaApplyScript(url, PlasmaFillModeFromMode(mode)));
}

void KdeWallpaper::applyMonitors(const MonitorWallpapers& wallpapers, const WallpaperSettings& settings)
{
    // With zero or one monitor the base class's handling is used instead of a per-screen script.
    if (wallpapers.size() <= 1) {
        WallpaperBackend::applyMonitors(wallpapers, settings);
        return;
    }
    // Read once for all monitors; when it is unknown the list is empty and every picture is
    // written under its own name.
    const std::vector<std::string> shownNow = ShownPaths();
    // Monitors of one size share a picture: its name to show is chosen once.
    std::map<std::string, std::string> urls;
    std::vector<PlasmaScreenPicture> pictures;
    for (const MonitorWallpaper& wallpaper : wallpapers) {
        auto url = urls.find(wallpaper.path);
        if (url == urls.end()) {
            // A picture counts as shown if any desktop shows that path now, not only the desktop
            // of this monitor.
            const bool shown = std::find(shownNow.begin(), shownNow.end(), wallpaper.path) != shownNow.end();
            const std::string path = PathToShowWallpaper(wallpaper.path, shown ? wallpaper.path : std::string());
            // The URL is stored under the original path, so a later monitor with the same picture
            // reuses it; e.g. two monitors given "/w/a.png" share one chosen name.
            url = urls.emplace(wallpaper.path, PlasmaUrlFromPath(path)).first;
        }
        const Monitor& m = wallpaper.monitor;
        // The monitor's geometry goes with its picture so the script can match it to each
        // desktop's screen.
        pictures.push_back({url->second, m.x, m.y, m.width, m.height});
    }
    // One tile and style apply to all monitors alike.
    const WallpaperMode mode = ModeFromWindowsValues(settings.tile, settings.style);
    EvaluatePlasmaScript(BuildPlasmaScreensApplyScript(pictures, PlasmaFillModeFromMode(mode)));
}

WallpaperSettings KdeWallpaper::read()
{
    // Unlike apply, a failing script or an unusable reply throws here.
    const PlasmaWallpaper shown = ParsePlasmaReadReply(EvaluatePlasmaScript(BuildPlasmaReadScript()));
    WallpaperSettings result;
    // OriginalWallpaperPath turns the shown name, possibly an alternate one, back into the path
    // the program knows.
    result.path = OriginalWallpaperPath(ShownPath(shown));
    // An empty path forces None even when a fill mode is stored.
    WindowsValuesFromMode(result.path.empty() ? WallpaperMode::None : ModeFromPlasmaFillMode(shown.fillMode),
                          result.tile, result.style);
    return result;
}

NativeWallpaperState KdeWallpaper::saveNativeState()
{
    // The whole state is one entry, "desktops", holding the compact JSON array of every desktop.
    return {{"desktops", ParsePlasmaSnapshotReply(EvaluatePlasmaScript(BuildPlasmaSnapshotScript()))}};
}

void KdeWallpaper::restoreNativeState(const NativeWallpaperState& state)
{
    // Entries other than "desktops" are ignored, and a state without that entry changes nothing.
    for (const auto& [key, value] : state) {
        if (key == "desktops") {
            EvaluatePlasmaScript(BuildPlasmaRestoreScript(value));
        }
    }
}

std::unique_ptr<WallpaperBackend> MakeKdeWallpaper()
{
    return std::make_unique<KdeWallpaper>();
}

} // namespace palvina
