#include "frontend/render/Png.h"

#include <png.h>

#include <cstring>

bool WritePng(const std::string& path, const Frame& frame) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.Width);
    image.height = static_cast<png_uint_32>(frame.Height);
    image.format = PNG_FORMAT_RGB;
    const int written = png_image_write_to_file(&image, path.c_str(), 0, frame.Pixels.data(), frame.Pitch(), nullptr);
    png_image_free(&image);
    return written != 0;
}

std::optional<Frame> ReadPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
    // Larger pictures than any screen are refused before their storage is reserved.
    constexpr png_uint_32 MaxSide = 8192;
    if (image.width > MaxSide || image.height > MaxSide) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGB;
    Frame frame;
    frame.Width = static_cast<int>(image.width);
    frame.Height = static_cast<int>(image.height);
    frame.Pixels.resize(PNG_IMAGE_SIZE(image));
    const png_color black{0, 0, 0};
    const int read = png_image_finish_read(&image, &black, frame.Pixels.data(), frame.Pitch(), nullptr);
    png_image_free(&image);
    if (read == 0) return std::nullopt;
    return frame;
}
