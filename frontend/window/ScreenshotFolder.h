#pragma once
// Where the window's screenshots go: the desktop's pictures folder as xdg-user-dir names it, else
// ~/Pictures where that exists, else the current folder.

#include <filesystem>
#include <string>

// `home` is $HOME (empty when unset). xdg-user-dir answers with the home folder itself where no
// pictures folder is set up; that answer, or one that names no existing folder, is passed over.
std::filesystem::path ScreenshotFolder(const std::string& home);

// The folder as the title shows it: the home folder's part as "~".
std::string FolderForTitle(const std::filesystem::path& folder, const std::string& home);
