#pragma once

// GDAL's virtual file systems in the paths of an analysis file: "/vsizip//abs/c.zip/c.tif"
// is not a path in a folder, and normalising it as one ("/vsizip/abs/...") breaks it.

#include <filesystem>
#include <string>

namespace tavimo::analysis {

// "/vsizip/...", "/vsicurl/...", ...: GDAL's spelling of a file it reads itself.
bool isGdalVirtualPath(const std::string& text);

// A path GDAL would fetch over the network: a URL, or a virtual path through /vsicurl/,
// /vsis3/ and the other remote file systems, also inside an archive path.
bool isNetworkPath(const std::string& text);

// A virtual path as GDAL spells it, with only a relative archive or file part resolved
// against baseFolder: "/vsizip/crit.zip/a.tif" becomes "/vsizip//base/crit.zip/a.tif",
// "/vsizip/{crit.zip}/a.tif" becomes "/vsizip/{/base/crit.zip}/a.tif"; anything else
// (an absolute part, a chained or a network file system) is kept as written.
std::string resolvedVirtualPath(const std::string& text, const std::filesystem::path& baseFolder);

} // namespace tavimo::analysis
