/*
 * Carries a weights call from its arguments to the printed result. The arguments become one
 * Options; the files are read and checked against each other, then one matrix is used as it stands
 * or several are combined into a group matrix. The weights computed from it land in a single
 * result vector, from which the comparison of people and the sampling take their reference
 * weights. Each step that fails returns through reportFailure, so later steps can rely on the
 * earlier ones. The output is gathered in a buffer and reaches out last.
 */
#include "cli/weights_command.h"

#include "cli/cli_language.h"
#include "cli/exit_status.h"
#include "analysis/guidance_output.h"
#include "analysis/preference_matrix_file.h"
#include "cli/subcommand_options.h"
#include "cli/subcommand_preamble.h"
#include "analysis/weight_sensitivity.h"
#include "analysis/weights_accuracy.h"
#include "analysis/weights_output.h"
#include "analysis/group_judgements.h"
#include "study/weights_soundness.h"
#include "core/ahp.h"
#include "input/printable_text.h"
#include "input/text_file.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>

namespace tavimo::cli {

// The macro only marks the text for translation; answerPreamble looks the translation up when it
// prints. The limits of --samples and --spread are written out here as well as in kMostSamples and
// kMostSpread, so a change to either constant needs a change to this text.
const char* const kWeightsHelp = QT_TRANSLATE_NOOP(
    "tavimo::cli", "Usage: tavimo weights [--format summary|raw|json] [--samples N [--spread S] [--seed X]] FILE...\n"
                   "\n"
                   "Computes the AHP weights of the criteria of a pairwise preference matrix: the\n"
                   "eigenvalues of the matrix, the eigenvector of its largest eigenvalue (λmax), the\n"
                   "criteria weights (that eigenvector divided by the sum of its components) and the\n"
                   "consistency ratio CR.\n"
                   "\n"
                   "FILE holds a square matrix of 2 to 20 rows, one row per line: the cell in row i and\n"
                   "column j says how strongly criterion i is preferred to criterion j (Saaty's scale: 1 on\n"
                   "the diagonal, 1 to 9 and their reciprocals such as 1/3 elsewhere). Cells are separated\n"
                   "by commas, semicolons, tabs or spaces. A cell is a number written with \".\" (such as 3,\n"
                   "0.25 or 2.5e-1) or a fraction a/b of two such numbers; every cell must lie on Saaty's\n"
                   "scale, from 1/9 (0.11 counts as 1/9) to 9. Blank lines and lines starting with # are\n"
                   "ignored. FILE is a UTF-8 text file of at most 4 MB; a folder, a device\n"
                   "or a named pipe is refused, and so is a row of more than 20 cells.\n"
                   "\n"
                   "Several FILEs are the judgements of several people on the same criteria, counted\n"
                   "alike: each of their judgements is combined into one group matrix by the geometric\n"
                   "mean (which keeps the group matrix reciprocal), and the results are the group's. The\n"
                   "summary then adds each person's CR and their geometric compatibility with the group\n"
                   "(the mean squared logarithm of how far their judgements stand from the group's\n"
                   "weights: 0 when they agree; above 0.31 for 3 criteria, 0.35 for 4 and 0.37 for more,\n"
                   "they disagree more than a consistent judge would), and the group's consensus: the\n"
                   "weighted mean of those figures. The JSON adds \"people\" (\"name\", \"weight\",\n"
                   "\"weights\", \"cr\", \"eigenvector_converged\", \"compatibility\") and \"consensus\".\n"
                   "\n"
                   "Options:\n"
                   "  --format summary  (the default) one line per criterion with its weight, then λmax\n"
                   "                    and CR, to 4 decimals; when CR is above 0.1 a line recommends\n"
                   "                    revising the preference values, followed by the three changes\n"
                   "                    of one judgement to a value of the 1 to 9 scale that lower CR\n"
                   "                    most (\"Criterion 3 vs Criterion 7: 6 → 1/2 (CR 0.169 → 0.082)\"),\n"
                   "                    and when none of them reaches 0.1, the shortest sequence of up\n"
                   "                    to 5 changes, each the best next one, that does; a last line\n"
                   "                    says so when a printed weight may be wrong: the eigenvector did\n"
                   "                    not pass its accuracy test and the weights, checked by power\n"
                   "                    iteration, differ in a printed decimal\n"
                   "  --format raw      the 3n + 1 numbers of the result for n criteria, one per line, each\n"
                   "                    in the shortest form that reads back to the same double: the n\n"
                   "                    eigenvalues (real parts, in the order they were found, not sorted),\n"
                   "                    the n components of the eigenvector, the n weights, then CR\n"
                   "  --format json     one JSON object with \"eigenvalues\", \"eigenvector\", \"weights\",\n"
                   "                    \"cr\", \"lambda_max\" and \"eigenvector_converged\", numbers in full\n"
                   "                    precision; eigenvector_converged is false when the eigenvector did\n"
                   "                    not pass its accuracy test: the eigenvector is then the closest\n"
                   "                    candidate found, not normalised, and the weights come from it;\n"
                   "                    \"suggestions\" and \"sequence\" are lists of those changes (empty\n"
                   "                    when CR is within 0.1), each {\"row\", \"col\", \"from\", \"to\",\n"
                   "                    \"cr\"}: rows and columns numbered from 1, the judgement before\n"
                   "                    and after, and the CR after the change (after every change up\n"
                   "                    to this one, in the sequence); suggestions best first\n"
                   "  --samples N       also sample the weights' uncertainty: N reciprocal matrices (2 to\n"
                   "                    100000; 1000 is a good start) whose judgements above the diagonal\n"
                   "                    are each moved a whole number of steps along Saaty's 17-step scale\n"
                   "                    (1/9 ... 1/2, 1, 2 ... 9), drawn uniformly from -S to S and clamped\n"
                   "                    at 1/9 and 9; each matrix's weights are computed as above. The\n"
                   "                    summary then lists per criterion the mean weight, the interval from\n"
                   "                    the 5th to the 95th percentile and the share of the samples in which\n"
                   "                    the criterion's rank differs from its rank by the matrix's own\n"
                   "                    weights; json adds them as \"uncertainty\". Not with --format raw\n"
                   "  --spread S        the most steps a judgement moves, 0 to 16 (default 1)\n"
                   "  --seed X          the samples' seed, a whole number (default 1): the same seed gives\n"
                   "                    the same samples on every machine and any number of processors\n"
                   "  -h, --help        this text\n"
                   "\n"
                   "Results go to standard output, errors to standard error, naming the file and, where it\n"
                   "applies, the line and column.\n"
                   "\n"
                   "Exit status: 0 on success; 1 when the computation fails; 2 for a usage error, or a file\n"
                   "that is missing, unreadable or not a valid preference matrix (not square, fewer than 2\n"
                   "or more than 20 rows, or a cell that is not a number from 1/9 to 9).\n");

namespace {

enum class Format { Summary, Raw, Json };

// What parseOptions collects. sampling stays empty unless one of --samples, --spread and --seed is
// given, which is how the rest of the command knows whether to sample.
struct Options {
    Format format = Format::Summary;
    std::optional<analysis::WeightSamplingOptions> sampling;
    std::vector<std::string> files;
    Preamble preamble = Preamble::None;
};

constexpr const char* kName = "weights";
// Small enough for an int, so the casts of the parsed numbers in parseOptions lose nothing.
constexpr std::uint64_t kMostSamples = 100000;
// Saaty's scale has 17 values from 1/9 to 9, so 16 steps lead from one end to the other; a larger
// spread could reach no further value.
constexpr std::uint64_t kMostSpread = 16;

// Matches the exact lower-case words: "JSON" gives nullopt, which the caller turns into a usage
// error.
std::optional<Format> formatNamed(const std::string& name)
{
    if (name == "summary")
        return Format::Summary;
    if (name == "raw")
        return Format::Raw;
    if (name == "json")
        return Format::Json;
    return std::nullopt;
}

// The sampling options, which make sense only together: --samples starts them.
analysis::WeightSamplingOptions& sampling(Options& options)
{
    // Created by whichever sampling option comes first, so their order is free. "--seed 7
    // --samples 500" starts with 0 samples and seed 7, then sets 500; "--seed 7" alone leaves the
    // 0, which parseOptions refuses. No given value can be mistaken for that mark, as --samples
    // takes at least 2.
    if (!options.sampling) {
        options.sampling.emplace();
        options.sampling->samples = 0; // until --samples says
    }
    return *options.sampling;
}

// Returns an empty string on success, else the usage error.
std::string parseOptions(const std::vector<std::string>& args, Options& options)
{
    OptionDeclaration format = valueOption("--format", [&options](const std::string& name) {
        const std::optional<Format> format = formatNamed(name);
        if (!format) {
            // The name is passed through echoed because it is quoted back as the user typed it.
            return translated(QT_TRANSLATE_NOOP("tavimo::cli", "unknown format '%1'; use summary, raw or json"),
                              {input::echoed(name)});
        }
        options.format = *format;
        return std::string();
    });
    // Replaces the general refusal with one that lists the formats, as the word to type cannot be
    // guessed from the option's name.
    format.missingValue = QT_TRANSLATE_NOOP("tavimo::cli", "--format needs a value: summary, raw or json");
    SubcommandOptions declared;
    declared.options = {
        std::move(format),
        wholeNumberOption("--samples", 2, kMostSamples,
                          [&options](std::uint64_t number) { sampling(options).samples = static_cast<int>(number); }),
        wholeNumberOption(
            "--spread", 0, kMostSpread,
            [&options](std::uint64_t number) { sampling(options).spread = static_cast<int>(number); },
            QT_TRANSLATE_NOOP("tavimo::cli", "%1 takes a whole number of scale steps from %2 to %3, not '%4'")),
        wholeNumberOption("--seed", 0, analysis::kLargestSeed,
                          [&options](std::uint64_t number) { sampling(options).seed = number; }),
    };
    // Takes any operand as a file name without looking at it; whether it exists and can be read is
    // found out later, in runWeightsCommand.
    declared.operand = [&options](const std::string& arg) {
        options.files.push_back(arg);
        return std::string();
    };
    const ParsedArguments parsed = parseArguments(declared, args);
    options.preamble = parsed.preamble;
    // Returns before the checks below, or "--help" without a file would be answered with a missing
    // file. A refusal by the parser also comes first, since options may then be only partly
    // filled.
    if (parsed.preamble != Preamble::None || !parsed.usageError.empty())
        return parsed.usageError;
    if (options.files.empty())
        return translated(QT_TRANSLATE_NOOP("tavimo::cli", "no matrix file given"));
    if (options.sampling && options.sampling->samples == 0)
        return translated(QT_TRANSLATE_NOOP("tavimo::cli", "--spread and --seed go with --samples N"));
    // The raw format is a fixed run of 3n + 1 numbers with no place for intervals, so the pair is
    // refused instead of the samples being dropped unseen. runWeightsCommand relies on this when
    // it writes the raw form.
    if (options.sampling && options.format == Format::Raw)
        return translated(
            QT_TRANSLATE_NOOP("tavimo::cli", "--samples does not go with --format raw; use summary or json"));
    return {};
}

} // namespace

// Returns the exit status. Refused marks input that the command does not accept, Failed a
// computation that broke down on accepted input; the two must be kept apart, because the help text
// promises different exit statuses for them.
int runWeightsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Options options;
    const std::string usageError = parseOptions(args, options);
    // The synopsis repeats the first line of kWeightsHelp and must change with it; it is the one
    // shown under a usage error.
    const SubcommandText command{
        "weights", "tavimo weights [--format summary|raw|json] [--samples N [--spread S] [--seed X]] FILE...",
        kWeightsHelp};
    if (const auto status = answerPreamble(command, options.preamble, usageError, out, err)) {
        return *status;
    }

