/*
 * Draws the features of one OGR layer as outlines and answers questions about its validity, extent
 * and spatial reference. Both uses get their data through openSource(), which returns a dataset
 * and layer or records the reason in m_problem. describe() lets go of what it opened once the
 * answers are cached, while open() keeps it in m_dataset and m_layer for drawing and counting. The
 * const methods change these mutable members without a lock, so calls on one layer must not
 * overlap.
 */
#include "gis/vector_layer.h"

#include "gdal/gdal_support.h"
#include "raster/quoted_text.h"
#include "gis/outline_drawing.h"
#include "raster/spatial_reference.h"
#include "input/spoken_text.h"
#include "input/text_file.h"
#include "raster/layer_name.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

namespace tavimo::gis {
namespace {

// The context of this layer's texts in the translations.
constexpr const char* kTexts = "tavimo::gis";

} // namespace

// The base class is initialised first, so the name is taken from path before path is moved into
// m_path.
VectorLayer::VectorLayer(std::string path, std::string sourceLayer)
    : Layer(raster::layerNameFromPath(path)),
      m_path(std::move(path)),
      m_sourceLayer(std::move(sourceLayer))
{
}

std::shared_ptr<VectorLayer> VectorLayer::fromFile(const std::string& path, const std::string& sourceLayer)
{
    // The constructor is private, which std::make_shared could not call.
    return std::shared_ptr<VectorLayer>(new VectorLayer(path, sourceLayer));
}

VectorLayer::Source VectorLayer::openSource() const
{
    // A path refused here never reaches GDAL.
    if (const auto reason = input::specialFileReason(m_path)) {
        m_problem = input::spokenText(kTexts,
                                      QT_TRANSLATE_NOOP("tavimo::gis", "Cannot open the vector data %1: %2; a layer's "
                                                                       "data is a file or a folder"),
                                      {raster::quoted(m_path), *reason});
        return {};
    }
    gdal::ensureGdalRegistered();
    gdal::QuietGdalErrors quiet;
    std::shared_ptr<GDALDataset> dataset = gdal::openDataset(m_path,
                                                             GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR);
    if (!dataset) {
        m_problem = input::spokenText(
            kTexts, QT_TRANSLATE_NOOP("tavimo::gis", "Cannot open the vector data %1: %2"),
            {raster::quoted(m_path),
             gdal::gdalFailureText(m_path,
                                   input::spokenText(kTexts, QT_TRANSLATE_NOOP("tavimo::gis", "OGR does not read it as "
                                                                                              "vector data")))});
        return {};
    }
    OGRLayer* layer = m_sourceLayer.empty() ? dataset->GetLayer(0) : dataset->GetLayerByName(m_sourceLayer.c_str());
    if (!layer) {
        m_problem = m_sourceLayer.empty()
                        ? input::spokenText(kTexts,
                                            QT_TRANSLATE_NOOP("tavimo::gis", "The vector data %1 holds no layer"),
                                            {raster::quoted(m_path)})
                        : input::spokenText(kTexts,
                                            QT_TRANSLATE_NOOP("tavimo::gis", "The vector data %1 holds no layer %2"),
                                            {raster::quoted(m_path), raster::quoted(m_sourceLayer)});
        return {};
    }
    m_problem.clear();
    // The layer pointer lives only as long as the dataset, so the two travel together.
    return {std::move(dataset), layer};
}

void VectorLayer::open() const
{
    if (m_layer) {
        return;
    }
    Source source = openSource();
    m_dataset = std::move(source.dataset);
    m_layer = source.layer;
    // The description is read again from the layer now held, since the file may have changed since
    // an earlier probe.
    m_described = false;
}

namespace {

std::optional<host::Envelope> extentOf(OGRLayer* layer)
{
    if (!layer) {
        return std::nullopt;
    }
    gdal::QuietGdalErrors quiet;
    OGREnvelope envelope;
    // TRUE lets OGR scan the features when the source stores no extent, which can be slow on a
    // large file.
    if (layer->GetExtent(&envelope, TRUE) != OGRERR_NONE || !envelope.IsInit()) {
        return std::nullopt;
    }
    return host::Envelope{envelope.MinX, envelope.MinY, envelope.MaxX, envelope.MaxY};
}

std::shared_ptr<host::ISpatialReference> referenceOf(OGRLayer* layer)
{
    const OGRSpatialReference* srs = layer ? layer->GetSpatialRef() : nullptr;
    if (!srs || srs->IsEmpty()) {
        return nullptr;
    }
    return std::make_shared<raster::SpatialReference>(*srs);
}

} // namespace

void VectorLayer::describe() const
{
    // A remembered problem defeats the cache, so a layer whose file comes back turns valid on the
    // next question.
    if (m_described && m_problem.empty()) {
        return;
    }
    // Opened for the description only, unless it is open already.
    const Source probe = m_layer ? Source{m_dataset, m_layer} : openSource();
    // After a failed open probe.layer is null, and both calls then clear what an earlier success
    // had cached.
    m_extent = extentOf(probe.layer);
    m_reference = referenceOf(probe.layer);
    m_described = true;
}

bool VectorLayer::valid() const
{
    describe();
    return m_problem.empty();
}

std::string VectorLayer::dataProblem() const
{
    describe();
    return m_problem;
}

bool VectorLayer::reconnect()
{
    // open() returns at once while m_layer is set, so it must be cleared first; it would also
    // dangle once the dataset is released.
    m_layer = nullptr;
    m_dataset.reset();
    open();
    return valid();
}

std::optional<host::Envelope> VectorLayer::extent() const
{
    describe();
    return m_extent;
}

std::shared_ptr<host::ISpatialReference> VectorLayer::spatialReference() const
{
    describe();
    return m_reference;
}

std::int64_t VectorLayer::featureCount() const
{
    open();
    return m_layer ? m_layer->GetFeatureCount(TRUE) : 0;
}

void VectorLayer::draw(raster::RgbaImage& image, const host::Envelope& view) const
{
    open();
    if (!m_layer) {
        return;
    }
    gdal::QuietGdalErrors quiet;
    const raster::Rgba color{m_outline.red, m_outline.green, m_outline.blue, 255};
    // The filter makes OGR skip features outside the view, so a close zoom does not read the whole
    // layer.
    m_layer->SetSpatialFilterRect(view.xMin, view.yMin, view.xMax, view.yMax);
    m_layer->ResetReading();
    while (OGRFeature* next = m_layer->GetNextFeature()) {
        // The caller owns each feature from GetNextFeature() and must hand it back through OGR's
        // own function.
        std::unique_ptr<OGRFeature, void (*)(OGRFeature*)> feature(next, OGRFeature::DestroyFeature);
        if (const OGRGeometry* geometry = feature->GetGeometryRef()) {
            drawOutline(*geometry, color, image, view);
        }
    }
    // The layer stays open after drawing; a filter left on it would make featureCount() count only
    // the features in the last view.
    m_layer->SetSpatialFilter(nullptr);
    // GetNextFeature() returns null both at the end and on a failure, so only the last error tells
    // them apart. Features read before the failure are already in the image.
    if (CPLGetLastErrorType() >= CE_Failure) {
        throw host::HostError("Cannot read the features of " + raster::quoted(m_path) + ": " +
                              gdal::gdalFailureText(m_path, "OGR gave no reason"));
    }
}

} // namespace tavimo::gis
