#include "hosting/color_ramp.h"

namespace tavimo::hosting {

namespace {

std::uint8_t interpolate(int from, int to, int step, int steps)
{
    // from + (to − from) · step / steps, rounded half up, in integers so that the ends
    // are exact and no rounding of doubles can differ between machines.
    const int scaled = from * steps + (to - from) * step;
    return static_cast<std::uint8_t>((2 * scaled + steps) / (2 * steps));
}

} // namespace

std::vector<host::RgbColor> interpolateColors(host::RgbColor from, host::RgbColor to, int size)
{
    std::vector<host::RgbColor> colors;
    if (size < 1) {
        return colors;
    }
    colors.reserve(static_cast<std::size_t>(size));
    if (size == 1) {
        colors.push_back(from);
        return colors;
    }
    const int steps = size - 1;
    for (int step = 0; step < size; ++step) {
        colors.push_back({interpolate(from.red, to.red, step, steps), interpolate(from.green, to.green, step, steps),
                          interpolate(from.blue, to.blue, step, steps)});
    }
    return colors;
}

void AlgorithmicColorRamp::setSize(int size)
{
    m_size = size;
}

void AlgorithmicColorRamp::setFromColor(host::RgbColor color)
{
    m_from = color;
}

void AlgorithmicColorRamp::setToColor(host::RgbColor color)
{
    m_to = color;
}

void AlgorithmicColorRamp::createRamp()
{
    if (m_size < 1) {
        throw host::HostError("A colour ramp needs at least one colour; its size is " + std::to_string(m_size));
    }
    m_colors = interpolateColors(m_from, m_to, m_size);
}

} // namespace tavimo::hosting
