/*
 * Carries one analysis file through to its outputs in stages: read and check the file, compute the
 * weights, sample their sensitivity if asked, write the outputs, then name them. Each stage fills
 * a value that later ones read: checked, computed, sensitivity and written. A stage that fails
 * with an expected error reports it and returns, so nothing later works on half a result. The
 * summary text appears as the stages finish, while the JSON document is held back until every
 * output is in place.
 */
#include "cli/cli_language.h"
#include "cli/run_command.h"
#include "cli/run_summary_json.h"

#include "study/analysis_file.h"
#include "study/analysis_outputs.h"
#include "study/analysis_run.h"
#include "study/analysis_sensitivity.h"
#include "cli/exit_status.h"
#include "analysis/number_format.h"
#include "cli/subcommand_options.h"
#include "cli/subcommand_preamble.h"
#include "cli/terminal_progress.h"
#include "analysis/weights_output.h"
#include "study/weights_soundness.h"
#include "core/ahp.h"
#include "algebra/engine.h"
#include "gdal/network_guard.h"
#include "input/printable_text.h"

#include <charconv>
#include <clocale>
#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace tavimo::cli {

// The literal is both the text shown without a translation and the key under which a translation
// is found, so an edit here also needs the translations updated. The limits and defaults it
// states, such as 2 to 20 criteria or 1000 samples, are plain text and have to be kept in step
// with the code by hand.
const char* const kRunHelp = QT_TRANSLATE_NOOP(
    "tavimo::cli", "Usage: tavimo run [--format summary|json] [--overwrite] [--threads N] [--quiet]\n"
                   "                  [--allow-network] ANALYSIS.json\n"
                   "\n"
                   "Runs a whole AHP analysis from one file, without a display, as the AHP wizard runs it:\n"
                   "the criteria weights from pairwise judgements (the eigenvector of the preference\n"
                   "matrix's largest eigenvalue λmax, normalised to sum 1) and the consistency ratio CR,\n"
                   "then the weighted sum of the criteria rasters as a new GeoTIFF, with the wizard's\n"
                   "report and a quicklook picture if asked for.\n"
                   "\n"
                   "ANALYSIS.json:\n"
                   "\n"
                   "  {\n"
                   "    \"criteria\": [\n"
                   "      {\"descriptor\": \"slope\",   \"raster\": \"slope_r.tif\"},\n"
                   "      {\"descriptor\": \"landuse\", \"raster\": \"land_r.tif\"}\n"
                   "    ],\n"
                   "    \"judgements\": {\"pairs\": [{\"row\": \"slope\", \"col\": \"landuse\", \"value\": 3}]},\n"
                   "    \"output\": {\"raster\": \"suitability.tif\", \"report\": \"suitability.txt\",\n"
                   "               \"quicklook\": \"suitability.png\"}\n"
                   "  }\n"
                   "\n"
                   "  criteria    2 to 20 criteria, each a descriptor of its own (its name in the report)\n"
                   "              and an integer (classified) raster; all rasters on one grid (size, cell\n"
                   "              size, origin and spatial reference), nothing is resampled; of a raster\n"
                   "              with several bands, band 1 is used (the run says \"band 1 of N\");\n"
                   "              descriptors that differ only by surrounding blanks or Unicode form\n"
                   "              (composed or combining accents) are the same criterion, case counts\n"
                   "  judgements  either \"pairs\": one judgement for every pair of criteria, in either\n"
                   "              orientation: row is value times as important as col (Saaty's 1 to 9, a\n"
                   "              reciprocal such as 0.2, or a fraction such as \"1/5\"); as in the wizard's\n"
                   "              grid the value is held in single precision, a value above 9 counts as 9\n"
                   "              and one below 1/9 as 1/9 (with a warning), and the mirror cell gets the\n"
                   "              reciprocal rounded to four decimals;\n"
                   "              or \"matrix\": the whole n x n matrix, row by row, numbers or fractions\n"
                   "              \"a/b\", 1 (or null) on the diagonal, used as written; every value must\n"
                   "              lie on Saaty's scale, from 1/9 (0.11 counts as 1/9) to 9\n"
                   "  output      \"raster\": the result, a Float32 GeoTIFF named .tif or .tiff; optional\n"
                   "              \"report\": the report\n"
                   "              the wizard writes (its layer column holds each raster's file name\n"
                   "              without extension); optional \"quicklook\": a PNG of the result drawn from\n"
                   "              red at its minimum to green at its maximum, with a legend\n"
                   "\n"
                   "  standardise optional, per criterion: how its raster's raw values (metres, degrees,\n"
                   "              codes; real cells allowed) become scores, computed in the same pass as\n"
                   "              the weighted sum, without an intermediate file, and described in a last\n"
                   "              section of the report:\n"
                   "                \"standardise\": {\"fuzzy\": {\"shape\": \"sigmoidal\", \"rising\": [a, b],\n"
                   "                  \"falling\": [c, d]}, \"range\": [1, 5]}\n"
                   "              a membership 0..1 (\"linear\", \"sigmoidal\" or \"j-shaped\") rising from a to\n"
                   "              b, 1 from b to c, falling from c to d, either part may be left out,\n"
                   "              \"range\" maps 0..1 onto low..high;\n"
                   "                \"standardise\": {\"reclass\": {\"table\": [{\"value\": 1, \"score\": 5},\n"
                   "                  {\"from\": 2, \"to\": 4, \"score\": 3}], \"other\": \"nodata\"}}\n"
                   "              the first row that matches (from inclusive, to exclusive, either end may be\n"
                   "              left out), \"other\" for the rest: a score or \"nodata\" (the default);\n"
                   "                \"standardise\": {\"piecewise\": [[0, 1], [10, 5], [20, 3]]}\n"
                   "              straight lines between points of ascending x, flat beyond the ends.\n"
                   "              When standardised criteria end on different scales, the run warns.\n"
                   "              Instead of \"raster\", a criterion may be made by GDAL from raw sources:\n"
                   "              \"resample\": \"nearest\"|\"bilinear\"|\"cubic\"|\"average\"|\"mode\" warps a\n"
                   "              raster on another grid onto the study grid; \"slope\": {\"dem\": FILE,\n"
                   "              \"units\": \"degrees\"|\"percent\"} (Horn, edges computed, then bilinear onto\n"
                   "              the study grid); \"distance\": {\"features\": FILE, \"layer\": NAME,\n"
                   "              \"where\": FILTER} (every touched cell burnt, then the proximity in\n"
                   "              georeferenced units); both need a \"standardise\". The study grid is\n"
                   "              that of \"grid\": {\"like\": FILE}, else of the first plain raster.\n"
                   "\n"
                   "  sensitivity optional: how far the weights and the result could move if each\n"
                   "              judgement were up to \"spread\" steps different on Saaty's 17-step scale\n"
                   "              (1/9 ... 1/2, 1, 2 ... 9): \"samples\" perturbed matrices (default 1000),\n"
                   "              each judgement moved by a whole number of steps drawn uniformly from\n"
                   "              -spread to spread (default 1) and clamped at 1/9 and 9, from \"seed\"\n"
                   "              (default 1; the same seed gives the same samples everywhere); or, for a\n"
                   "              group, \"source\": \"group\": each person's own weights are the samples.\n"
                   "              The weights'\n"
                   "              mean, 5-95 % interval and rank changes go to standard output and to a\n"
                   "              last section of the report. \"outputs\" may name Float32 and Byte GeoTIFFs:\n"
                   "              \"deviation\", the standard deviation of the result over the samples (also\n"
                   "              drawn beside the result in the quicklook); \"sensitivity\", per cell the\n"
                   "              criterion whose weight moves the result most (1 for the first criterion,\n"
                   "              0 where none does), named in its attribute table; \"exceedance\", the\n"
                   "              share of the samples whose result is above \"threshold\", counted sample\n"
                   "              by sample:\n"
                   "                \"sensitivity\": {\"samples\": 1000, \"spread\": 1, \"seed\": 1,\n"
                   "                  \"threshold\": 3.5, \"outputs\": {\"deviation\": \"suitability_sd.tif\",\n"
                   "                  \"sensitivity\": \"suitability_class.tif\",\n"
                   "                  \"exceedance\": \"suitability_p.tif\"}}\n"
                   "\n"
                   "Paths are relative to the folder of ANALYSIS.json unless absolute. A criterion's raster\n"
                   "may be a GDAL virtual path such as \"/vsizip/crit.zip/slope.tif\": it is kept as written,\n"
                   "only a relative archive is taken from that folder. Paths GDAL would fetch from a server\n"
                   "(http://, /vsicurl/, /vsis3/ and the like) are refused unless --allow-network is given,\n"
                   "because an analysis file may come from someone else. Outputs are files in a folder.\n"
                   "ANALYSIS.json is a UTF-8 text file of at most 4 MB (a folder, a device or a named pipe\n"
                   "is refused) and gives each field once. Numbers in the report are written with \".\"\n"
                   "whatever the locale.\n"
                   "\n"
                   "Everything is checked before a cell is read: the file, every field, the rasters, the\n"
                   "judgements and the output folders. Outputs are written under temporary names and appear\n"
                   "together only when all are complete: a failed run leaves nothing behind.\n"
                   "\n"
                   "Options:\n"
                   "  --format F    summary (the default): the text below; json: one JSON document (below)\n"
                   "  --overwrite   replace outputs that exist already; without it they are refused\n"
                   "  --threads N   compute the result on N threads (default: one per processor core)\n"
                   "  --quiet       print no weights, paths or progress bar; warnings and errors only\n"
                   "  --allow-network  let criteria rasters be read from a server (URLs, /vsicurl/, ...)\n"
                   "  -h, --help    this text\n"
                   "\n"
                   "The weights, λmax and CR go to standard output (when CR is above 0.1, with the advice\n"
                   "to revise the judgements and the changes of one judgement that lower CR most, as\n"
                   "'tavimo weights' gives them), then the paths written. A progress bar is shown on a\n"
                   "terminal; Ctrl-C stops the work and leaves nothing behind.\n"
                   "\n"
                   "With --format json, standard output holds one JSON document instead, UTF-8 (bytes of a name\n"
                   "that are not UTF-8 become U+FFFD), printed once every output is in place: \"analysis\" (the\n"
                   "file), the fields of 'tavimo weights --format json' (\"eigenvalues\", \"eigenvector\",\n"
                   "\"weights\", \"cr\", \"lambda_max\", \"eigenvector_converged\", \"suggestions\", \"sequence\";\n"
                   "\"people\" and \"consensus\" for a group; \"uncertainty\" with \"sensitivity\"), \"ci\"\n"
                   "((λmax - n) / (n - 1)), \"criteria\" (each \"descriptor\", \"weight\", \"source\": raster,\n"
                   "slope or distance, \"file\" as written, \"resample\", \"units\", \"layer\", \"where\", and\n"
                   "\"standardise\": null or {\"method\", \"description\", \"scale\"}), \"combination\"\n"
                   "({\"method\"}, with \"alpha\" and \"orness\" for owa), \"constraints\" (their number),\n"
                   "\"result\" ({\"raster\", \"minimum\", \"maximum\", \"valid_cells\"}), \"outputs\" (each\n"
                   "{\"field\", \"path\"}), \"classes\" (null or {\"method\", \"breaks\", \"table\": per class\n"
                   "\"class\", \"label\", \"lower\", \"upper\", \"cells\", \"hectares\",\n"
                   "\"percent_of_studied_area\"; \"studied\", \"excluded\", \"no_data\" and \"grid\" as {\"cells\",\n"
                   "\"hectares\"}}) and \"sites\" (null or {\"class\", \"above\", \"minimum_hectares\", \"found\":\n"
                   "each \"rank\", \"hectares\", \"cells\", \"mean_score\", \"best_score\" and, with a deviation\n"
                   "map, \"mean_deviation\"}). Warnings, errors and the progress bar stay on standard error;\n"
                   "--quiet then leaves out only the progress bar.\n"
                   "\n"
                   "Exit status: 0 on success; 2 for a usage error or an analysis that is refused (the\n"
                   "message names the file and the field, the pair or the two rasters that differ), also\n"
                   "when a raster turns out unreadable or an output may not be written there; 1 when the\n"
                   "computation or the writing fails part-way or is interrupted (nothing is written).\n");

