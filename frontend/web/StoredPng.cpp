#include "frontend/web/StoredPng.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

namespace {

// CRC-32 of PNG chunks (ISO 3309, reflected polynomial EDB88320h), table made while compiling.
constexpr std::array<std::uint32_t, 256> CrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t crcFrom = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = crcFrom; i < out.size(); ++i) crc = CrcTable[(crc ^ out[i]) & 0xFF] ^ (crc >> 8);
    PutBigEndian(out, crc ^ 0xFFFFFFFFu);
}

}  // namespace

std::vector<std::uint8_t> StoredPng(const Frame& frame) {
    // The filtered picture: each row behind a filter byte of 0 (none).
    std::vector<std::uint8_t> raw;
    const auto pitch = static_cast<std::size_t>(frame.Pitch());
    raw.reserve((pitch + 1) * static_cast<std::size_t>(frame.Height));
    for (int y = 0; y < frame.Height; ++y) {
        raw.push_back(0);
        const auto row = frame.Pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * pitch);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(pitch));
    }

    // zlib: header for deflate with a 32 KiB window, stored blocks of at most 65535 bytes, Adler-32.
    std::vector<std::uint8_t> zlib = {0x78, 0x01};
    constexpr std::size_t MaxBlock = 65535;
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(MaxBlock, raw.size() - at);
        const bool last = at + length == raw.size();
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(static_cast<std::uint8_t>(length));
        zlib.push_back(static_cast<std::uint8_t>(length >> 8));
        zlib.push_back(static_cast<std::uint8_t>(~length));
        zlib.push_back(static_cast<std::uint8_t>(~length >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(zlib, (b << 16) | a);

    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(frame.Width));
    PutBigEndian(header, static_cast<std::uint32_t>(frame.Height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

bool WriteStoredPng(const std::string& path, const Frame& frame) {
    const std::vector<std::uint8_t> png = StoredPng(frame);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}
