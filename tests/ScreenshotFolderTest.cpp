#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "frontend/window/ScreenshotFolder.h"

namespace {

// An environment variable set for one test and put back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : Name(name) {
        const char* old = std::getenv(name);
        if (old != nullptr) Saved = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (Saved) {
            setenv(Name, Saved->c_str(), 1);
        } else {
            unsetenv(Name);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* Name;
    std::optional<std::string> Saved;
};

// A stand-in for xdg-user-dir on PATH that answers what the test says, with the exit status it says.
TEST(ScreenshotFolderTest, PicturesFolderOfTheDesktopElseHomePicturesElseHere) {
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "screenshot-folder-test";
    std::filesystem::remove_all(root);
    const std::filesystem::path tools = root / "bin";
    const std::filesystem::path noTools = root / "empty";
    const std::filesystem::path home = root / "home";
    for (const auto& folder : {tools, noTools, home / "Bilder"}) std::filesystem::create_directories(folder);
    {
        std::ofstream script(tools / "xdg-user-dir");
        script << "#!/bin/sh\n[ \"$1\" = PICTURES ] || exit 2\nprintf '%s\\n' \"$FAKE_ANSWER\"\nexit \"$FAKE_STATUS\"\n";
    }
    std::filesystem::permissions(tools / "xdg-user-dir", std::filesystem::perms::owner_all);

    struct Case {
        const char* What;
        std::string Answer;
        const char* Status;
        bool HomePictures;  // whether ~/Pictures exists
        bool ToolOnPath;
        std::filesystem::path Expected;
    };
    const Case cases[] = {
        {"the desktop's folder", (home / "Bilder").string(), "0", true, true, home / "Bilder"},
        {"no pictures folder set up: the home itself", home.string(), "0", true, true, home / "Pictures"},
        {"the same, no ~/Pictures", home.string(), "0", false, true, "."},
        {"a folder that does not exist", (home / "Fotos").string(), "0", true, true, home / "Pictures"},
        {"a relative answer", "Bilder", "0", true, true, home / "Pictures"},
        {"a failed answer", (home / "Bilder").string(), "1", false, true, "."},
        {"an answer of several lines", (home / "Bilder").string() + "\n/etc", "0", false, true, home / "Bilder"},
        {"no xdg-user-dir", "", "0", true, false, home / "Pictures"},
    };
    for (const Case& c : cases) {
        if (c.HomePictures) {
            std::filesystem::create_directories(home / "Pictures");
        } else {
            std::filesystem::remove_all(home / "Pictures");
        }
        ScopedVariable answer("FAKE_ANSWER", c.Answer);
        ScopedVariable status("FAKE_STATUS", c.Status);
        // Without the stand-in, PATH names only an empty folder, so that an installed one is not found either.
        ScopedVariable path("PATH", c.ToolOnPath ? tools.string() + ":/bin:/usr/bin" : noTools.string());
        EXPECT_EQ(ScreenshotFolder(home.string()), c.Expected) << c.What;
    }
    std::filesystem::remove_all(root);
}

TEST(ScreenshotFolderTest, TitleShowsTheHomeFolderAsTilde) {
    struct Case {
        const char* Path;
        const char* Home;
        const char* Expected;
    };
    const Case cases[] = {
        {"/home/anna/Pictures/w.png", "/home/anna", "~/Pictures/w.png"},
        {"/home/anna2/w.png", "/home/anna", "/home/anna2/w.png"},  // another home that starts alike
        {"./w.png", "/home/anna", "./w.png"},
        {"/home/anna/w.png", "", "/home/anna/w.png"},
        {"/w.png", "/", "/w.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(FolderForTitle(c.Path, c.Home), c.Expected) << c.Path;
}

}  // namespace
