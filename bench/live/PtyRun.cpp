/*
 * Runs a program in a pseudo-terminal, feeds its output to libvterm and logs when the characters
 * on the screen change. Output passes through ReadAvailable alone: the pump methods repeat it
 * under different end conditions, and Stop uses it while the program finishes. The screen model
 * and ChangeLog therefore advance only during those calls, and a change bears the time it was
 * read. Keys and the model's own answers go out through the same descriptor, Master.
 */
#include "bench/live/PtyRun.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vterm.h>

namespace {

// The pseudo-terminal, the libvterm model and the loops over the cells must agree on this size, or
// lines would wrap differently in the model than the program expects.
constexpr int Columns = 80;
constexpr int Rows = 25;

// Answers the terminal model gives (mode reports) go back to the program, as a terminal's would.
void SendBack(const char* bytes, std::size_t length, void* user) {
    // `user` is the address of Master, not its value: the callback is registered before forkpty
    // has filled the descriptor in.
    const int master = *static_cast<int*>(user);
    while (length > 0) {
        // write may take only part of the bytes; the rest follows in the next round.
        const ssize_t written = write(master, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

// The range of the code point decides the number of bytes: 0xE4 is below 0x800 and becomes the two
// bytes C3 A4.
void AppendUtf8(std::uint32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

PtyRun::PtyRun(const std::string& binary, const std::vector<std::string>& words) {
    winsize size{};
    size.ws_col = Columns;
    size.ws_row = Rows;
    Terminal = vterm_new(Rows, Columns);
    vterm_set_utf8(Terminal, 1);
    Screen = vterm_obtain_screen(Terminal);
    vterm_screen_enable_altscreen(Screen, 1);
    vterm_screen_reset(Screen, 1);
    vterm_output_set_callback(Terminal, SendBack, &Master);
    // The hash of the blank screen is the starting point, so output that leaves it blank is not
    // logged as a change.
    LastHash = ScreenHash();

    std::vector<std::string> arguments = {binary, "--terminal", "--seed=1"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    std::vector<char*> pointers;
    for (std::string& a : arguments) pointers.push_back(a.data());
    pointers.push_back(nullptr);

    Start = SteadyNow();
    // The child gets the other end as its controlling terminal and standard streams, already in
    // the right size. The call returns 0 in the child and -1 on failure.
    Pid = forkpty(&Master, nullptr, nullptr, &size);
    if (Pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("COLORTERM", "truecolor", 1);
        unsetenv("NO_COLOR");
        execv(pointers[0], pointers.data());
        // Reached only if execv failed. _exit ends the copy without running the parent's exit
        // handlers or flushing its buffered output a second time.
        _exit(127);
    }
}

PtyRun::~PtyRun() {
    // Stop still reads from Master and writes into Terminal, so both are released after it.
    Stop();
    if (Master >= 0) close(Master);
    vterm_free(Terminal);
}

SteadyTime PtyRun::Type(const std::string& bytes) {
    SendBack(bytes.data(), bytes.size(), &Master);
    return SteadyNow();
}

void PtyRun::ReadAvailable(int timeoutMillis) {
    pollfd watched{Master, POLLIN, 0};
    // One call makes at most one read; without output it returns after the timeout.
    if (poll(&watched, 1, timeoutMillis) <= 0) return;
    std::array<char, 65536> bytes{};
    const ssize_t count = read(Master, bytes.data(), bytes.size());
    // On Linux a closed far side shows as a read error, and poll then returns at once; the sleep
    // keeps the pump loops from spinning.
    if (count <= 0) {
        // The program has closed its side: nothing more will come.
        if (count == 0 || errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMillis));
        return;
    }
    // Taken before parsing and hashing, so that their cost stays out of the measured time.
    const SteadyTime at = SteadyNow();
    vterm_input_write(Terminal, bytes.data(), static_cast<std::size_t>(count));
    const std::uint64_t hash = ScreenHash();
    // Output that only moves the cursor, changes colours or repeats the same characters ends here.
    if (hash == LastHash) return;
    LastHash = hash;
    ChangeLog.push_back({at, hash});
    if (OnChange) OnChange(at);
}

void PtyRun::PumpUntil(SteadyTime until) {
    for (;;) {
        const SteadyTime now = SteadyNow();
        if (now >= until) return;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
        // The cast rounds down, so the last fraction of a millisecond would poll with 0 and spin;
        // with at least 1 the end may be overrun slightly.
        ReadAvailable(static_cast<int>(std::max<long long>(left, 1)));
    }
}

void PtyRun::PumpUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
    const SteadyTime begin = SteadyNow();
    const SteadyTime end = begin + limit;
    for (;;) {
        const SteadyTime now = SteadyNow();
        // With `quiet` at 200 ms and a call at 1000, a last change at 900 counts as 1000 and the
        // wait ends at 1200; a change at 1150 moves that to 1350.
        const SteadyTime lastChange = std::max(begin, ChangeLog.empty() ? Start : ChangeLog.back().At);
        if (now >= end || now - lastChange >= quiet) return;
        ReadAvailable(1);
    }
}

std::optional<SteadyTime> PtyRun::PumpUntilChangeAfter(SteadyTime after, std::chrono::milliseconds limit) {
    // The limit runs from `after`, not from the call.
    const SteadyTime end = after + limit;
    for (;;) {
        // The log is in order of time, so its last entry tells whether any qualifies, and the
        // search from the front finds the earliest. Changes logged before this call count too.
        if (!ChangeLog.empty() && ChangeLog.back().At >= after) {
            for (const ScreenChange& change : ChangeLog)
                if (change.At >= after) return change.At;
        }
        if (SteadyNow() >= end) return std::nullopt;
        ReadAvailable(1);
    }
}

std::uint64_t PtyRun::ScreenHash() const {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the characters
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(Screen, VTermPos{row, column}, &cell);
            // Only the first code point of a cell enters; the product wraps at 64 bits, as FNV-1a
            // intends.
            hash = (hash ^ cell.chars[0]) * 1099511628211ull;
        }
    }
    return hash;
}

std::string PtyRun::Row(int row) const {
    std::string text;
    for (int column = 0; column < Columns; ++column) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(Screen, VTermPos{row, column}, &cell);
        // An empty cell holds 0 and becomes a blank, so that later text keeps its distance.
        AppendUtf8(cell.chars[0] == 0 ? ' ' : cell.chars[0], text);
    }
    return text;
}

std::optional<long> PtyRun::ShownGame() const {
    // Row 2 of the main screen: "Spiel             :        1234".
    const std::string row = Row(1);
    const std::size_t label = row.find("Spiel");
    if (label == std::string::npos) return std::nullopt;
    const std::size_t colon = row.find(':', label);
    if (colon == std::string::npos) return std::nullopt;
    std::size_t digit = row.find_first_of("-0123456789", colon);
    if (digit == std::string::npos) return std::nullopt;
    return std::stol(row.substr(digit));
}

void PtyRun::Stop() {
    if (Pid <= 0 || Reaped) return;
    kill(Pid, SIGTERM);
    const SteadyTime end = SteadyNow() + std::chrono::seconds(3);
    while (SteadyNow() < end) {
        // Reading must go on here: a full terminal buffer would block the program in its write and
        // keep it from ending.
        ReadAvailable(5);  // the program writes its farewell to the terminal
        int status = 0;
        if (waitpid(Pid, &status, WNOHANG) == Pid) {
            Reaped = true;
            return;
        }
    }
    kill(Pid, SIGKILL);
    waitpid(Pid, nullptr, 0);
    Reaped = true;
}
