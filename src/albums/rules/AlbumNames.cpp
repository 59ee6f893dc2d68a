#include "albums/rules/AlbumFiles.h"

#include "files/AppDir.h"
#include "files/Errors.h"
#include "files/Folders.h"

namespace palvina {

std::string TrimBlanks(const std::string& text)
{
    // Compared as unsigned bytes: the bytes of a multi-byte UTF-8 character are all >= 0x80.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) {
        ++begin;
    }
    while (end > begin && blank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::string AlbumPictureName(const std::string& sourcePath)
{
    const std::size_t slash = sourcePath.rfind('/');
    std::string name = slash == std::string::npos ? sourcePath : sourcePath.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    return name + ".jpg";
}

std::string AlbumPlayListPath(const std::string& albumName)
{
    // An empty name would make the album index itself the play list; "/" or ".." would reach
    // outside the album folders.
    if (!IsPlainFileName(albumName)) {
        throw ConvertError("'" + albumName + "' is not an album name");
    }
    return GetAppDir() + "Images/MyPhoto/" + albumName + "/config.dll";
}

} // namespace palvina
