#pragma once
// The table of the games shown, for German spreadsheets (Excel, LibreOffice, GeoGebra): ";" between
// fields, a decimal comma, no thousands separator, UTF-8 with a byte order mark (so that Excel reads the
// umlauts as such), CRLF line ends, one header row, fields quoted as RFC 4180 says, and every field
// with a decimal comma in quotes, so that a spreadsheet that also splits at commas reads it whole.

#include <cstdint>
#include <string>
#include <string_view>

#include "lesson/run/GameRecorder.h"

// The byte order mark and the header row.
std::string CsvHead();
// One game's row: its number (as the log writes it), its heads and the net total after it.
void AppendCsvRow(std::string& out, std::int32_t game, unsigned heads, std::int32_t netTotal);
// A field as RFC 4180 has it: in double quotes, its quotes doubled, when it holds a quote, the
// separator or a line end.
std::string CsvField(std::string_view text);
// The whole table of the games the recorder kept.
std::string CsvTableOf(const GameRecorder& recorder);
