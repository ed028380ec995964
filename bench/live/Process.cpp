/*
 * Reads a process's processor time, memory and thread count from text files under /proc, and
 * starts, awaits and ends child processes. The readers take a bare pid, so they also serve a
 * process started elsewhere. A ChildProcess spawns in its constructor; Wait and Stop both collect
 * it with waitpid and share Reaped and Code, so that it is collected once and its exit code is
 * kept for later calls.
 */
#include "bench/live/Process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// From the clock ticks of /proc/PID/stat: user and system time, at the tick's resolution (10 ms).
double CpuSecondsFromTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    // The name in parentheses may hold blanks; the fields after it start with the state (field 3).
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    // Searching from the right copes with a name that itself holds a parenthesis. Two characters
    // on, past the blank, the state begins: "42 (a b) S 1" leaves "S 1", so counting starts at 3.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    long long userTicks = 0;
    long long systemTicks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) userTicks = std::stoll(field);
        if (number == 15) systemTicks = std::stoll(field);
    }
    // With 250 user and 50 system ticks at 100 ticks a second the result is 3.0.
    return static_cast<double>(userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

double CpuSeconds(pid_t pid) {
    // The scheduler's own count of every thread's time on a processor, in nanoseconds, so that even a
    // slice of a second shows shares well below one per cent; the clock ticks where it is not kept.
    std::error_code error;
    // The overload with an error code reports a vanished process through `error` instead of
    // throwing.
    std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
    if (error) return -1;
    long long nanos = 0;
    bool found = false;
    for (const std::filesystem::directory_entry& task : tasks) {
        std::ifstream in(task.path() / "schedstat");
        long long running = 0;
        // A thread that ended after the listing has no readable file any more and is passed over.
        if (in >> running) {
            nanos += running;
            found = true;
        }
    }
    // `found` tells a true count of zero from a kernel that gave no counts.
    return found ? static_cast<double>(nanos) / 1e9 : CpuSecondsFromTicks(pid);
}

long ResidentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        // stol skips the blanks and stops at the unit, so "VmRSS:   1234 kB" gives 1234.
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

int ThreadCount(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    }
    return 0;
}

namespace {

// Owns the strings and the null-terminated pointer array that posix_spawn expects. Pointers refers
// into Strings, which must stay alive and unaltered while the array is in use.
struct SpawnArguments {
    std::vector<std::string> Strings;
    std::vector<char*> Pointers;
    explicit SpawnArguments(std::vector<std::string> strings) : Strings(std::move(strings)) {
        for (std::string& s : Strings) Pointers.push_back(s.data());
        Pointers.push_back(nullptr);
    }
};

// The current environment with `extra` (NAME=VALUE) replacing or adding variables.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        // Only the part before '=' is compared: an extra "PATH=/x" drops the inherited
        // "PATH=/bin".
        for (const std::string& e : extra) replaced = replaced || e.substr(0, e.find('=')) == name;
        if (!replaced) result.push_back(text);
    }
    for (const std::string& e : extra) result.push_back(e);
    return result;
}

pid_t Spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
    SpawnArguments arguments(command);
    SpawnArguments variables(EnvironmentWith(environment));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // The call returns its error number directly and does not report through errno.
    const int error = posix_spawnp(&pid, arguments.Pointers[0], &actions, nullptr, arguments.Pointers.data(),
                                   variables.Pointers.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment)
    : Id(Spawn(command, environment)) {}

ChildProcess::~ChildProcess() { Stop(); }

int ChildProcess::Wait() {
    if (Id <= 0) return -1;
    if (!Reaped) {
        int status = 0;
        // A signal handled by this process can interrupt the wait; it is then taken up again.
        while (waitpid(Id, &status, 0) < 0 && errno == EINTR) {
        }
        Reaped = true;
        Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return Code;
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
    // Both tests must precede kill: a pid of -1 would address every process this one may signal,
    // and a collected pid may already belong to another process.
    if (Id <= 0 || Reaped) return;
    kill(Id, SIGTERM);
    const SteadyTime end = SteadyNow() + grace;
    while (SteadyNow() < end) {
        int status = 0;
        // waitpid knows no timeout, so it is polled without blocking until the grace period is
        // over.
        if (waitpid(Id, &status, WNOHANG) == Id) {
            Reaped = true;
            Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // SIGKILL cannot be caught or ignored, so the blocking Wait that follows comes to an end; Code
    // is then -1 unless the program had exited by itself just before.
    kill(Id, SIGKILL);
    Wait();
}

int RunCommand(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
    ChildProcess process(command, environment);
    // Wait has collected the process, so the destructor's Stop finds nothing left to do.
    return process.Wait();
}
