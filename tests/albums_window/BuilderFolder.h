#pragma once

#include "files/IniFile.h"
#include "frames/FrameSkinFolder.h"
#include "fixtures/ReportRecorder.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace palvina::test {

// Colour of the generated sample picture on which masks are previewed.
inline const QColor kSampleColour(200, 40, 60);

// A program folder for the album builder, made the program folder for as long as it lives: the
// frame skin, the builder's own skin pictures, an empty album index (ItemCount 0) and empty
// mask and frame folders.
class BuilderFolder {
public:
    BuilderFolder()
    {
        QDir root(frame_.path());
        for (const char* folder : {"Images/Skin/Builder", "Images/MyPhoto", "Images/Mask", "Images/Iframe"}) {
            root.mkpath(QString::fromLatin1(folder));
        }
        writeSkin(QStringLiteral("Builder/icon_wizard.png"), 48, 48, QColor(240, 180, 0));
        writeSkin(QStringLiteral("Builder/icon_add.png"), 16, 16, QColor(0, 160, 0));
        writeSkin(QStringLiteral("Builder/icon_title.png"), 16, 16, QColor(0, 0, 160));
        writeSkin(QStringLiteral("Builder/sample.png"), 135, 94, kSampleColour);
        WriteIniValue("Data", "ItemCount", "0", albumIndexPath());
    }

    QString path() const { return frame_.path(); }
    std::string appDir() const { return frame_.path().toStdString() + "/"; }
    std::string albumIndexPath() const { return appDir() + "Images/MyPhoto/config.dll"; }
    std::string maskFolder() const { return appDir() + "Images/Mask/"; }
    std::string frameFolder() const { return appDir() + "Images/Iframe/"; }
    // The album's folder (trailing '/'), created.
    std::string albumFolder(const std::string& album) const
    {
        const std::string folder = appDir() + "Images/MyPhoto/" + album + "/";
        QDir().mkpath(QString::fromStdString(folder));
        return folder;
    }
    // The album's play list.
    std::string playListPath(const std::string& album) const { return appDir() + "Images/MyPhoto/" + album + "/config.dll"; }

    QString skinPath(const QString& relative) const { return frame_.path() + "/Images/Skin/" + relative; }
    void writeSkin(const QString& relative, int width, int height, const QColor& colour) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        image.save(skinPath(relative));
    }

    // A picture of one colour in any format Qt writes ("png", "bmp", "gif", "jpg" ...) at `path`.
    static void writePicture(const QString& path, QSize size, const QColor& colour, const char* format = nullptr)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        image.save(path, format, 100);
    }

    // A GIF of one colour (Qt reads GIF but does not write it). The image data is LZW codes of
    // 3 bits, a clear code before every two pixels so that the code size never grows.
    static void writeGif(const QString& path, QSize size, const QColor& colour)
    {
        QByteArray gif("GIF89a");
        const auto word = [&gif](int value) {
            gif.append(char(value & 0xFF));
            gif.append(char((value >> 8) & 0xFF));
        };
        word(size.width());
        word(size.height());
        gif.append(char(0x91));  // global colour table of 4 entries
        gif.append(char(0));
        gif.append(char(0));
        gif.append(char(colour.red()));
        gif.append(char(colour.green()));
        gif.append(char(colour.blue()));
        gif.append(QByteArray(9, '\0'));  // three unused black entries
        gif.append(char(0x2C));
        word(0);
        word(0);
        word(size.width());
        word(size.height());
        gif.append(char(0));
        gif.append(char(2));  // LZW minimum code size

        constexpr int kClear = 4;
        constexpr int kEnd = 5;
        QByteArray codes;
        std::uint32_t bits = 0;
        int bitCount = 0;
        const auto put = [&](int code) {
            bits |= std::uint32_t(code) << bitCount;
            bitCount += 3;
            while (bitCount >= 8) {
                codes.append(char(bits & 0xFF));
                bits >>= 8;
                bitCount -= 8;
            }
        };
        const int pixels = size.width() * size.height();
        for (int i = 0; i < pixels; ++i) {
            if (i % 2 == 0) {
                put(kClear);
            }
            put(0);
        }
        put(kEnd);
        if (bitCount > 0) {
            codes.append(char(bits & 0xFF));
        }
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            gif.append(char(block.size()));
            gif.append(block);
        }
        gif.append(char(0));
        gif.append(char(0x3B));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(gif);
        }
    }

private:
    FrameSkinFolder frame_;
};

// A home folder of its own (HOME and XDG_CONFIG_HOME) for as long as it lives, so that the
// builder's folder tree starts in it and not in the real home.
class TemporaryHome {
public:
    TemporaryHome()
        : oldHome_(qgetenv("HOME"))
        , oldConfig_(qgetenv("XDG_CONFIG_HOME"))
        , hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        QDir(dir_.path()).mkpath(QStringLiteral(".config"));
        qputenv("HOME", dir_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (dir_.path() + "/.config").toLocal8Bit());
    }
    ~TemporaryHome()
    {
        qputenv("HOME", oldHome_);
        if (hadConfig_) {
            qputenv("XDG_CONFIG_HOME", oldConfig_);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
    QByteArray oldConfig_;
    bool hadConfig_;
};

// What each builder test function runs in: reports recorded instead of shown, a program folder
// of its own and a home folder of its own (where the folder tree opens).
struct BuilderSandbox {
    ReportRecorder reports;
    BuilderFolder folder;
    TemporaryHome home;
};

} // namespace palvina::test
