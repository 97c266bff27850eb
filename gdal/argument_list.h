#pragma once

#include <string>
#include <vector>

namespace tavimo::gdal {

// GDAL's utilities (warp, DEM processing, translate) take their options as a NULL-terminated
// argument list, as on their command line.
class ArgumentList {
public:
    explicit ArgumentList(std::vector<std::string> arguments) : m_arguments(std::move(arguments))
    {
        for (std::string& argument : m_arguments) {
            m_pointers.push_back(argument.data());
        }
        m_pointers.push_back(nullptr);
    }
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;

    char** data() { return m_pointers.data(); }

private:
    std::vector<std::string> m_arguments;
    std::vector<char*> m_pointers;
};

} // namespace tavimo::gdal
