#include "app/layer_names.h"

namespace tavimo::app {

bool layerNameTaken(const gis::Map& map, const std::string& name, const gis::Layer* except)
{
    for (const auto& layer : map.layers()) {
        if (layer.get() != except && layer->name() == name) {
            return true;
        }
    }
    return false;
}

std::string freeLayerName(const gis::Map& map, const std::string& wanted, const gis::Layer* except)
{
    std::string name = wanted;
    for (int number = 2; layerNameTaken(map, name, except); ++number) {
        name = wanted + " (" + std::to_string(number) + ")";
    }
    return name;
}

} // namespace tavimo::app
