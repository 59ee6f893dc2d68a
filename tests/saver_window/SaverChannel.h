#pragma once

#include "files/GbkText.h"
#include "files/TempFolder.h"
#include "platform/TestPictures.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace palvina::test {

// A BMP picture of one colour.
inline void WriteColourBmp(const std::string& path, int width, int height, QRgb colour)
{
    const std::uint32_t bgr = static_cast<std::uint32_t>(qRed(colour)) | static_cast<std::uint32_t>(qGreen(colour)) << 8
                              | static_cast<std::uint32_t>(qBlue(colour)) << 16;
    WriteSolidBmp(path, bgr, width, height);
}

// A channel folder of its own for one test: pictures of one colour each, and a play list that
// names them in order, with [Options] lines as the test gives them.
class SaverChannel {
public:
    // A BMP picture of one colour.
    std::string addPicture(const std::string& name, int width, int height, QRgb colour)
    {
        WriteColourBmp(folder_.file(name), width, height, colour);
        return folder_.file(name);
    }

    // config.dll naming `entries` in order, followed by the option lines ("Key=Value").
    void writePlayList(const std::vector<std::string>& entries, const std::vector<std::string>& options = {})
    {
        std::string text = "[PlayList]\r\nCount=" + std::to_string(entries.size()) + "\r\n";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            text += "F" + std::to_string(i) + "_Img=" + entries[i] + "\r\n";
        }
        if (!options.empty()) {
            text += "[Options]\r\n";
            for (const std::string& line : options) {
                text += line + "\r\n";
            }
        }
        WriteBytes(folder_.file("config.dll"), Utf8ToGbk(text));
    }

    const std::string& folder() const { return folder_.path(); }
    std::string file(const std::string& name) const { return folder_.file(name); }

private:
    TempFolder folder_;
};

// The colour of one pixel of a frame, without alpha.
inline QRgb PixelOf(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

inline QRgb Rgb(QRgb colour)
{
    return colour & 0xFFFFFF;
}

} // namespace palvina::test
