/*
 * Turns a list of result codes into a class report and, when a path for it is given, a table. The
 * output paths are checked first, then the whole input is read into memory, pooled and judged
 * before the first output is written. Each failure ends the run with a message on standard error
 * and the result 2; only a full pass gives 0.
 */
#include "lesson/class/ClassFiles.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "lesson/class/ClassPool.h"
#include "lesson/class/ClassReport.h"
#include "lesson/run/OutputFiles.h"
#include "lesson/run/OutputTarget.h"
#include "lesson/run/RunRecord.h"
#include "lesson/shared/GermanReason.h"

namespace {

// At most `limit` + 1 bytes of the file, so that a file past the limit is known as such; none when it
// cannot be read.
std::optional<std::string> ReadAtMost(const std::string& path, std::size_t limit) {
    std::FILE* file = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string text;
    std::vector<char> buffer(1 << 16);
    bool failed = false;
    // A text of exactly `limit` bytes goes round once more, so that bytes beyond it are noticed.
    // The last read can overshoot the limit by up to a whole buffer of 65536 bytes.
    while (text.size() <= limit) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        text.append(buffer.data(), got);
        // A short read means the end of the input or an error, and only ferror tells the two
        // apart.
        if (got < buffer.size()) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    if (file != stdin) std::fclose(file);
    // What was read before an error is dropped, so a cut-off list never passes for a whole one.
    if (failed) return std::nullopt;
    return text;
}

}  // namespace

int PoolClassFiles(const LaunchOptions& options) {
    // What a teacher reads is German, as the class's report is.
    const std::string& path = options.ClassPath;
    const std::string name = path == "-" ? "die Standardeingabe" : path;
    if (const std::optional<std::string> problem = CheckOutputFiles(options)) {
        std::fprintf(stderr, "wolkenhainer: %s\n", problem->c_str());
        return 2;
    }
    const std::optional<std::string> text = ReadAtMost(path, ClassPool::MostLineBytes);
    if (!text) {
        std::fprintf(stderr, "wolkenhainer: %s lässt sich nicht lesen: %s\n", name.c_str(), GermanReason(errno).c_str());
        return 2;
    }
    // Reading stopped soon after the limit, so the message gives the limit and not the file's real
    // size.
    if (text->size() > ClassPool::MostLineBytes) {
        std::fprintf(stderr, "wolkenhainer: %s hat mehr als 1 MB (%zu Bytes); eine Klasse hat höchstens %zu Läufe\n",
                     name.c_str(), ClassPool::MostLineBytes, ClassPool::MostRuns);
        return 2;
    }
    ClassPool pool(CountingThreads(options.ThreadCap));
    pool.AddLines(*text);
    // Notes are only printed; problems, below, stop the run.
    for (const std::string& note : pool.Notes()) std::fprintf(stderr, "wolkenhainer: %s: %s\n", name.c_str(), note.c_str());
    if (!pool.Problems().empty()) {
        for (const std::string& problem : pool.Problems()) std::fprintf(stderr, "wolkenhainer: %s: %s\n", name.c_str(), problem.c_str());
        std::fprintf(stderr, "wolkenhainer: nichts geschrieben: %s lässt sich so nicht zusammenfassen (%zu %s)\n", name.c_str(),
                     pool.Problems().size(), pool.Problems().size() == 1 ? "Problem" : "Probleme");
        return 2;
    }
    if (pool.Runs().empty()) {
        std::fprintf(stderr, "wolkenhainer: nichts geschrieben: %s enthält keinen Ergebniscode\n", name.c_str());
        return 2;
    }

    // The report first and the table after it, each put in place only once it is whole.
    if (!WriteWholeFile(options.ReportPath, ClassReportHtml(pool, ReportDate()))) {
        std::fprintf(stderr, "wolkenhainer: die Klassenauswertung lässt sich nicht nach %s schreiben: %s\n",
                     options.ReportPath.c_str(), GermanReason(errno).c_str());
        return 2;
    }
    // The report is already in place here and stays there if the table fails.
    if (!options.CsvPath.empty() && !WriteWholeFile(options.CsvPath, ClassTableCsv(pool))) {
        std::fprintf(stderr, "wolkenhainer: die Tabelle der Klasse lässt sich nicht nach %s schreiben: %s\n",
                     options.CsvPath.c_str(), GermanReason(errno).c_str());
        return 2;
    }
    return 0;
}