    // A file named twice (or by two spellings) would count one person twice in the group.
    for (std::size_t i = 0; i < options.files.size(); ++i) {
        // Compares each file with those before it, so each pair is met once: three files give the
        // pairs 0-1, 0-2 and 1-2. A single file passes without a comparison.
        for (std::size_t k = 0; k < i; ++k) {
            std::error_code error;
            // Equal spellings are caught first, even for a file that does not exist. equivalent
            // then finds links and other spellings of the same file; with an error code it returns
            // false instead of throwing when it cannot tell, which leaves a missing file to the
            // reader below and its own message.
            if (options.files[k] == options.files[i] ||
                std::filesystem::equivalent(options.files[k], options.files[i], error)) {
                return reportFailure(
                    kName,
                    {FailureCategory::Refused,
                     translated(QT_TRANSLATE_NOOP("tavimo::cli",
                                                  "%1 and %2 are the same file; give each person's matrix once"),
                                {input::echoed(options.files[k]), input::echoed(options.files[i])})},
                    err);
            }
        }
    }
    std::vector<analysis::PersonJudgements> people;
    for (const auto& file : options.files) {
        try {
            // Each person gets weight 1, so the judgements count alike. The file name serves as
            // the person's name in the results and in failure messages.
            people.push_back({file, 1, analysis::readPreferenceMatrixFile(file)});
        } catch (const analysis::MatrixFileError& error) {
            return reportFailure(kName, failureOf(error), err);
        }
        // Comparing with the first matrix is enough to make the sizes equal throughout; the first
        // file is compared with itself and passes. This has to hold before the matrices are
        // combined cell by cell. With a first file of 4 criteria, a later one of 5 is refused and
        // both sizes are named.
        if (people.back().matrix.rows() != people.front().matrix.rows()) {
            return reportFailure(
                kName,
                {FailureCategory::Refused,
                 translated(QT_TRANSLATE_NOOP("tavimo::cli",
                                              "%1 holds a matrix of %2 criteria, %3 one of %4; the matrices of a "
                                              "group judge the same criteria"),
                            {input::echoed(file), std::to_string(people.back().matrix.rows()),
                             input::echoed(options.files.front()), std::to_string(people.front().matrix.rows())})},
                err);
        }
    }
    // One file is used as written; several are combined judgement by judgement.
    core::Matrix matrix = people.size() == 1 ? people.front().matrix : analysis::aggregateJudgements(people);
    // What a failure of the computation names: the file, or the group of files.
    const std::string subject = people.size() == 1
                                    ? options.files.front()
                                    : translated(QT_TRANSLATE_NOOP("tavimo::cli", "the group of %1 matrices"),
                                                 {std::to_string(people.size())});

