#include "gdal/network_guard.h"

#include <cpl_conv.h>
#include <cpl_http.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <cpl_vsi_virtual.h>
#include <ogr_srs_api.h>

#include <cerrno>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavimo::gdal {
namespace {

// The curl-based file systems (/vsicurl/, /vsicurl_streaming/, /vsis3/, /vsigs/, /vsiaz/,
// ...) open only the one path this option names, compared whole with the path asked for;
// a name that no such path can have refuses them all.
constexpr const char* kAllowedCurlFile = "CPL_VSIL_CURL_ALLOWED_FILENAME";
constexpr const char* kNoCurlFile = "tavimo: no network access in this run";

// The file systems that reach a server, by the start of their prefixes ("/vsicurl/",
// "/vsicurl?", "/vsicurl_streaming/", "/vsis3_streaming/", ...).
constexpr std::string_view kNetworkFileSystems[] = {"/vsicurl", "/vsis3",    "/vsigs",      "/vsiaz",  "/vsiadls",
                                                    "/vsioss",  "/vsiswift", "/vsiwebhdfs", "/vsihdfs"};

// Stands in for a network file system while a guard lives: nothing opens, nothing exists.
// The option above misses some of them (the streaming ones open whatever it says).
class OfflineFileSystem final : public VSIFilesystemHandler {
public:
    VSIVirtualHandle* Open(const char* path, const char*, bool setError, CSLConstList) override
    {
        if (setError) {
            CPLError(CE_Failure, CPLE_OpenFailed, "%s: %s", path, noNetworkReason());
        }
        errno = EACCES;
        return nullptr;
    }
    int Stat(const char*, VSIStatBufL*, int) override
    {
        errno = EACCES;
        return -1;
    }
};

std::mutex guardLock;
int guardsAlive = 0;
std::optional<std::string> savedCurlFile; // empty: the option was not set
bool savedProjNetwork = false;
std::vector<std::pair<std::string, VSIFilesystemHandler*>> savedFileSystems;

// GDAL keeps its handlers for the life of the process, and so does this one.
OfflineFileSystem& offlineFileSystem()
{
    static auto* offline = new OfflineFileSystem;
    return *offline;
}

void takeNetworkFileSystemsOffline()
{
    char** prefixes = VSIGetFileSystemsPrefixes();
    for (char** prefix = prefixes; prefix != nullptr && *prefix != nullptr; ++prefix) {
        const std::string name = *prefix;
        for (const std::string_view network : kNetworkFileSystems) {
            if (name.rfind(network, 0) == 0) {
                // A prefix of its own: the handler GetHandler finds for it is the one to stand in for.
                savedFileSystems.emplace_back(name, VSIFileManager::GetHandler(name.c_str()));
                VSIFileManager::InstallHandler(name, &offlineFileSystem());
                break;
            }
        }
    }
    CSLDestroy(prefixes);
}

void bringNetworkFileSystemsBack()
{
    for (const auto& [name, handler] : savedFileSystems) {
        VSIFileManager::InstallHandler(name, handler);
    }
    savedFileSystems.clear();
}

// Every CPLHTTPFetch (the HTTP, WMS, WCS and STAC drivers, a reference system fetched from a
// URL) gets a failed result instead of a connection.
CPLHTTPResult* refuseRequest(const char*, CSLConstList, GDALProgressFunc, void*, CPLHTTPFetchWriteFunc, void*, void*)
{
    auto* result = static_cast<CPLHTTPResult*>(CPLCalloc(1, sizeof(CPLHTTPResult)));
    result->nStatus = 1;
    result->pszErrBuf = CPLStrdup(noNetworkReason());
    return result;
}

} // namespace

const char* noNetworkReason()
{
    return "network access is switched off for this run; allow it (tavimo run --allow-network, or Processing's "
           "ALLOW_NETWORK) if you trust the file and the server";
}

NoNetworkAccess::NoNetworkAccess()
{
    const std::lock_guard<std::mutex> lock(guardLock);
    if (guardsAlive++ > 0) {
        return;
    }
    const char* curlFile = CPLGetConfigOption(kAllowedCurlFile, nullptr);
    savedCurlFile = curlFile != nullptr ? std::optional<std::string>(curlFile) : std::nullopt;
    CPLSetConfigOption(kAllowedCurlFile, kNoCurlFile);
    CPLHTTPSetFetchCallback(refuseRequest, nullptr);
    takeNetworkFileSystemsOffline();
    // PROJ fetches grids from its content delivery network when asked to (PROJ_NETWORK=ON).
    savedProjNetwork = OSRGetPROJEnableNetwork() != FALSE;
    OSRSetPROJEnableNetwork(FALSE);
}

NoNetworkAccess::~NoNetworkAccess()
{
    const std::lock_guard<std::mutex> lock(guardLock);
    if (--guardsAlive > 0) {
        return;
    }
    CPLSetConfigOption(kAllowedCurlFile, savedCurlFile ? savedCurlFile->c_str() : nullptr);
    CPLHTTPSetFetchCallback(nullptr, nullptr);
    bringNetworkFileSystemsBack();
    OSRSetPROJEnableNetwork(savedProjNetwork ? TRUE : FALSE);
}

} // namespace tavimo::gdal
