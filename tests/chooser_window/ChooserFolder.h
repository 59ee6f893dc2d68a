#pragma once

#include "files/IniFile.h"
#include "frames/FrameSkinFolder.h"
#include "fixtures/ReportRecorder.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace palvina::test {

// Colours of the generated chooser skin.
inline const QColor kBackdropColour(200, 210, 220);
inline const QColor kTeal(0, 128, 128);
// The backdrop's see-through corner: a teal square of this side at its top-left.
inline constexpr int kBackdropTealSide = 4;

// A program folder for the chooser, made the program folder for as long as it lives: the frame
// skin, the chooser's own skin pictures, an empty channel catalogue (Count 0 in both sections)
// and an empty album index (ItemCount 0).
class ChooserFolder {
public:
    ChooserFolder()
    {
        QDir root(frame_.path());
        for (const char* folder : {"Images/Skin/Chooser", "Images/Class", "Images/MyPhoto"}) {
            root.mkpath(QString::fromLatin1(folder));
        }
        for (const char* state : {"normal", "hover", "down"}) {
            writeSkin(QStringLiteral("Chooser/page_%1.png").arg(QString::fromLatin1(state)), 89, 57,
                      QColor(30, 60, 140));
        }
        for (const char* page : {"nethb", "netbz", "myimg", "imgshare"}) {
            writeSkin(QStringLiteral("Chooser/icon_%1.png").arg(QString::fromLatin1(page)), 32, 32,
                      QColor(240, 180, 0));
        }
        writeSkin(QStringLiteral("Chooser/album.png"), 16, 16, QColor(0, 90, 200));
        writeSkin(QStringLiteral("Chooser/album_frame.png"), 16, 16, QColor(120, 60, 0));
        QImage backdrop(128, 48, QImage::Format_RGB32);
        backdrop.fill(kBackdropColour);
        for (int y = 0; y < kBackdropTealSide; ++y) {
            for (int x = 0; x < kBackdropTealSide; ++x) {
                backdrop.setPixel(x, y, kTeal.rgb());
            }
        }
        backdrop.save(skinPath(QStringLiteral("Chooser/thumb_backdrop.png")));
        setCatalogueCount("Illustrated", "0");
        setCatalogueCount("Wallpaper", "0");
        setAlbumCount("0");
    }

    QString path() const { return frame_.path(); }
    QString skinPath(const QString& relative) const { return frame_.path() + "/Images/Skin/" + relative; }

    // A skin picture of one colour.
    void writeSkin(const QString& relative, int width, int height, const QColor& colour) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        image.save(skinPath(relative));
    }
    std::string appDir() const { return frame_.path().toStdString() + "/"; }
    std::string cataloguePath() const { return appDir() + "Images/Class/config.dll"; }
    std::string albumIndexPath() const { return appDir() + "Images/MyPhoto/config.dll"; }
    std::string settingsPath() const { return appDir() + "config.ini"; }

    void setCatalogueCount(const std::string& section, const std::string& count) const
    {
        WriteIniValue(section, "Count", count, cataloguePath());
    }

    void eraseCatalogueCount(const std::string& section) const { EraseIniSection(section, cataloguePath()); }

    // Entry n of the section with a thumbnail file "<section>_<n>.jpg" of one colour.
    void writeCatalogueEntry(const std::string& section, int n, const std::string& name, const std::string& count,
                             QSize thumbnail, const QColor& colour) const
    {
        const std::string file = section + "_" + std::to_string(n) + ".jpg";
        QImage picture(thumbnail, QImage::Format_RGB32);
        picture.fill(colour);
        picture.save(QString::fromStdString(appDir() + "Images/Class/" + file), "JPG", 100);
        writeCatalogueKeys(section, n, name, count, file);
    }

    // The entry's keys only; the thumbnail file is whatever `file` names.
    void writeCatalogueKeys(const std::string& section, int n, const std::string& name, const std::string& count,
                            const std::string& file) const
    {
        const std::string item = "Item" + std::to_string(n);
        WriteIniValue(section, item + "_Img", file, cataloguePath());
        WriteIniValue(section, item + "_Name", name, cataloguePath());
        WriteIniValue(section, item + "_Count", count, cataloguePath());
    }

    void setAlbumCount(const std::string& count) const { WriteIniValue("Data", "ItemCount", count, albumIndexPath()); }

    void setAlbumItem(int i, const std::string& album) const
    {
        WriteIniValue("Data", "Item" + std::to_string(i), album, albumIndexPath());
    }

    void writeAlbumSection(const std::string& album, const std::string& caption, const std::string& numbers,
                           const std::string& date, const std::string& isFrame) const
    {
        WriteIniValue(album, "Caption", caption, albumIndexPath());
        WriteIniValue(album, "Numbers", numbers, albumIndexPath());
        WriteIniValue(album, "Date", date, albumIndexPath());
        WriteIniValue(album, "IsFrame", isFrame, albumIndexPath());
    }

    // An index listing the albums in order, each with a section of its own.
    void writeAlbums(const std::vector<std::string>& albums) const
    {
        setAlbumCount(std::to_string(albums.size()));
        for (std::size_t i = 0; i < albums.size(); ++i) {
            setAlbumItem(static_cast<int>(i), albums[i]);
            writeAlbumSection(albums[i], "相册" + albums[i], std::to_string(10 + i), "2009-05-0" + std::to_string(1 + i),
                              i % 2 == 0 ? "1" : "");
        }
    }

    std::string albumValue(const std::string& section, const std::string& key) const
    {
        return ReadIniValue(section, key, albumIndexPath());
    }

    QString albumFolder(const std::string& album) const
    {
        return QString::fromStdString(appDir() + "Images/MyPhoto/" + album + "/");
    }

private:
    FrameSkinFolder frame_;
};

// A double-click as the mouse makes it: a click, then the second press that the system
// reports as a double-click.
inline void DoubleClick(QWidget* widget, QPoint place)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, place);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, place);
}

} // namespace palvina::test
