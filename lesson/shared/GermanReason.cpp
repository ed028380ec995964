/*
 * Finds the German wording for a system error number by searching a small table from the top, and
 * falls back to the system's own text where the table has no entry.
 */
#include "lesson/shared/GermanReason.h"

#include <cerrno>
#include <cstring>

namespace {

struct Reason {
    int Error;
    const char* Text;
};

// The errors a file named on the command line meets in practice.
constexpr Reason Reasons[] = {
    {ENOENT, "die Datei oder ihr Ordner fehlt"},
    {ENOTDIR, "ein Teil des Pfads ist kein Ordner"},
    {EISDIR, "das ist ein Ordner"},
    {EACCES, "keine Berechtigung"},
    {EPERM, "keine Berechtigung"},
    {EROFS, "der Datenträger ist schreibgeschützt"},
    {ENOSPC, "auf dem Datenträger ist kein Platz mehr"},
    {EDQUOT, "das Kontingent auf dem Datenträger ist erschöpft"},
    {EFBIG, "die Datei wird zu groß"},
    {ENAMETOOLONG, "der Name ist zu lang"},
    {ELOOP, "zu viele symbolische Links hintereinander"},
    {EIO, "ein Ein-/Ausgabefehler des Datenträgers"},
    {EPIPE, "der Empfänger hat die Verbindung geschlossen"},
};

}  // namespace

std::string GermanReason(int error) {
    for (const Reason& reason : Reasons) {
        if (reason.Error == error) return reason.Text;
    }
    // The returned string is a copy, so a later strerror call that reuses its buffer can't change
    // it.
    return std::strerror(error);
}
