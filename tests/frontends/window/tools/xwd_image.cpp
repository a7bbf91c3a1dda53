/*
 * Reads an X window dump into an RgbaImage. The whole file is loaded first, then the header's
 * big-endian words say where the pixels start, how long a line is and which bits hold each colour.
 * The size and format checks come before the reads that depend on them, and a failed one throws an
 * error naming the path.
 */
#include "xwd_image.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace wex::test_support {

namespace {

// Positions are counted in 32-bit words, so the width, field 4, is at byte 16. kFieldCount is the
// number of words in the fixed header, 100 bytes in all.
enum HeaderField {
    kHeaderSize = 0,
    kPixmapFormat = 2,
    kWidth = 4,
    kHeight = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kRedMask = 14,
    kGreenMask = 15,
    kBlueMask = 16,
    kColourCount = 19,
    kFieldCount = 25,
};
constexpr std::uint32_t kZPixmap = 2;
constexpr std::size_t kColourEntryBytes = 12;

std::uint32_t bigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 |
           static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask) {
    // A zero mask has no lowest set bit: countr_zero would give 32, and shifting a 32-bit value
    // that far is undefined.
    if (mask == 0) return 0;
    const std::uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    const std::uint32_t most = mask >> std::countr_zero(mask);
    // Scales the value to 0-255 by the mask's own maximum: an eight-bit mask leaves it unchanged,
    // while 16 under a five-bit mask becomes 16 * 255 / 31 = 131.
    return static_cast<std::uint8_t>(value * 255 / most);
}

}  // namespace

RgbaImage readXwd(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // A file that cannot be opened leaves no bytes and ends here too. Past this check every field
    // can be read.
    if (bytes.size() < kFieldCount * 4)
        throw std::runtime_error(path.string() + ": not a window dump");
    const auto field = [&](int index) {
        return bigEndian32(bytes, static_cast<std::size_t>(index) * 4);
    };
    const std::uint32_t bitsPerPixel = field(kBitsPerPixel);
    if (field(kPixmapFormat) != kZPixmap || (bitsPerPixel != 32 && bitsPerPixel != 24)) {
        throw std::runtime_error(path.string() + ": only true-colour window dumps are read");
    }
    const int width = static_cast<int>(field(kWidth));
    const int height = static_cast<int>(field(kHeight));
    // The pixels follow the header, whose stated size may exceed the fixed fields, and the colour
    // table.
    const std::size_t pixelStart = field(kHeaderSize) + field(kColourCount) * kColourEntryBytes;
    // Lines may be padded, so rows are stepped by this length and not by width times pixel size.
    const std::size_t lineBytes = field(kBytesPerLine);
    const std::size_t pixelBytes = bitsPerPixel / 8;
    if (bytes.size() < pixelStart + lineBytes * static_cast<std::size_t>(height)) {
        throw std::runtime_error(path.string() + ": window dump cut short");
    }
    const bool mostSignificantFirst = field(kByteOrder) != 0;
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = pixelStart + static_cast<std::size_t>(y) * lineBytes +
                                   static_cast<std::size_t>(x) * pixelBytes;
            std::uint32_t pixel = 0;
            for (std::size_t i = 0; i < pixelBytes; ++i) {
                // For three bytes the shifts are 16, 8, 0 with the most significant first, and 0,
                // 8, 16 otherwise.
                const std::size_t shift = mostSignificantFirst ? (pixelBytes - 1 - i) * 8 : i * 8;
                pixel |= static_cast<std::uint32_t>(bytes[at + i]) << shift;
            }
            image.set(x, y,
                      Rgba{channel(pixel, field(kRedMask)), channel(pixel, field(kGreenMask)),
                           channel(pixel, field(kBlueMask))});
        }
    }
    return image;
}

}  // namespace wex::test_support
