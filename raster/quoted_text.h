#pragma once

#include <string>

namespace tavimo::raster {

// "\"" + text + "\"": how messages quote paths and names.
inline std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace tavimo::raster
