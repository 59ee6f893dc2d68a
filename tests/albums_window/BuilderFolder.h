#pragma once

#include "files/IniFile.h"
#include "frames/FrameSkinFolder.h"
#include "fixtures/ReportRecorder.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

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

private:
    FrameSkinFolder frame_;
};

} // namespace palvina::test
