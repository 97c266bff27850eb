/*
 * Attaches a translated help text to a Processing parameter, found by the parameter's name in a
 * constant table. The table holds English source texts only; they are marked for translation where
 * they stand and translated when withHelp() is called, in the same "tavimo::processing" context.
 * An algorithm wraps each new parameter in withHelp() on its way to addParameter, so the
 * definition passes straight through with its help filled in. The one link between an algorithm
 * and its text is the spelling of the name: a parameter renamed in one place has to be renamed in
 * the table too.
 */
#include "qgis/processing/parameter_help.h"

#include <qgsprocessingparameters.h>

#include <QCoreApplication>

#include <iterator>

namespace tavimo::qgis::processing {
namespace {

// One row of the help table. Both members are plain pointers to string literals, which live as
// long as the program, so the table can be constexpr: it needs no construction at start-up and
// owns nothing. QString members would not allow that, and their translation would be fixed before
// the application has had a chance to install a translator.
struct ParameterHelp {
    // The parameter's name exactly as its definition spells it, in capitals and with underscores,
    // such as "OWA_ALPHA". It is an identifier for scripts and for the lookup, not a caption, so
    // it is never translated and carries no translation mark.
    const char* name;
    // The English text, which is also the key its translation is found by. QT_TRANSLATE_NOOP
    // leaves the literal as it is and only lets lupdate collect it, under the context named in its
    // first argument. That context has to equal the one withHelp() passes to translate().
    // Rewording a text here, even by one comma, makes a new key: until the translation files are
    // updated, users of other languages see the English sentence.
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
    {"COMBINE", QT_TRANSLATE_NOOP("tavimo::processing",
                                  "How the weighted scores become one: their sum; their product (a score of 0 "
                                  "makes the cell 0); the ordered weighted average with a risk attitude; or "
                                  "TOPSIS, the closeness to the best scores on the grid.")},
    {"OWA_ALPHA", QT_TRANSLATE_NOOP("tavimo::processing",
                                    "OWA: the quantifier's exponent, above 0; 1 is the weighted sum, above 1 leans "
                                    "to each cell's worst scores, below 1 to its best. Give it or the orness.")},
    {"OWA_ORNESS", QT_TRANSLATE_NOOP("tavimo::processing",
                                     "OWA: the orness between 0 and 1, 1 / (1 + alpha); 0.5 is the weighted sum, "
                                     "towards 0 the worst scores count most. Give it or alpha.")},
    {"EXCLUDE_RASTER",
     QT_TRANSLATE_NOOP("tavimo::processing", "A raster on the study's grid whose values say which cells are left out "
                                             "(water, protected land): give its values or a range.")},
    {"EXCLUDE_VALUES",
     QT_TRANSLATE_NOOP("tavimo::processing", "The exclusion raster's values that leave a cell out, such as 1, 4, 7.")},
    {"EXCLUDE_FROM", QT_TRANSLATE_NOOP("tavimo::processing",
                                       "With the next: the exclusion raster's values from this one up to the other, "
                                       "both included, leave a cell out.")},
    {"EXCLUDE_TO",
     QT_TRANSLATE_NOOP("tavimo::processing", "With the previous: the highest value of the exclusion raster's range.")},
    {"EXCLUDE_FEATURES",
     QT_TRANSLATE_NOOP("tavimo::processing", "Features from a file (a reservoir, a flood zone): every cell they touch "
                                             "is left out, and those within the buffer.")},
    {"EXCLUDE_WHERE", QT_TRANSLATE_NOOP("tavimo::processing",
                                        "Only the features matching this attribute condition, in OGR's grammar, such "
                                        "as TYPE = 'reservoir'; empty: all of them.")},
    {"EXCLUDE_BUFFER", QT_TRANSLATE_NOOP("tavimo::processing",
                                         "Metres around the exclusion features (the grid's units) also left out; 0: "
                                         "only the cells they touch.")},
    {"EXCLUDE_CRITERION", QT_TRANSLATE_NOOP("tavimo::processing",
                                            "The descriptor of a criterion whose raster's values leave a cell out when "
                                            "above or below the values given.")},
    {"EXCLUDE_ABOVE",
     QT_TRANSLATE_NOOP("tavimo::processing", "The criterion's values strictly above this leave a cell out.")},
    {"EXCLUDE_BELOW",
     QT_TRANSLATE_NOOP("tavimo::processing", "The criterion's values strictly below this leave a cell out.")},
    {"SUITABILITY", QT_TRANSLATE_NOOP("tavimo::processing",
                                      "The suitability map to classify, such as the AHP weighted overlay's result.")},
    {"UNCERTAINTY", QT_TRANSLATE_NOOP("tavimo::processing",
                                      "Optional: the map's standard deviation (AHP sensitivity), for each site's mean "
                                      "standard deviation.")},
    {"CLASS_METHOD", QT_TRANSLATE_NOOP("tavimo::processing",
                                       "Where the classes break: at the breaks given, or in equal intervals from the "
                                       "lowest to the highest value, in quantiles, or at natural breaks (Jenks).")},
    {"BREAKS", QT_TRANSLATE_NOOP("tavimo::processing",
                                 "Given breaks: ascending values separated by commas; 2 breaks make 3 classes.")},
    {"CLASS_COUNT", QT_TRANSLATE_NOOP("tavimo::processing", "The number of classes, from 2 to 250, unless the breaks "
                                                            "are given.")},
    {"LABELS", QT_TRANSLATE_NOOP("tavimo::processing",
                                 "One label a class from the least suitable, separated by commas; empty: class 1, "
                                 "class 2, ...")},
    {"SITES_OF", QT_TRANSLATE_NOOP("tavimo::processing",
                                   "Which cells make the candidate sites: those of the best class, those of the "
                                   "class given, or those whose value lies above the score given.")},
    {"SITES_CLASS", QT_TRANSLATE_NOOP("tavimo::processing", "One class: its number, 1 being the least suitable.")},
    {"SITES_ABOVE",
     QT_TRANSLATE_NOOP("tavimo::processing", "The values above a score: the cells strictly above this one.")},
    {"MINIMUM_HECTARES",
     QT_TRANSLATE_NOOP("tavimo::processing", "A site smaller than this is left out, in hectares of a grid in metres.")},
    {"AREAS", QT_TRANSLATE_NOOP("tavimo::processing",
                                "A table without geometry: each class's cells, hectares and share, then the excluded "
                                "cells and those without a value.")},
    {"SITES", QT_TRANSLATE_NOOP("tavimo::processing",
                                "The candidate sites as polygons, ranked best first, with their area in square "
                                "metres, cells, mean and best value.")},
};

} // namespace

// Changes the definition in place and hands back the same pointer, so a call can be nested as
// addParameter(withHelp(new ...)). Ownership does not change here: the caller still holds the
// parameter until addParameter takes it. The pointer must not be null, since its name is read for
// every row. A name without a row is no error: the parameter comes back unchanged, with whatever
// help it had, so a forgotten row shows up only as a tooltip without its text.
QgsProcessingParameterDefinition* withHelp(QgsProcessingParameterDefinition* parameter)
{
    // A plain scan from the first row to the last, without stopping at a match. The names in the
    // table differ from one another, so at most one row applies and the order of the rows has no
    // effect. If a name were entered twice, the later row would replace the help set by the
    // earlier one. The scan runs once per parameter as an algorithm is set up, over a short table,
    // so no map is needed.
    for (const auto& entry : kHelp) {
        // The whole name has to match, case included: "EXCLUDE_FROM" finds its own row and not
        // that of "EXCLUDE_FEATURES", and "output" would find none. QLatin1String compares the
        // literal without building a QString for each row, which suits names made of plain ASCII
        // letters and underscores.
        if (parameter->name() == QLatin1String(entry.name)) {
            // Translated here, at the call, because the table holds only the English source. For
            // "SEED" the text looked up is "The same seed gives the same samples."; without a
            // translation in the current language, translate() returns that English sentence
            // itself. The parameter stores the resulting string, so a change of language
            // afterwards does not reach a definition that exists already. Help set on the
            // parameter before this call is replaced.
            parameter->setHelp(QCoreApplication::translate("tavimo::processing", entry.help));
        }
    }
    // Returned whether or not a row matched, so the caller needs no check before passing it on to
    // addParameter.
    return parameter;
}

} // namespace tavimo::qgis::processing
