#include "chooser/rules/AlbumIndex.h"

#include "files/AppSettings.h"
#include "files/AsciiCase.h"
#include "files/Errors.h"
#include "files/Folders.h"
#include "files/IniBatch.h"
#include "files/IniFile.h"
#include "files/StrictNumber.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace palvina {

namespace {

constexpr std::string_view kDataSection = "Data";
constexpr int kSecondsPerDay = 24 * 60 * 60;

std::string ItemKey(int i)
{
    return "Item" + std::to_string(i);
}

int ReadItemCount(const std::string& albumIndexPath)
{
    return ParseStrictInt(ReadIniValue(kDataSection, "ItemCount", albumIndexPath));
}

// The album names Item0 ... Item<ItemCount-1>; an index without a readable ItemCount lists none.
std::set<std::string> ListedAlbumNames(const std::string& albumIndexPath)
{
    std::set<std::string> names;
    int count = 0;
    try {
        count = ReadItemCount(albumIndexPath);
    } catch (const ConvertError&) {
        return names;
    }
    for (int i = 0; i < count; ++i) {
        names.insert(ReadIniValue(kDataSection, ItemKey(i), albumIndexPath));
    }
    return names;
}

// A section that the album builder has written for an album: any of its list keys is set.
bool HasAlbumSection(const std::string& albumIndexPath, const std::string& name)
{
    for (const char* key : {"Caption", "Numbers", "Date"}) {
        if (!ReadIniValue(name, key, albumIndexPath).empty()) {
            return true;
        }
    }
    return false;
}

} // namespace

AlbumList ReadAlbumList(const std::string& albumIndexPath)
{
    AlbumList list;
    list.count = ReadItemCount(albumIndexPath);
    for (int i = 0; i < list.count; ++i) {
        AlbumRow row;
        row.albumName = ReadIniValue(kDataSection, ItemKey(i), albumIndexPath);
        // A missing Item<i> names no section: the row stays empty.
        if (!row.albumName.empty()) {
            row.caption = ReadIniValue(row.albumName, "Caption", albumIndexPath);
            row.numbers = ReadIniValue(row.albumName, "Numbers", albumIndexPath);
            row.date = ReadIniValue(row.albumName, "Date", albumIndexPath);
        }
        const bool framed = !row.albumName.empty() && ReadIniValue(row.albumName, "IsFrame", albumIndexPath) == "1";
        row.frameText = framed ? "有边框" : "无";
        list.rows.push_back(std::move(row));
    }
    return list;
}

std::string AlbumCountText(int count)
{
    return "记录数：" + std::to_string(count);
}

std::string AlbumFolderPath(const std::string& albumIndexPath, const std::string& albumName)
{
    // The name comes from the index, which anyone may edit: an empty or path-like one would
    // name the album folder's parent (where the index itself lies) or a folder elsewhere.
    if (!IsPlainFileName(albumName)) {
        throw FileWriteError("图片集名称无效：“" + albumName + "”");
    }
    return FolderOf(albumIndexPath) + albumName + "/";
}

void DeleteAlbumFromIndex(const std::string& albumIndexPath, const std::string& albumName)
{
    // The section and the renumbered list go in one write: a failure in between must not
    // leave a count that cuts off the albums not yet moved up.
    EditIniFile(albumIndexPath, [&](IniText& index) {
        // A damaged entry naming the list's own section must not take the whole list with it.
        if (!SameIgnoringAsciiCase(albumName, kDataSection)) {
            index.eraseSection(albumName);
        }
        const int count = ParseStrictInt(index.value(kDataSection, "ItemCount"));
        std::vector<std::string> kept;
        for (int i = 0; i < count; ++i) {
            std::string name = index.value(kDataSection, ItemKey(i));
            if (name != albumName) {
                kept.push_back(std::move(name));
            }
        }
        // The kept names were read from the file, so they can be stored again.
        index.setValue(kDataSection, "ItemCount", std::to_string(kept.size()));
        for (std::size_t i = 0; i < kept.size(); ++i) {
            index.setValue(kDataSection, ItemKey(static_cast<int>(i)), kept[i]);
        }
        return true;
    });
}

void WriteAlbumStartSettings(const std::string& albumIndexPath, const std::string& albumName, int row)
{
    WriteAppSetting("App", "PlayPath", AlbumFolderPath(albumIndexPath, albumName));
    WriteAppSetting("App", "ClassId", "2");
    WriteAppSetting("App", "ItemIndex", std::to_string(row));
}

std::string AlbumNameAt(int hour, int minute, int second)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw std::out_of_range("Not a time of day: " + std::to_string(hour) + ":" + std::to_string(minute) + ":"
                                + std::to_string(second));
    }
    char text[7];
    std::snprintf(text, sizeof text, "%02d%02d%02d", hour, minute, second);
    return text;
}

std::string NewAlbumName(const std::string& albumIndexPath, int hour, int minute, int second)
{
    AlbumNameAt(hour, minute, second);  // rejects a time that is no time of day
    const std::set<std::string> listed = ListedAlbumNames(albumIndexPath);
    const std::string folder = FolderOf(albumIndexPath);
    const int start = hour * 3600 + minute * 60 + second;
    for (int step = 0; step < kSecondsPerDay; ++step) {
        const int time = (start + step) % kSecondsPerDay;
        const std::string name = AlbumNameAt(time / 3600, time / 60 % 60, time % 60);
        // Anything of that name beside the index (a file or a dangling link too) keeps the
        // album's folder from being made.
        std::error_code error;
        const bool onDisk = std::filesystem::exists(std::filesystem::symlink_status(folder + name, error));
        if (!onDisk && !listed.contains(name) && !HasAlbumSection(albumIndexPath, name)) {
            return name;
        }
    }
    throw FileWriteError(albumIndexPath);
}

} // namespace palvina
