/*
 * Keeps an image as one flat byte buffer and fills, reads and paints its pixels. Reading and
 * writing a pixel share one offset calculation that checks no bounds; blendPixel tests them first,
 * then stores an opaque colour directly or mixes a translucent one with the pixel below.
 */
#include "raster/rgba_image.h"

#include <cstddef>
#include <stdexcept>

namespace tavimo::raster {

namespace {

std::size_t offsetOf(const RgbaImage& image, int x, int y)
{
    // Widened before multiplying, so that a large image does not overflow int. In an image 10
    // wide, pixel (3, 2) starts at byte 4 * (2 * 10 + 3) = 92.
    return 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x));
}

} // namespace

RgbaImage::RgbaImage(int width, int height, Rgba fill) : width(width), height(height)
{
    // Must come before the casts below, which would turn a negative size into a huge one.
    if (width < 0 || height < 0) {
        throw std::invalid_argument("An image cannot have a negative size");
    }
    bytes.resize(4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        bytes[i] = fill.red;
        bytes[i + 1] = fill.green;
        bytes[i + 2] = fill.blue;
        bytes[i + 3] = fill.alpha;
    }
}

Rgba RgbaImage::pixel(int x, int y) const
{
    const std::size_t at = offsetOf(*this, x, y);
    return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
}

void RgbaImage::setPixel(int x, int y, Rgba colour)
{
    const std::size_t at = offsetOf(*this, x, y);
    bytes[at] = colour.red;
    bytes[at + 1] = colour.green;
    bytes[at + 2] = colour.blue;
    bytes[at + 3] = colour.alpha;
}

void RgbaImage::blendPixel(int x, int y, Rgba colour)
{
    if (!contains(x, y) || colour.alpha == 0) {
        return;
    }
    if (colour.alpha == 255) {
        setPixel(x, y, colour);
        return;
    }
    // Source over with straight alpha, in integers rounded to nearest.
    const Rgba below = pixel(x, y);
    const int sourceAlpha = colour.alpha;
    const int belowWeight = below.alpha * (255 - sourceAlpha); // alpha below, scaled by 255
    // At least 255, since alpha 0 has already returned, so the division in channel has no zero
    // divisor. Red 200 at alpha 128 over opaque red 100: belowWeight 32385, outAlpha255 65025, red
    // 150, alpha 255.
    const int outAlpha255 = sourceAlpha * 255 + belowWeight;   // result alpha, scaled by 255
    auto channel = [&](int source, int under) {
        return static_cast<std::uint8_t>((source * sourceAlpha * 255 + under * belowWeight + outAlpha255 / 2) /
                                         outAlpha255);
    };
    setPixel(x, y,
             {channel(colour.red, below.red), channel(colour.green, below.green), channel(colour.blue, below.blue),
              static_cast<std::uint8_t>((outAlpha255 + 127) / 255)});
}

} // namespace tavimo::raster
