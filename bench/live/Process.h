#pragma once
// Processes of the live benchmarks: started, measured through /proc, and stopped again.

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

using SteadyTime = std::chrono::steady_clock::time_point;
inline SteadyTime SteadyNow() { return std::chrono::steady_clock::now(); }
inline double SecondsBetween(SteadyTime from, SteadyTime to) { return std::chrono::duration<double>(to - from).count(); }

// Processor time (user and system, all threads) the process has used so far; negative when it is gone.
double CpuSeconds(pid_t pid);
// Resident memory in KiB; negative when the process is gone.
long ResidentKiB(pid_t pid);
// The process's threads; 0 when it is gone.
int ThreadCount(pid_t pid);

// A program started with extra environment variables and its standard streams sent to /dev/null.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return Id; }
    bool Started() const { return Id > 0; }
    // Waits for the end; returns the exit code, or -1 when the process was killed or never started.
    int Wait();
    // SIGTERM, and SIGKILL after `grace` if it is still there.
    void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

private:
    pid_t Id = -1;
    bool Reaped = false;
    int Code = -1;
};

// Runs a command to its end; returns its exit code (-1 when it could not be run).
int RunCommand(const std::vector<std::string>& command, const std::vector<std::string>& environment = {});
