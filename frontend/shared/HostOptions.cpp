// Reading the host's words. They never reach the program's parameter list.

#include "frontend/HostOptions.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace {

struct NamedMachine {
    std::string_view Name;
    MachineKind Kind;
};

constexpr std::array<NamedMachine, 5> Machines = {{
    {"vga-386", {true, 2}},
    {"vga-286", {true, 1}},
    {"vga-8086", {true, 0}},
    {"ega-386", {false, 2}},
    {"ega-8086", {false, 0}},
}};

struct NamedDepth {
    std::string_view Name;
    ColourDepth Depth;
};

// Both spellings, as the option's own name has both.
constexpr std::array<NamedDepth, 5> Depths = {{
    {"auto", ColourDepth::Auto},
    {"truecolour", ColourDepth::TrueColour},
    {"truecolor", ColourDepth::TrueColour},
    {"256", ColourDepth::Palette256},
    {"none", ColourDepth::None},
}};

// The entry of a name table whose Name is `name`.
template <typename Table>
auto FindByName(const Table& table, std::string_view name) -> const typename Table::value_type* {
    for (const auto& entry : table) {
        if (entry.Name == name) return &entry;
    }
    return nullptr;
}

// More than any machine's processors: a cap, not a count.
constexpr unsigned MostThreads = 4096;

}  // namespace

const char* const HostUsage =
    "Usage: wolkenhainer [HOST OPTIONS] [PROGRAM WORDS ...]\n"
    "\n"
    "Das Wolkenhainer Spiel: the doubling coin game, shown on an emulated VGA text screen.\n"
    "Program words (any case): SCOPE, PRECALC n, EINSATZ n, DELAY ms, STAT 0-5 (0 no panel), WAIT, PAGE, SMOOTH.\n"
    "Keys: Esc ends, Space pauses, Tab one game per key, s trace, m smooth, 1-5 panel views,\n"
    "Ctrl-C stops at once (Ctrl-Break), Ctrl-Z suspends in a terminal; in the window Alt+Enter is\n"
    "fullscreen and Ctrl+Shift+S saves the screen as a PNG in the pictures folder.\n"
    "\n"
    "Host options:\n"
    "  --window            show the screen in a window (the default where a display is available)\n"
    "  --terminal          show the screen in this terminal (the default without a display)\n"
    "  --headless          no display: virtual time, keys from --keys, the final screen on standard output\n"
    "  --keys=SCRIPT       headless key script (see README or the manual)\n"
    "  --seed=N            seed the coin with N (0 to 4294967295) instead of the time of day\n"
    "  --machine=KIND      vga-386 (default), vga-286, vga-8086, ega-386, ega-8086\n"
    "  --colours=DEPTH     terminal colours: auto (default), truecolour, 256, none (also --colors=)\n"
    "  --square-pixels     window: square pixels instead of the monitor's 4:3 shape\n"
    "  --integer-scale     window: scale by whole numbers only\n"
    "  --csv=FILE          write every game shown into FILE, a table for German spreadsheets\n"
    "  --report=FILE       write the run's report (HTML with pictures) into FILE at the end\n"
    "  --worksheet=FILE    write a worksheet (HTML, A4) for the words and --seed into FILE at the start,\n"
    "                      its solutions from that run's games (without --seed: each pupil's own run)\n"
    "  --class=FILE        pool a class's Ergebniscodes (one a line, \"Anna: CODE\"; - for standard input)\n"
    "                      into the class's report (--report=) and table (--csv=)\n"
    "  --threads=N         at most N (1 to 4096) threads count the silent games (default: every processor\n"
    "                      allowed)\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 at the end, 2 for a host option, terminal or file that will not do or a class that\n"
    "cannot be pooled, 3 when a key script ends while the program waits or is spent, 255 after Ctrl-Break.\n"
    "The manual: man 6 wolkenhainer once installed, before that man -l build/dist/wolkenhainer.6.\n";

