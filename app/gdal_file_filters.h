#pragma once

#include <QString>

namespace tavimo::app {

// The file dialog filter of "Add Data...", from the extensions GDAL's drivers declare:
// "Rasters and vectors (...);;Rasters (...);;Vectors (...);;All files (*)".
QString addDataFileFilter();

} // namespace tavimo::app
