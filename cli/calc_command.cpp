/*
 * Runs one raster calculation from the command line. The arguments are parsed into an Options
 * value, help and usage errors are answered first, an existing output is turned away, and the rest
 * goes to algebra::execute. The engine's progress callback does two jobs: it draws the bar and
 * carries Ctrl-C back as a cancel. An EngineError becomes a message and an exit status through
 * failureOf and reportFailure. On success the path and the range of the result go to standard
 * output, while notices about the run go to standard error.
 */
#include "cli/calc_command.h"

#include "analysis/geotiff_name.h"
#include "cli/cli_language.h"
#include "cli/subcommand_options.h"
#include "cli/subcommand_preamble.h"
#include "cli/exit_status.h"
#include "cli/terminal_progress.h"
#include "files/staged_file.h"
#include "algebra/engine.h"
#include "input/printable_text.h"

#include <charconv>
#include <filesystem>
#include <ostream>

namespace tavimo::cli {

// QT_TRANSLATE_NOOP only marks the literal for extraction and yields it unchanged, so the constant
// can be initialised before a translation is loaded. The extern declaration in the header gives
// this const pointer external linkage; without it, a const at namespace scope would be visible in
// this file alone.
const char* const kCalcHelp = QT_TRANSLATE_NOOP(
    "tavimo::cli", "Usage: tavimo calc --output OUT.tif [--threads N] [--overwrite] [--co KEY=VALUE]... [--cog]\n"
                   "                   [--no-overviews] EXPRESSION NAME=RASTER...\n"
                   "\n"
                   "Evaluates a map algebra expression cell by cell over rasters that lie on one grid and\n"
                   "writes the result as a new GeoTIFF, for example:\n"
                   "\n"
                   "  tavimo calc --output suit.tif \" [R0] * 0.6 + [R1] * 0.4 \" R0=slope.tif R1=landuse.tif\n"
                   "\n"
                   "Each NAME=RASTER binds band 1 of a raster (any format GDAL reads, integer or real cells)\n"
                   "under a name that the expression writes in brackets: [R0]. The expression takes numbers\n"
                   "written with \".\" and an optional exponent (0.25, 2.5e-1), + - * /, unary minus,\n"
                   "parentheses, the comparisons < <= > >= == != (1 where true, 0 where not), nodata, and\n"
                   "the functions:\n"
                   "\n"
                   "  min(a, b, ...), max(a, b, ...)     the smallest, the largest value\n"
                   "  if(condition, then, else)          then where the condition is not 0, else where it is\n"
                   "  round(x)                           the nearest whole number, halves away from zero\n"
                   "  fuzzy_linear(x, a, b, c, d)        fuzzy membership 0..1 rising from a to b, 1 from b to c,\n"
                   "  fuzzy_linear_rising(x, a, b)       falling from c to d; also fuzzy_sigmoidal... and\n"
                   "  fuzzy_linear_falling(x, c, d)      fuzzy_jshaped... in place of fuzzy_linear...\n"
                   "  piecewise(x, x1, s1, x2, s2, ...)  straight lines between points, flat beyond the ends\n"
                   "  reclass(x, row, ...)               the score of the first row that matches: value(v, s),\n"
                   "                                     range(from, to, s) (from inclusive, to exclusive),\n"
                   "                                     at_least(from, s), below(to, s); a last other(s)\n"
                   "                                     for the rest (default: no-data)\n"
                   "\n"
                   "Every raster must have the size, cell size, origin and spatial reference of the first;\n"
                   "nothing is resampled.\n"
                   "\n"
                   "The result is computed in double precision and stored as Float32 in tiles of 256 x 256,\n"
                   "DEFLATE-compressed, with internal overviews (averaged), the georeferencing of the first\n"
                   "raster and the no-data value -3.4028234663852886e+38. A cell\n"
                   "is no-data where any raster read is no-data (in if(), only the branch taken is read), and\n"
                   "where the result is not a finite number\n"
                   "within the range of Float32 (a division by zero, an overflow). Its minimum, maximum, mean\n"
                   "and standard deviation are stored with the file.\n"
                   "\n"
                   "Options:\n"
                   "  --output OUT.tif  the file to write (required, once), named .tif or .tiff; it is\n"
                   "                    written under a temporary name beside it and appears only when\n"
                   "                    complete; a folder is refused\n"
                   "  --overwrite       replace OUT.tif if it exists, in one step; without it an existing\n"
                   "                    file is refused\n"
                   "  --threads N       work on N threads (default: one per processor core)\n"
                   "  --co KEY=VALUE    a GeoTIFF creation option as GDAL's tools spell it, over the defaults,\n"
                   "                    for example --co COMPRESS=ZSTD --co ZSTD_LEVEL=1, --co COMPRESS=NONE,\n"
                   "                    --co PREDICTOR=3, --co ZLEVEL=6, --co BLOCKXSIZE=512 (square tiles, 64\n"
                   "                    to 1024); may be repeated; with --cog, the COG driver's options\n"
                   "                    (BLOCKSIZE, LEVEL, ...); ZSTD without ZSTD_LEVEL is GDAL's level 9, slower\n"
                   "                    and far larger in memory\n"
                   "  --cog             write a cloud-optimised GeoTIFF, through GDAL's COG driver\n"
                   "  --no-overviews    leave out the internal overviews (--overviews: build them, the default)\n"
                   "  -h, --help        this text\n"
                   "\n"
                   "On success the path of the result goes to standard output, then its minimum and maximum.\n"
                   "A progress bar is shown on a terminal; Ctrl-C stops the work and leaves nothing behind.\n"
                   "\n"
                   "Exit status: 0 on success (also when standard output cannot be written: the result is\n"
                   "on disk, and a warning says so); 2 for a usage error or an input that is refused (a bad\n"
                   "expression, rasters on different grids, a raster that cannot be read, an output that\n"
                   "may not be written there); 1 when the calculation fails part-way or is interrupted.\n"
                   "The message says why; nothing is written.\n");

namespace {

// kName goes to reportFailure, which adds "tavimo " and the colon itself; kPrefix is for lines
// written straight to err. Both have to name the same subcommand.
constexpr const char* kName = "calc";
constexpr const char* kPrefix = "tavimo calc: ";
constexpr const char* kSynopsis = "tavimo calc --output OUT.tif [--threads N] [--overwrite] [--co KEY=VALUE]... "
                                  "[--cog] [--no-overviews] EXPRESSION NAME=RASTER...";

// What the arguments ask for, filled in by the handlers in parseOptions. haveExpression is kept
// apart from expression because an empty argument is accepted as the expression too, and the
// operand after it must still be read as a binding.
struct Options {
    std::string output;
    unsigned threads = 0;
    bool overwrite = false;
    algebra::OutputFormat format;
    Preamble preamble = Preamble::None;
    std::string expression;
    bool haveExpression = false;
    std::vector<algebra::BoundRaster> rasters;
};

// "-x" and "--xyz" are options; "-[R0] * 2" and "-1 + [R0]" are expressions.
bool looksLikeOption(const std::string& arg)
{
    // A lone "-" is too short to be an option and counts as an operand.
    if (arg.size() < 2 || arg[0] != '-') {
        return false;
    }
    // The first character after the dashes decides: 'c' for "--cog", 'h' for "-h", but '1' for "-1
    // + [R0]" and '[' for "-[R0] * 2". The size test keeps arg[2] within the string.
    const char next = arg[1] == '-' && arg.size() > 2 ? arg[2] : arg[1];
    // Plain ranges keep the answer independent of the locale, and the bytes of a non-ASCII
    // character never count as letters. For a bare "--" next is the second dash, which neither
    // range takes, so it is named on its own.
    return (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || arg == "--";
}

// Returns an empty string on success, else the usage error.
std::string parseOptions(const std::vector<std::string>& args, Options& options)
{
    bool haveOutput = false;
    // The handlers follow the convention of parseOptions itself: an empty string means go on,
    // anything else is the usage error. They hold references to options and to locals, so they
    // must not outlive this call.
    OptionDeclaration output = valueOption("--output", [&options, &haveOutput](const std::string& value) {
        if (value.empty()) {
            return translated(QT_TRANSLATE_NOOP("tavimo::cli", "--output needs a file name"));
        }
        options.output = value;
        haveOutput = true;
        return std::string();
    });
    output.giveOnce = QT_TRANSLATE_NOOP("tavimo::cli", "give one output file");
    SubcommandOptions declared;
    // output is moved away here, so its giveOnce text has to be set before. --overviews and
    // --no-overviews write opposite values to one field, and the handler that runs last decides.
    declared.options = {
        std::move(output),
        switchOption({"--overwrite"}, options.overwrite),
        threadsOption(options.threads),
        repeatedOption("--co",
                       [&options](const std::string& value) {
                           // The values are kept in the order given and are not judged here, since
                           // --cog may still follow.
                           options.format.creationOptions.push_back(value);
                           return std::string();
                       }),
        switchOption({"--cog"}, options.format.cloudOptimised),
        switchOption({"--overviews"}, [&options] { options.format.overviews = true; }),
        switchOption({"--no-overviews"}, [&options] { options.format.overviews = false; }),
    };
    // An expression may begin with a minus sign, so the parser is given its own test of what an
    // option is.
    declared.isOption = looksLikeOption;
    // Position decides, not form: the first operand is the expression and the later ones are
    // bindings. "R0=slope.tif" given first would be taken as the expression.
    declared.operand = [&options](const std::string& arg) {
        if (!options.haveExpression) {
            options.expression = arg;
            options.haveExpression = true;
            return std::string();
        }
        // The split is at the first "=", so a path may contain more of them: "R0=a=b.tif" binds R0
        // to "a=b.tif". Neither side may be empty: "=x.tif" has equals 0, and "R0=" has equals 2
        // with size 3, so both are refused.
        const std::size_t equals = arg.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == arg.size()) {
            return translated(QT_TRANSLATE_NOOP("tavimo::cli", "'%1' is not NAME=RASTER (for example R0=slope.tif)"),
                              {input::echoed(arg)});
        }
        // The order is kept because it matters: the help text promises the grid and the
        // georeferencing of the first raster.
        options.rasters.push_back({arg.substr(0, equals), arg.substr(equals + 1)});
        return std::string();
    };
    const ParsedArguments parsed = parseArguments(declared, args);
    options.preamble = parsed.preamble;
    // With --help the required arguments may be missing, so the checks below must not run;
    // otherwise "tavimo calc --help" would be answered by "--output is required".
    if (parsed.preamble != Preamble::None || !parsed.usageError.empty()) {
        return parsed.usageError;
    }
    if (!haveOutput) {
        return translated(QT_TRANSLATE_NOOP("tavimo::cli", "--output is required"));
    }
    if (!options.haveExpression) {
        return translated(QT_TRANSLATE_NOOP("tavimo::cli", "no expression given"));
    }
    if (options.rasters.empty()) {
        return translated(QT_TRANSLATE_NOOP("tavimo::cli", "no raster given: bind at least one as NAME=RASTER"));
    }
    if (const auto problem = analysis::geoTiffNameProblem(options.output)) {
        return "--output " + *problem;
    }
    // Checked only now because --co and --cog may come in either order. Catching the error here
    // turns a bad creation option into a usage error, before a raster is opened.
    try {
        algebra::checkOutputFormat(options.format);
    } catch (const algebra::EngineError& error) {
        return error.what();
    }
    return {};
}

// The result's cells are Float32, so its minimum and maximum are too: the shortest text that
// reads back to the same float ("254.9", not "254.89999389648438").
std::string cellText(double value)
{
    // The shortest text of a float is far below 64 characters ("-3.4028235e+38" has 14), so
    // to_chars cannot run out of room and its error code needs no test.
    char text[64];
    // The cast selects the float overload; the double one would print the extra digits. to_chars
    // ignores the locale, so the point is always ".", and it writes no terminating zero, which is
    // why the string is built up to result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, static_cast<float>(value));
    return std::string(text, result.ptr);
}

} // namespace

// Catches only EngineError; another exception travels up to the dispatcher, which reports it under
// the subcommand's name. The state of out is not tested here either: dispatch does that after the
// return.
int runCalcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Options options;
    const std::string usageError = parseOptions(args, options);
    // A status means that help or a usage error has been answered and the command is over; an
    // empty result means go on.
    if (const auto status = answerPreamble({"calc", kSynopsis, kCalcHelp}, options.preamble, usageError, out, err)) {
        return *status;
    }

