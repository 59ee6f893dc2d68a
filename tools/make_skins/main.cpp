// Paints the skin pictures of the player and the screen saver into a program folder's
// Images/Skin/ and checks every file of the set afterwards: present, exact size, alpha only in
// the icons. Every picture comes twice: at its size for ordinary screens, and painted again at
// twice the pixels as "<name>@2x.png" for screens of a higher pixel ratio. The output is a pure
// function of this program and the installed fonts.
//
//   palvina-make-skins [--contact-sheet FILE] OUTDIR
//   palvina-make-skins --theme-icons DIR NAME
//
// The second form paints the program icon into an icon theme folder instead:
// DIR/<n>x<n>/apps/NAME.png for every size of kThemeIconSizes.

#include "BarSkin.h"
#include "BuilderSkin.h"
#include "ChooserSkin.h"
#include "ContactSheet.h"
#include "FrameSkin.h"
#include "HintSkin.h"
#include "IconSkin.h"
#include "SaverSkin.h"
#include "SkinList.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <exception>
#include <set>
#include <utility>

namespace {

using palvina::skins::SkinSet;

// The scales the set is painted at.
constexpr int kScales[] = {1, 2};

// "Bar/bar.png" at scale 2 is "Bar/bar@2x.png".
QString PathAtScale(const QString& path, int scale)
{
    if (scale == 1)
        return path;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + QStringLiteral("@%1x").arg(scale) + path.mid(dot);
}

SkinSet PaintAll(int scale)
{
    const palvina::skins::ScopedRenderScale renderScale(scale);
    SkinSet set;
    palvina::skins::AddBarSkins(set);
    palvina::skins::AddFrameSkins(set);
    palvina::skins::AddIconSkins(set);
    palvina::skins::AddHintSkins(set);
    palvina::skins::AddSaverSkins(set);
    palvina::skins::AddChooserSkins(set);  // paints over the frame's band
    palvina::skins::AddBuilderSkins(set);
    return set;
}

bool WriteAll(const SkinSet& set, int scale, const QDir& folder)
{
    bool ok = true;
    for (const auto& file : set) {
        const QString path = folder.filePath(PathAtScale(file.path, scale));
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok;
}

// Reloads every file the windows expect and compares it with the list; also refuses pictures
// that the list does not name, so a misspelt name cannot pass unnoticed.
bool CheckAll(const SkinSet& set, int scale, const QDir& folder)
{
    bool ok = true;
    std::set<QString> expected;
    for (const auto& want : palvina::skins::ExpectedSkins()) {
        expected.insert(want.path);
        const QString path = PathAtScale(want.path, scale);
        const QSize size = want.size * scale;
        QImageReader reader(folder.filePath(path));
        const QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "missing or unreadable: %s\n", qPrintable(path));
            ok = false;
        } else if (image.size() != size) {
            std::fprintf(stderr, "%s is %dx%d, expected %dx%d\n", qPrintable(path), image.width(),
                         image.height(), size.width(), size.height());
            ok = false;
        } else if (image.hasAlphaChannel() != want.alpha) {
            std::fprintf(stderr, "%s %s an alpha channel\n", qPrintable(path),
                         want.alpha ? "lacks" : "must not have");
            ok = false;
        }
    }
    for (const auto& file : set) {
        if (!expected.count(file.path)) {
            std::fprintf(stderr, "not in the list of skin pictures: %s\n", qPrintable(file.path));
            ok = false;
        }
    }
    return ok;
}

int Usage(const char* program)
{
    std::fprintf(stderr, "usage: %s [--contact-sheet FILE] OUTDIR\n       %s --theme-icons DIR NAME\n", program,
                 program);
    return 2;
}

int WriteThemeIcons(const QString& dir, const QString& name)
{
    for (const int size : palvina::skins::kThemeIconSizes) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(dir).arg(size);
        const QString path = QStringLiteral("%1/%2.png").arg(folder, name);
        if (!QDir().mkpath(folder) || !palvina::skins::AppIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QString sheetPath, outDir, themeDir, themeName;
    if (argc == 4 && QLatin1String(argv[1]) == QLatin1String("--theme-icons")) {
        themeDir = QString::fromLocal8Bit(argv[2]);
        themeName = QString::fromLocal8Bit(argv[3]);
    }
    for (int i = 1; i < argc && themeDir.isEmpty(); ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--contact-sheet") && i + 1 < argc)
            sheetPath = QString::fromLocal8Bit(argv[++i]);
        else if (!arg.startsWith(QLatin1String("--")) && outDir.isEmpty())
            outDir = arg;
        else
            return Usage(argv[0]);
    }
    if (outDir.isEmpty() && themeDir.isEmpty())
        return Usage(argv[0]);

    // Fonts need a platform; the offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!themeDir.isEmpty())
        return WriteThemeIcons(themeDir, themeName);

    try {
        const QDir folder(outDir);
        SkinSet ordinary;
        for (const int scale : kScales) {
            SkinSet set = PaintAll(scale);
            if (!WriteAll(set, scale, folder) || !CheckAll(set, scale, folder))
                return 1;
            std::printf("%zu skin pictures at %dx in %s\n", set.size(), scale, qPrintable(folder.absolutePath()));
            if (scale == 1)
                ordinary = std::move(set);
        }
        if (!sheetPath.isEmpty()) {
            if (!palvina::skins::ContactSheet(ordinary).save(sheetPath, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(sheetPath));
                return 1;
            }
            std::printf("contact sheet %s\n", qPrintable(sheetPath));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
