#pragma once
// Why a file could not be read or written, in German, for what a teacher reads (the class's messages):
// the system's own text is in the language of the machine's locale, which here is English.

#include <string>

// The reason for the system's error number `error` ("die Datei oder ihr Ordner fehlt"); the system's own
// text for one without a German wording.
std::string GermanReason(int error);
