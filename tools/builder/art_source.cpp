/*
 * Turns one art file into palette indices for one sheet rectangle, choosing the route by file
 * extension. SVG and PNG sources both become an RgbaPicture of exactly the rectangle's size and
 * then share one quantising step, while a text grid already holds indices and goes straight to the
 * output. Nothing is rescaled to fit: a size mismatch is an error. Failures return false with the
 * path in the error text.
 */
#include "builder/art_source.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <cmath>
#include <filesystem>
#include "builder/pixel_grid.h"
#include "builder/quantise.h"
#include "common/png_io.h"

namespace {

std::string sizeText(double width, double height) {
    char text[64];
    std::snprintf(text, sizeof text, "%gx%g", width, height);
    return text;
}

// Always returns false, so a caller can set the message and fail in one return statement. Sizes
// are doubles because an SVG may measure 64.5 pixels, which has to show in the message.
bool wrongSize(const std::string& path, double width, double height, const SheetRect& rect, std::string& error) {
    error = path + ": is " + sizeText(width, height) + " pixels, its rectangle is " + sizeText(rect.width, rect.height);
    return false;
}

// Renders the SVG at the rectangle's exact pixel size into straight RGBA.
bool renderSvg(const std::string& path, const SheetRect& rect, RgbaPicture& picture, std::string& error) {
    GError* failure = nullptr;
    // failure stays null after a successful load, so the same pointer can take the render error
    // further down.
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &failure);
    if (handle == nullptr) {
        error = path + ": " + (failure != nullptr ? failure->message : "unreadable SVG");
        if (failure != nullptr) g_error_free(failure);
        return false;
    }
    double width = 0;
    double height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
        g_object_unref(handle);
        error = path + ": the SVG needs a width and height in pixels";
        return false;
    }
    if (width != rect.width || height != rect.height) {
        g_object_unref(handle);
        return wrongSize(path, width, height, rect, error);
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rect.width, rect.height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(rect.width), static_cast<double>(rect.height)};
    bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &failure);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!drawn) {
        error = path + ": " + (failure != nullptr ? failure->message : "cannot render");
        if (failure != nullptr) g_error_free(failure);
        cairo_surface_destroy(surface);
        return false;
    }
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(surface);
    picture.width = rect.width;
    picture.height = rect.height;
    picture.rgba.assign(static_cast<size_t>(rect.width) * rect.height * 4, 0);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    int32_t stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < rect.height; ++y) {
        // Rows are stepped by the stride, which Cairo may make larger than four bytes times the
        // width.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int32_t x = 0; x < rect.width; ++x) {
            uint32_t argb = row[x]; // premultiplied, native endian
            uint32_t alpha = argb >> 24;
            uint8_t* out = &picture.rgba[(static_cast<size_t>(y) * rect.width + x) * 4];
            out[3] = static_cast<uint8_t>(alpha);
            // The picture was filled with zeros, so a clear pixel is already complete, and
            // skipping it avoids a division by zero.
            if (alpha == 0) continue;
            for (int32_t c = 0; c < 3; ++c) {
                uint32_t premultiplied = (argb >> (16 - 8 * c)) & 255;
                // Undoes the premultiplication with rounding: a stored 64 at alpha 128 gives
                // (16320 + 64) / 128 = 128.
                out[c] = static_cast<uint8_t>(std::min<uint32_t>(255, (premultiplied * 255 + alpha / 2) / alpha));
            }
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

std::string extensionOf(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // tolower needs a value in the unsigned char range; a negative char would be undefined
    // behaviour.
    for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return extension;
}

} // namespace

bool readArtSource(const std::string& path, const SheetRect& rect, bool dither, std::vector<uint8_t>& indices,
                   std::string& error) {
    if (!std::filesystem::is_regular_file(path)) {
        error = path + ": missing";
        return false;
    }
    std::string extension = extensionOf(path);
    // The grid reader checks the size itself and yields final indices, so dither has no effect on
    // this route.
    if (extension == ".txt") return readPixelGrid(path, rect.width, rect.height, indices, error);
    RgbaPicture picture;
    if (extension == ".svg") {
        if (!renderSvg(path, rect, picture, error)) return false;
    } else if (extension == ".png") {
        if (!readPng(path, picture, error)) {
            error = path + ": " + error;
            return false;
        }
        if (picture.width != rect.width || picture.height != rect.height) {
            return wrongSize(path, picture.width, picture.height, rect, error);
        }
    } else {
        error = path + ": not an .svg, .png or .txt source";
        return false;
    }
    // The rectangle's sheet position phases the dither, so the pattern runs on unbroken across
    // neighbouring rectangles.
    indices = quantisePicture(picture, dither, rect.x, rect.y);
    return true;
}
