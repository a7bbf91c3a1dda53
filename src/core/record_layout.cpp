/*
 * Converts record numbers to file offsets, and numbers and texts to the bytes a record holds. Each
 * writing function has a reading twin that must keep the same byte order, lowest byte first.
 */
#include "core/record_layout.h"

#include <cstdint>

#include "core/file_errors.h"
#include "core/float_bits.h"
#include "core/record_file.h"

namespace wex {

off_t recordOffset(int record) {
    if (record < 1) throwFileMessage(kBadRecordNumber);
    // Record 3 starts at 2 * 128 = 256. The cast comes before the multiplication, which could
    // overflow an int.
    return static_cast<off_t>(record - 1) * RecordFile::kRecordLength;
}

std::string numberBytes(float value) {
    const auto bits = floatBits(value);
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bytes;
}

float numberFromBytes(std::string_view fourBytes) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // Without the step through unsigned char, a byte such as 0x80 could extend its sign over
        // the higher bits.
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(fourBytes[i])) << (8 * i);
    }
    return floatFromBits(bits);
}

std::string textBytes(std::string_view text) {
    if (text.size() > RecordFile::kLongestText) throwFileMessage(kBadRecordLength);
    std::string bytes;
    bytes.push_back(static_cast<char>(text.size() & 0xFF));
    bytes.push_back(static_cast<char>(text.size() >> 8));
    bytes.append(text);
    return bytes;
}

// The caller passes at least the two length bytes, as they are read unchecked.
std::string textFromRecord(std::string_view record) {
    const auto low = static_cast<unsigned char>(record[0]);
    const auto high = static_cast<unsigned char>(record[1]);
    const std::size_t length = low | (static_cast<std::size_t>(high) << 8);
    if (length > RecordFile::kLongestText) throwFileMessage(kBadRecordLength);
    return std::string(record.substr(2, length));
}

}  // namespace wex
