#pragma once

// How QGIS draws a result of tavimo, whichever way it was made (the wizard, Processing, a
// project opened again): the same cumulative 2–98 % cut of the cells that tavimo-map
// uses, red at the low end to green at the high end, and a legend that names what the
// layer shows instead of QGIS's "Band 1 (Gray)".

#include <QColor>
#include <QString>

#include <memory>
#include <utility>

class QgsRasterLayer;
class QgsRasterRenderer;
class QgsSingleBandPseudoColorRenderer;

namespace tavimo::qgis {

// The cut of band `band` (1-based): read with GDAL from the layer's file (the histogram
// the engine stored with a result, else the cells), or from QGIS's own exact histogram for
// a layer of another provider. (0, 0) when no cell holds data. Throws HostError.
std::pair<double, double> cumulativeCutOf(QgsRasterLayer& layer, int band);

// Says in the renderer's settings how its range was found, so that Layer Properties shows
// "Cumulative count cut 2.0–98.0 %" of the whole raster.
void markCumulativeCut(QgsRasterRenderer& renderer);

// The layer's legend, titled `title` above its colour ramp, now and, once the layer is in its
// project's layer tree, when the project is opened again (keepLegendTitle).
void setLegendTitle(QgsRasterLayer& layer, const QString& title);

// Keeps the title setLegendTitle gave the layer's legend in the layer's entries of its
// project's layer tree, for a layer put there after it was titled. QGIS saves no legend of a
// plug-in with a project, but it saves a label the user gave a legend entry: the title is
// kept as the label of the legend's first entry, the band's name, which QGIS shows again
// for it whether or not this plug-in is loaded. Nothing for a layer titled otherwise or in
// no project.
void keepLegendTitle(QgsRasterLayer& layer);

// The legend title of a result: "Suitability", in the user's language.
QString suitabilityTitle();

// QGIS's renderer for band `band` (1-based) of the layer: a continuous ramp interpolated
// from ends.first at range.first to ends.second at range.second.
std::unique_ptr<QgsSingleBandPseudoColorRenderer>
stretchedRenderer(QgsRasterLayer& layer, int band, std::pair<double, double> range, std::pair<QColor, QColor> ends);

// The whole style of a result layer: the red-to-green ramp over the cut, and the title.
// Throws HostError when the layer cannot be read.
void styleResultLayer(QgsRasterLayer& layer);

} // namespace tavimo::qgis
