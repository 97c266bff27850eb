#pragma once

#include "gis/layer.h"
#include "raster/raster.h"

#include <memory>
#include <optional>
#include <string>

namespace tavimo::gis {

// A block of raster cells, in cells from the raster's top-left corner.
struct PixelWindow {
    int xOffset = 0;
    int yOffset = 0;
    int width = 0;
    int height = 0;
};

// A layer showing band 1 of a raster, drawn by its own renderer or, when it has none,
// by the default greyscale stretch (by the raster's own colours when it has a colour table).
//
// A layer made from a file opens it on first use, so that a map of thousands of layers
// opens at once and holds open only the rasters it draws: asking whether it is valid, for
// its extent or its spatial reference reads them once from the file and closes it again;
// drawing, reading cells or handing out the raster opens it and keeps it open.
class RasterLayer final : public Layer, public host::IRasterLayer, public host::IPreparedLayer {
public:
    // Never fails: when the file cannot be opened the layer is invalid and remembers why.
    // The name is the file's base name without extension. Nothing is read yet.
    static std::shared_ptr<RasterLayer> fromFile(const std::string& path);
    // A layer over an open raster (a raster of another host is opened again from its
    // data source, which may leave the layer invalid). Named after the data source.
    static std::shared_ptr<RasterLayer> fromRaster(std::shared_ptr<host::IRaster> raster);

    LayerKind kind() const override { return LayerKind::Raster; }
    // A layer whose file was there when it was read is invalid again once the file is gone.
    bool valid() const override;
    std::string dataSource() const override { return m_path; }
    std::string dataProblem() const override;
    raster::RendererKind rendererKind() const override;
    std::optional<host::Envelope> extent() const override;
    std::shared_ptr<host::ISpatialReference> spatialReference() const override;
    void draw(raster::RgbaImage& image, const host::Envelope& view) const override;
    bool reconnect() override;

    // Throws HostError naming the layer and its file when the layer is invalid.
    std::shared_ptr<host::IRaster> raster() const override;
    // The layer's renderer: the one set, else its default greyscale renderer.
    std::shared_ptr<host::IRasterRenderer> renderer() const override;
    // Null goes back to the default. Throws HostError for a renderer of another host.
    void setRenderer(std::shared_ptr<host::IRasterRenderer> renderer) override;

    // How the layer was made from raw sources; empty fields for a raster as it is.
    host::CriterionPreparation preparation() const override { return m_preparation; }
    void setPreparation(host::CriterionPreparation preparation) { m_preparation = std::move(preparation); }

    // The raster, or null when the layer is invalid.
    std::shared_ptr<raster::Raster> openRaster() const;
    // A whole image of the layer (its full extent at width × height pixels), or of a
    // window of its cells. Transparent where the layer has no data; an invalid layer
    // gives a transparent image. Throws HostError when cells cannot be read.
    raster::RgbaImage render(int width, int height) const;
    raster::RgbaImage renderWindow(const PixelWindow& cells, int width, int height) const;
    // The cell under map coordinate (x, y), for a status bar; empty outside the raster
    // or when the layer is invalid.
    std::optional<raster::CellReading> readCell(double x, double y) const;

private:
    RasterLayer(std::string path, std::shared_ptr<raster::Raster> raster, std::string problem);
    const raster::RasterRenderer& activeRenderer() const;
    // Opens the file unless it is open; m_raster or m_problem tell how it went.
    void open() const;
    // Reads validity, extent and spatial reference once, from the open raster or from
    // the file opened for the purpose and closed again; again while it fails.
    void describe() const;
    bool sourceGone() const;

    std::string m_path;
    mutable std::shared_ptr<raster::Raster> m_raster;
    mutable std::string m_problem;
    mutable bool m_sourceIsFile = false; // the data source named a file when it was read
    mutable bool m_described = false;
    mutable std::optional<host::Envelope> m_extent;
    mutable std::shared_ptr<host::ISpatialReference> m_reference;
    mutable bool m_classified = false; // band 1 has a colour table
    std::shared_ptr<raster::RasterRenderer> m_renderer;         // null: none set
    mutable std::shared_ptr<raster::RasterRenderer> m_fallback; // the default, made when needed
    host::CriterionPreparation m_preparation;
};

} // namespace tavimo::gis
