/*
 * Converts between RGBA8 pixels in memory and PNG files through libpng. Writing checks the pixel
 * buffer, opens the file and encodes row by row; reading loads the whole file, checks the header's
 * size, then decodes from memory. libpng reports an error by jumping back to the setjmp point of
 * the function at work, which frees the libpng structs and returns false or nothing, with a
 * message if the caller gave a place for one.
 */
#include "engine/render/RgbaImage.h"

#include "engine/core/FileText.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

glm::u8vec4 RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
    // Four bytes a pixel, row after row: in a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3)
    // * 4 = 92.
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

namespace {
struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
void Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
}
// libpng reads from the file's bytes in memory, read once through FileText up to the limit.
struct MemoryReader {
    const std::string& bytes;
    size_t at;
    static void Read(png_structp png, png_bytep out, png_size_t count) {
        auto* self = static_cast<MemoryReader*>(png_get_io_ptr(png));
        // `at` never passes the size, so the subtraction cannot wrap. png_error does not return;
        // it jumps to ReadPng's setjmp, so the copy below is not reached.
        if (count > self->bytes.size() - self->at) png_error(png, "the file ends early");
        std::memcpy(out, self->bytes.data() + self->at, count);
        self->at += count;
    }
};
}  // namespace

bool RgbaImage::WritePng(const std::string& path, const RgbaImage& image, std::string* error) {
    // The row pointers below rely on this: a 2 x 2 picture must hold exactly 16 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * image.height * 4) {
        Fail(error, "cannot write " + path + ": the image is empty or its size does not match its pixels");
        return false;
    }
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        Fail(error, "cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        Fail(error, "cannot write " + path + ": out of memory");
        return false;
    }
    // Must come before the libpng calls that can fail: their errors land here with a nonzero
    // value. The file closes itself on return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        Fail(error, "cannot write " + path + ": the PNG encoder failed (disk full?)");
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&image.rgba[size_t(y) * image.width * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Bytes may still sit in stdio's buffer, so a write error can first show here; the closer
    // ignores what fclose returns.
    if (std::fflush(file.get()) != 0) {
        Fail(error, "cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

std::optional<RgbaImage> RgbaImage::ReadPng(const std::string& path, std::string* error) {
    FileText::Result file = FileText::Read(path, MAX_PNG_BYTES);
    if (!file) {
        Fail(error, file.error);
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        Fail(error, "cannot read " + path + ": out of memory");
        return std::nullopt;
    }
    RgbaImage image;
    MemoryReader reader{file.text, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        Fail(error, "cannot read " + path + ": not a valid PNG file");
        return std::nullopt;
    }
    png_set_read_fn(png, &reader, &MemoryReader::Read);
    png_read_info(png, info);
    // The header's size is checked before anything is allocated for the pixels.
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // Widened to 64 bits before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and pass the
    // limit.
    if (uint64_t(width) * height > MAX_PNG_PIXELS) {
        png_destroy_read_struct(&png, &info, nullptr);
        Fail(error, "cannot read " + path + ": " + std::to_string(width) + " x " + std::to_string(height) +
                        " pixels is more than the limit of " + std::to_string(MAX_PNG_PIXELS) +
                        "; it is not read");
        return std::nullopt;
    }
    // These bring the colour types to one layout: palettes and low bit depths expand to 8 bits,
    // 16-bit channels shrink to 8, grey becomes RGB, and pictures without alpha get an opaque
    // 0xff. The buffer's four bytes a pixel depend on it.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    image.width = int(width);
    image.height = int(height);
    image.rgba.resize(size_t(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y)
        png_read_row(png, &image.rgba[size_t(y) * image.width * 4], nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

}  // namespace engine