namespace {

// The bare name is for reportFailure, which writes "tavimo " in front of it; the prefix below is
// for warnings, notes and notices that this file writes to err itself.
constexpr const char* kName = "run";
constexpr const char* kPrefix = "tavimo run: ";
constexpr const char* kSynopsis =
    "tavimo run [--format summary|json] [--overwrite] [--threads N] [--quiet] [--allow-network] ANALYSIS.json";

struct Options {
    // Kept as typed: messages echo it, and the JSON document receives it in this form.
    std::string file;
    bool json = false; // --format json
    bool overwrite = false;
    unsigned threads = 0; // 0: one per core
    bool quiet = false;
    bool allowNetwork = false;
    Preamble preamble = Preamble::None;
};

// Returns an empty string on success, else the usage error.
std::string parseOptions(const std::vector<std::string>& args, Options& options)
{
    // A flag of its own, because an empty argument is accepted as the file too and a second
    // operand must still be refused after it.
    bool haveFile = false;
    OptionDeclaration format = valueOption("--format", [&options](const std::string& name) {
        // The comparison is exact, so "JSON" is refused.
        if (name != "summary" && name != "json") {
            return translated(QT_TRANSLATE_NOOP("tavimo::cli", "unknown format '%1'; use summary or json"),
                              {input::echoed(name)});
        }
        // Assigned for either name, so that summary also clears a json set before it.
        options.json = name == "json";
        return std::string();
    });
    // Set before the declaration is moved into the list below.
    format.missingValue = QT_TRANSLATE_NOOP("tavimo::cli", "--format needs a value: summary or json");
    SubcommandOptions declared;
    // The declarations write straight into options and must not outlive it. Unlike calc, no
    // isOption test is supplied, since no operand here is an expression that may start with a
    // minus sign.
    declared.options = {
        std::move(format),
        switchOption({"--overwrite"}, options.overwrite),
        threadsOption(options.threads),
        switchOption({"--quiet", "-q"}, options.quiet),
        switchOption({"--allow-network"}, options.allowNetwork),
    };
    declared.operand = [&options, &haveFile](const std::string& arg) {
        if (haveFile) {
            // Both names are shown so that a path split at a blank is easy to spot: my study.json
            // without quotes is reported as 'my' and 'study.json'.
            return translated(QT_TRANSLATE_NOOP("tavimo::cli", "one analysis file only; '%1' and '%2' were given"),
                              {input::echoed(options.file), input::echoed(arg)});
        }
        options.file = arg;
        haveFile = true;
        return std::string();
    };
    const ParsedArguments parsed = parseArguments(declared, args);
    // Copied before the return below, because the caller needs it together with the usage error to
    // decide what to answer.
    options.preamble = parsed.preamble;
    // A request for help ends the parse here, so that "tavimo run --help" is not answered by "no
    // analysis file given".
    if (parsed.preamble != Preamble::None || !parsed.usageError.empty()) {
        return parsed.usageError;
    }
    if (!haveFile) {
        return translated(QT_TRANSLATE_NOOP("tavimo::cli", "no analysis file given"));
    }
    return {};
}

// Prints one line for each output, the result raster first and with its range. Called only after
// writeAnalysisOutputs has returned, so a path named here has been written.
void writePaths(const analysis::Analysis& analysis, const algebra::ResultStatistics& statistics, std::ostream& out)
{
    const std::string raster = analysis.outputs.raster.path.string();
    // Without a valid cell the statistics hold no range worth showing, so the sentence says that
    // instead.
    if (statistics.validCells == 0) {
        out << translated(QT_TRANSLATE_NOOP("tavimo::cli", "Wrote %1 (every cell is no-data)"), {raster}) << '\n';
    } else {
        out << translated(
                   QT_TRANSLATE_NOOP("tavimo::cli", "Wrote %1 (minimum %2, maximum %3)"),
                   {raster, study::batchNumberText(statistics.minimum), study::batchNumberText(statistics.maximum)})
            << '\n';
    }
    // Every other output, the class map, its area table and the candidate sites included.
    const auto outputs = study::requestedOutputs(analysis);
    // Starts at the second entry because the raster was printed above. This relies on
    // requestedOutputs putting the raster first and never returning an empty list, where begin() +
    // 1 would be undefined. A raster, a report and a quicklook give two lines here.
    for (auto output = outputs.begin() + 1; output != outputs.end(); ++output) {
        out << translated(QT_TRANSLATE_NOOP("tavimo::cli", "Wrote %1"), {output->path.string()}) << '\n';
    }
}

} // namespace

