#include "app/layer_names.h"

#include <unordered_map>
#include <unordered_set>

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

std::vector<std::string> freeLayerNames(const gis::Map& map, const std::vector<std::string>& wanted)
{
    std::unordered_set<std::string> taken;
    taken.reserve(map.layers().size() + wanted.size());
    for (const auto& layer : map.layers()) {
        taken.insert(layer->name());
    }
    // Names only ever become taken, so the search for a wanted name's next number goes on
    // where the last one for that name stopped.
    std::unordered_map<std::string, int> nextNumber;
    std::vector<std::string> names;
    names.reserve(wanted.size());
    for (const auto& name : wanted) {
        std::string free = name;
        if (taken.count(free) != 0) {
            int& number = nextNumber.try_emplace(name, 2).first->second;
            do {
                free = name + " (" + std::to_string(number++) + ")";
            } while (taken.count(free) != 0);
        }
        taken.insert(free);
        names.push_back(std::move(free));
    }
    return names;
}

} // namespace tavimo::app
