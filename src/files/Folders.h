#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace palvina {

// Creates the folder when it does not exist. One level only: when the parent is missing the
// creation fails, and no failure is reported. Made by root in another user's folder, the new
// folder belongs to that user (FileOwner.h).
void EnsureFolder(const std::string& path);

// The folder part of a file path: up to and including its last '/' ("/a/b.ini" -> "/a/",
// "/a/" -> "/a/"), or "./" for a bare name, so that the result always prefixes the name of
// another file in the same folder.
std::string FolderOf(std::string_view path);

// Empties `list`, then adds the names (without folder) of the folder's picture files: plain
// files, hidden ones included, whose extension (from the last '.') is ".jpg" or ".bmp" in any
// letter case. The order is the order the folder listing returns; a folder that cannot be
// listed gives an empty list.
void ListImageFiles(const std::string& folder, std::vector<std::string>& list);

// True when a name from a server file or play list is a plain file name that stays in its
// folder: not empty, not "." or "..", and without '/', '\' or a NUL byte (so also never
// absolute). Names failing this are neither fetched nor written by the download threads, nor
// played by the play step.
bool IsPlainFileName(std::string_view name);

} // namespace palvina
