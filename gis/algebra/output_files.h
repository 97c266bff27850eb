#pragma once

// The file-system steps of writing an output safely: a private temporary file beside the
// final one, and a rename that either replaces atomically or never replaces at all.

#include <string>

namespace tavimo::gis::algebra {

// path joined to a name inside the folder.
std::string pathInFolder(const std::string& folder, const std::string& name);

bool fileExists(const std::string& path);

// An empty file created under a name no other file has in `folder`
// (".<stem>.<random>.part"), with the permissions a new file normally gets. Removed, with
// any sidecar GDAL gave it, when the object goes unless it was kept.
class TemporaryFile {
public:
    // Throws EngineError.
    TemporaryFile(const std::string& folder, const std::string& stem);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return m_path; }
    // The file was moved away: nothing is left to remove.
    void release() { m_path.clear(); }

private:
    std::string m_path;
};

// Renames `from` to `to` unless `to` exists, as one step, so a file that appears meanwhile
// is never overwritten. Returns false when `to` exists; throws EngineError on other failures.
bool renameWithoutReplacing(const std::string& from, const std::string& to);

// Renames `from` to `to`, replacing `to` atomically: readers see the old file or the new
// one, never a partial one. Throws EngineError.
void renameReplacing(const std::string& from, const std::string& to);

// Files GDAL keeps beside a raster and would read as belonging to it: statistics and other
// metadata (.aux.xml), overviews (.ovr).
bool hasSidecarFiles(const std::string& rasterPath);
void removeSidecarFiles(const std::string& rasterPath);

} // namespace tavimo::gis::algebra