    // Taken before the computation, as are the preferences below, because matrix no longer holds
    // the judgements afterwards.
    const int n = matrix.rows();
    // Sampling and weightsInDoubt need this copy; given matrix after the call, they would work on
    // leftovers of the calculation.
    const core::Matrix preferences = matrix; // CalcAhpWeights consumes its matrix
    core::Vector result;
    // A status other than STATUS_OK does not end the command: the weights are still written, and
    // the status travels on as converged.
    core::Int16 eigenvectorStatus = core::STATUS_OK;
    analysis::ConsistencyGuidance guidance;
    try {
        // Before CalcAhpWeights, which uses the matrix as its work space. The raw numbers
        // hold no suggestions: not searched for them.
        if (options.format != Format::Raw) {
            guidance = analysis::findConsistencyGuidance(matrix);
        }
        core::CalcAhpWeights(matrix, result, eigenvectorStatus);
        // Checked inside the same try, so that a result it rejects with an exception is reported
        // as a failed computation and nothing is printed.
        study::expectPositiveWeights(result, n);
    } catch (const std::exception& error) {
        return reportFailure(kName, {FailureCategory::Failed, study::computationFailureText(error)}, err,
                             input::echoed(subject));
    }
    // Stays empty for a single file, as one person has no group to be compared with.
    std::vector<analysis::PersonResult> results;
    if (people.size() > 1) {
        std::vector<double> groupWeights;
        // result holds the eigenvalues, the eigenvector and CR besides the weights (13 numbers for
        // 4 criteria), so weightIndex gives the place of each weight.
        for (int i = 0; i < n; ++i)
            groupWeights.push_back(result(core::weightIndex(n, i)));
        try {
            for (const auto& person : people)
                results.push_back(
                    analysis::evaluatePerson(person.name, person.weight, {}, person.matrix, groupWeights));
        } catch (const std::exception& error) {
            // A person is added to results only after evaluatePerson returns, so its size is the
            // index of the one that failed: if the third throws, results holds two and people[2]
            // is named.
            return reportFailure(kName, {FailureCategory::Failed, study::computationFailureText(error)}, err,
                                 input::echoed(people[results.size()].name));
        }
    }

