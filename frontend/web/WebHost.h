#pragma once
// The page's host: the browser's clock, keys from the page's key events and on-screen keys, and the
// emulated display drawn into the page's canvas at the emulated retrace whenever the picture has changed.
// The program's loop blocks; every wait of the machine becomes a real yield to the browser (the call
// stack is set aside and resumed), so a waiting program costs no processor time and the page stays alive.

#include <array>
#include <memory>
#include <vector>

#include "frontend/render/Render.h"
#include "frontend/shared/PcKeys.h"
#include "frontend/shared/RecordingHost.h"

class WebHost : public RecordingHost {
public:
    WebHost();

    Nanos Now() override;
    void Sleep(Nanos until) override;
    Nanos NextDue() override;
    void Service(Machine& machine) override;
    void EmptyKeyCheck(Machine& machine, bool idle) override;

    // A key or Ctrl-Break from the page, delivered at the next service.
    void Press(const KeyResult& key);
    // Draws what the program left on the screen when it ended, which no frame has shown yet: the page
    // keeps it, as a prompt after the program would.
    void ShowFinalScreen(const Adapter& adapter) { UpdatePicture(adapter, Now()); }
    // Whether the program waits for a key: polling with nothing else to do, or in a waiting read.
    bool WaitsForKey() const;

    // The longest stretch the program runs without giving the browser its turn (long silent games).
    static constexpr Nanos LongestRun = 40'000'000;
    static constexpr Nanos LongestTimerless = 80'000'000;

private:
    void DeliverInput(Machine& machine);
    void UpdatePicture(const Adapter& adapter, Nanos now);
    void Yield(double millis);

    double SwitchedOnMillis = 0;
    Nanos LastYield = 0;
    Nanos LastTimerYield = 0;
    // The picture as the canvas holds it, in the renderer's dots and in the canvas's four bytes a dot;
    // each frame draws, converts and hands over only the cells whose look changed since the last.
    Frame CurrentFrame;
    std::vector<std::uint8_t> Rgba = std::vector<std::uint8_t>(Frame::MaxWidth * Frame::TextHeight * 4, 255);
    std::unique_ptr<DisplayInputs> Shown = std::make_unique<DisplayInputs>();
    std::unique_ptr<DisplayInputs> Gathered = std::make_unique<DisplayInputs>();
    FrameChanges Changes;
    DrawnArea Drawn;
    std::array<int, 4 * Adapter::Rows> RectList{};  // Drawn's rectangles as x, y, width, height, for the page
    bool HaveFrame = false;
    Nanos NextFrame = 0;
    // While the program waits for a key (polling idly, or in a waiting read), and the last look at the
    // picture found nothing changed and came after the program's last call but that wait, only the blink
    // phases can change it: the host then looks again at their next change, not every frame, and the
    // browser's page sleeps in between.
    const Machine* Served = nullptr;
    std::uint64_t LookedAtSerial = 0;  // the machine's call serial at the last look at the picture
    bool Idle = false;
    bool Settled = false;
    std::vector<KeyEntry> PendingKeys;
    bool BreakPressed = false;
};
