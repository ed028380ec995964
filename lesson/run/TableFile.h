#pragma once
// The table's file while the games are played: rows gathered and handed to the file in pieces, whole
// rows only. When the file takes no more (a full disk), what it took of the last piece is cut back to
// its last whole row where the file is the table's own (not a stream, nor standard output's file), and
// no row follows: the table stays one a spreadsheet reads, of the first games.

#include <cstdint>
#include <optional>
#include <string>

class TableFile {
public:
    TableFile() = default;
    ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    // Opens `path` anew and writes the header (OutputTarget.h: a file replaced by name is in its place
    // then); false with errno telling why.
    bool Open(const std::string& path, const std::string& header);
    bool IsOpen() const { return Descriptor >= 0; }
    // Rows are appended here (each ending in CRLF) and handed over by Flush, or once the piece is large.
    std::string& Rows() { return Pending; }
    void RowAdded() {
        ++RowsPending;
        if (Pending.size() >= PieceSize) Flush();
    }
    // Hands the rows gathered so far to the file.
    void Flush();
    // Flushes and closes the file.
    void Close();

    // The error that stopped the table (errno), 0 while every row was taken.
    int Stopped() const { return StopError; }
    // The whole rows in the file, the header not counted.
    std::uint32_t RowsWritten() const { return RowsInFile; }

    // Rows are handed to the file in pieces of about this size between pauses.
    static constexpr std::size_t PieceSize = 1 << 16;

private:
    void Stop(int error);

    int Descriptor = -1;
    bool OwnFile = false;  // the file holds only the table
    std::string Pending;  // rows not yet handed to the file
    std::uint32_t RowsPending = 0;
    std::uint32_t RowsInFile = 0;
    std::uint64_t Length = 0;  // the bytes in the file: its header and whole rows
    int StopError = 0;
};
