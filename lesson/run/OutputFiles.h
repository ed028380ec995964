#pragma once
// The files a run writes: the table (--csv=), the report (--report=) and a headless key script's dumps.
// Every one is checked before any is touched, so that a start refused for one of them leaves every file
// as it was; then the table is created. A whole file (the report) is written beside its name and put in
// its place only when complete, so that an earlier one is replaced only by a whole one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/Launch.h"

struct OutputFile {
    std::string_view What;  // as the messages name it: "table", "report", "screen dump" ...
    std::string Path;
    bool Shared = false;    // a dump, which a later dump of the same name may replace
};

// Every file the options ask for, the key script's dumps included (none for a script that cannot be read).
std::vector<OutputFile> OutputFilesOf(const LaunchOptions& options);

// Checks every file (its folder there and writable, the file itself no folder and writable, no file
// named twice, also through a link), then creates the table with its header; the message for the first
// that will not do, nothing touched then but the table's own new file.
std::optional<std::string> PrepareOutputFiles(const LaunchOptions& options);

// The same checks alone, touching no file (the class's report and table, written only once the class pools).
std::optional<std::string> CheckOutputFiles(const LaunchOptions& options);

// Writes `bytes` into a new file beside the one `path` names (its links followed) and renames it into
// place once complete; a path that names no regular file (a device) is written directly. False, with
// errno telling why, when the bytes could not all be written; the file named is then as it was.
bool ReplaceWhole(const std::string& path, std::string_view bytes);

// "cannot write the WHAT to PATH: the reason errno gives".
std::string CannotWrite(std::string_view what, const std::string& path);
