/*
 * Turns the program's words and a seed into the worksheet's numbers. The stake and the silent
 * games read from the words go with the seed into a ResultCode, and ReplayShownGames hands the
 * resulting tallies to a lambda one by one. The lambda keeps its state from call to call, so the
 * tallies have to come in the order of the games.
 */
#include "lesson/run/WorksheetFigures.h"

#include <cstdlib>

#include "lesson/run/GameRecorder.h"
#include "lesson/run/Replay.h"
#include "lesson/run/Report.h"
#include "lesson/run/ReportPictures.h"
#include "lesson/shared/PortableMath.h"
#include "platform/Console.h"
#include "platform/Parameters.h"

namespace {

Text AsciiText(std::string_view bytes) {
    Text text;
    text.AppendAscii(bytes);
    return text;
}

// Folds the case of the word only, so the keyword has to be given in capitals.
bool IsKeyword(const Text& word, std::string_view keyword) {
    if (word.Length != keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        std::uint8_t c = word.Bytes[i];
        if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 32);
        if (c != static_cast<std::uint8_t>(keyword[i])) return false;
    }
    return true;
}

}  // namespace

LessonSettings LessonSettingsOf(const std::vector<std::string>& words) {
    // The words reach the program as one command line, split again at blanks and control characters;
    // every word is looked at as a keyword, a number keyword's value word too, and the last one counts.
    std::string line;
    for (const std::string& word : words) line += " " + word;
    const std::vector<Text> split = SplitCommandLine(line);
    std::int32_t precalc = 0;
    LessonSettings settings;
    for (std::size_t i = 0; i < split.size(); ++i) {
        const bool stake = IsKeyword(split[i], "EINSATZ");
        if (!stake && !IsKeyword(split[i], "PRECALC")) continue;
        const DecimalResult number = DecimalToInteger(i + 1 < split.size() ? split[i + 1] : Text{});
        // A value with an error position counts as 0 and still replaces the earlier one: the stake
        // becomes 0, not the default 500.
        const std::int32_t value = number.ErrorPosition == 0 ? number.Value : 0;
        if (stake) {
            // Keeps the low 16 bits, so 70000 becomes 4464.
            settings.Stake = static_cast<std::uint16_t>(value);
        } else {
            precalc = value;
        }
    }
    // PRECALC 1000 gives 999; testing before the cast keeps 0 and negative values from wrapping to
    // a huge count.
    settings.SilentGames = precalc > 1 ? static_cast<std::uint32_t>(precalc) - 1 : 0;
    return settings;
}

double BandHalfWidth(std::uint32_t games) { return games == 0 ? 0 : 2 * GameSigma / PortableSqrt(games); }

WorksheetFigures WorksheetFiguresOf(const std::vector<std::string>& words, std::optional<std::uint32_t> seed,
                                    CountingPool& pool, unsigned threads) {
    WorksheetFigures figures;
    figures.Settings = LessonSettingsOf(words);
    figures.Seed = seed;
    // Without a seed there is nothing to replay: only the settings are filled, and the lists stay
    // empty.
    if (!seed) return figures;
    ResultCode code;
    code.Seed = *seed;
    code.Stake = figures.Settings.Stake;
    code.SilentGames = figures.Settings.SilentGames;
    code.ShownGames = WorksheetShownGames.back();
    std::uint32_t shown = 0;
    std::size_t nextPoint = 0;
    bool outside = false;
    // Inside the band as the report's Bild 1 and its distance say it: at most two standard errors away.
    ReplayShownGames(code, pool, threads, [&](const CountedGames& tally) {
        ++shown;
        const auto games = static_cast<std::uint32_t>(tally.GamesPlayed);
        const double average = AverageOf(tally.NetTotal, games);
        const double distance = DistanceInStandardErrors(average, games, tally.Stake);
        // Written as a negation so that a distance that is not a number counts as outside.
        const bool nowOutside = !(distance >= -2 && distance <= 2);
        if (nowOutside) ++figures.GamesOutside;
        // Only the step from inside to outside opens an excursion: distances 1.5, 2.3, 2.1, 1.9
        // after games 1 to 4 give Out 2, Back 4 and two games outside. A jump from above the band
        // to below it stays in the same excursion.
        if (nowOutside && !outside) figures.Excursions.push_back({tally.GamesPlayed, std::nullopt, distance > 2});
        if (!nowOutside && outside) figures.Excursions.back().Back = tally.GamesPlayed;
        outside = nowOutside;
        if (nextPoint < WorksheetShownGames.size() && shown == WorksheetShownGames[nextPoint]) {
            figures.Points.push_back({shown, tally.GamesPlayed, tally.NetTotal, average, distance});
            ++nextPoint;
            // Overwritten at each point, so the counts of the last point reached remain.
            for (std::size_t h = 0; h < figures.Kinds.size(); ++h) figures.Kinds[h] = tally.Histogram[h];
        }
    });
    return figures;
}
