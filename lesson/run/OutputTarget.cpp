#include "lesson/run/OutputTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <optional>

namespace {

// The descriptor a name of the process's own descriptors stands for, as the shell reads these names.
std::optional<int> DescriptorNamed(std::string_view path) {
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    for (const std::string_view folder : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/")}) {
        if (path.substr(0, folder.size()) != folder) continue;
        const std::string_view digits = path.substr(folder.size());
        int descriptor = -1;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), descriptor);
        if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
        return descriptor;
    }
    return std::nullopt;
}

// The folder a name lies in, as written (its links are the system's to follow), and the name in it.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameIn(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Identify(OutputTarget& target, const struct stat& file) {
    target.Exists = true;
    target.Device = file.st_dev;
    target.Inode = file.st_ino;
}

// The signals that end a process and can wait: while a new file has its hidden name, they wait until it
// has been renamed into place or removed, so that no hidden file is left behind.
constexpr std::array<int, 12> EndingSignals = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM,
                                               SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : EndingSignals) sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &Before);
    }
    ~EndingSignalsHeld() {
        const int saved = errno;
        pthread_sigmask(SIG_SETMASK, &Before, nullptr);
        errno = saved;
    }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t Before{};
};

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

// Closes the descriptor; errno as it was when `failed`.
void CloseAfterFailure(int descriptor) {
    const int saved = errno;
    close(descriptor);
    errno = saved;
}

// The permissions a new file gets from the process's umask.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Writes `bytes` into a new file beside `path` and renames it over the name; the descriptor stays open
// on the file now in place when `keepOpen`, else it is closed (-1 then, and on failure).
int ReplaceByName(const std::string& path, std::string_view bytes, bool keepOpen) {
    struct stat earlier {};
    const bool exists = lstat(path.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode);
    std::string temporary = FolderOf(path) + "/." + NameIn(path) + ".XXXXXX";
    const EndingSignalsHeld held;
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) return -1;
    const bool written = fchmod(descriptor, exists ? (earlier.st_mode & 07777) : NewFileMode()) == 0 &&
                         WriteAll(descriptor, bytes) && fsync(descriptor) == 0;
    if (written && rename(temporary.c_str(), path.c_str()) == 0) {
        if (keepOpen) return descriptor;
        if (close(descriptor) == 0) return 0;
        return -1;  // renamed already: the file in place may lack what the file system could not keep
    }
    const int saved = errno;
    close(descriptor);
    unlink(temporary.c_str());
    errno = saved;
    return -1;
}

// Writes `bytes` over the file from its start and cuts it after them. Room for them is set aside first
// where the file system can, so that a full disk leaves the earlier file as it was.
bool WriteInPlace(int descriptor, std::string_view bytes) {
    const off_t size = static_cast<off_t>(bytes.size());
    if (size > 0) {
        const int reserved = posix_fallocate(descriptor, 0, size);
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            errno = reserved;
            return false;
        }
    }
    return lseek(descriptor, 0, SEEK_SET) == 0 && WriteAll(descriptor, bytes) && ftruncate(descriptor, size) == 0;
}

}  // namespace

OutputTarget ExamineOutput(const std::string& path) {
    OutputTarget target;
    if (const std::optional<int> descriptor = DescriptorNamed(path)) {
        target.How = OutputTarget::Kind::Descriptor;
        target.Descriptor = *descriptor;
        target.Sharable = true;
        const int flags = fcntl(*descriptor, F_GETFL);
        struct stat file {};
        if (flags < 0 || fstat(*descriptor, &file) != 0) {
            target.Error = errno;
        } else if ((flags & O_ACCMODE) == O_RDONLY) {
            target.Error = EBADF;
        } else {
            Identify(target, file);
        }
        return target;
    }
    if (!path.empty() && path.back() == '/') {
        target.Error = EISDIR;
        return target;
    }
    struct stat entry {};
    const bool named = lstat(path.c_str(), &entry) == 0;
    if (!named && errno != ENOENT) {
        target.Error = errno;
        return target;
    }
    struct stat file {};
    if (named && S_ISLNK(entry.st_mode)) {
        target.How = OutputTarget::Kind::ThroughLink;
        if (stat(path.c_str(), &file) != 0) {
            if (errno == ENOENT) {
                target.Reason = "it is a symbolic link to a file that is not there";
            } else {
                target.Error = errno;
            }
            return target;
        }
    } else if (named) {
        file = entry;
    }
    if (named) {
        Identify(target, file);
        if (S_ISDIR(file.st_mode)) {
            target.Error = EISDIR;
        } else if (S_ISSOCK(file.st_mode)) {
            target.Error = ENXIO;
        } else if (access(path.c_str(), W_OK) != 0) {
            target.Error = errno;
        } else if (!S_ISREG(file.st_mode)) {
            target.How = OutputTarget::Kind::Stream;
            target.Sharable = S_ISCHR(file.st_mode);
        } else if (target.How == OutputTarget::Kind::ThroughLink) {
            // Opened as it will be, for the kernel's rules on links (nothing is written yet).
            const int probe = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            if (probe < 0) {
                target.Error = errno;
            } else {
                close(probe);
            }
        }
        if (target.How != OutputTarget::Kind::ByName) return target;
    }
    // A file replaced by name, or a new one: its folder takes the new file.
    const std::string folder = FolderOf(path);
    struct stat place {};
    if (stat(folder.c_str(), &place) != 0) {
        target.Error = errno;
    } else if (!S_ISDIR(place.st_mode)) {
        target.Error = ENOTDIR;
    } else if (access(folder.c_str(), W_OK | X_OK) != 0) {
        target.Error = errno;
    } else if (!named) {
        target.Device = place.st_dev;
        target.Inode = place.st_ino;
        target.NewName = NameIn(path);
    }
    return target;
}

OpenedOutput OpenOutput(const std::string& path, std::string_view first) {
    const OutputTarget target = ExamineOutput(path);
    if (target.Refused()) {
        errno = target.Error != 0 ? target.Error : ENOENT;
        return {};
    }
    OpenedOutput opened;
    switch (target.How) {
        case OutputTarget::Kind::ByName:
            opened = {ReplaceByName(path, first, true), true};
            return opened.Descriptor < 0 ? OpenedOutput{} : opened;
        case OutputTarget::Kind::Descriptor: opened.Descriptor = fcntl(target.Descriptor, F_DUPFD_CLOEXEC, 3); break;
        case OutputTarget::Kind::Stream:
        case OutputTarget::Kind::ThroughLink:
            opened = {open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY), target.How == OutputTarget::Kind::ThroughLink};
            break;
    }
    if (opened.Descriptor < 0) return {};
    const bool written = opened.OwnFile ? WriteInPlace(opened.Descriptor, first) : WriteAll(opened.Descriptor, first);
    if (!written) {
        CloseAfterFailure(opened.Descriptor);
        return {};
    }
    return opened;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
    const OutputTarget target = ExamineOutput(path);
    if (target.How == OutputTarget::Kind::ByName && !target.Refused()) return ReplaceByName(path, bytes, false) == 0;
    const OpenedOutput opened = OpenOutput(path, bytes);
    if (opened.Descriptor < 0) return false;
    if (opened.OwnFile && fsync(opened.Descriptor) != 0) {
        CloseAfterFailure(opened.Descriptor);
        return false;
    }
    return close(opened.Descriptor) == 0;
}
