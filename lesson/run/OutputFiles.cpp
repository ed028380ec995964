#include "lesson/run/OutputFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "frontend/headless/KeyScript.h"
#include "lesson/run/CsvTable.h"

namespace {

// The file a path names: its links followed as far as the file system has them (a new file: its
// folder resolved, and its name).
std::filesystem::path FileNamedBy(const std::string& path) {
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    if (failed) return std::filesystem::path(path).lexically_normal();
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, failed);
    return failed ? absolute.lexically_normal() : resolved;
}

// What makes two paths the same file: a device and inode where the file is there, else its resolved name.
struct FileIdentity {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    std::filesystem::path Name;

    bool operator==(const FileIdentity& other) const {
        return Exists == other.Exists && (Exists ? Device == other.Device && Inode == other.Inode : Name == other.Name);
    }
};

// Why the file cannot be written (an errno value), 0 when it can.
int Refusal(const std::string& path, FileIdentity& identity, bool& regular) {
    struct stat file {};
    if (stat(path.c_str(), &file) == 0) {
        if (S_ISDIR(file.st_mode)) return EISDIR;
        if (access(path.c_str(), W_OK) != 0) return errno;
        identity = {true, file.st_dev, file.st_ino, {}};
        regular = S_ISREG(file.st_mode);
        // A device or a pipe is written where it is; a regular file is replaced from its folder.
        if (!regular) return 0;
    } else if (errno != ENOENT) {
        return errno;
    } else {
        identity = {false, 0, 0, FileNamedBy(path)};
        regular = true;
    }
    const std::filesystem::path folder = FileNamedBy(path).parent_path();
    struct stat place {};
    if (stat(folder.c_str(), &place) != 0) return errno;
    if (!S_ISDIR(place.st_mode)) return ENOTDIR;
    if (access(folder.c_str(), W_OK | X_OK) != 0) return errno;
    return 0;
}

// The permissions a new file gets from the process's umask.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string CannotWrite(std::string_view what, const std::string& path) {
    return "cannot write the " + std::string(what) + " to " + path + ": " + std::strerror(errno);
}

std::vector<OutputFile> OutputFilesOf(const LaunchOptions& options) {
    std::vector<OutputFile> files;
    if (!options.CsvPath.empty()) files.push_back({"table", options.CsvPath});
    if (!options.ReportPath.empty()) files.push_back({"report", options.ReportPath});
    for (const ScriptToken& token : ParseKeyScript(options.KeyScript).Tokens) {
        switch (token.What) {
            case ScriptToken::Kind::DumpText: files.push_back({"screen dump", token.Path, true}); break;
            case ScriptToken::Kind::DumpFont: files.push_back({"font dump", token.Path, true}); break;
            case ScriptToken::Kind::Screenshot: files.push_back({"screenshot", token.Path, true}); break;
            case ScriptToken::Kind::Key:
            case ScriptToken::Kind::CtrlBreak: break;
        }
    }
    return files;
}

std::optional<std::string> PrepareOutputFiles(const LaunchOptions& options) {
    if (std::optional<std::string> problem = CheckOutputFiles(options)) return problem;
    // The table's header now, so that a device or disk that takes nothing shows before the start; a
    // table already there is replaced only once the new one has its header.
    if (!options.CsvPath.empty() && !ReplaceWhole(options.CsvPath, CsvHead())) return CannotWrite("table", options.CsvPath);
    return std::nullopt;
}

std::optional<std::string> CheckOutputFiles(const LaunchOptions& options) {
    const std::vector<OutputFile> files = OutputFilesOf(options);
    std::vector<FileIdentity> identities(files.size());
    std::vector<bool> regular(files.size(), false);
    for (std::size_t i = 0; i < files.size(); ++i) {
        bool isRegular = false;
        if (const int why = Refusal(files[i].Path, identities[i], isRegular)) {
            errno = why;
            return CannotWrite(files[i].What, files[i].Path);
        }
        regular[i] = isRegular;
        for (std::size_t j = 0; j < i; ++j) {
            // The same device (/dev/null) may take several; dumps may replace one another.
            if (!regular[i] || !(identities[i] == identities[j]) || (files[i].Shared && files[j].Shared)) continue;
            return "cannot write the " + std::string(files[i].What) + " to " + files[i].Path + ": the " +
                   std::string(files[j].What) + " is written there (" + files[j].Path + ")";
        }
    }
    return std::nullopt;
}

bool ReplaceWhole(const std::string& path, std::string_view bytes) {
    struct stat file {};
    const bool exists = stat(path.c_str(), &file) == 0;
    if (exists && !S_ISREG(file.st_mode)) {
        const int descriptor = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (descriptor < 0) return false;
        const bool written = WriteAll(descriptor, bytes);
        const int saved = errno;
        const bool closed = close(descriptor) == 0;
        if (!written) errno = saved;
        return written && closed;
    }
    const std::filesystem::path target = FileNamedBy(path);
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return false;
    const bool written = fchmod(descriptor, exists ? (file.st_mode & 07777) : NewFileMode()) == 0 &&
                         WriteAll(descriptor, bytes) && fsync(descriptor) == 0;
    int saved = errno;
    const bool closed = close(descriptor) == 0;
    if (written && !closed) saved = errno;
    if (written && closed && rename(temporary.c_str(), target.c_str()) == 0) return true;
    if (written && closed) saved = errno;
    unlink(temporary.c_str());
    errno = saved;
    return false;
}
