#pragma once

#include <string>

namespace palvina {

// What the album list hands the album builder before it is shown modally: add (IsNewAlbum 1)
// or edit (0) the album named AlbumName, whose pictures live in AlbumFolder (trailing
// separator), listed in the album index at AlbumIndexPath. For an edit the builder loads the
// album from the index itself before it is shown.
struct AlbumBuilderRequest {
    int IsNewAlbum = 0;
    std::string AlbumName;
    std::string AlbumFolder;
    std::string AlbumIndexPath;
    bool operator==(const AlbumBuilderRequest&) const = default;
};

} // namespace palvina
