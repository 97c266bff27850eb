#pragma once

#include <cstdint>
#include <vector>

namespace tavimo::raster {

struct Rgba {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0; // 0: transparent, 255: opaque
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline constexpr Rgba kTransparent{0, 0, 0, 0};

// What the GIS draws into: width × height pixels, 4 bytes each in the order red, green,
// blue, alpha, rows from the top, alpha not premultiplied. The bytes match
// QImage::Format_RGBA8888, so a Qt host can wrap them without copying:
//   QImage(image.bytes.data(), image.width, image.height, 4 * image.width,
//          QImage::Format_RGBA8888)
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;

    RgbaImage() = default;
    // Throws std::invalid_argument on a negative size.
    RgbaImage(int width, int height, Rgba fill = kTransparent);

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // x, y must lie inside the image.
    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba colour);
    // Paints colour over what is there (source over); outside the image it does nothing.
    void blendPixel(int x, int y, Rgba colour);
};

} // namespace tavimo::raster
