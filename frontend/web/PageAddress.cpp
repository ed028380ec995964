// Reading the page's address. Parameters are percent-encoded UTF-8 with "+" for a blank; the words are
// turned into the code page 437 bytes the program's command line is made of.

#include "frontend/web/PageAddress.h"

#include <optional>
#include <string>

#include "frontend/HostOptions.h"
#include "frontend/headless/KeyScript.h"
#include "platform/Cp437.h"

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The bytes a percent-encoded value stands for; nothing for a broken "%" escape.
std::optional<std::string> PercentDecoded(std::string_view value) {
    std::string bytes;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '+') {
            bytes += ' ';
        } else if (value[i] == '%') {
            if (i + 2 >= value.size()) return std::nullopt;
            const std::optional<int> high = HexDigit(value[i + 1]);
            const std::optional<int> low = HexDigit(value[i + 2]);
            if (!high || !low) return std::nullopt;
            bytes += static_cast<char>(*high * 16 + *low);
            i += 2;
        } else {
            bytes += value[i];
        }
    }
    return bytes;
}

// UTF-8 text as code page 437 bytes; nothing when the text is malformed or has a character the code page
// lacks. Control characters count as blanks, as the command line splits at them anyway.
std::optional<std::string> Cp437Bytes(std::string_view utf8) {
    std::string bytes;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i++]);
        int extra = 0;
        char32_t c = lead;
        if (lead < 0x80) {
            extra = 0;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            extra = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            extra = 3;
            c = lead & 0x07;
        } else {
            return std::nullopt;
        }
        for (int k = 0; k < extra; ++k) {
            if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
        }
        if (c < 0x20 || c == 0x7F) {
            bytes += ' ';
            continue;
        }
        const int code = UnicodeToCp437(c);
        if (code <= 0) return std::nullopt;
        bytes += static_cast<char>(code);
    }
    return bytes;
}

std::vector<std::string> SplitAtBlanks(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t end = text.find(' ', i);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        words.emplace_back(text.substr(i, stop - i));
        i = stop;
    }
    return words;
}

struct Parameter {
    std::string_view Name;
    const char* HostWord;  // the native host word it stands for ("--seed=" and its value)
    const char* Problem;   // what the page says when the value will not do
};

constexpr Parameter Parameters[] = {
    {"words", nullptr, "Die Wörter (words=) enthalten ein Zeichen, das der Bildschirm nicht zeigen kann."},
    {"seed", "--seed=", "Der Startwert (seed=) muss eine ganze Zahl von 0 bis 4294967295 sein."},
    {"machine", "--machine=", "Unbekannter Rechner (machine=): vga-386, vga-286, vga-8086, ega-386 oder ega-8086."},
    {"keys", "--keys=", nullptr},
    {"headless", "--headless", "headless= nimmt keinen Wert."},
    // The class's view: the page's own, opened first; the program starts when it is closed.
    {"klasse", nullptr, "klasse= nimmt keinen Wert."},
    {"speech", nullptr, "Die Ansagen (speech=) sind often, rarely oder pauses."},
};

// The page's own choice of how often the screen reader hears the games running on their own.
std::optional<SummaryPace> PaceNamed(std::string_view name) {
    if (name == "often") return SummaryPace::Often;
    if (name == "rarely") return SummaryPace::Rarely;
    if (name == "pauses") return SummaryPace::PausesOnly;
    return std::nullopt;
}

const Parameter* FindParameter(std::string_view name) {
    for (const Parameter& parameter : Parameters) {
        if (parameter.Name == name) return &parameter;
    }
    return nullptr;
}

PageStart Refused(std::string message) {
    PageStart start;
    start.Error = "Die Adresse der Seite ist fehlerhaft. " + message;
    return start;
}

}  // namespace

PageStart ReadPageAddress(std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    if (query.size() > MostAddressBytes) {
        return Refused("Sie ist zu lang: " + std::to_string(query.size()) + " Zeichen nach dem „?“, die Seite liest höchstens " +
                       std::to_string(MostAddressBytes) + ".");
    }
    std::vector<std::string> hostWords;
    std::vector<std::string> programWords;
    std::vector<std::string_view> seen;
    bool classView = false;
    SummaryPace pace = SummaryPace::Normal;
    std::size_t i = 0;
    while (i <= query.size() && !query.empty()) {
        const std::size_t end = query.find('&', i);
        const std::size_t stop = end == std::string_view::npos ? query.size() : end;
        const std::string_view pair = query.substr(i, stop - i);
        i = stop + 1;
        if (pair.empty()) {
            if (end == std::string_view::npos) break;
            continue;
        }
        const std::size_t equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        const bool hasValue = equals != std::string_view::npos;
        const std::string_view rawValue = hasValue ? pair.substr(equals + 1) : std::string_view{};
        const Parameter* parameter = FindParameter(name);
        if (parameter == nullptr) {
            return Refused("Unbekannter Parameter „" + std::string(name.substr(0, 40)) +
                           "“; bekannt sind words, seed, machine, speech, headless, keys und klasse.");
        }
        for (const std::string_view other : seen) {
            if (other == name) return Refused("Der Parameter „" + std::string(name) + "“ steht zweimal in der Adresse.");
        }
        seen.push_back(name);
        const std::optional<std::string> value = PercentDecoded(rawValue);
        if (!value) return Refused("Der Wert von „" + std::string(name) + "“ enthält ein unvollständiges %-Zeichen.");

        if (parameter->Name == "words") {
            const std::optional<std::string> bytes = Cp437Bytes(*value);
            if (!bytes) return Refused(parameter->Problem);
            programWords = SplitAtBlanks(*bytes);
        } else if (parameter->Name == "speech") {
            const std::optional<SummaryPace> named = PaceNamed(*value);
            if (!named) return Refused(parameter->Problem);
            pace = *named;
        } else if (parameter->Name == "headless") {
            if (!value->empty()) return Refused(parameter->Problem);
            hostWords.emplace_back(parameter->HostWord);
        } else if (parameter->Name == "klasse") {
            if (!value->empty()) return Refused(parameter->Problem);
            classView = true;
        } else {
            hostWords.push_back(parameter->HostWord + *value);
            // The script is read below, once it is known whether the run is headless.
            if (parameter->Name != "keys" && !ParseHostWords({hostWords.back()}).Error.empty()) {
                return Refused(parameter->Problem);
            }
        }
    }
    HostCommand command = ParseHostWords(hostWords);
    if (!command.Error.empty()) return Refused("keys= gilt nur zusammen mit headless.");
    PageStart start;
    start.Headless = command.Choice == FrontEnd::Headless;
    start.Options = std::move(command.Options);
    start.Options.ProgramWords = std::move(programWords);
    if (start.Headless && classView) {
        return Refused("klasse gilt nicht zusammen mit headless: ein Lauf ohne Bildschirm hat keine Ansicht.");
    }
    start.Pace = pace;
    if (start.Headless) {
        const KeyScript script = ParseKeyScript(start.Options.KeyScript);
        if (!script.Error.empty()) return Refused("Das Tastenskript (keys=) ist fehlerhaft: " + script.Error + ".");
    }
    return start;
}
