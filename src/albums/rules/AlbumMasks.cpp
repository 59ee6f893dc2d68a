#include "albums/rules/AlbumFiles.h"

#include "files/AsciiCase.h"
#include "files/Folders.h"

namespace palvina {

std::vector<std::string> MaskNames(const std::string& folder)
{
    // The picture listing already takes plain files only, hidden ones included, in the order
    // of the folder listing; of its .jpg and .bmp files the masks are the .jpg ones.
    std::vector<std::string> files;
    ListImageFiles(folder, files);
    std::vector<std::string> names;
    for (const std::string& file : files) {
        if (LowerExtension(file) == ".jpg") {
            names.push_back(file.substr(0, file.find('.')));
        }
    }
    return names;
}

} // namespace palvina
