/*
 * Takes a map algebra request from its checks to a finished file. An expression is compiled
 * against the bound names, whose order fixes the slots, and joins the row evaluators in
 * executeJob, which binds the exclusion rasters, opens and compares the inputs, chooses the block
 * layout, runs the blocks and finishes the file. Slots are the shared currency: the program, the
 * rules and the list of rasters to read all index the same input vector, so nothing may reorder it
 * on the way.
 */
#include "algebra/engine.h"

#include "files/staged_file.h"
#include "algebra/block_layout.h"
#include "algebra/excluded_cells.h"
#include "algebra/expression_pass.h"
#include "algebra/compiled_expression.h"
#include "algebra/expression_parser.h"
#include "algebra/gdal_support.h"
#include "algebra/grid_alignment.h"
#include "algebra/input_raster.h"
#include "algebra/output_format.h"
#include "algebra/program_execution.h"
#include "algebra/result_file.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace tavimo::algebra {

bool isInputError(ErrorCategory category)
{
    // Without a default label compilers can warn when a new category is not sorted here; the
    // return after the switch serves only values outside the enumeration.
    switch (category) {
    case ErrorCategory::Usage:
    case ErrorCategory::Syntax:
    case ErrorCategory::UnboundName:
    case ErrorCategory::MisalignedGrid:
    case ErrorCategory::InputUnreadable:
    case ErrorCategory::OutputRefused:
        return true;
    case ErrorCategory::ReadFailed:
    case ErrorCategory::OutputUnwritable:
    case ErrorCategory::Cancelled:
        return false;
    }
    return false;
}

