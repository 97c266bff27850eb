/*
 * Tells from a path's text alone, without touching the disk, how GDAL would read it, and completes
 * relative archive paths. isNetworkPath searches the whole text for a remote system, since one can
 * sit behind an archive prefix, while resolvedVirtualPath edits just the part behind a leading
 * archive prefix.
 */
#include "analysis/virtual_path.h"

#include <array>
#include <string_view>

namespace tavimo::analysis {

namespace {

// The file systems that read a local archive or compressed file named after them.
constexpr std::array<std::string_view, 5> kArchiveSystems{"/vsizip/", "/vsitar/", "/vsigzip/", "/vsi7z/", "/vsirar/"};

// The file systems that fetch from a server; their "_streaming" forms start alike.
constexpr std::array<std::string_view, 10> kNetworkSystems{
    "/vsicurl", "/vsis3", "/vsigs", "/vsiaz", "/vsiadls", "/vsioss", "/vsiswift", "/vsiwebhdfs", "/vsihdfs", "/vsiurl"};

// In lower case, because startsWithCaseless lowers the text but compares the prefix as it stands.
constexpr std::array<std::string_view, 4> kUrlSchemes{"http://", "https://", "ftp://", "ftps://"};

bool startsWithCaseless(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(text[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool isGdalVirtualPath(const std::string& text)
{
    return text.starts_with("/vsi");
}

bool isNetworkPath(const std::string& text)
{
    for (const auto scheme : kUrlSchemes) {
        if (startsWithCaseless(text, scheme)) {
            return true;
        }
    }
    // Anywhere in the text: "/vsizip//vsicurl/https://..." reads an archive off a server.
    for (std::size_t at = text.find("/vsi"); at != std::string::npos; at = text.find("/vsi", at + 1)) {
        const std::string_view rest = std::string_view(text).substr(at);
        for (const auto system : kNetworkSystems) {
            // The character after the name must end it or begin a suffix: "/vsis3/" and
            // "/vsis3_streaming/" match, "/vsis3x/" does not.
            if (rest.starts_with(system) && rest.size() > system.size() &&
                (rest[system.size()] == '/' || rest[system.size()] == '_' || rest[system.size()] == '?')) {
                return true;
            }
        }
    }
    return false;
}

std::string resolvedVirtualPath(const std::string& text, const std::filesystem::path& baseFolder)
{
    for (const auto system : kArchiveSystems) {
        if (!text.starts_with(system)) {
            continue;
        }
        const std::string rest = text.substr(system.size());
        // A leading '/' means an absolute archive or a chained system such as
        // "/vsizip//vsicurl/...", and joining either to a folder would spoil it.
        if (rest.empty() || rest.front() == '/') {
            return text;
        }
        if (rest.front() == '{') {
            const auto close = rest.find('}');
            // An unclosed brace, an empty "{}" and an absolute or chained archive are left for
            // GDAL to judge.
            if (close == std::string::npos || close == 1 || rest[1] == '/') {
                return text;
            }
            // For "{crit.zip}/a.tif" close is 9: the 8 characters after the brace are the archive,
            // and rest.substr(9) keeps "}/a.tif" unchanged.
            const auto archive = (baseFolder / rest.substr(1, close - 1)).lexically_normal();
            return std::string(system) + "{" + archive.string() + rest.substr(close);
        }
        return std::string(system) + (baseFolder / rest).lexically_normal().string();
    }
    return text;
}

} // namespace tavimo::analysis
