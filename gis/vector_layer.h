#pragma once

#include "gis/layer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class GDALDataset;
class OGRLayer;

namespace tavimo::gis {

// A layer of features from any source OGR opens (shapefile, GeoJSON, GeoPackage, ...),
// drawn as outlines: lines and polygon rings one pixel wide, points as 3 × 3 squares,
// in one colour.
//
// As a raster layer, it opens its source on first use: validity, extent and spatial
// reference are read once from the source opened for the purpose and closed again;
// drawing and counting features open it and keep it open.
class VectorLayer final : public Layer {
public:
    // Never fails: when the source cannot be opened (or has no layer of that name) the
    // layer is invalid and remembers why. sourceLayer picks one layer of a source that
    // holds several; empty: the first. Named after the file. Nothing is read yet.
    static std::shared_ptr<VectorLayer> fromFile(const std::string& path, const std::string& sourceLayer = {});

    LayerKind kind() const override { return LayerKind::Vector; }
    bool valid() const override;
    std::string dataSource() const override { return m_path; }
    std::string dataProblem() const override;
    raster::RendererKind rendererKind() const override { return raster::RendererKind::VectorOutline; }
    std::optional<host::Envelope> extent() const override;
    std::shared_ptr<host::ISpatialReference> spatialReference() const override;
    void draw(raster::RgbaImage& image, const host::Envelope& view) const override;
    bool reconnect() override;

    std::int64_t featureCount() const; // 0 when invalid
    // The layer of the source it shows; empty: the first.
    const std::string& sourceLayer() const { return m_sourceLayer; }
    host::RgbColor outlineColor() const { return m_outline; }
    void setOutlineColor(host::RgbColor color) { m_outline = color; }

private:
    struct Source {
        std::shared_ptr<GDALDataset> dataset;
        OGRLayer* layer = nullptr; // owned by dataset
    };

    VectorLayer(std::string path, std::string sourceLayer);
    // The source opened, or nothing with m_problem saying why.
    Source openSource() const;
    void open() const; // unless open; a failure is tried again on the next use
    // Validity, extent and spatial reference, read once (again while it fails).
    void describe() const;

    std::string m_path;
    std::string m_sourceLayer;
    mutable std::shared_ptr<GDALDataset> m_dataset;
    mutable OGRLayer* m_layer = nullptr; // owned by m_dataset
    mutable std::string m_problem;
    mutable bool m_described = false;
    mutable std::optional<host::Envelope> m_extent;
    mutable std::shared_ptr<host::ISpatialReference> m_reference;
    host::RgbColor m_outline{0, 0, 0};
};

} // namespace tavimo::gis
