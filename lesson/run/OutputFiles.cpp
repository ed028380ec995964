/*
 * Lists the files a launch is to write and tests whether each can go where it is wanted. The check
 * examines each path, compares it with the outputs before it, then with the file the class's codes
 * are read from or the one behind standard output, and returns the message for the first conflict,
 * or nothing. Its messages come from one of two sets of wording, English for a single run and
 * German for a class.
 */
#include "lesson/run/OutputFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "frontend/headless/KeyScript.h"
#include "lesson/run/OutputTarget.h"
#include "lesson/shared/GermanReason.h"

namespace {

// A file the run only reads, or standard output: what none of the outputs may replace.
struct OtherUse {
    OutputTarget Target;
    bool StandardOutput = false;  // written through in order as /dev/stdout; by another name it is lost
};

// Gives no target unless the descriptor is open on a regular file: a terminal or a pipe has no
// contents that a rename could replace.
std::optional<OutputTarget> Opened(int descriptor) {
    struct stat file {};
    if (fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
    OutputTarget target;
    target.Exists = true;
    target.Device = file.st_dev;
    target.Inode = file.st_ino;
    return target;
}

// Pooling a class guards the input its codes come from; a single run guards standard output
// instead. The list therefore holds one entry at most.
std::vector<OtherUse> OtherUsesOf(const LaunchOptions& options) {
    std::vector<OtherUse> uses;
    if (!options.ClassPath.empty()) {
        const std::optional<OutputTarget> input =
            options.ClassPath == "-" ? Opened(STDIN_FILENO) : std::optional<OutputTarget>(ExamineOutput(options.ClassPath));
        if (input && input->Exists) uses.push_back({*input});
    } else if (const std::optional<OutputTarget> screen = Opened(STDOUT_FILENO)) {
        // The screen's rows go to standard output at the end: a file renamed over its name would lose them.
        uses.push_back({*screen, true});
    }
    return uses;
}

// Both sets fill the same slots, and plain function pointers are enough because the lambdas
// capture nothing.
struct Wording {
    std::string (*Start)(const OutputFile& file);  // up to the reason
    std::string (*WrittenThere)(const OutputFile& other);
    std::string_view LinkToNothing;
    std::string_view ClassInput;
    std::string_view StandardOutput;
    std::string (*Reason)(int error);  // the system's error number said
};

const Wording RunWording = {
    [](const OutputFile& file) { return "cannot write the " + std::string(file.What) + " to " + file.Path; },
    [](const OutputFile& other) { return "the " + std::string(other.What) + " is written there (" + other.Path + ")"; },
    "it is a symbolic link to a file that is not there",
    "the class's codes are read from there",
    "standard output is written there",
    [](int error) { return std::string(std::strerror(error)); },
};

// The class's files by the names its messages give them.
std::string GermanName(const OutputFile& file) {
    // Compares with the very text OutputFilesOf sets, so the two must be changed together.
    return file.What == "class's table" ? "die Tabelle der Klasse" : "die Klassenauswertung";
}

const Wording ClassWording = {
    [](const OutputFile& file) { return GermanName(file) + " lässt sich nicht nach " + file.Path + " schreiben"; },
    [](const OutputFile& other) { return "dorthin wird schon " + GermanName(other) + " geschrieben (" + other.Path + ")"; },
    "ein symbolischer Link auf eine Datei, die es nicht gibt",
    "aus dieser Datei werden die Codes der Klasse gelesen",
    "dorthin geht die Standardausgabe",
    GermanReason,
};

}  // namespace

// Reads errno, so it has to be called right after the failure, before another call can change it.
std::string CannotWrite(std::string_view what, const std::string& path) {
    return "cannot write the " + std::string(what) + " to " + path + ": " + std::strerror(errno);
}

// The order shows in the messages: where two outputs clash, the later is refused and the earlier
// named as already written there. The key script's keys and breaks write nothing.
std::vector<OutputFile> OutputFilesOf(const LaunchOptions& options) {
    const bool pooling = !options.ClassPath.empty();
    std::vector<OutputFile> files;
    if (!options.CsvPath.empty()) files.push_back({pooling ? "class's table" : "table", options.CsvPath});
    if (!options.ReportPath.empty()) files.push_back({pooling ? "class's report" : "report", options.ReportPath});
    if (!options.WorksheetPath.empty()) files.push_back({"worksheet", options.WorksheetPath});
    for (const ScriptToken& token : ParseKeyScript(options.KeyScript).Tokens) {
        switch (token.What) {
            case ScriptToken::Kind::DumpText: files.push_back({"screen dump", token.Path}); break;
            case ScriptToken::Kind::DumpFont: files.push_back({"font dump", token.Path}); break;
            case ScriptToken::Kind::Screenshot: files.push_back({"screenshot", token.Path}); break;
            case ScriptToken::Kind::Key:
            case ScriptToken::Kind::CtrlBreak: break;
        }
    }
    return files;
}

std::optional<std::string> CheckOutputFiles(const LaunchOptions& options) {
    const std::vector<OutputFile> files = OutputFilesOf(options);
    const std::vector<OtherUse> uses = OtherUsesOf(options);
    const Wording& words = options.ClassPath.empty() ? RunWording : ClassWording;
    std::vector<OutputTarget> targets;
    for (const OutputFile& file : files) {
        const std::string start = words.Start(file) + ": ";
        const OutputTarget target = ExamineOutput(file.Path);
        if (target.Error != 0) return start + words.Reason(target.Error);
        if (!target.Reason.empty()) return start + std::string(words.LinkToNothing);
        // targets[j] belongs to files[j], since each file that passes adds one target; the index
        // finds the other output's name. Two outputs may share a target only if both are sharable.
        for (std::size_t j = 0; j < targets.size(); ++j) {
            if (!target.SameFileAs(targets[j]) || (target.Sharable && targets[j].Sharable)) continue;
            return start + words.WrittenThere(files[j]);
        }
        if (!target.Sharable || target.How == OutputTarget::Kind::Descriptor) {
            for (const OtherUse& use : uses) {
                // Writing through a descriptor to the file behind standard output is let through,
                // as it goes there in order with the rest; the same file named by its path is
                // refused. The class's input gets no such exception.
                const bool throughIt = use.StandardOutput && target.How == OutputTarget::Kind::Descriptor;
                if (!target.SameFileAs(use.Target) || throughIt) continue;
                return start + std::string(use.StandardOutput ? words.StandardOutput : words.ClassInput);
            }
        }
        targets.push_back(target);
    }
    return std::nullopt;
}
