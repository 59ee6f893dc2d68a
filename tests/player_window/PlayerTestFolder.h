#pragma once

#include "files/AppDir.h"
#include "files/AppSettings.h"
#include "files/IniFile.h"
#include "frames/FrameSkinFolder.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <string>

namespace palvina::test {

// Colour of the generated bar skin, and the fuchsia it is cut by.
inline const QColor kBarColour(30, 34, 40);
inline constexpr QRgb kFuchsia = qRgb(255, 0, 255);

// A program folder of its own for one test, made the program folder while it lives: the class
// folders a channel needs, and small generated skin pictures under every name the player and
// its windows load. The bar skin has a fuchsia triangle in each corner (x + y < 3 from the
// corner), which the window must lose.
class PlayerTestFolder {
public:
    PlayerTestFolder()
    {
        QDir root(dir_.path());
        for (const char* folder : {"Images/Class", "Images/Illustrated", "Images/Wallpaper", "Images/Share",
                                   "Images/MyPhoto", "Images/Mask", "Images/Skin/Bar", "Images/Skin/Frame",
                                   "Images/Skin/Icons", "Images/Skin/Hint"}) {
            root.mkpath(QString::fromLatin1(folder));
        }
        writeSkins();
        SetAppDirForTesting(dir_.path().toStdString());
    }
    ~PlayerTestFolder() { SetAppDirForTesting(""); }
    PlayerTestFolder(const PlayerTestFolder&) = delete;
    PlayerTestFolder& operator=(const PlayerTestFolder&) = delete;

    // Full path of a file below the program folder, with '/' separators.
    std::string file(const std::string& relative) const { return dir_.path().toStdString() + "/" + relative; }

    static void set(const char* key, const std::string& value) { WriteAppSetting("App", key, value); }
    static std::string get(const char* key) { return ReadAppSetting("App", key); }

    // A small JPEG picture at `path`.
    static bool writePicture(const std::string& path, const QColor& colour, int width = 16, int height = 12)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return QDir().mkpath(QFileInfo(QString::fromStdString(path)).path()) &&
               image.save(QString::fromStdString(path), "JPG");
    }

    // A pictorial channel (class 0) in Images/Illustrated/<item>/: a play list of `count`
    // entries F<n>.jpg whose pictures exist for the entry numbers below `downloaded` (all when
    // negative), its catalogue name, and the settings that make it the current channel.
    void makePictorialChannel(int item, int count, const std::string& name, int downloaded = -1) const
    {
        const std::string folder = file("Images/Illustrated/" + std::to_string(item) + "/");
        QDir().mkpath(QString::fromStdString(folder));
        const std::string playList = folder + "config.dll";
        WriteIniValue("PlayList", "Count", std::to_string(count), playList);
        for (int n = 0; n < count; ++n) {
            const std::string picture = "F" + std::to_string(n) + ".jpg";
            WriteIniValue("PlayList", "F" + std::to_string(n) + "_Img", picture, playList);
            WriteIniValue("PlayList", "F" + std::to_string(n) + "_Xml", "F" + std::to_string(n) + ".xml", playList);
            if (downloaded < 0 || n < downloaded) {
                writePicture(folder + picture, QColor(10 * n, 100, 200));
            }
        }
        WriteIniValue("Illustrated", "Item" + std::to_string(item) + "_Name", name, file("Images/Class/config.dll"));
        set("PlayPath", folder);
        set("ClassId", "0");
        set("ItemIndex", std::to_string(item));
    }

private:
    void solid(const QString& relative, int width, int height, const QColor& colour) const
    {
        WriteSolidSkin(dir_, relative, width, height, colour);
    }

    void writeSkins() const
    {
        QImage bar(361, 31, QImage::Format_RGB32);
        bar.fill(kBarColour);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x + y < 3; ++x) {
                bar.setPixel(x, y, kFuchsia);
                bar.setPixel(360 - x, y, kFuchsia);
                bar.setPixel(x, 30 - y, kFuchsia);
                bar.setPixel(360 - x, 30 - y, kFuchsia);
            }
        }
        bar.save(SkinFile(dir_, QStringLiteral("Bar/bar.png")));

        struct Button {
            const char* name;
            int width;
            int height;
        };
        const Button barButtons[] = {{"dong", 15, 14}, {"jing", 14, 14}, {"hide", 16, 20}, {"playtext", 60, 24},
                                     {"pre", 28, 28},  {"stop", 30, 28}, {"play", 30, 28}, {"next", 27, 28},
                                     {"menu", 38, 24}, {"exit", 11, 10}};
        for (const char* state : {"normal", "hover", "down"}) {
            const QString suffix = QStringLiteral("_%1.png").arg(QString::fromLatin1(state));
            for (const Button& button : barButtons) {
                solid("Bar/" + QString::fromLatin1(button.name) + suffix, button.width, button.height,
                      QColor(90, 100, 120));
            }
            solid("Frame/close" + suffix, 27, 17, QColor(180, 30, 30));
            solid("Frame/button" + suffix, 65, 25, QColor(220, 220, 220));
        }
        solid(QStringLiteral("Bar/menu_side.png"), 25, 200, QColor(0, 60, 120));
        solid(QStringLiteral("Bar/menu_side_bg.png"), 25, 16, QColor(0, 40, 90));

        for (const char* name : {"top_left", "top_right"}) {
            solid(QStringLiteral("Frame/%1.png").arg(QString::fromLatin1(name)), 16, 97, QColor(20, 20, 120));
        }
        for (const char* name : {"bottom_left", "bottom_right"}) {
            solid(QStringLiteral("Frame/%1.png").arg(QString::fromLatin1(name)), 16, 37, QColor(20, 20, 120));
        }
        solid(QStringLiteral("Frame/top.png"), 64, 97, QColor(40, 80, 160));
        solid(QStringLiteral("Frame/bottom.png"), 64, 37, QColor(60, 60, 60));
        for (const char* side : {"left", "right"}) {
            const QString name = QString::fromLatin1(side);
            solid("Frame/" + name + "_top.png", 16, 17, QColor(200, 100, 0));
            solid("Frame/" + name + ".png", 16, 32, QColor(200, 100, 0));
            solid("Frame/" + name + "_bottom.png", 16, 25, QColor(200, 100, 0));
        }
        for (int size : {16, 18, 22, 32, 48, 64}) {
            solid(QStringLiteral("Icons/app%1.png").arg(size), size, size, QColor(0, 120, 200));
        }
        for (int frame = 1; frame <= 3; ++frame) {
            solid(QStringLiteral("Hint/hint_bar%1.png").arg(frame), 300, 28, QColor(50 * frame, 0, 0));
        }
        solid(QStringLiteral("Hint/hint_tray.png"), 120, 26, QColor(0, 0, 90));
    }

    QTemporaryDir dir_;
};

} // namespace palvina::test
