/*
 * Walks depth first from a dataset to the files it reads, until the caller's predicate refuses
 * one. Walk::visit puts each new path to the predicate before GDAL opens it, then recurses into
 * the dataset's file list and, for the two VRT drivers, into the sources vrtSources reads from the
 * XML. The set of seen paths and the first hit are shared by the whole walk, so cycles end and a
 * hit unwinds every level.
 */
#include "gdal/dataset_sources.h"

#include "gdal/gdal_support.h"

#include <cpl_conv.h>
#include <cpl_minixml.h>
#include <cpl_string.h>
#include <gdal_priv.h>

#include <cstring>
#include <set>
#include <vector>

namespace tavimo::gdal {
namespace {

// Bounds the recursion and the datasets held open, since a level keeps its own open while it
// visits the sources below.
constexpr int kDeepestChain = 16;

// The elements by which a raster VRT (SourceFilename; SourceDataset of a warped one) and a
// vector VRT (SrcDataSource) name their sources.
bool namesASource(const CPLXMLNode& node)
{
    return node.eType == CXT_Element &&
           (std::strcmp(node.pszValue, "SourceFilename") == 0 || std::strcmp(node.pszValue, "SourceDataset") == 0 ||
            std::strcmp(node.pszValue, "SrcDataSource") == 0);
}

void collectSources(const CPLXMLNode* node, const std::string& folder, std::vector<std::string>& sources)
{
    // Siblings are taken by the loop and children by recursion, so nesting, not the number of
    // sources, sets the stack used.
    for (; node != nullptr; node = node->psNext) {
        if (namesASource(*node)) {
            const char* text = CPLGetXMLValue(node, nullptr, "");
            const bool relative = CPLTestBool(CPLGetXMLValue(node, "relativeToVRT", "NO")) ||
                                  CPLTestBool(CPLGetXMLValue(node, "relativetoVRT", "NO"));
            if (*text != '\0') {
                // With the folder "/data", a relative "b.tif" becomes "/data/b.tif"; an absolute
                // name stays as written even when marked relative.
                sources.push_back(
                    relative && CPLIsFilenameRelative(text) ? CPLFormFilename(folder.c_str(), text, nullptr) : text);
            }
        }
        if (node->eType == CXT_Element) {
            collectSources(node->psChild, folder, sources);
        }
    }
}

// The sources a VRT's description names: the description is the file's text, or the path
// itself when it is the XML (GDAL opens both).
std::vector<std::string> vrtSources(const std::string& path)
{
    std::vector<std::string> sources;
    const bool isText = path.find("<VRTDataset") != std::string::npos ||
                        path.find("<OGRVRTDataSource") != std::string::npos;
    CPLXMLNode* tree = isText ? CPLParseXMLString(path.c_str()) : CPLParseXMLFile(path.c_str());
    if (tree == nullptr) {
        return sources;
    }
    // XML given as text has no folder of its own, so its relative sources are taken from the
    // working directory.
    const std::string folder = isText ? std::string(".") : std::string(CPLGetPath(path.c_str()));
    collectSources(tree, folder, sources);
    CPLDestroyXMLNode(tree);
    return sources;
}

// "vrt://source?options": GDAL's VRT of another dataset, named in the path.
std::optional<std::string> connectionSource(const std::string& path)
{
    if (!STARTS_WITH_CI(path.c_str(), "vrt://")) {
        return std::nullopt;
    }
    const std::string rest = path.substr(6);
    return rest.substr(0, rest.find('?'));
}

struct Walk {
    const std::function<bool(const std::string&)>& refused;
    std::set<std::string> seen;
    std::optional<std::string> found;

    void visit(const std::string& path, int depth)
    {
        // The insert both tests and marks the path, so a VRT that names itself is not visited
        // twice.
        if (found || path.empty() || !seen.insert(path).second) {
            return;
        }
        if (refused(path)) {
            found = path;
            return;
        }
        // Comes after the predicate, so a path at the last depth is still tested, only not opened.
        if (depth >= kDeepestChain) {
            return;
        }
        if (const auto source = connectionSource(path)) {
            visit(*source, depth + 1);
            return;
        }
        const QuietGdalErrors quiet;
        const DatasetHandle dataset = openDataset(path, GDAL_OF_RASTER | GDAL_OF_VECTOR | GDAL_OF_READONLY);
        if (!dataset) {
            return;
        }
        const CPLStringList files(dataset->GetFileList());
        for (int i = 0; i < files.size() && !found; ++i) {
            if (files[i] != path) {
                visit(files[i], depth + 1);
            }
        }
        GDALDriver* driver = dataset->GetDriver();
        const char* name = driver != nullptr ? driver->GetDescription() : "";
        if (std::strcmp(name, "VRT") == 0 || std::strcmp(name, "OGR_VRT") == 0) {
            for (const std::string& source : vrtSources(path)) {
                visit(source, depth + 1);
            }
        }
    }
};

} // namespace

std::optional<std::string> firstSourceRefused(const std::string& path,
                                              const std::function<bool(const std::string&)>& refused)
{
    ensureGdalRegistered();
    Walk walk{refused, {}, std::nullopt};
    walk.visit(path, 0);
    return walk.found;
}

} // namespace tavimo::gdal
