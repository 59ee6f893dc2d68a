#pragma once

#include <string>
#include <vector>

namespace palvina {

// The album index ("Images/MyPhoto/config.dll") as the chooser's album list reads and changes
// it. Section "Data": ItemCount and Item0 ... Item<ItemCount-1> (album names); one section per
// album named by its album name: Caption, Numbers, Date, IsFrame.

// One row of the album list, every cell read from the album's section.
struct AlbumRow {
    std::string caption;    // Caption
    std::string numbers;    // Numbers
    std::string date;       // Date
    std::string frameText;  // "有边框" when IsFrame is exactly "1", else "无"
    std::string albumName;  // the Item<i> value (the "temp" column)
    bool operator==(const AlbumRow&) const = default;
};

struct AlbumList {
    int count = 0;  // ItemCount as read (the count label shows this number)
    std::vector<AlbumRow> rows;
};

// Reads ItemCount (strictly: a missing index or a missing or non-numeric ItemCount throws
// ConvertError) and then one row per Item<i>. A missing Item<i> gives a row with empty cells,
// "无" and an empty album name. A negative ItemCount gives no rows.
AlbumList ReadAlbumList(const std::string& albumIndexPath);

// "记录数：" + count in decimal.
std::string AlbumCountText(int count);

// The album's folder: the index file's folder + albumName + separator (trailing separator).
// Throws FileWriteError for a name that is not a plain folder name (empty, "." or "..", or with
// a '/', '\' or NUL), so that no album operation reaches outside its own folder.
std::string AlbumFolderPath(const std::string& albumIndexPath, const std::string& albumName);

// Deletes an album from the index: erases its section, reads ItemCount (strictly; throws
// ConvertError), keeps every Item<i> that differs from the name (all equal entries dropped),
// sets ItemCount := kept count and the kept names to Item0 ... in their old order. Keys beyond
// the kept count stay in the file. All of it is one replacement of the index (EditIniFile):
// after any failure the index is as it was. The album's folder is not touched.
void DeleteAlbumFromIndex(const std::string& albumIndexPath, const std::string& albumName);

// Starting an album: App/PlayPath := AlbumFolderPath, App/ClassId := "2", App/ItemIndex := row
// in decimal, in this order, in the settings file.
void WriteAlbumStartSettings(const std::string& albumIndexPath, const std::string& albumName, int row);

// The six digits "hhmmss" of a time of day.
std::string AlbumNameAt(int hour, int minute, int second);

// The album name of a new album added at hour:minute:second. An album name must not be in use:
// when that name's folder exists next to the index, its section in the index holds a Caption,
// or it is one of the index's Item<i> values (i below ItemCount), the next second is tried (23:59:59 wraps to 00:00:00), up to a
// full day. Throws FileWriteError when every name of the day is taken.
std::string NewAlbumName(const std::string& albumIndexPath, int hour, int minute, int second);

} // namespace palvina
