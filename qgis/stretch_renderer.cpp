#include "qgis/stretch_renderer.h"

#include "qgis/provider_raster.h"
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

// The ramp QGIS draws with the command's ramp's end colours. The size of the command's
// ramp (255) does not matter: a continuous shader interpolates between the two stops.
QgsGradientColorRamp* gradientOf(const host::IAlgorithmicColorRamp& ramp)
{
    const auto colors = ramp.colors();
    if (colors.empty()) {
        throw host::HostError("The colour ramp has not been built: it has no colours yet");
    }
    return new QgsGradientColorRamp(toQColor(colors.front()), toQColor(colors.back()));
}

std::pair<double, double> stretchOf(QgsRasterLayer& layer, int band)
{
    QgsRasterDataProvider* provider = layer.dataProvider();
    if (!provider) {
        throw host::HostError("The layer \"" + layer.name().toStdString() + "\" has no data to draw");
    }
    if (band < 1 || band > provider->bandCount()) {
        throw host::HostError("The raster of layer \"" + layer.name().toStdString() + "\" has no band " +
                              std::to_string(band - 1));
    }
    const QgsRasterBandStats stats = provider->bandStatistics(band, QgsRasterBandStats::Min | QgsRasterBandStats::Max,
                                                              QgsRectangle(), 0);
    if (!(stats.minimumValue <= stats.maximumValue)) {
        return {0.0, 0.0}; // no cell holds data: any stretch draws nothing
    }
    return {stats.minimumValue, stats.maximumValue};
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
    m_minimum.reset();
    m_maximum.reset();
}

void PseudoColorStretchRenderer::update()
{
    if (!m_raster) {
        return;
    }
    const auto [minimum, maximum] = stretchOf(*m_raster->readableLayer(), m_bandIndex + 1);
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
    const int band = m_bandIndex + 1;
    double minimum = 0;
    double maximum = 0;
    if (m_minimum && m_maximum) {
        minimum = *m_minimum;
        maximum = *m_maximum;
    } else {
        std::tie(minimum, maximum) = stretchOf(layer, band);
    }

    auto* rampShader = new QgsColorRampShader(minimum, maximum, gradientOf(*m_ramp), QgsColorRampShader::Interpolated,
                                              QgsColorRampShader::Continuous);
    rampShader->classifyColorRamp(band, QgsRectangle(), layer.dataProvider());
    auto* shader = new QgsRasterShader(minimum, maximum);
    shader->setRasterShaderFunction(rampShader);
    auto renderer = std::make_unique<QgsSingleBandPseudoColorRenderer>(layer.dataProvider(), band, shader);
    renderer->setClassificationMin(minimum);
    renderer->setClassificationMax(maximum);
    return renderer;
}

} // namespace tavimo::qgis
