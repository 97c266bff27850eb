// Stands in for the map-algebra engine while its library does not exist yet: every
// execution fails, so only the tests that need no result can pass.
#include "gis/algebra/engine.h"

namespace tavimo::gis::algebra {

ExecuteResult execute(const std::string&, const std::vector<BoundRaster>&, const OutputTarget&,
                      const ExecuteOptions&)
{
    throw EngineError("The map-algebra engine is not built");
}

void checkAlignment(const std::vector<BoundRaster>&) {}

} // namespace tavimo::gis::algebra
