// The key storm at the size CI affords; `make storm` runs it at a million passes under the sanitizers.
// WOLKEN_STORM_PASSES and WOLKEN_STORM_SEED choose the size and the seed.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Console.h"
#include "screen/Cells.h"
#include "tests/KeyStorm.h"

namespace {

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

std::string Listed(const StormReport& report) {
    std::string out;
    for (const std::string& finding : report.FirstFindings) out += "  " + finding + "\n";
    return out;
}

TEST(KeyStorm, RandomKeysLeaveEveryInvariantStanding) {
    const std::uint64_t passes = FromEnvironment("WOLKEN_STORM_PASSES", 10'000);
    const std::uint64_t seed = FromEnvironment("WOLKEN_STORM_SEED", 1);
    const StormReport report = RunKeyStorm(passes, seed);
    std::printf("key storm, seed %llu: %llu passes in %llu runs (%llu refused the trace), %llu keys, %llu rebuilds, "
                "%llu trace stores, %llu findings\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(report.Passes),
                static_cast<unsigned long long>(report.Runs), static_cast<unsigned long long>(report.Refusals),
                static_cast<unsigned long long>(report.Keys), static_cast<unsigned long long>(report.Rebuilds),
                static_cast<unsigned long long>(report.TraceStores), static_cast<unsigned long long>(report.Findings));
    EXPECT_EQ(report.Findings, 0u) << Listed(report);
    EXPECT_GE(report.Passes, passes);
    EXPECT_EQ(report.CheckedGames, report.Passes) << "every game is checked as it is counted";
    EXPECT_GT(report.Rebuilds, 0u);
    EXPECT_GT(report.TraceStores, 0u);
    EXPECT_GT(report.Refusals, 0u);
}

// Each fault, done once from inside a key check, is what the storm exists to notice. A fault that
// needs the trace on waits for a game with the trace on.
struct Fault {
    const char* Name;
    bool (*Do)();
    const char* Noticed;
};

TEST(KeyStorm, TheChecksNoticeWhatTheyGuard) {
    const Fault faults[] = {
        {"a stray cell in the log", [] { PutText(5, 12, 7, 0, Cp437("x")); return true; },
         "outside the header values and the panel"},
        {"the log window moved", [] { SetWindow(1, 1, 80, 25); return true; }, "the console window is not the log window"},
        {"a game booked twice", [] { ++Tally.Histogram[2]; return true; }, "the histogram adds up to"},
        {"a bright colour beside the canvas",
         [] {
             if (Settings.ScopeOn != 1) return false;
             PutText(70, 12, 11, 1, Cp437("x"));
             return true;
         },
         "shows the canvas font"},
    };
    for (const Fault& fault : faults) {
        bool done = false;
        const StormReport report = RunKeyStorm(2000, 7, [&fault, &done](Machine&, std::uint64_t pass) {
            if (!done && pass >= 100) done = fault.Do();
        });
        ASSERT_TRUE(done) << fault.Name;
        ASSERT_GT(report.Findings, 0u) << fault.Name;
        EXPECT_NE(Listed(report).find(fault.Noticed), std::string::npos) << fault.Name << ":\n" << Listed(report);
    }
}

}  // namespace
