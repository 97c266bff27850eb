#pragma once

// The files a dataset reads, found before a cell is read: a check made up front (whether a
// file would send GDAL to a server) then names the source, where a read would fail midway.

#include <functional>
#include <optional>
#include <string>

namespace tavimo::gdal {

// The first file `path` reads for which `refused` is true, path itself included: the files
// GDAL lists for the dataset and, for a VRT (raster or vector) and the VRTs among its
// sources, every source its description names, a source relative to its VRT taken from the
// VRT's folder. A refused source is never opened; a source that cannot be opened is looked
// at no further (reading it fails later in words of its own). A chain of VRTs is followed
// to a depth of 16.
std::optional<std::string> firstSourceRefused(const std::string& path,
                                              const std::function<bool(const std::string&)>& refused);

} // namespace tavimo::gdal
