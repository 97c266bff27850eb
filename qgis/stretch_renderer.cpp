/*
 * Translates between the host's stretch renderer and QGIS's pseudo-colour renderer, in both
 * directions. To draw, a caller sets a raster, a band and a built colour ramp, calls update() to
 * read the range, then createFor() to get the QGIS renderer. describing() goes the other way and
 * recovers band, range and end colours from an existing renderer. Bands count from 0 on this side
 * and from 1 in QGIS, so each crossing adds or subtracts one.
 */
#include "qgis/stretch_renderer.h"

#include "qgis/provider_raster.h"
#include "qgis/result_style.h"
#include "hosting/color_ramp.h"

#include <qgscolorramp.h>
#include <qgscolorrampshader.h>
#include <qgsrasterbandstats.h>
#include <qgsrasterdataprovider.h>
#include <qgsrasterlayer.h>
#include <qgsrastershader.h>
#include <qgssinglebandpseudocolorrenderer.h>

#include <string>
#include <utility>

namespace tavimo::qgis {
namespace {

QColor toQColor(host::RgbColor color)
{
    return QColor(color.red, color.green, color.blue);
}

host::RgbColor toRgbColor(const QColor& color)
{
    return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
            static_cast<std::uint8_t>(color.blue())};
}

} // namespace

std::shared_ptr<PseudoColorStretchRenderer>
PseudoColorStretchRenderer::describing(const QgsSingleBandPseudoColorRenderer& renderer)
{
    auto described = std::make_shared<PseudoColorStretchRenderer>();
    described->m_bandIndex = renderer.band() - 1;
    described->m_minimum = renderer.classificationMin();
    described->m_maximum = renderer.classificationMax();
    const QgsRasterShader* shader = renderer.shader();
    // Shader, shader function and source ramp can each be missing or of another kind. Then m_ramp
    // stays empty, and createFor() throws until a ramp is set.
    const auto* rampShader = shader ? dynamic_cast<const QgsColorRampShader*>(shader->rasterShaderFunction()) : nullptr;
    const auto* gradient = rampShader ? dynamic_cast<const QgsGradientColorRamp*>(rampShader->sourceColorRamp())
                                      : nullptr;
    if (gradient) {
        auto ramp = std::make_shared<hosting::AlgorithmicColorRamp>();
        ramp->setSize(255);
        ramp->setFromColor(toRgbColor(gradient->color1()));
        ramp->setToColor(toRgbColor(gradient->color2()));
        ramp->createRamp();
        described->m_ramp = ramp;
    }
    return described;
}

void PseudoColorStretchRenderer::setRaster(std::shared_ptr<host::IRaster> raster)
{
    m_raster = host::queryInterface<ProviderRaster>(raster, "a QGIS raster");
    // The old range belongs to the previous raster. Until update() runs again, createFor() falls
    // back on the cut of the layer it is given.
    m_minimum.reset();
    m_maximum.reset();
}

void PseudoColorStretchRenderer::update()
{
    if (!m_raster) {
        return;
    }
    // The range is read for the band chosen at this moment, so setBandIndex() belongs before
    // update().
    const auto [minimum, maximum] = cumulativeCutOf(*m_raster->readableLayer(), m_bandIndex + 1);
    m_minimum = minimum;
    m_maximum = maximum;
}

void PseudoColorStretchRenderer::setBandIndex(int bandIndex)
{
    if (bandIndex < 0) {
        throw host::HostError("There is no band " + std::to_string(bandIndex) + ": bands count from 0");
    }
    m_bandIndex = bandIndex;
}

void PseudoColorStretchRenderer::setColorRamp(std::shared_ptr<host::IAlgorithmicColorRamp> ramp)
{
    m_ramp = std::move(ramp);
}

std::unique_ptr<QgsSingleBandPseudoColorRenderer> PseudoColorStretchRenderer::createFor(QgsRasterLayer& layer) const
{
    if (!m_ramp) {
        throw host::HostError("The renderer has no colour ramp: set one before drawing a layer with it");
    }
    // A ramp has colours to give once createRamp() has run; front() and back() below need at least
    // one.
    const auto colors = m_ramp->colors();
    if (colors.empty()) {
        throw host::HostError("The colour ramp has not been built: it has no colours yet");
    }
    const int band = m_bandIndex + 1;
    // Bounds from update() or describing() win over the layer's own cut. With 12 and 87 known, the
    // layer is stretched from 12 to 87 and its cells are not read for a cut.
    const auto range = m_minimum && m_maximum ? std::pair{*m_minimum, *m_maximum} : cumulativeCutOf(layer, band);
    // Just the two end colours reach QGIS, which interpolates between them itself; the ramp's
    // inner colours have no effect.
    auto renderer = stretchedRenderer(layer, band, range, {toQColor(colors.front()), toQColor(colors.back())});
    markCumulativeCut(*renderer);
    return renderer;
}

} // namespace tavimo::qgis
