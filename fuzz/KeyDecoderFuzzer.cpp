// The terminal's key decoder on any bytes. Every byte is used up once the Esc wait has run out; no
// more keys come out than bytes went in, and every Ctrl-C byte is one Ctrl-Break (but see below); a short input gives
// the same keys whether it arrives at once or a byte at a time; and where the bytes hold no Esc, the
// keys are exactly those of a small model of plain characters and UTF-8 written here.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "frontend/terminal/KeyDecoder.h"
#include "platform/Cp437.h"

namespace {

using Kind = TerminalInput::Kind;

void Check(bool holds) {
    if (!holds) std::abort();
}

std::vector<TerminalInput> Decoded(const std::uint8_t* data, std::size_t size, std::size_t piece) {
    KeyDecoder decoder;
    std::vector<TerminalInput> keys;
    for (std::size_t at = 0; at < size; at += piece) {
        decoder.Feed(data + at, std::min(piece, size - at), 0);
        for (const TerminalInput& key : decoder.Take()) keys.push_back(key);
    }
    decoder.Expire(KeyDecoder::EscapeWait);
    for (const TerminalInput& key : decoder.Take()) keys.push_back(key);
    Check(decoder.Deadline() == NeverDue);  // nothing left waiting
    Check(!decoder.HasInput());
    return keys;
}

// Bytes without Esc: ASCII as it is (Ctrl-C the break, 00h Ctrl-@, DEL the Backspace key), UTF-8
// characters as their code page 437 codes, and nothing for what code page 437 lacks or what is broken.
std::vector<TerminalInput> Model(const std::uint8_t* data, std::size_t size) {
    std::vector<TerminalInput> keys;
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t b = data[i];
        if (b < 0x80) {
            if (b == 0x03) keys.push_back({Kind::Break, 0});
            else if (b == 0x1A) keys.push_back({Kind::Suspend, 0});
            else if (b == 0x00) keys.push_back({Kind::Extended, 0x03});
            else if (b == 0x7F) keys.push_back({Kind::Character, 0x08});
            else keys.push_back({Kind::Character, b});
            ++i;
            continue;
        }
        const std::size_t length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 1;
        std::size_t have = 1;
        while (have < length && i + have < size && (data[i + have] & 0xC0) == 0x80) ++have;
        if (length == 1 || have < length) {
            i += have;  // a stray or cut-off sequence goes; the byte that cut it off is read afresh
            continue;
        }
        char32_t c = b & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (std::size_t k = 1; k < length; ++k) c = c << 6 | (data[i + k] & 0x3F);
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (c >= smallest && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF) && UnicodeToCp437(c) >= 0)
            keys.push_back({Kind::Character, static_cast<std::uint8_t>(UnicodeToCp437(c))});
        i += length;
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<TerminalInput> whole = Decoded(data, size, size == 0 ? 1 : size);
    Check(whole.size() <= size);

    std::size_t breaks = 0;
    std::size_t escapes = 0;
    for (std::size_t i = 0; i < size; ++i) {
        breaks += data[i] == 0x03;
        escapes += data[i] == 0x1B;
    }
    std::size_t breaksOut = 0;
    for (const TerminalInput& key : whole) breaksOut += key.What == Kind::Break;
    Check(breaksOut == breaks);  // every Ctrl-C is a break, also inside a broken-off sequence

    if (size < KeyDecoder::LongestSequence) Check(Decoded(data, size, 1) == whole);
    if (escapes == 0) Check(whole == Model(data, size));
    return 0;
}
