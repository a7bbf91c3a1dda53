/*
 * Writes and reads PNG files through libpng's simplified interface, and stores screenshots so that
 * no existing file is replaced. saveScreenshot writes the picture under a temporary name with
 * writeNewPng, then tries numbered names until a rename succeeds. Failures surface as PngError,
 * and a file that was begun but not completed is removed on the way.
 */
#include "frontends/window/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace wex {

namespace {

constexpr int kMostShots = 9999;

// unique_ptr skips its deleter for a null pointer, so the handle of a failed fopen can be dropped
// without reaching fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The image library's state for one image, freed on every way out.
class PngImage {
  public:
    // libpng checks the version before it does any work, so it is set before the structure goes to
    // any call; the other fields start at zero.
    PngImage() { image_.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image_); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    png_image* operator->() { return &image_; }
    png_image* get() { return &image_; }

  private:
    png_image image_{};
};

std::vector<std::uint8_t> rgbBytes(const RgbaImage& image) {
    std::vector<std::uint8_t> rgb;
    // Three bytes a pixel: 640 x 480 reserves 921600. The casts come before the product, so it is
    // not computed in int.
    rgb.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) *
                3);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgba pixel = image.at(x, y);
            rgb.insert(rgb.end(), {pixel.red, pixel.green, pixel.blue});
        }
    }
    return rgb;
}

// Creates the file only if no file of that name exists; nothing, with errno set, otherwise.
FileHandle createExclusive(const std::filesystem::path& path) {
    // The "x" makes the existence check and the creation one step, so two processes cannot both
    // create the same name.
    return FileHandle(std::fopen(path.c_str(), "wxb"));
}

// A hidden name of this process that no file in the directory has.
std::filesystem::path freeTemporaryName(const std::filesystem::path& directory) {
    for (int attempt = 0;; ++attempt) {
        const std::filesystem::path path =
            directory / (".wexhollow-shot-" + std::to_string(getpid()) + "-" +
                         std::to_string(attempt) + ".tmp");
        std::error_code error;
        // This check only picks a likely name; the exclusive creation in writeNewPng decides. An
        // error ends the search, since the next attempt would probably meet it too and the loop
        // has no limit of its own.
        if (!std::filesystem::exists(path, error) && !error) return path;
        if (error) throw PngError(directory.string() + ": " + error.message());
    }
}

// Gives the file its final name unless that name is taken (false, errno EEXIST). A file
// system that cannot refuse to replace in a rename gets a hard link instead.
bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL and ENOSYS mean that the flag or the call is not supported here. Other errors, EEXIST
    // among them, go back to the caller in errno.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // link also fails with EEXIST when the name is taken, so the caller sees the same answer on
    // both routes. Until the unlink, both names lead to the same finished file.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    unlink(from.c_str());
    return true;
}

void writeTo(FileHandle file, const RgbaImage& image, const std::filesystem::path& path,
             PngAlpha alpha) {
    const bool kept = alpha == PngAlpha::Kept;
    // With alpha kept, the image's own RGBA bytes go to libpng directly and this vector stays
    // empty.
    const std::vector<std::uint8_t> rgb = kept ? std::vector<std::uint8_t>() : rgbBytes(image);
    PngImage png;
    png->width = static_cast<png_uint_32>(image.width());
    png->height = static_cast<png_uint_32>(image.height());
    png->format = kept ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const bool written =
        png_image_write_to_stdio(png.get(), file.get(), 0, kept ? image.data() : rgb.data(), 0,
                                 nullptr) != 0;
    const std::string message = written ? "" : png->message;
    // Closed by hand because buffered bytes may fail to reach the disk only now, and the handle's
    // deleter would ignore that. release() keeps the deleter from closing the file a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw PngError(path.string() + ": " + (written ? std::strerror(errno) : message));
    }
}

}  // namespace

void writeNewPng(const RgbaImage& image, const std::filesystem::path& path, PngAlpha alpha) {
    FileHandle file = createExclusive(path);
    // Throws before writeTo, whose cleanup deletes the path, so a file that was already there is
    // left alone.
    if (!file) throw PngError(path.string() + ": " + std::strerror(errno));
    writeTo(std::move(file), image, path, alpha);
}

RgbaImage readPng(const std::filesystem::path& path) {
    PngImage png;
    if (!png_image_begin_read_from_file(png.get(), path.c_str())) {
        throw PngError(path.string() + ": " + png->message);
    }
    // Set between the two read calls: the first has filled in the size from the header, and the
    // second converts to this format. PNG_IMAGE_SIZE depends on it too, giving four bytes a pixel.
    png->format = PNG_FORMAT_RGBA;
    RgbaImage image(static_cast<int>(png->width), static_cast<int>(png->height));
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(*png.get()));
    if (!png_image_finish_read(png.get(), nullptr, bytes.data(), 0, nullptr)) {
        throw PngError(path.string() + ": " + png->message);
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Rows follow each other without padding: in an image 640 wide, x 2 and y 1 start at
            // byte (640 + 2) * 4 = 2568.
            const std::uint8_t* pixel =
                &bytes[(static_cast<std::size_t>(y) * image.width() + x) * 4];
            image.set(x, y, Rgba{pixel[0], pixel[1], pixel[2], pixel[3]});
        }
    }
    return image;
}

std::filesystem::path saveScreenshot(const RgbaImage& image,
                                     const std::filesystem::path& directory) {
    // Written whole under a hidden name first, so a shot never shows half-written under its own.
    const std::filesystem::path temporary = freeTemporaryName(directory);
    writeNewPng(image, temporary);
    // This message stands only if every number turns out to be taken; another error replaces it
    // below.
    std::string failure = "no free screenshot name left in " + directory.string();
    for (int number = 1; number <= kMostShots; ++number) {
        char name[32];
        // Three digits are a minimum: 7 gives wexhollow-007.png and 1000 gives wexhollow-1000.png.
        std::snprintf(name, sizeof name, "wexhollow-%03d.png", number);
        const std::filesystem::path path = directory / name;
        if (renameWithoutReplacing(temporary, path)) return path;
        // Kept at once, since building the message may change errno. Only a taken name leads to
        // the next number; any other error ends the search.
        const int error = errno;
        if (error == EEXIST) continue;
        failure = path.string() + ": " + std::strerror(error);
        break;
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw PngError(failure);
}

}  // namespace wex