    // symlink_status does not follow a link, so a link whose target is gone still counts as
    // existing. With the error code it does not throw, and a status that cannot be determined
    // counts as not existing, which leaves the verdict to the engine.
    std::error_code ignored;
    // A folder, a device or a FIFO is never replaced: the engine refuses those before a
    // cell is read, with or without --overwrite.
    if (!options.overwrite && std::filesystem::exists(std::filesystem::symlink_status(options.output, ignored)) &&
        files::nonRegularKind(options.output).empty()) {
        return reportFailure(
            kName,
            {FailureCategory::Refused,
             translated(QT_TRANSLATE_NOOP("tavimo::cli", "%1 already exists; add --overwrite to replace it"),
                        {input::echoed(options.output)})},
            err);
    }

    algebra::OutputTarget target;
    target.path = options.output;
    // Passed on although existence was tested above: that test is a snapshot, and a file may
    // appear before the result is put in place.
    target.overwrite = options.overwrite;
    target.format = options.format;
    algebra::ExecuteOptions execution;
    execution.threads = options.threads;
    // Declared outside the try so that the handler can finish the bar before the message is
    // written.
    ProgressBar bar(progressTerminal(err));
    const InterruptAsCancel interrupts;
    execution.progress = [&bar](double fraction) {
        bar.show(fraction);
        // Returning false asks the engine to stop. An EngineError of category Cancelled then
        // becomes Interrupted in failureOf, with exit status 1.
        return !InterruptAsCancel::interrupted();
    };
    algebra::ExecuteResult result;
    try {
        result = algebra::execute(options.expression, options.rasters, target, execution);
    } catch (const algebra::EngineError& error) {
        bar.finish();
        return reportFailure(kName, failureOf(error), err);
    }
    bar.finish();
    for (const std::string& leftover : result.leftoversRemoved) {
        err << kPrefix
            << translated(QT_TRANSLATE_NOOP("tavimo::cli", "removed %1, left behind by an interrupted run"), {leftover})
            << '\n';
    }
    out << result.path << '\n';
    // Without a valid cell there is no minimum or maximum to show, so a sentence takes their
    // place. The path is the first line in either case.
    if (result.statistics.validCells == 0) {
        out << "every cell is no-data\n";
    } else {
        out << "minimum " << cellText(result.statistics.minimum) << '\n'
            << "maximum " << cellText(result.statistics.maximum) << '\n';
    }
    return kExitSuccess;
}

} // namespace tavimo::cli
