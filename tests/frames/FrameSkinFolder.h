#pragma once

#include "files/AppDir.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace palvina::test {

// Colours of the generated frame skin, so that a grab of a window shows which part lies where.
inline const QColor kTopColour(40, 80, 160);
inline const QColor kBottomColour(60, 60, 60);
inline const QColor kLeftColour(200, 100, 0);
inline const QColor kRightColour(0, 150, 0);
inline const QColor kCornerColour(20, 20, 120);
// Next to the key colour but not it: must stay part of the window.
inline const QColor kNearFuchsia(254, 0, 255);

// A skin picture's path below the program folder `folder` (relative to Images/Skin/).
inline QString SkinFile(const QTemporaryDir& folder, const QString& relative)
{
    return folder.filePath("Images/Skin/" + relative);
}

// A skin picture of one colour.
inline void WriteSolidSkin(const QTemporaryDir& folder, const QString& relative, int width, int height,
                           const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    image.save(SkinFile(folder, relative));
}

// A program folder of its own, made the program folder for as long as it lives: a config.ini
// and small generated skin pictures with every name the frames load. Each corner picture has
// a fuchsia triangle (x + y < 4, counted from its outer corner) that the window must lose.
class FrameSkinFolder {
public:
    FrameSkinFolder()
    {
        QDir root(dir_.path());
        for (const char* folder : {"Images/Skin/Frame", "Images/Skin/Icons", "Images/Skin/Hint"}) {
            root.mkpath(QString::fromLatin1(folder));
        }
        // Outer corner of each corner picture: (left?, top?).
        corner("top_left", 16, 97, true, true);
        corner("top_right", 16, 97, false, true);
        corner("bottom_left", 16, 37, true, false);
        corner("bottom_right", 16, 37, false, false);
        solid("Frame/top.png", 64, 97, kTopColour);
        solid("Frame/bottom.png", 64, 37, kBottomColour);
        for (const auto& [side, colour] : {std::pair{"left", kLeftColour}, std::pair{"right", kRightColour}}) {
            const QString name = QString::fromLatin1(side);
            solid("Frame/" + name + "_top.png", 16, 17, colour);
            solid("Frame/" + name + ".png", 16, 32, colour);
            solid("Frame/" + name + "_bottom.png", 16, 25, colour);
        }
        for (const char* state : {"normal", "hover", "down"}) {
            const QString suffix = QStringLiteral("_%1.png").arg(QString::fromLatin1(state));
            solid("Frame/close" + suffix, 27, 17, QColor(180, 30, 30));
            solid("Frame/button" + suffix, 65, 25, QColor(220, 220, 220));
        }
        for (int size : {16, 22, 32, 48}) {
            solid(QStringLiteral("Icons/app%1.png").arg(size), size, size, QColor(0, 120, 200));
        }
        for (int frame = 1; frame <= 3; ++frame) {
            solid(QStringLiteral("Hint/hint_bar%1.png").arg(frame), 300, 28, QColor(50 * frame, 0, 0));
        }
        solid("Hint/hint_tray.png", 120, 26, QColor(0, 0, 90));
        writeConfig("[App]\r\nIsHint=1\r\n");
        SetAppDirForTesting(dir_.path().toStdString());
    }
    ~FrameSkinFolder() { SetAppDirForTesting(""); }
    FrameSkinFolder(const FrameSkinFolder&) = delete;
    FrameSkinFolder& operator=(const FrameSkinFolder&) = delete;

    QString path() const { return dir_.path(); }

    void writeConfig(const QByteArray& text) const
    {
        QFile file(dir_.filePath(QStringLiteral("config.ini")));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(text);
        }
    }

private:
    void solid(const QString& relative, int width, int height, const QColor& colour) const
    {
        WriteSolidSkin(dir_, relative, width, height, colour);
    }

    void corner(const char* name, int width, int height, bool left, bool top) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(kCornerColour);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int dx = left ? x : width - 1 - x;
                const int dy = top ? y : height - 1 - y;
                if (dx + dy < 4) {
                    image.setPixel(x, y, qRgb(255, 0, 255));
                }
            }
        }
        // One pixel just beside the key colour, on the outer edge.
        image.setPixel(left ? 6 : width - 7, top ? 0 : height - 1, kNearFuchsia.rgb());
        image.save(SkinFile(dir_, QStringLiteral("Frame/%1.png").arg(QString::fromLatin1(name))));
    }

    QTemporaryDir dir_;
};

} // namespace palvina::test
