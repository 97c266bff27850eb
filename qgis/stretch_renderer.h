#pragma once

#include "host/api/renderer.h"

#include <memory>
#include <optional>

class QgsRasterLayer;
class QgsSingleBandPseudoColorRenderer;

namespace tavimo::qgis {

class ProviderRaster;

// The command's stretched colour-ramp renderer, drawn in QGIS as a single-band
// pseudo-colour renderer: band bandIndex + 1, a continuous interpolated ramp shader from
// the ramp's first colour to its last over the cells' cumulative 2–98 % cut, as
// tavimo-map draws it (see cumulativeCutOf).
class PseudoColorStretchRenderer : public host::IRasterStretchColorRampRenderer {
public:
    // What a layer's QGIS renderer is, seen as this kind of renderer.
    static std::shared_ptr<PseudoColorStretchRenderer> describing(const QgsSingleBandPseudoColorRenderer& renderer);

    void setRaster(std::shared_ptr<host::IRaster> raster) override;
    // Reads the raster's cumulative 2–98 % cut.
    void update() override;
    void setBandIndex(int bandIndex) override;
    int bandIndex() const override { return m_bandIndex; }
    void setColorRamp(std::shared_ptr<host::IAlgorithmicColorRamp> ramp) override;
    std::shared_ptr<host::IAlgorithmicColorRamp> colorRamp() const override { return m_ramp; }

    // The stretch, once known (after update(), or as described).
    std::optional<double> minimum() const { return m_minimum; }
    std::optional<double> maximum() const { return m_maximum; }

    // QGIS's renderer for the layer, stretched over this renderer's minimum and maximum,
    // or over the layer's own cut when update() has not read a raster.
    std::unique_ptr<QgsSingleBandPseudoColorRenderer> createFor(QgsRasterLayer& layer) const;

private:
    std::shared_ptr<ProviderRaster> m_raster;
    std::shared_ptr<host::IAlgorithmicColorRamp> m_ramp;
    int m_bandIndex = 0;
    std::optional<double> m_minimum;
    std::optional<double> m_maximum;
};

} // namespace tavimo::qgis
