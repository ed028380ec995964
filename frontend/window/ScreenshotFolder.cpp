#include "frontend/window/ScreenshotFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

extern char** environ;

namespace {

// The first line xdg-user-dir prints for PICTURES, run without a shell; empty when it cannot run.
std::string AskXdgUserDir() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "xdg-user-dir";
    char folder[] = "PICTURES";
    char* arguments[] = {program, folder, nullptr};
    pid_t child = -1;
    const int failed = posix_spawnp(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    std::string answer;
    if (failed == 0) {
        char bytes[512];
        for (;;) {
            const ssize_t count = read(ends[0], bytes, sizeof bytes);
            if (count > 0 && answer.size() < 4096) {
                answer.append(bytes, static_cast<std::size_t>(count));
            } else if (count == 0 || (count < 0 && errno != EINTR) || answer.size() >= 4096) {
                break;
            }
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) answer.clear();
    }
    close(ends[0]);
    const std::size_t end = answer.find('\n');
    if (end != std::string::npos) answer.resize(end);
    return answer;
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

}  // namespace

std::filesystem::path ScreenshotFolder(const std::string& home) {
    const std::filesystem::path answer = AskXdgUserDir();
    if (answer.is_absolute() && IsFolder(answer) && (home.empty() || !SameFolder(answer, home))) return answer;
    if (!home.empty() && IsFolder(std::filesystem::path(home) / "Pictures")) return std::filesystem::path(home) / "Pictures";
    return ".";
}

std::string FolderForTitle(const std::filesystem::path& folder, const std::string& home) {
    const std::string text = folder.string();
    if (!home.empty() && home != "/" && text.starts_with(home) && (text.size() == home.size() || text[home.size()] == '/'))
        return "~" + text.substr(home.size());
    return text;
}
