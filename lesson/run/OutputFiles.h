#pragma once
// The files a run writes: the table (--csv=), the report (--report=), the worksheet (--worksheet=) and a
// headless key script's dumps, and the class's report and table. Every one is checked before any is touched, so that a start refused
// for one of them leaves every file as it was; the files are written later, each reached as
// OutputTarget.h describes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/Launch.h"

struct OutputFile {
    std::string_view What;  // as the messages name it: "table", "report", "screen dump" ...
    std::string Path;
};

// Every file the options ask for, the key script's dumps included (none for a script that cannot be read).
std::vector<OutputFile> OutputFilesOf(const LaunchOptions& options);

// Checks every file, touching none: its folder there and writable, the file itself no folder and
// writable, a link leading to a file, no file named twice (also through a link) unless it is a device or
// a descriptor of the process's that takes them one after the other, none the class's codes are read
// from, and none that standard output already writes into by another name. The message for the first
// that will not do (in German for the class's pooling).
std::optional<std::string> CheckOutputFiles(const LaunchOptions& options);

// "cannot write the WHAT to PATH: the reason errno gives".
std::string CannotWrite(std::string_view what, const std::string& path);
