// The tavimo program: a thin dispatcher over its subcommands.

#include "cli/calc_command.h"
#include "cli/cli_language.h"
#include "cli/dispatcher.h"
#include "cli/run_command.h"
#include "cli/weights_command.h"

#include <QtGlobal>

namespace {

// One row per subcommand, in the order `tavimo --help` lists them.
const tavimo::cli::Subcommand kSubcommands[] = {
    {"weights",
     QT_TRANSLATE_NOOP("tavimo::cli", "AHP weights, eigenvalues and consistency ratio of a preference matrix file"),
     tavimo::cli::runWeightsCommand},
    {"calc",
     QT_TRANSLATE_NOOP("tavimo::cli",
                       "raster calculator: a map algebra expression over rasters on one grid, into a GeoTIFF"),
     tavimo::cli::runCalcCommand, true},
    {"run",
     QT_TRANSLATE_NOOP("tavimo::cli",
                       "a whole analysis from one analysis file: weights, result raster, report, quicklook"),
     tavimo::cli::runAnalysisCommand, true},
};

} // namespace

int main(int argc, char** argv)
{
    tavimo::cli::loadSystemLanguage();
    return tavimo::cli::dispatch(kSubcommands, argc, argv);
}
