/*
 * Loads PSF fonts from disk for the window's text. Each file is read whole into memory first and
 * then parsed, with its path passed along as the name for messages. loadScreenFonts supplies only
 * a loader that turns a font name into a path, and a FontUnavailable from either step passes
 * through it to gain the package hint.
 */
#include "frontends/window/console_fonts.h"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace wex {

namespace {

constexpr const char* kPackage = "console-setup-linux";

// The file's bytes, through zlib, which reads plain files as they are.
std::vector<std::uint8_t> readFontFile(const std::filesystem::path& path) {
    const auto closer = [](gzFile file) { gzclose(file); };
    // Cleared first, so that a failure of zlib's own that sets no errno is not reported with the
    // reason of some earlier call.
    errno = 0;
    const std::unique_ptr<gzFile_s, decltype(closer)> file(gzopen(path.c_str(), "rb"), closer);
    if (!file) {
        const std::string reason = errno != 0 ? std::strerror(errno) : "cannot be opened";
        throw FontUnavailable(path.string() + ": " + reason);
    }
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 16384> chunk{};
    for (;;) {
        const int got = gzread(file.get(), chunk.data(), static_cast<unsigned>(chunk.size()));
        if (got < 0) throw FontUnavailable(path.string() + ": damaged compressed data");
        if (got == 0) break;
        // The last chunk is usually short, so only the `got` bytes just read are appended; the
        // rest of the buffer still holds older data.
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    return bytes;
}

}  // namespace

PsfFont loadPsfFile(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = readFontFile(path);
    return parsePsf(bytes, path.string());
}

ScreenFonts loadScreenFonts(const std::filesystem::path& directory) {
    try {
        return readScreenFonts(
            [&](const std::string& name) { return loadPsfFile(directory / (name + ".gz")); });
    } catch (const FontUnavailable& error) {
        throw FontUnavailable(std::string(error.what()) +
                              "; the window needs the console fonts of the " + kPackage +
                              " package (apt-get install " + kPackage + ")");
    }
}

}  // namespace wex
