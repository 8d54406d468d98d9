/*
 * Moves pixels between PNG files and memory through libpng's simplified API, where one png_image
 * struct carries size, format and error text. Reading takes two calls, with the buffer sized in
 * between; writing takes one, shared by the RGB and RGBA entry points. Errors hold only libpng's
 * message, so the caller adds the path.
 */
#include "common/png_io.h"

#include <png.h>

bool readPng(const std::string& path, RgbaPicture& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        return false;
    }
    // The format has to be set before PNG_IMAGE_SIZE, which derives the byte count from it; libpng
    // converts whatever the file holds to these four 8-bit channels.
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int32_t>(image.width);
    picture.height = static_cast<int32_t>(image.height);
    picture.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

namespace {
bool writePng(const std::string& path, int32_t width, int32_t height, png_uint_32 format, const uint8_t* pixels,
              std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // Stride 0 means rows without padding, so pixels must hold width * height * 3 bytes for RGB,
    // or * 4 for RGBA.
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr)) {
        error = image.message;
        return false;
    }
    return true;
}
} // namespace

bool writeRgbPng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgb,
                 std::string& error) {
    return writePng(path, width, height, PNG_FORMAT_RGB, rgb.data(), error);
}

bool writeRgbaPng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba,
                  std::string& error) {
    return writePng(path, width, height, PNG_FORMAT_RGBA, rgba.data(), error);
}