// The order of the stages matters. In summary mode the weights are printed before the rasters are
// read for the result, so standard output may already hold them when a later stage fails; the exit
// status, not the presence of text, tells whether the run succeeded. Exceptions outside the
// handlers below travel up to the dispatcher, which reports them.
int runAnalysisCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Options options;
    const std::string usageError = parseOptions(args, options);
    // A status here means that help or a usage error has been answered, and neither the locale nor
    // the network guard is touched.
    if (const auto status = answerPreamble({"run", kSynopsis, kRunHelp}, options.preamble, usageError, out, err)) {
        return *status;
    }
    // The report is written in the encoding of the user's locale, as the wizard writes it;
    // a program adopts that locale only when asked to. Numbers stay in the C format.
    std::setlocale(LC_CTYPE, "");
    // The paths the file names are checked too, for a message that names the field; this
    // holds for what GDAL finds inside the files.
    std::optional<gdal::NoNetworkAccess> offline;
    // The optional keeps the guard alive until the function returns. Declared inside this block,
    // it would be gone before the first raster is opened. It is set up ahead of the checks because
    // they look into the rasters too.
    if (!options.allowNetwork) {
        offline.emplace();
    }

    // Lives outside the try because all later stages read it. It is filled exactly when the code
    // goes on past the handler, so the unchecked -> and * below are valid.
    std::optional<study::CheckedAnalysis> checked;
    try {
        const study::CheckMessages messages{
            [&err](const std::string& warning) {
                // Warnings and notes go to err even with --quiet, which silences only weights,
                // paths and the bar. Standard output stays free for the summary or the JSON
                // document.
                err << kPrefix
                    << translated(QT_TRANSLATE_NOOP("tavimo::cli", "warning: %1"), {input::printableMessage(warning)})
                    << '\n';
            },
            [&err](const std::string& note) {
                err << kPrefix << translated(QT_TRANSLATE_NOOP("tavimo::cli", "note: %1"), {note}) << '\n';
            }};
        // The text goes along with the flag because the option is this program's own: it tells the
        // user how to allow a replacement on the command line.
        const study::OutputReplacement replacement{
            options.overwrite, translated(QT_TRANSLATE_NOOP("tavimo::cli", "run with --overwrite"))};
        // The file is read while the arguments are evaluated, so a file that cannot be read and a
        // field that is refused end in the same handler. checked is filled only if both calls
        // return.
        checked.emplace(
            study::checkAnalysis(study::readAnalysisFile(options.file), replacement, options.allowNetwork, messages));
    } catch (const analysis::AnalysisError& error) {
        // An AnalysisError maps to Refused, so the status is 2. No afterword is given, since work
        // on the outputs has not begun.
        return reportFailure(kName, failureOf(error), err);
    }

    study::ComputedWeights computed;
    try {
        computed = study::computeWeights(checked->grid);
    } catch (const std::exception& error) {
        // The category is set by hand instead of through failureOf: the analysis has passed its
        // checks, so whatever is thrown here is a failed computation with status 1. The analysis
        // file leads the message as its subject, and "Nothing was written." ends it.
        return reportFailure(kName, {FailureCategory::Failed, study::computationFailureText(error)}, err,
                             checked->analysis.fileName, Afterword::NothingWritten);
    }
    // From here until the last staged file is gone a signal cancels the work, which polls
    // for it: the weight sampling, then the passes (a Ctrl-C in between would otherwise end
    // the program with hidden files left behind).
    const InterruptAsCancel interrupts;
    // With --format json, standard output holds the one document, printed at the end.
    const bool summaryText = !options.quiet && !options.json;
    if (summaryText) {
        // Flushed so that the weights can be read while the long work runs. In a pipe or a file
        // they would otherwise wait in the buffer until the end.
        out << study::runSummaryText(checked->analysis, computed) << std::flush;
    }

    // Stays empty when the analysis asks for no sensitivity. The later stages receive it as a
    // pointer, null in that case.
    std::optional<analysis::WeightSensitivity> sensitivity;
    if (checked->analysis.sensitivity) {
        try {
            // The callback is polled during the sampling, and true means stop. It is the reverse
            // of the progress callback further down, where false means stop.
            sensitivity = study::sampleAnalysisWeights(*checked, computed.result, options.threads,
                                                       [] { return InterruptAsCancel::interrupted(); });
        } catch (const algebra::EngineCancelled& cancelled) {
            // This handler has to stand before the one for std::exception, since the first that
            // matches is taken. A cancel is reported without the analysis file as subject, because
            // the file is not at fault.
            return reportFailure(kName, failureOf(cancelled), err, {}, Afterword::NothingWritten);
        } catch (const std::exception& error) {
            return reportFailure(kName, failureOf(error), err, checked->analysis.fileName, Afterword::NothingWritten);
        }
        if (summaryText) {
            std::vector<std::string> names;
            for (const auto& criterion : checked->analysis.criteria) {
                // Descriptors come from the analysis file, so they are echoed in printable form.
                // They keep the order of the criteria.
                names.push_back(input::echoed(criterion.descriptor));
            }
            out << '\n' << analysis::weightIntervalLines(names, *sensitivity) << std::flush;
        }
    }

    // Declared outside the try because the JSON document and the list of paths need it after the
    // outputs are in place.
    study::WrittenStudy written;
    try {
        // With --quiet the bar gets a null terminal, so the progress callback can stay the same in
        // both cases. The bar lives inside the try: when an exception leaves the block, it is
        // destroyed before the handler writes its message to err.
        ProgressBar bar(options.quiet ? nullptr : progressTerminal(err));
        study::OutputSettings settings;
        settings.overwrite = options.overwrite;
        settings.threads = options.threads;
        // The callback refers to bar, so settings must not be used after this block. Its return
        // value carries Ctrl-C to the work: false asks for a stop.
        settings.progress = [&bar](double fraction) {
            bar.show(fraction);
            return !InterruptAsCancel::interrupted();
        };
        // The same signal as in progress, but with the opposite sense: true means cancelled.
        // Swapping the two would stop each run at once or make Ctrl-C useless.
        settings.cancelled = [] { return InterruptAsCancel::interrupted(); };
        // The pointer is borrowed from the optional, which outlives the call.
        settings.sensitivity = sensitivity ? &*sensitivity : nullptr;
        settings.leftoverRemoved = [&err](const std::string& leftover) {
            // Sent to err so that this notice cannot end up inside the JSON document.
            err << kPrefix
                << translated(QT_TRANSLATE_NOOP("tavimo::cli", "removed %1, left behind by an interrupted run"),
                              {leftover})
                << '\n';
        };
        // Uses the weights already computed and, where present, the samples, so the figures
        // printed above and those in the outputs come from the same values.
        written = study::writeAnalysisOutputs(*checked, computed, settings);
        bar.finish();
    } catch (const std::exception& error) {
        // The afterword fits most failures here, but not a CommitError: reportFailure leaves the
        // text of a PartlyWritten failure as it is, because some outputs have already been moved
        // into place and the message names them.
        return reportFailure(kName, failureOf(error), err, {}, Afterword::NothingWritten);
    }
    // json is tested before quiet, so --quiet --format json still prints the document and loses
    // only the progress bar.
    if (options.json) {
        out << runSummaryJson(options.file, *checked, computed, written, sensitivity ? &*sensitivity : nullptr)
            << std::flush;
    } else if (!options.quiet) {
        writePaths(checked->analysis, written.statistics, out);
    }
    // Returned whatever the state of out. dispatch tests the stream afterwards and, because the
    // row for run in the table of subcommands is marked as writing files, keeps the 0 and adds a
    // warning when the text could not be written.
    return kExitSuccess;
}

} // namespace tavimo::cli
