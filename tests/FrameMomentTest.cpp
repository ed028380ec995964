// When a real display takes its frames: at the program's key check once a frame is due, where a pass of
// the game loop has written all it writes, or at any platform call once the frame is the host's grace
// overdue. At full speed nearly every frame then shows the header's game as the log's last line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Launch.h"
#include "game/Program.h"
#include "platform/Console.h"
#include "platform/Cpu.h"
#include "tests/TestHost.h"

namespace {

constexpr Nanos Micros = 1'000;
constexpr Nanos Millis = 1'000'000;

// A clock set by the test, a frame due at FrameAt, a note of every Service, and the grace of a real
// display.
class DueHost : public TestHost {
public:
    Nanos FrameAt = 10 * Millis;
    Nanos KeyCheckGrace() const override { return Host::KeyCheckGrace(); }
    Nanos NextDue() override { return FrameAt; }
    void Service(Machine&) override {
        ++Services;
        if (Clock >= FrameAt) FrameAt += DisplayTiming::FrameNanos;
    }
    void EmptyKeyCheck(Machine&, bool) override {}  // full speed: no key check is idle
};

}  // namespace

TEST(FrameMomentTest, AFrameDueWaitsForTheKeyCheckOrItsGrace) {
    struct Case {
        const char* Call;
        Nanos Overdue;  // how long past the frame's due moment the call comes
        bool Served;
    };
    const Case cases[] = {
        {"port write", 0, false},
        {"port write", 1 * Millis, false},
        {"port write", 2 * Millis - 1, false},
        {"port write", 2 * Millis, true},
        {"text output", 1 * Millis, false},
        {"text output", 3 * Millis, true},
        {"key check", 0, true},
        {"key check", 1 * Micros, true},
        {"before it is due: key check", -1, false},
        {"before it is due: port write", -1, false},
    };
    for (const Case& c : cases) {
        DueHost host;
        Machine machine(host);
        InstalledMachine installed(machine);
        host.Clock = host.FrameAt + c.Overdue;
        const std::string call = c.Call;
        if (call.find("key check") != std::string::npos) {
            KeyPending();
        } else if (call.find("port write") != std::string::npos) {
            PortOut(0x3C4, 0);
        } else {
            WriteChar('x');
        }
        EXPECT_EQ(host.Services, c.Served ? 1 : 0) << c.Call << ", " << c.Overdue << " ns past due";
    }
}

namespace {

// Real time passing while the program works: every look at the clock finds it a little later. Frames
// fall due on the display's grid; each frame notes the header's game and the log's bottom row.
class RunningClockHost : public DueHost {
public:
    Nanos Step = 0;
    int FramesWanted = 0;
    std::vector<std::pair<std::string, std::string>> Frames;  // header game, log's bottom row

    Nanos Now() override { return Clock += Step; }
    void Service(Machine& machine) override {
        if (Clock < FrameAt) return;
        FrameAt += DisplayTiming::FrameNanos;
        Frames.emplace_back(Row(machine, 2, 26, 10), Row(machine, 24, 1, 60));
        if (static_cast<int>(Frames.size()) == FramesWanted) throw ProgramExit{0};
    }

    static std::string Row(const Machine& machine, int row, int column, int length) {
        std::string text;
        for (int c = column; c < column + length; ++c) {
            text.push_back(static_cast<char>(machine.Vga.CellCharacter((row - 1) * 80 + c - 1)));
        }
        return text;
    }
};

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

TEST(FrameMomentTest, AtFullSpeedFramesShowTheHeadersGameAsTheLogsLastLine) {
    // Steps of a few hundred nanoseconds a look, unrelated to the frame period, put the frames' due
    // moments all over the pass.
    for (const Nanos step : {Nanos{1'117}, Nanos{2'503}, Nanos{4'001}}) {
        RunningClockHost host;
        host.Step = step;
        host.FramesWanted = 40;
        Machine machine(host);
        machine.Keys.PushCharacter('x');  // past the title
        LaunchOptions options;
        options.Seed = 3;
        EXPECT_EQ(RunProgramOn(machine, options), 0);

        int counted = 0;
        int whole = 0;
        for (const auto& [header, bottom] : host.Frames) {
            const std::string game = Trimmed(header);
            if (game.empty() || std::stol(game) < 17) continue;  // the log has not reached its bottom row yet
            ++counted;
            const std::string line = Trimmed(bottom);
            if (line.rfind(game + ": (", 0) == 0 && line.size() >= 4 && line.substr(line.size() - 4) == "Zahl") ++whole;
        }
        ASSERT_GE(counted, 30) << "step " << step;
        EXPECT_GE(whole * 10, counted * 9) << "step " << step << ": " << whole << " of " << counted << " frames whole";
    }
}