    // Empty means that no sampling was asked for; the writers below leave the uncertainty out on
    // that sign.
    std::optional<analysis::WeightSensitivity> sensitivity;
    if (options.sampling) {
        std::vector<double> weights;
        for (int i = 0; i < n; ++i)
            weights.push_back(result(core::weightIndex(n, i)));
        try {
            // Draws around the group matrix when there are several files, so the intervals belong
            // to the same weights that are printed, not to those of one person.
            sensitivity = analysis::sampleWeights(preferences, weights, *options.sampling);
        } catch (const std::exception& error) {
            return reportFailure(kName, failureOf(error), err, input::echoed(subject));
        }
    }

    // Written whole or not at all: nothing on stdout unless the result is complete.
    std::ostringstream text;
    const bool converged = eigenvectorStatus == core::STATUS_OK;
    // Gathers what the three formats draw on, so that they describe one and the same result. The
    // doubt about printed weights is judged here from the untouched preferences, as the
    // calculation may miss its accuracy test and still give usable weights.
    const analysis::WeightsResult weights{result,   n,       converged,
                                          guidance, results, analysis::weightsInDoubt(preferences, result, converged)};
    switch (options.format) {
    case Format::Summary:
        analysis::writeSummary(weights, text);
        // The intervals follow the summary after a blank line, with the criteria named by number,
        // since the matrix files give them no names.
        if (sensitivity) {
            text << '\n' << analysis::weightIntervalLines(analysis::numberedCriteria(n), *sensitivity);
        }
        break;
    // No intervals to handle: parseOptions has refused sampling with this format.
    case Format::Raw:
        analysis::writeRaw(weights, text);
        break;
    case Format::Json:
        // A null pointer tells writeJson that there was no sampling; otherwise it points into
        // sensitivity, which outlives the call.
        analysis::writeJson(weights, text, sensitivity ? &*sensitivity : nullptr);
        break;
    }
    // The single write to out, reached after the last step that returns a failure, so a script
    // reading standard output gets no partial result from a failed run.
    out << text.str();
    return kExitSuccess;
}

} // namespace tavimo::cli
