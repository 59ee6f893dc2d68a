#pragma once

#include "files/AppDir.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace palvina::test {

// A program folder of its own whose Images/Skin/ holds the pictures a test writes into it; the
// real folder returns when the fixture goes.
class SkinFolderFixture {
public:
    SkinFolderFixture() { SetAppDirForTesting(dir_.path().toStdString()); }
    ~SkinFolderFixture() { SetAppDirForTesting(""); }
    SkinFolderFixture(const SkinFolderFixture&) = delete;
    SkinFolderFixture& operator=(const SkinFolderFixture&) = delete;

    // Writes `image` as a PNG at `relative` below Images/Skin/; false when it could not.
    bool write(const QString& relative, const QImage& image) const
    {
        const QString path = dir_.path() + QStringLiteral("/Images/Skin/") + relative;
        return QDir().mkpath(QFileInfo(path).path()) && image.save(path, "PNG");
    }

    bool isValid() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
};

// An opaque picture of one colour.
inline QImage Solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace palvina::test
