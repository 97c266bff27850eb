#include "cli/exit_status.h"

#include "cli/subcommand.h"

namespace tavimo::cli {

int exitStatusOf(algebra::ErrorCategory category)
{
    return algebra::isInputError(category) ? kExitUsageError : kExitComputationError;
}

} // namespace tavimo::cli
