/*
 * Writes and reads RGB pictures with libpng, the writer through its row interface and the reader
 * through its simplified one. A picture is encoded into a temporary file next to the goal, which
 * takes the final name once the encoding has succeeded. Both directions return false on failure
 * and put a message in the caller's string if one was given.
 */
#include "platform/services/Png.h"

#include <png.h>

#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {
struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool Fail(std::string* error, const std::string& msg) {
    if (error) *error = msg;
    return false;
}

// The PNG into `file`; false on any failure.
bool Encode(const std::string& file, int width, int height, const std::vector<uint8_t>& rgb) {
    File f(std::fopen(file.c_str(), "wb"));
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // libpng reports an error by jumping back to here. The file was opened before this point, so
    // the return still closes it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are packed without padding: at width 4, row 2 starts at byte 2 * 4 * 3 = 24.
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing pushes the buffered bytes out now, so a full disk counts as a failure before the
    // rename.
    return std::fflush(f.get()) == 0;
}
}  // namespace

namespace Png {

bool WriteRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string* error) {
    // A 2 by 2 picture needs 12 bytes; bytes beyond the needed size are ignored.
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
        return Fail(error, "image has no pixels");
    // Written beside and renamed over: a symlink named `path` is replaced, never written through,
    // and a picture cut short never leaves half a file under the name.
    const std::string temp = path + ".tmp-" + std::to_string(static_cast<long>(getpid()));
    if (!Encode(temp, width, height, rgb)) {
        std::remove(temp.c_str());
        return Fail(error, "cannot write " + path);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return Fail(error, "cannot write " + path);
    }
    return true;
}

bool ReadRgb(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb, std::string* error) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return Fail(error, "cannot read " + path);
    img.format = PNG_FORMAT_RGB;
    // The size macro depends on the format, so the format has to be set first.
    rgb.assign(PNG_IMAGE_SIZE(img), 0);
    if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&img);
        return Fail(error, "cannot decode " + path);
    }
    width = static_cast<int>(img.width);
    height = static_cast<int>(img.height);
    return true;
}

}  // namespace Png
