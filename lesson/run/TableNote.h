#pragma once
// What the report says of the table of the games (--csv=FILE, the page's Tabelle (CSV)): whether there is
// one, how many games it holds and, where that is fewer than were shown, why it stops there.

#include <cstdint>
#include <string>

#include "lesson/run/GameRecorder.h"

// The rows a spreadsheet's sheet shows below its header row (1 048 576 rows in all).
inline constexpr std::uint32_t SheetGameRows = 1'048'575;

struct TableFacts {
    enum class Kind { None, File, Page };
    Kind Where = Kind::None;
    std::uint32_t Rows = 0;  // the games the table holds, each a whole row
    std::string CutReason;   // why a file's table stops before the last game shown (German), empty when whole
};

// The sentences of the report's paragraph on the table, as HTML.
std::string TableNoteHtml(const GameRecorder& recorder, const TableFacts& table);
