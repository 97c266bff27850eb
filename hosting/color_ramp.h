#pragma once

#include "host/api/renderer.h"

#include <vector>

namespace tavimo::hosting {

// A ramp between two colours, interpolated linearly in RGB: colour i of n is
// from + (to − from) · i / (n − 1), each channel rounded to the nearest integer (halves
// up), so the first colour is exactly the from-colour and the last exactly the
// to-colour. A ramp of one colour holds the from-colour.
class AlgorithmicColorRamp final : public host::IAlgorithmicColorRamp {
public:
    void setSize(int size) override;
    int size() const override { return m_size; }
    void setFromColor(host::RgbColor color) override;
    void setToColor(host::RgbColor color) override;
    // Throws HostError when the size is below 1; the colours stay as they were.
    void createRamp() override;
    std::vector<host::RgbColor> colors() const override { return m_colors; }

    host::RgbColor fromColor() const { return m_from; }
    host::RgbColor toColor() const { return m_to; }

private:
    int m_size = 0;
    host::RgbColor m_from;
    host::RgbColor m_to;
    std::vector<host::RgbColor> m_colors;
};

// size colours from `from` to `to`, as AlgorithmicColorRamp builds them.
std::vector<host::RgbColor> interpolateColors(host::RgbColor from, host::RgbColor to, int size);

} // namespace tavimo::hosting
