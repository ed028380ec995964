#pragma once
// Turns the bytes a terminal sends for keys into the keys of the PC keyboard: characters as their code
// page 437 codes, function and cursor keys as the scan codes the program reads after a 0, Ctrl-C as
// Ctrl-Break, Ctrl-Z as the request to suspend that a terminal's line discipline would have made of it. Sequences may arrive split across reads; an Esc with nothing after it for EscapeWait is
// the Esc key.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Host.h"

struct TerminalInput {
    enum class Kind : std::uint8_t {
        Character,           // Code: the code page 437 character
        Extended,            // Code: the scan code of a key without a character
        Break,               // Ctrl-Break
        Suspend,             // Ctrl-Z: give the terminal back to the shell and stop
        SynchronizedOutput,  // the terminal's answer to the mode query: Code 1 when it knows the mode
    };
    Kind What = Kind::Character;
    std::uint8_t Code = 0;

    bool operator==(const TerminalInput&) const = default;
};

class KeyDecoder {
public:
    // Short enough that the Esc key reaches the program within 50 ms, waking included.
    static constexpr Nanos EscapeWait = 40'000'000;
    // A sequence still unfinished at this length is no key: it is given up as it stands.
    static constexpr std::size_t LongestSequence = 32;

    void Feed(const std::uint8_t* bytes, std::size_t count, Nanos now);
    // Settles a sequence that has waited EscapeWait since its last byte: a lone Esc becomes the Esc key.
    void Expire(Nanos now);
    // When Expire has something to settle; NeverDue when no sequence waits.
    Nanos Deadline() const { return Pending.empty() ? NeverDue : LastByte + EscapeWait; }

    bool HasInput() const { return !Ready.empty(); }
    std::vector<TerminalInput> Take();

private:
    void Decode(bool settle);

    std::vector<std::uint8_t> Pending;
    Nanos LastByte = 0;
    std::vector<TerminalInput> Ready;
};
