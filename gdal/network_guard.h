#pragma once

// GDAL's network access switched off for as long as a guard lives, whatever leads GDAL there:
// a criterion that is a VRT of /vsicurl/ sources, an archive on a server inside /vsizip/, a
// reference system given as a URL, a driver that fetches its own service description. Checking
// the paths a user wrote cannot see the paths GDAL finds inside the files, so the switch is
// GDAL's own configuration: it holds for every nested path and on every thread.

namespace tavimo::gdal {

// Process-wide: the first guard alive switches the network off, the last one to go back on
// as it was. Guards may live on several threads at once.
class NoNetworkAccess {
public:
    NoNetworkAccess();
    ~NoNetworkAccess();
    NoNetworkAccess(const NoNetworkAccess&) = delete;
    NoNetworkAccess& operator=(const NoNetworkAccess&) = delete;
};

// The text of the refusal a request gets while a guard lives.
const char* noNetworkReason();

} // namespace tavimo::gdal
