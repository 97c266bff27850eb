#include "qgis/processing/parameter_help.h"

#include <qgsprocessingparameters.h>

#include <QCoreApplication>

#include <iterator>

namespace tavimo::qgis::processing {
namespace {

struct ParameterHelp {
    const char* name;
    const char* help;
};

// One text per parameter name: the algorithms share their names where they ask the same.
constexpr ParameterHelp kHelp[] = {
    {"ANALYSIS", QT_TRANSLATE_NOOP("tavimo::processing",
                                   "An analysis file (.json), as the wizard saves it and tavimo run reads it.")},
    {"JUDGEMENTS", QT_TRANSLATE_NOOP("tavimo::processing",
                                     "One row per pair of criteria: the row criterion, the column criterion and how "
                                     "much more the row matters, on Saaty's scale from 1/9 to 9.")},
    {"MATRIX_FILE", QT_TRANSLATE_NOOP("tavimo::processing",
                                      "A text file with the whole preference matrix, one row per line, in place of "
                                      "the table of judgements.")},
    {"OVERWRITE", QT_TRANSLATE_NOOP("tavimo::processing",
                                    "Without it, an output that exists already is refused and nothing is written.")},
    {"ALLOW_NETWORK",
     QT_TRANSLATE_NOOP("tavimo::processing", "Lets the analysis file's rasters be read from a server (http, ftp, cloud "
                                             "storage); off, only local files are read.")},
    {"CRITERIA", QT_TRANSLATE_NOOP("tavimo::processing", "The criteria rasters, all on one grid.")},
    {"DESCRIPTORS", QT_TRANSLATE_NOOP("tavimo::processing",
                                      "The criteria's names in the judgements and the report, in the order of the "
                                      "rasters; empty: the layer names.")},
    {"CREATE_OPTIONS", QT_TRANSLATE_NOOP("tavimo::processing", "GDAL creation options of the GeoTIFF written.")},
    {"COG", QT_TRANSLATE_NOOP("tavimo::processing", "Writes the result as a cloud-optimised GeoTIFF.")},
    {"OVERVIEWS",
     QT_TRANSLATE_NOOP("tavimo::processing", "Builds overviews inside the result, for quick display at small scales.")},
    {"OUTPUT", QT_TRANSLATE_NOOP("tavimo::processing", "Where the result is written.")},
    {"REPORT", QT_TRANSLATE_NOOP("tavimo::processing",
                                 "A text report of the weights, the consistency and the result's statistics.")},
    {"SAMPLES", QT_TRANSLATE_NOOP("tavimo::processing", "How many sets of varied judgements are weighed.")},
    {"SPREAD",
     QT_TRANSLATE_NOOP("tavimo::processing", "How far each judgement may move along Saaty's scale in each sample.")},
    {"SEED", QT_TRANSLATE_NOOP("tavimo::processing", "The same seed gives the same samples.")},
    {"THRESHOLD",
     QT_TRANSLATE_NOOP("tavimo::processing", "A result value: the share of the samples above it is mapped.")},
    {"DEVIATION",
     QT_TRANSLATE_NOOP("tavimo::processing", "Each cell's standard deviation of the result over the samples.")},
    {"SENSITIVITY",
     QT_TRANSLATE_NOOP("tavimo::processing", "Each cell's criterion whose weight moves the result the most.")},
    {"EXCEEDANCE", QT_TRANSLATE_NOOP("tavimo::processing",
                                     "Each cell's share of the samples whose result lies above the threshold.")},
    {"INPUT", QT_TRANSLATE_NOOP("tavimo::processing", "The raster whose band 1 holds the raw values to score.")},
    {"METHOD", QT_TRANSLATE_NOOP("tavimo::processing",
                                 "How the values become scores: a fuzzy membership from 0 to 1, a piecewise-linear "
                                 "curve or a reclassification table.")},
    {"RISING_A", QT_TRANSLATE_NOOP("tavimo::processing", "Fuzzy: the value where the membership starts to rise "
                                                         "from 0; empty, with b, for a membership that only falls.")},
    {"RISING_B", QT_TRANSLATE_NOOP("tavimo::processing", "Fuzzy: the value where the rising membership reaches 1.")},
    {"FALLING_C",
     QT_TRANSLATE_NOOP("tavimo::processing", "Fuzzy: the value where the membership starts to fall from 1; empty, "
                                             "with d, for a membership that only rises.")},
    {"FALLING_D", QT_TRANSLATE_NOOP("tavimo::processing", "Fuzzy: the value where the falling membership reaches 0.")},
    {"RANGE_LOW",
     QT_TRANSLATE_NOOP("tavimo::processing", "Fuzzy, optional with the next: the score a membership of 0 becomes.")},
    {"RANGE_HIGH", QT_TRANSLATE_NOOP("tavimo::processing",
                                     "Fuzzy, optional with the previous: the score a membership of 1 becomes.")},
    {"POINTS", QT_TRANSLATE_NOOP("tavimo::processing",
                                 "Piecewise: one point per row, a value and its score, in ascending values.")},
    {"TABLE", QT_TRANSLATE_NOOP("tavimo::processing",
                                "Reclass: one row per value (Value and Score) or per range (From, To and Score, "
                                "either end may stay empty); the first row that matches counts.")},
    {"OTHER", QT_TRANSLATE_NOOP("tavimo::processing",
                                "Reclass: the score of values no row matches, or nodata to leave them without one.")},
};

} // namespace

QgsProcessingParameterDefinition* withHelp(QgsProcessingParameterDefinition* parameter)
{
    for (const auto& entry : kHelp) {
        if (parameter->name() == QLatin1String(entry.name)) {
            parameter->setHelp(QCoreApplication::translate("tavimo::processing", entry.help));
        }
    }
    return parameter;
}

} // namespace tavimo::qgis::processing
