/*
 * Writes the table's rows to a file descriptor in pieces and keeps count of the whole rows that
 * arrived. Rows gather in Pending until Flush; a short write ends the table through Stop, which
 * closes the descriptor, so later calls find it negative and do nothing.
 */
#include "lesson/run/TableFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "lesson/run/OutputTarget.h"

namespace {

// Writes as much of `bytes` as the file takes; the count taken, errno telling why when short.
std::size_t WriteAsFarAsTaken(int descriptor, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write that takes nothing without failing sets no errno, so one is entered for the
            // caller to store.
            if (written == 0) errno = ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    return done;
}

}  // namespace

TableFile::~TableFile() { Close(); }

bool TableFile::Open(const std::string& path, const std::string& header) {
    const OpenedOutput opened = OpenOutput(path, header);
    if (opened.Descriptor < 0) return false;
    Descriptor = opened.Descriptor;
    OwnFile = opened.OwnFile;
    Length = header.size();
    return true;
}

void TableFile::Flush() {
    if (Descriptor < 0 || Pending.empty()) return;
    const std::size_t taken = WriteAsFarAsTaken(Descriptor, Pending);
    if (taken == Pending.size()) {
        Length += taken;
        RowsInFile += RowsPending;
    } else {
        const int error = errno;
        // The rows the file took whole: those up to the last line end it took.
        const std::string_view whole = std::string_view(Pending).substr(0, taken);
        // Three rows of 20 bytes with 50 taken: the last line end starts at 38, so 40 bytes and
        // two rows are kept and the file is cut back by 10.
        const std::size_t end = whole.rfind("\r\n");
        const std::size_t kept = end == std::string_view::npos ? 0 : end + 2;
        RowsInFile += static_cast<std::uint32_t>(std::count(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kept), '\n'));
        Length += kept;
        if (kept != taken && OwnFile) static_cast<void>(ftruncate(Descriptor, static_cast<off_t>(Length)));
        Stop(error);
    }
    Pending.clear();
    RowsPending = 0;
}

void TableFile::Stop(int error) {
    StopError = error;
    close(Descriptor);
    Descriptor = -1;
}

void TableFile::Close() {
    if (Descriptor < 0) return;
    Flush();
    // The flush may have failed and closed the descriptor already.
    if (Descriptor < 0) return;
    if (close(Descriptor) != 0 && StopError == 0) StopError = errno;
    Descriptor = -1;
}
