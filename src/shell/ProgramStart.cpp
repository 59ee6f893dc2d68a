/*
 * Recognises program files by name and first bytes, and starts only native ones. IsProgramFile
 * accepts a listed extension without opening the file, otherwise a regular file whose head marks
 * an ELF binary, a script or a Windows program. StartCheckedProgram accepts only an ELF or '#!'
 * head, adds the owner's execute bit and starts the file detached.
 */
#include "shell/ProgramStart.h"

#include "files/AsciiCase.h"

#include <QProcess>
#include <QString>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <sys/stat.h>

namespace palvina {

namespace {

// The first bytes of a file; fewer when it is shorter or cannot be read.
std::string Head(const std::string& path)
{
    // Four bytes cover the longest signature checked, "\x7f" "ELF".
    char head[4] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    // gcount gives the bytes actually read: a two-byte file yields a two-byte head, a missing file
    // an empty one.
    return std::string(head, static_cast<std::size_t>(in.gcount()));
}

bool IsNativeProgram(std::string_view head)
{
    return head.starts_with("\x7f" "ELF") || head.starts_with("#!");
}

} // namespace

bool IsProgramFile(const std::string& path)
{
    static constexpr std::array<std::string_view, 7> kProgramExtensions{".exe", ".com", ".bat", ".cmd",
                                                                        ".msi", ".lnk", ".desktop"};
    const std::string extension = LowerExtension(path);
    for (const std::string_view program : kProgramExtensions) {
        if (extension == program) {
            return true;
        }
    }
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
        return false;
    }
    const std::string head = Head(path);
    return IsNativeProgram(head) || head.starts_with("MZ");
}

bool StartCheckedProgram(const std::string& path)
{
    try {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(path, error);
        if (error || !std::filesystem::is_regular_file(absolute, error) || !IsNativeProgram(Head(absolute.string()))) {
            return false;
        }
        // Downloaded files arrive without the executable bit.
        struct stat st {};
        // Only the owner's execute bit is added; the mask 07777 keeps the other permission bits
        // and drops the file type bits, and a file already executable is not touched.
        if (stat(absolute.c_str(), &st) != 0
            || ((st.st_mode & S_IXUSR) == 0 && chmod(absolute.c_str(), (st.st_mode & 07777) | S_IXUSR) != 0)) {
            return false;
        }
        return QProcess::startDetached(QString::fromStdString(absolute.string()), {});
    } catch (...) {
        return false;
    }
}

} // namespace palvina
