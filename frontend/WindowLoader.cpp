// The window front end as the binary reaches it: its module loaded at run time from beside the binary
// (a build folder) or from ../lib/wolkenhainer/ (an installed layout), and the terminal when neither
// the module nor a window can be had.

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "frontend/Launch.h"
#include "frontend/WindowModule.h"

namespace {

// The module's entry, or nothing with the loader's reasons in `error`.
WindowModuleEntry LoadWindowModule(std::string& error) {
    std::error_code failed;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) {
        error = "the program's own path cannot be read: " + failed.message();
        return nullptr;
    }
    const std::filesystem::path folder = binary.parent_path();
    for (const std::filesystem::path& candidate :
         {folder / WindowModuleFile, folder / ".." / "lib" / "wolkenhainer" / WindowModuleFile}) {
        if (!std::filesystem::exists(candidate, failed)) continue;
        // RTLD_LOCAL: the module's copy of the emulated PC stays apart from the binary's.
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            error = dlerror();
            return nullptr;
        }
        void* entry = dlsym(module, WindowModuleEntryName);
        if (entry == nullptr) {
            error = candidate.string() + " has no entry " + WindowModuleEntryName;
            return nullptr;
        }
        return reinterpret_cast<WindowModuleEntry>(entry);
    }
    error = std::string(WindowModuleFile) + " is neither in " + folder.string() + " nor in " +
            (folder / ".." / "lib" / "wolkenhainer").lexically_normal().string();
    return nullptr;
}

}  // namespace

int RunWindow(const std::vector<std::string>& hostWords, const LaunchOptions& options) {
    std::string error;
    if (const WindowModuleEntry entry = LoadWindowModule(error)) {
        std::vector<const char*> words;
        for (const std::string& word : hostWords) words.push_back(word.c_str());
        char reason[512] = "";
        const int code = entry(WOLKEN_VERSION, static_cast<int>(words.size()), words.data(), reason, sizeof reason);
        if (code != WindowNotOpened) return code;
        error = reason;
    }
    std::fprintf(stderr, "wolkenhainer: no window can be opened (%s); showing the screen in this terminal instead\n",
                 error.c_str());
    return RunTerminal(options);
}