std::string_view MachineName(MachineKind kind) {
    for (const NamedMachine& machine : Machines) {
        if (machine.Kind.HasVga == kind.HasVga && machine.Kind.ProcessorClass == kind.ProcessorClass) return machine.Name;
    }
    return "vga-386";
}

HostCommand ParseHostWords(const std::vector<std::string>& words) {
    HostCommand command;
    for (const std::string& word : words) {
        if (word.rfind("--", 0) != 0) {
            command.Options.ProgramWords.push_back(word);
            continue;
        }
        const std::string_view w(word);
        const std::size_t equals = w.find('=');
        const std::string_view name = w.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view{} : w.substr(equals + 1);
        const bool hasValue = equals != std::string_view::npos;
        auto fail = [&command, &word](const std::string& why) {
            command.Error = why + ": " + word;
            return command;
        };
        if (name == "--help" && !hasValue) {
            command.ShowHelp = true;
        } else if (name == "--version" && !hasValue) {
            command.ShowVersion = true;
        } else if (name == "--headless" && !hasValue) {
            command.Choice = FrontEnd::Headless;
        } else if (name == "--terminal" && !hasValue) {
            command.Choice = FrontEnd::Terminal;
        } else if (name == "--window" && !hasValue) {
            command.Choice = FrontEnd::Window;
        } else if (name == "--square-pixels" && !hasValue) {
            command.Options.SquarePixels = true;
        } else if (name == "--integer-scale" && !hasValue) {
            command.Options.IntegerScaling = true;
        } else if (name == "--keys" && hasValue) {
            command.Options.KeyScript = std::string(value);
        } else if (name == "--threads" && hasValue) {
            unsigned threads = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), threads);
            if (value.empty() || error != std::errc{} || end != value.data() + value.size() || threads < 1 ||
                threads > MostThreads) {
                return fail("--threads takes a number from 1 to " + std::to_string(MostThreads));
            }
            command.Options.ThreadCap = threads;
        } else if ((name == "--csv" || name == "--report" || name == "--worksheet") && hasValue) {
            if (value.empty()) return fail(std::string(name) + " takes a file name");
            (name == "--csv" ? command.Options.CsvPath
                             : name == "--report" ? command.Options.ReportPath : command.Options.WorksheetPath) = std::string(value);
        } else if (name == "--class" && hasValue) {
            if (value.empty()) return fail("--class takes a file name, or - for standard input");
            command.Options.ClassPath = std::string(value);
        } else if (name == "--seed" && hasValue) {
            std::uint64_t seed = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (value.empty() || error != std::errc{} || end != value.data() + value.size() || seed > 0xFFFFFFFFull) {
                return fail("--seed takes a number from 0 to 4294967295");
            }
            command.Options.Seed = static_cast<std::uint32_t>(seed);
        } else if (name == "--machine" && hasValue) {
            const NamedMachine* machine = FindByName(Machines, value);
            if (machine == nullptr) return fail("unknown machine (vga-386, vga-286, vga-8086, ega-386, ega-8086)");
            command.Options.Kind = machine->Kind;
        } else if ((name == "--colours" || name == "--colors") && hasValue) {
            const NamedDepth* depth = FindByName(Depths, value);
            if (depth == nullptr) return fail("unknown colour depth (auto, truecolour, 256, none)");
            command.Options.Colours = depth->Depth;
        } else {
            return fail("unknown host option");
        }
    }
    if (!command.Options.KeyScript.empty() && command.Choice != FrontEnd::Headless) {
        command.Error = "--keys needs --headless";
    }
    if (!command.Options.ClassPath.empty() && command.Options.ReportPath.empty()) {
        command.Error = "--class needs --report=FILE (and takes --csv=FILE)";
    } else if (!command.Options.ClassPath.empty() &&
               (!command.Options.ProgramWords.empty() || command.Options.Seed || !command.Options.KeyScript.empty() ||
                !command.Options.WorksheetPath.empty())) {
        command.Error = "--class pools codes: it takes no program words, --seed, --keys or --worksheet";
    }
    return command;
}
