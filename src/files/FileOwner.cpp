#include "files/FileOwner.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace palvina {

namespace {

// The folder that holds `path` (a trailing '/' names the folder itself, not its content).
std::string FolderOf(std::string path)
{
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The owner a new file at `path` should get: the folder's, when root writes into the folder of
// another user. False when the file may stay as it was made.
bool FolderOwnerFor(const std::string& path, uid_t& uid, gid_t& gid)
{
    if (geteuid() != 0) {
        return false;
    }
    struct stat folder {};
    if (stat(FolderOf(path).c_str(), &folder) != 0 || folder.st_uid == 0) {
        return false;
    }
    uid = folder.st_uid;
    gid = folder.st_gid;
    return true;
}

bool ChangeOwner(int fd, uid_t uid, gid_t gid)
{
    struct stat now {};
    if (fstat(fd, &now) == 0 && now.st_uid == uid && now.st_gid == gid) {
        return true;
    }
    return fchown(fd, uid, gid) == 0 || errno == EPERM;
}

} // namespace

bool KeepOwner(int fd, const struct stat& replaced)
{
    return ChangeOwner(fd, replaced.st_uid, replaced.st_gid);
}

bool TakeFolderOwner(int fd, const std::string& path)
{
    uid_t uid = 0;
    gid_t gid = 0;
    return !FolderOwnerFor(path, uid, gid) || ChangeOwner(fd, uid, gid);
}

void TakeFolderOwner(const std::string& path)
{
    uid_t uid = 0;
    gid_t gid = 0;
    if (FolderOwnerFor(path, uid, gid)) {
        (void)fchownat(AT_FDCWD, path.c_str(), uid, gid, AT_SYMLINK_NOFOLLOW);
    }
}

} // namespace palvina
