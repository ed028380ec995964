// A key reaches the screen within a frame: the machine collects a key that arrives while it sleeps at
// once, not at the host's next due moment, and the hosts show frames on the display's own frame grid,
// so that the picture with the key's effect is at most one frame away.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/Program.h"
#include "platform/Adapter.h"
#include "platform/Console.h"
#include "platform/Machine.h"

namespace {

constexpr Nanos Millis = 1'000'000;

// Frames every 100 ms; a key arrives at 30 ms, which ends the sleep it falls into. Like the real hosts
// it reads the key during the sleep and hands it to the keyboard at the next Service, which it asks for
// at once.
class EarlyWakeHost : public Host {
public:
    Nanos Clock = 0;
    Nanos KeyAt = 30 * Millis;
    Nanos FrameAt = 100 * Millis;
    bool KeyRead = false;
    bool KeyDelivered = false;
    std::vector<Nanos> Services;

    Nanos Now() override { return Clock; }
    void Sleep(Nanos until) override {
        if (!KeyRead && !KeyDelivered && KeyAt < until) {
            Clock = std::max(Clock, KeyAt);
            KeyRead = true;
            return;
        }
        if (until == NeverDue) throw ProgramExit{3};
        Clock = std::max(Clock, until);
    }
    Nanos NextDue() override { return KeyRead ? Clock : FrameAt; }
    void Service(Machine& machine) override {
        Services.push_back(Clock);
        if (KeyRead) {
            machine.Keys.PushCharacter('k');
            KeyRead = false;
            KeyDelivered = true;
        }
        if (Clock >= FrameAt) FrameAt += 100 * Millis;
    }
    void EmptyKeyCheck(Machine&, bool) override {}
};

struct InputWakeTest : ::testing::Test {
    EarlyWakeHost Host;
    Machine Pc{Host};
    InstalledMachine Installed{Pc};

    InputWakeTest() {
        ResetProgramState();
        Host.Services.clear();
    }
};

TEST_F(InputWakeTest, AKeyWaitEndsWhenTheKeyArrives) {
    EXPECT_EQ(ReadKey(), 'k');
    EXPECT_EQ(Host.Clock, 30 * Millis);
}

TEST_F(InputWakeTest, ADelayGivesTheHostItsTurnWhenAKeyArrivesAndStillLastsItsTime) {
    Delay(250);
    EXPECT_EQ(Host.Clock, 250 * Millis);
    EXPECT_TRUE(Host.KeyDelivered);
    EXPECT_NE(std::find(Host.Services.begin(), Host.Services.end(), 30 * Millis), Host.Services.end())
        << "the key is collected when it arrives";
    EXPECT_TRUE(KeyPending());
}

// A host's wait for its next frame while the program polls for keys: cut short by a key, not by
// anything else.
TEST_F(InputWakeTest, AWaitForTheNextFrameEndsWhenAKeyArrives) {
    Pc.WaitForKeyUntil(100 * Millis);
    EXPECT_EQ(Host.Clock, 30 * Millis);
    EXPECT_FALSE(Pc.Keys.Empty());

    Pc.Keys.Clear();
    Pc.WaitForKeyUntil(150 * Millis);
    EXPECT_EQ(Host.Clock, 150 * Millis) << "no key: the whole wait, the frame at 100 ms served on the way";
    EXPECT_NE(std::find(Host.Services.begin(), Host.Services.end(), 100 * Millis), Host.Services.end());
}

TEST(FrameGridTest, TheNextFrameStartsOnTheGridAtMostOneFrameAhead) {
    constexpr Nanos frame = DisplayTiming::FrameNanos;
    const struct {
        Nanos Now;
        Nanos Next;
    } cases[] = {{0, frame}, {1, frame}, {frame - 1, frame}, {frame, 2 * frame}, {5 * frame + 7, 6 * frame}};
    for (const auto& c : cases) EXPECT_EQ(DisplayTiming::NextFrameStart(c.Now), c.Next) << "at " << c.Now;
}

}  // namespace
