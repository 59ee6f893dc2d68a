/*
 * Folder helpers on POSIX calls: creating one folder level under the ownership rule of
 * FileOwner.h, splitting a path, listing picture files with readdir, and checking that a name
 * stays inside its folder.
 */
#include "files/Folders.h"

#include "files/AppDir.h"
#include "files/AsciiCase.h"
#include "files/FileOwner.h"

#include <dirent.h>
#include <sys/stat.h>

namespace palvina {

namespace {

bool IsPictureName(const std::string& name)
{
    const std::string extension = LowerExtension(name);
    return extension == ".jpg" || extension == ".bmp";
}

// Plain files only; a symbolic link counts as what it points to.
bool IsPlainFile(DIR* dir, const dirent* entry)
{
    if (entry->d_type == DT_REG) {
        return true;
    }
    // File systems that do not fill d_type report DT_UNKNOWN; such entries and links are settled
    // by fstatat, which follows links because the flag is 0.
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) {
        return false;
    }
    struct stat st {};
    return fstatat(dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

} // namespace

void EnsureFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0777) == 0) {
        // Ownership is adjusted only when this call created the folder; a folder that already
        // existed keeps its owner.
        TakeFolderOwner(path);
    }
}

std::string FolderOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string("./") : std::string(path.substr(0, slash + 1));
}

void ListImageFiles(const std::string& folder, std::vector<std::string>& list)
{
    list.clear();
    DIR* dir = opendir(WithTrailingSlash(folder).c_str());
    if (!dir) {
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (IsPictureName(name) && IsPlainFile(dir, entry)) {
            list.push_back(name);
        }
    }
    closedir(dir);
}

bool IsPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // The length 3 keeps the NUL in the set; a plain literal would end before it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

} // namespace palvina
