#include "cli/exit_status.h"

#include "cli/subcommand.h"

namespace tavimo::cli {

int exitStatusOf(gis::algebra::ErrorCategory category)
{
    return gis::algebra::isInputError(category) ? kExitUsageError : kExitComputationError;
}

} // namespace tavimo::cli
