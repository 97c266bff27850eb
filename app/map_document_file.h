#pragma once

// The map document file (.tmap): a small JSON text that lists the layers of a map in map
// order, the top layer first, with name, type, data source, visibility and renderer.
//
//   { "tavimoMapDocument": 1, "title": "...", "extent": [xMin, yMin, xMax, yMax],
//     "layers": [ { "name": "roads", "type": "vector", "source": "roads.geojson",
//                   "visible": true, "renderer": { "kind": "default", "color": "#000000" } },
//                 { "name": "slope score", "type": "raster", "source": "slope_score.tif", ...,
//                   "prepared": { "criterion": { "slope": { "dem": "dem.tif", "units": "degrees" },
//                                                "standardise": { ... } }, "grid": "dem.tif" } },
//                 ... ] }
//
// Sources are stored relative to the document's folder when the file lies inside it or
// below it, so that a study folder can be moved or shared as a whole; anything else is
// stored as it is. The extent (what the map view showed when saved, in map coordinates) is
// optional: a document without one opens at the full extent of its layers.
// samples/README.md describes the format for users.

#include "host/api/map.h"
#include "host/api/raster.h"
#include "host/api/renderer.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavimo::app {

inline constexpr int kMapDocumentVersion = 1;

enum class LayerType { Raster, Vector };

struct RendererSettings {
    enum class Kind { Default, StretchedColorRamp };
    Kind kind = Kind::Default;
    // Default of a vector layer: the colour of its outlines; empty: the GIS's own (black).
    std::optional<host::RgbColor> outlineColor;
    // Only for StretchedColorRamp.
    int band = 0;
    host::RgbColor fromColor{255, 0, 0};
    host::RgbColor toColor{0, 255, 0};
};

struct LayerRecord {
    std::string name;
    LayerType type = LayerType::Raster;
    std::string source; // as the program opens it: absolute once read from a document
    bool visible = true;
    RendererSettings renderer;
    // A criterion layer made from raw sources: how (paths absolute once read). Stored as
    // "prepared": {"criterion": {...}, "grid": "..."}, its paths relative as the sources',
    // a field that readers before it pass over.
    host::CriterionPreparation preparation = {};
};

struct MapDocumentContents {
    std::string title;
    std::vector<LayerRecord> layers;                     // top first
    std::optional<host::Envelope> extent = std::nullopt; // the view's, when saved with one
};

// A document that cannot be read or written; what() says which file and what is wrong.
class MapDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a document; relative sources come back resolved against the document's folder.
// A layer whose file is missing is read like any other: the map decides it is invalid.
MapDocumentContents readMapDocumentFile(const std::filesystem::path& file);

// The same from the document's text; file names the document in messages and its folder
// is the one relative sources are resolved against.
MapDocumentContents parseMapDocument(const std::string& text, const std::filesystem::path& file);

// Writes the document through a temporary file in the same folder that replaces the old
// document only once complete, so a failed save never leaves a half-written map behind.
void writeMapDocumentFile(const std::filesystem::path& file, const MapDocumentContents& contents);

// The source as a document in documentFolder stores it (see the top of this header).
std::string sourceRelativeTo(const std::string& source, const std::filesystem::path& documentFolder);

// The source as the program opens it, for a document in documentFolder.
std::string sourceResolvedFrom(const std::string& storedSource, const std::filesystem::path& documentFolder);

} // namespace tavimo::app
