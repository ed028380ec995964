#pragma once
// Records what the program does to the adapter: every port write with its width and the interrupt
// flag, every video BIOS call with its registers (and, for glyph loads, the bitmap it points at), and
// every read of input status 1 with its moment.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Machine.h"

struct PortWrite {
    std::uint16_t Port = 0;
    std::uint16_t Value = 0;
    int Bits = 0;
    bool InterruptsEnabled = true;
    friend bool operator==(const PortWrite&, const PortWrite&) = default;
};

struct BiosCall {
    Registers In;
    std::array<std::uint8_t, 16> Bitmap{};  // the 16 bytes at ES:BP when the call was made
    std::size_t PortWritesBefore = 0;        // how many port writes the program had made by then
};

struct StatusRead {
    std::uint8_t Value = 0;
    Nanos Time = 0;
    std::size_t PortWritesBefore = 0;
};

class AdapterLog : public MachineObserver {
public:
    explicit AdapterLog(Machine& machine) : Pc(machine) { Pc.Observer = this; }
    ~AdapterLog() override { Pc.Observer = nullptr; }
    AdapterLog(const AdapterLog&) = delete;
    AdapterLog& operator=(const AdapterLog&) = delete;

    std::vector<PortWrite> Writes;
    std::vector<BiosCall> Calls;
    std::vector<StatusRead> StatusReads;

    void PortWritten(std::uint16_t port, std::uint16_t value, int bits, bool interruptsEnabled) override {
        Writes.push_back({port, value, bits, interruptsEnabled});
    }
    void VideoInterruptCalled(const Registers& in) override {
        BiosCall call{in, {}, Writes.size()};
        const std::uint32_t bitmap = (static_cast<std::uint32_t>(in.ES) << 4) + in.BP;
        for (std::size_t i = 0; i < call.Bitmap.size(); ++i)
            if (bitmap + i < Pc.Memory.size()) call.Bitmap[i] = Pc.Memory[bitmap + i];
        Calls.push_back(call);
    }
    void InputStatusRead(std::uint8_t value, Nanos now) override {
        StatusReads.push_back({value, now, Writes.size()});
    }

    // Starts of vertical retraces that the program saw: a read with the retrace bit set after one
    // that found it clear (the first read counts when it finds the bit set after none).
    int RetraceStarts() const {
        int starts = 0;
        bool inRetrace = true;
        for (const StatusRead& read : StatusReads) {
            const bool now = (read.Value & 0x08) != 0;
            if (now && !inRetrace) ++starts;
            inRetrace = now;
        }
        return starts;
    }

    void Clear() {
        Writes.clear();
        Calls.clear();
        StatusReads.clear();
    }

private:
    Machine& Pc;
};
