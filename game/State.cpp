#include "game/State.h"

#include "platform/Console.h"

SettingsRecord Settings;
TallyRecord Tally;

void ResetGameState() {
    Settings = {};
    Tally = {};
}

void PlayRound() {
    // The coin is drawn before the cap is looked at, so a game that reaches eight heads draws a ninth
    // time and ignores that toss. A draw of 1 is tails, a 0 a head.
    const std::uint8_t heads = RandomZeroRun(8);

    const auto win = static_cast<std::uint16_t>((1u << heads) * 100u);
    Tally.LastHeads = heads;
    Tally.LastWin = win;
    // The net result of one game lies from -65535 to 25600; only the running sum can leave the range.
    Tally.NetTotal = WrappingAdd(Tally.NetTotal, std::int32_t{win} - std::int32_t{Settings.Stake});
    Tally.Histogram[heads + 1u] = WrappingAdd(Tally.Histogram[heads + 1u], 1);
}
