/*
 * Copies the back buffer into memory, turns it the right way up and saves it as a PNG.
 * WriteScreenshot does the GL half and hands its pixels to WritePng, which needs no GL and encodes
 * everything before it opens the file.
 */
#include "platform/backend/desktop/Screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgbTopRowFirst,
              std::string& error) {
    // Encoded in memory first: stb's own file writer ignores a failed fwrite, so a full disk
    // would leave an empty file behind a reported success.
    std::vector<unsigned char> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    // The size is worked out in size_t so that large pictures do not overflow int, and it is
    // tested before the encoder reads the pixels: 1920 x 1080 needs 6,220,800 bytes.
    if (width <= 0 || height <= 0 ||
        rgbTopRowFirst.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3 ||
        !stbi_write_png_to_func(append, &png, width, height, 3, rgbTopRowFirst.data(), width * 3)) {
        error = "cannot encode the picture for " + path;
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // errno is kept at once, as the flush and close below may change it; the first failure is the
    // one reported.
    int why = ok ? 0 : errno;
    if (std::fflush(file) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (!ok) {
        error = "cannot write " + path + ": " + std::strerror(why);
        // A cut-off picture must not pass for a screenshot.
        std::error_code ignored;
        // Only a regular file is removed, so a path naming a device or a pipe stays in place.
        if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
        return false;
    }
    return true;
}

bool WriteScreenshot(const std::string& path, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the window has no size";
        return false;
    }
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::vector<unsigned char> pixels(w * h * 3), flipped(w * h * 3);
    glReadBuffer(GL_BACK);
    // With GL's default alignment of 4, a row 101 pixels wide would take 304 bytes instead of 303
    // and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom; PNG's at the top.
    for (std::size_t y = 0; y < h; ++y) std::memcpy(&flipped[y * w * 3], &pixels[(h - 1 - y) * w * 3], w * 3);
    return WritePng(path, width, height, flipped, error);
}

}  // namespace engine
