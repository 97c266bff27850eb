#pragma once

// Between the map document file and the map of the embedded GIS: which layers a document
// makes, and how a map is written down again.

#include "app/map_document_file.h"
#include "gis/host_factory.h"
#include "gis/map.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace tavimo::app {

// The layer a document's record describes. Never fails: a source that cannot be opened
// gives an invalid layer of the record's type, which keeps its place, name and renderer
// so that the document saves again as it was.
std::shared_ptr<gis::Layer> layerFromRecord(const LayerRecord& record, host::IHostFactory& factory);

// Replaces the map's layers by the document's, in the document's order, telling the map's
// observers once. Each layer's file is looked at here (whether it opens, its extent), so
// that the time a large document takes is spent while `progress` hears of it: it is told
// after each layer how many of how many are read, and answers false to stop: the map then
// stays as it was and loadLayers returns false.
bool loadLayers(const MapDocumentContents& contents, gis::Map& map, host::IHostFactory& factory,
                const std::function<bool(std::size_t read, std::size_t total)>& progress = {});

// The record of a layer of the map, as a document stores it.
LayerRecord recordOf(const gis::Layer& layer);

// The map written down as a document.
MapDocumentContents contentsOf(const gis::Map& map, const std::string& title);

// The stretched ramp renderer of a layer's record: band 0 from red to green unless the
// record says otherwise, as the AHP command draws its results.
std::shared_ptr<host::IRasterStretchColorRampRenderer> stretchRenderer(const RendererSettings& settings,
                                                                       host::IHostFactory& factory);

} // namespace tavimo::app