namespace {

// The names come back in the order of the inputs, so that a name's position is the slot the
// compiled expression reads. Dropping or sorting entries here would make it read the wrong raster.
std::vector<std::string> boundNames(const std::vector<BoundRaster>& inputs)
{
    std::vector<std::string> names;
    for (const BoundRaster& input : inputs) {
        if (input.name.empty()) {
            throw EngineError("The raster " + input.path + " is bound without a name; bind it as R0, R1, ...",
                              ErrorCategory::Usage);
        }
        if (std::find(names.begin(), names.end(), input.name) != names.end()) {
            throw EngineError("Two rasters are bound under the name " + input.name + "; each name can be bound once.",
                              ErrorCategory::Usage);
        }
        names.push_back(input.name);
    }
    return names;
}

std::vector<InputRaster> describeInputs(const std::vector<BoundRaster>& inputs)
{
    if (inputs.empty()) {
        throw EngineError("No raster is bound to the map algebra operation; bind at least one raster.",
                          ErrorCategory::Usage);
    }
    // One after another on the calling thread: most of opening a raster is building its
    // spatial reference, and PROJ keeps one context (and one connection to its database) a
    // thread, so a thread of its own for each input paid that start-up again for every input
    // and the threads queued on PROJ's locks: side by side took several times as long.
    std::vector<InputRaster> described;
    described.reserve(inputs.size());
    for (const BoundRaster& input : inputs) {
        described.push_back(describeInput(input));
    }
    // Runs over all inputs, including those whose cells are not read, because the job later takes
    // the grid of the first one for the whole result.
    checkSameGrid(described);
    return described;
}

unsigned threadCount(const ExecuteOptions& options)
{
    if (options.threads > 0) {
        return options.threads;
    }
    // hardware_concurrency may return 0 where the count is unknown; the run still needs one
    // thread.
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

void checkOutputIsNoInput(const OutputTarget& output, const std::vector<BoundRaster>& inputs)
{
    // An empty path means a folder target, which gets a fresh name and so cannot name an input.
    if (output.path.empty()) {
        return;
    }
    const auto outputIdentity = files::identityOf(output.path);
    if (!outputIdentity) {
        return;
    }
    for (const BoundRaster& input : inputs) {
        // Compares file identities instead of the path texts, which may differ for one and the
        // same file.
        if (files::identityOf(input.path) == outputIdentity) {
            throw EngineError("The output file " + output.path + " is the input raster " + input.name + " (" +
                                  input.path +
                                  "); a result never replaces one of its inputs: choose another output file.",
                              ErrorCategory::OutputRefused);
        }
    }
}

namespace {

// The run of a job whose program or evaluator is set: the inputs, layout and output filled in.
ExecuteResult executeJob(BlockJob job, RowEvaluator* rows, const std::vector<BoundRaster>& passInputs,
                         std::vector<std::size_t> slotsRead, const OutputTarget& output, const ExecuteOptions& options,
                         const std::vector<ExclusionRule>& exclusions)
{
    gdal::ensureGdalRegistered();
    const QuietGdalErrors quiet;
    checkOutputTarget(output);
    std::optional<ExcludedCells> excluded;
    std::vector<BoundRaster> inputs = passInputs;
    if (!exclusions.empty()) {
        // Rasters that only the rules need are appended after the inputs, so the slots already
        // compiled into the program stay valid.
        inputs = excluded.emplace(exclusions).bindTo(inputs);
        for (const std::size_t slot : excluded->slots()) {
            // Adds a rule's slot only if the pass does not read it already: a program reading
            // slots 0 and 1 with rules on slots 1 and 2 gives 0, 1, 2.
            if (std::find(slotsRead.begin(), slotsRead.end(), slot) == slotsRead.end()) {
                slotsRead.push_back(slot);
            }
        }
    }
    // Checked after the rules' rasters are bound, so that the output cannot replace one of those
    // either.
    checkOutputIsNoInput(output, inputs);
    const unsigned threads = threadCount(options);
    const StoredFormat format = storedFormat(output.format, threads);
    const std::vector<InputRaster> described = describeInputs(inputs);
    const RasterGrid& grid = described.front().grid;

    std::vector<const InputRaster*> read;
    for (const std::size_t slot : slotsRead) {
        // These pointers lead into described, which must not grow or be reassigned from here on. A
        // slot outside the inputs makes at() throw.
        read.push_back(&described.at(slot));
    }
    // Only the rasters whose cells are read influence the layout, together with the tile size of
    // the output.
    const BlockLayout layout = BlockLayout::choose(grid.width, grid.height, read, format.tileSize);

    // Scored criteria of small integer cells are looked up in tables made for their cell types.
    std::vector<InputCells> slots(described.size());
    // Only the type and no-data are known at this point; the cells themselves come block by block
    // during the run.
    for (std::size_t slot = 0; slot < described.size(); ++slot) {
        slots[slot].type = described[slot].cellType;
        slots[slot].noData = described[slot].noData;
    }
    std::optional<CompiledExpression> tabulated;
    if (job.program != nullptr) {
        // The tabulated program is held by the optional in this function, since job keeps just a
        // pointer and the caller's program must stay unchanged.
        job.program = &tabulated.emplace(job.program->tabulatedFor(slots));
    }
    if (rows != nullptr) {
        rows->prepare(slots);
    }
    if (excluded) {
        excluded->prepare(slots);
        job.exclusions = &*excluded;
    }

    // Constructed after the inputs have been opened and compared, so that an unreadable or
    // misaligned raster throws before this point.
    ResultFile file(output, grid, format);
    // The job borrows the inputs, layout, program and exclusions from this function's locals,
    // which outlive it because runBlocks is called and returns within their scope.
    job.inputs = &described;
    job.slotsRead = slotsRead;
    job.layout = &layout;
    job.threads = threads;
    job.progress = options.progress;
    const ResultStatistics statistics = runBlocks(job, file);
    // Finishing needs the statistics of the whole run, so it can only follow runBlocks.
    const std::string path = file.finish(statistics, options.progress);
    return {path, statistics, file.leftoversRemoved()};
}

} // namespace

// The program's slots must index inputs, and slotsRead must list each slot the program reads, as
// nothing here derives it from the program.
ExecuteResult executeProgram(const CompiledExpression& program, const std::vector<BoundRaster>& inputs,
                             const std::vector<std::size_t>& slotsRead, const OutputTarget& output,
                             const ExecuteOptions& options, const std::vector<ExclusionRule>& exclusions)
{
    BlockJob job;
    job.program = &program;
    return executeJob(job, nullptr, inputs, slotsRead, output, options, exclusions);
}

ExecuteResult executeRows(RowEvaluator& evaluator, const std::vector<BoundRaster>& inputs, const OutputTarget& output,
                          const ExecuteOptions& options, const std::vector<ExclusionRule>& exclusions)
{
    BlockJob job;
    job.evaluator = &evaluator;
    std::vector<std::size_t> slots;
    // Every input counts as read, since the evaluator is not asked which ones it uses. Rasters
    // bound for the rules are added later by executeJob.
    for (std::size_t slot = 0; slot < inputs.size(); ++slot) {
        slots.push_back(slot);
    }
    return executeJob(job, &evaluator, inputs, slots, output, options, exclusions);
}

ExecuteResult execute(const std::string& expression, const std::vector<BoundRaster>& inputs, const OutputTarget& output,
                      const ExecuteOptions& options)
{
    return executeExcluding(expression, inputs, {}, output, options);
}

ExecuteResult executeExcluding(const std::string& expression, const std::vector<BoundRaster>& inputs,
                               const std::vector<ExclusionRule>& exclusions, const OutputTarget& output,
                               const ExecuteOptions& options)
{
    // The target, format, names and syntax are checked before any raster is opened, so a mistake
    // in the request is reported without that cost. executeJob checks the target again because the
    // other entry points reach it directly.
    checkOutputTarget(output);
    checkOutputFormat(output.format);
    const std::vector<std::string> names = boundNames(inputs);
    const auto tree = parseExpression(expression);
    const CompiledExpression program = CompiledExpression::compile(*tree, names);
    // A bound raster the expression does not use is still opened and must lie on the grid, but its
    // cells are read only if a rule needs them.
    return executeProgram(program, inputs, program.slotsUsed(), output, options, exclusions);
}

void checkAlignment(const std::vector<BoundRaster>& inputs)
{
    gdal::ensureGdalRegistered();
    const QuietGdalErrors quiet;
    // The descriptions are discarded; what matters is that opening and comparing the rasters
    // throws. An empty list throws as well.
    describeInputs(inputs);
}

} // namespace tavimo::algebra
