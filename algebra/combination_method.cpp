#include "algebra/combination_method.h"

#include "algebra/cell_type.h"
#include "algebra/criterion_scores.h"
#include "algebra/gdal_support.h"
#include "algebra/nodata.h"
#include "algebra/program_execution.h"
#include "algebra/result_file.h"
#include "algebra/row_evaluator.h"
#include "algebra/vector_loop.h"

#include <gdal_priv.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace tavimo::algebra {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string numberText(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

double weightedSum(const std::vector<double>& weights, const double* scores)
{
    // Criterion after criterion, x_0 * w_0 first, each product added to the sum so far: the
    // order in which the weighted sum's expression " [R0] * w0 +  [R1] * w1 + ..." is
    // evaluated, so that the ordered weighted average at alpha = 1 gives its bits. Kept so on
    // purpose.
    double sum = scores[0] * weights[0];
    for (std::size_t k = 1; k < weights.size(); ++k) {
        sum = sum + scores[k] * weights[k];
    }
    return sum;
}

double weightedProduct(const std::vector<double>& weights, const double* scores)
{
    double product = 1;
    for (std::size_t k = 0; k < weights.size(); ++k) {
        if (scores[k] < 0) {
            return kNaN;
        }
        product *= std::pow(scores[k], weights[k]);
    }
    return product;
}

// The criteria from the highest score down; equal scores in criterion order (an insertion
// sort, which is stable, over at most a few dozen criteria).
void rankFromHighest(const double* scores, std::size_t count, std::size_t* order)
{
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t place = k;
        while (place > 0 && scores[order[place - 1]] < scores[k]) {
            order[place] = order[place - 1];
            --place;
        }
        order[place] = k;
    }
}

// Up to this many criteria, the ordered weighted average goes by the sets of criteria that
// rank before each one (n 2^n order weights, 8 MiB at 16); beyond, by sorting each cell.
constexpr std::size_t kMostCriteriaBySets = 16;

double weightTotal(const std::vector<double>& weights)
{
    double total = 0;
    for (const double weight : weights) {
        total += weight;
    }
    return total;
}

// Q(S / S_all) of the criteria in `set` (bit k: criterion k), S summed in criterion order.
// The set of all criteria gives exactly Q(1) = 1, whatever the rounding of the sums.
double setQuantifier(const CombinationMethod& method, double total, std::uint32_t set)
{
    const std::size_t n = method.weights.size();
    if (set + 1 == (std::uint32_t{1} << n)) {
        return 1.0;
    }
    double weight = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if ((set >> k) & 1U) {
            weight += method.weights[k];
        }
    }
    return std::pow(weight / total, method.alpha);
}

// The criteria that come before criterion k when the cell's scores are sorted from the
// highest down, equal scores in criterion order: those with a higher score, and those before
// k with the same.
std::uint32_t rankedBefore(const double* scores, std::size_t n, std::size_t k)
{
    std::uint32_t set = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const bool before = i < k ? scores[i] >= scores[k] : scores[i] > scores[k];
        set |= static_cast<std::uint32_t>(i != k && before) << i;
    }
    return set;
}

double orderedWeightedAverage(const CombinationMethod& method, const double* scores, std::size_t* order)
{
    // Q(r) = r is the weighted sum itself: computed as the weighted sum is, not through the
    // differences Q(S_j) - Q(S_j-1), which give the weights back only up to rounding.
    if (method.alpha == 1) {
        return weightedSum(method.weights, scores);
    }
    const std::size_t n = method.weights.size();
    const double total = weightTotal(method.weights);
    if (n <= kMostCriteriaBySets) {
        // Criterion k's order weight is Q(S_before + w_k) - Q(S_before): the same sum as the
        // sorted scores' order weights, term by term, added in criterion order. The pass
        // computes these very terms from a table of the sets' quantifiers.
        double sum = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const std::uint32_t before = rankedBefore(scores, n, k);
            const double weight = setQuantifier(method, total, before | (std::uint32_t{1} << k)) -
                                  setQuantifier(method, total, before);
            sum += weight * scores[k];
        }
        return sum;
    }
    rankFromHighest(scores, n, order);
    double weightSoFar = 0;
    double quantifierSoFar = 0;
    double sum = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t k = order[j];
        weightSoFar += method.weights[k];
        // The last order weight closes Q at exactly Q(1) = 1, whatever the rounding of S.
        const double quantifier = j + 1 == n ? 1.0 : std::pow(weightSoFar / total, method.alpha);
        sum += (quantifier - quantifierSoFar) * scores[k];
        quantifierSoFar = quantifier;
    }
    return sum;
}

// The sets of criteria ranked before each criterion at each cell of a chunk (rows and sets:
// criterion k's cells at k * kChunkCells), in one loop over the cells that the compiler
// vectorises, every criterion's scores and sets held in registers. Each pair of criteria is
// compared once: i before j (i < j) when x_i >= x_j, else j before i, which is x_j > x_i for
// any two numbers. A NaN score gives some set of other criteria, always within the table,
// and its cell's sum NaN whatever the set. The sets are 32-bit (at most kMostCriteriaBySets
// criteria): half the memory of 64-bit ones between this loop and the sums', which at two
// threads took a fifth off the method's pass.
template <std::size_t N>
void rankedBeforeCells(const double* rows, std::size_t count, std::int32_t* sets)
{
    for (std::size_t c = 0; c < count; ++c) {
        double score[N];
        std::int32_t set[N];
        for (std::size_t k = 0; k < N; ++k) {
            score[k] = rows[k * kChunkCells + c];
            set[k] = 0;
        }
        [&]<std::size_t... P>(std::index_sequence<P...>)
        {
            const auto compare = [&]<std::size_t I, std::size_t J>() {
                if constexpr (I < J) {
                    const bool before = score[I] >= score[J];
                    set[J] |= before ? std::int32_t{1} << I : 0;
                    set[I] |= before ? 0 : std::int32_t{1} << J;
                }
            };
            (compare.template operator()<P / N, P % N>(), ...);
        }
        (std::make_index_sequence<N * N>{});
        for (std::size_t k = 0; k < N; ++k) {
            sets[k * kChunkCells + c] = set[k];
        }
    }
}

// Each cell's sum of its criteria's scores times their order weights, looked up by the sets
// ranked before them (orderWeights: criterion k's at k << N), added from the first criterion
// on, as orderedWeightedAverage() adds them; one cell at a time, the criteria unrolled (the
// compiler's gathers are no faster here).
template <std::size_t N>
void orderedWeightedSums(const double* orderWeights, const double* rows, std::size_t count, const std::int32_t* sets,
                         double* sums)
{
    for (std::size_t c = 0; c < count; ++c) {
        double sum = 0;
        [&]<std::size_t... K>(std::index_sequence<K...>)
        {
            ((sum += orderWeights[(K << N) + static_cast<std::size_t>(sets[K * kChunkCells + c])] *
                     rows[K * kChunkCells + c]),
             ...);
        }
        (std::make_index_sequence<N>{});
        sums[c] = sum;
    }
}

template <std::size_t N>
void orderedWeightedAverageOf(const double* orderWeights, const double* rows, std::size_t count, std::int32_t* sets,
                              double* sums)
{
    rankedBeforeCells<N>(rows, count, sets);
    orderedWeightedSums<N>(orderWeights, rows, count, sets, sums);
}

// The ordered weighted average of a chunk of cells at once, by the sets that rank before
// each criterion, looked up in a table of the order weights they give: the terms of
// orderedWeightedAverage() in its order, so the same bits. Cells of no-data give NaN.
TAVIMO_WIDE_VECTOR_LOOP void orderedWeightedAverageCells(const std::vector<double>& orderWeights, std::size_t n,
                                                         const double* rows, std::size_t count, std::int32_t* sets,
                                                         double* sums)
{
    const double* weights = orderWeights.data();
    [&]<std::size_t... M>(std::index_sequence<M...>)
    {
        // One instance for each number of criteria from 1 to kMostCriteriaBySets.
        ((n == M + 1 ? orderedWeightedAverageOf<M + 1>(weights, rows, count, sets, sums) : void()), ...);
    }
    (std::make_index_sequence<kMostCriteriaBySets>{});
}

double closenessToIdeal(const CombinationMethod& method, const double* scores)
{
    double toIdeal = 0;
    double toAntiIdeal = 0;
    for (std::size_t k = 0; k < method.weights.size(); ++k) {
        const double fromBest = method.weights[k] * (method.ends[k].best - scores[k]);
        const double fromWorst = method.weights[k] * (scores[k] - method.ends[k].worst);
        toIdeal += fromBest * fromBest;
        toAntiIdeal += fromWorst * fromWorst;
    }
    const double ideal = std::sqrt(toIdeal);
    const double antiIdeal = std::sqrt(toAntiIdeal);
    return antiIdeal / (ideal + antiIdeal);
}

float resultCell(double value)
{
    // As the map algebra stores a result: no-data unless finite and within Float32's range.
    return std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()) ? static_cast<float>(value)
                                                                                      : kOutputNoDataCell;
}

struct CombinationScratch final : RowScratch {
    explicit CombinationScratch(const CriterionScores& criteria) : scores(criteria) {}
    CriterionScores::Scratch scores;
    std::vector<std::int32_t> sets; // by criterion and cell of the chunk: the criteria ranked before it
    std::vector<double> sums;       // by cell of the chunk
    std::vector<double> rows;       // kChunkCells cells of each criterion, criterion after criterion
    std::vector<double> cell;       // one cell's scores
    std::vector<std::size_t> order;
};

class CombinationEvaluator final : public RowEvaluator {
public:
    explicit CombinationEvaluator(const CombinationMethod& method) : m_method(method)
    {
        const std::size_t n = method.weights.size();
        if (method.rule == CombinationRule::OrderedWeightedAverage && method.alpha != 1 && n <= kMostCriteriaBySets) {
            // Criterion k's order weight after the set of criteria ranked before it, at
            // (k << n) + set: the difference orderedWeightedAverage() takes, computed once.
            const double total = weightTotal(method.weights);
            std::vector<double> quantifiers;
            for (std::uint32_t set = 0; set < (std::uint32_t{1} << n); ++set) {
                quantifiers.push_back(setQuantifier(method, total, set));
            }
            m_orderWeights.assign(n << n, 0.0);
            for (std::size_t k = 0; k < n; ++k) {
                const std::uint32_t self = std::uint32_t{1} << k;
                for (std::uint32_t set = 0; set < (std::uint32_t{1} << n); ++set) {
                    if ((set & self) == 0) {
                        m_orderWeights[(k << n) + set] = quantifiers[set | self] - quantifiers[set];
                    }
                }
            }
        }
    }

    void prepare(const std::vector<InputCells>& slots) override
    {
        const std::size_t n = m_method.weights.size();
        m_scores.emplace(m_method.scores, std::vector<InputCells>(slots.begin(), slots.begin() + n));
    }

    std::unique_ptr<RowScratch> scratch() const override
    {
        auto scratch = std::make_unique<CombinationScratch>(*m_scores);
        const std::size_t n = m_method.weights.size();
        scratch->rows.resize(n * kChunkCells);
        scratch->cell.resize(n);
        scratch->order.resize(n);
        scratch->sets.resize(n * kChunkCells);
        scratch->sums.resize(kChunkCells);
        return scratch;
    }

    void evaluate(const InputCells* inputs, std::size_t count, float* result, RowScratch& scratch) const override
    {
        auto& own = static_cast<CombinationScratch&>(scratch);
        const std::size_t n = m_method.weights.size();
        for (std::size_t first = 0; first < count; first += kChunkCells) {
            const std::size_t cells = std::min(kChunkCells, count - first);
            for (std::size_t k = 0; k < n; ++k) {
                const auto* source = static_cast<const std::byte*>(inputs[k].cells) + first * cellBytes(inputs[k].type);
                m_scores->load(k, source, cells, own.rows.data() + k * kChunkCells, own.scores);
            }
            if (!m_orderWeights.empty()) {
                orderedWeightedAverageCells(m_orderWeights, n, own.rows.data(), cells, own.sets.data(),
                                            own.sums.data());
                // No-data where a criterion is no-data, whose NaN has made the sum NaN (the
                // order weights are finite numbers).
                for (std::size_t c = 0; c < cells; ++c) {
                    result[first + c] = resultCell(own.sums[c]);
                }
                continue;
            }
            for (std::size_t c = 0; c < cells; ++c) {
                bool noData = false;
                for (std::size_t k = 0; k < n; ++k) {
                    own.cell[k] = own.rows[k * kChunkCells + c];
                    noData = noData || std::isnan(own.cell[k]);
                }
                result[first + c] = noData ? kOutputNoDataCell
                                           : resultCell(combineCell(m_method, own.cell.data(), own.order.data()));
            }
        }
    }

private:
    const CombinationMethod& m_method;
    std::optional<CriterionScores> m_scores; // made by prepare()
    std::vector<double> m_orderWeights;      // by criterion and set ranked before it, for the ordered weighted average
};

} // namespace

double alphaOfOrness(double orness)
{
    if (!(orness > 0 && orness < 1)) {
        throw EngineError("The orness of the ordered weighted average is " + numberText(orness) +
                              "; give a number strictly between 0 (the worst score) and 1 (the best score).",
                          ErrorCategory::Usage);
    }
    return 1 / orness - 1;
}

void checkCombinationMethod(const CombinationMethod& method, std::size_t criteria)
{
    if (method.weights.size() != criteria) {
        throw EngineError("There are " + std::to_string(criteria) + " criteria rasters but " +
                              std::to_string(method.weights.size()) + " weights.",
                          ErrorCategory::Usage);
    }
    double total = 0;
    for (const double weight : method.weights) {
        if (!std::isfinite(weight) || weight < 0) {
            throw EngineError("A criterion's weight is " + numberText(weight) +
                                  "; the combination needs weights that are finite and not negative.",
                              ErrorCategory::Usage);
        }
        total += weight;
    }
    if (!(total > 0)) {
        throw EngineError("Every criterion's weight is 0; compute the weights again.", ErrorCategory::Usage);
    }
    if (method.rule == CombinationRule::OrderedWeightedAverage && !(std::isfinite(method.alpha) && method.alpha > 0)) {
        throw EngineError("The ordered weighted average's alpha is " + numberText(method.alpha) +
                              "; give a finite number above 0 (1 is the weighted sum).",
                          ErrorCategory::Usage);
    }
    if (method.scores.size() > criteria) {
        throw EngineError("There are " + std::to_string(criteria) + " criteria rasters but " +
                              std::to_string(method.scores.size()) + " scoring expressions.",
                          ErrorCategory::Usage);
    }
    const bool standardised = std::any_of(method.scores.begin(), method.scores.end(),
                                          [](const std::string& score) { return !score.empty(); });
    if (method.rule == CombinationRule::Topsis && method.ends.empty() && standardised) {
        throw EngineError("TOPSIS cannot take a standardised criterion's best and worst score from its raster, "
                          "which holds raw values; give every criterion's ends (a standardised criterion's are "
                          "the ends of its scale).",
                          ErrorCategory::Usage);
    }
    if (method.rule == CombinationRule::Topsis && !method.ends.empty()) {
        if (method.ends.size() != criteria) {
            throw EngineError("TOPSIS needs the best and the worst score of each of the " + std::to_string(criteria) +
                                  " criteria.",
                              ErrorCategory::Usage);
        }
        bool anyRange = false;
        for (std::size_t k = 0; k < criteria; ++k) {
            anyRange = anyRange || (method.ends[k].best > method.ends[k].worst && method.weights[k] > 0);
        }
        if (!anyRange) {
            throw EngineError("Every weighted criterion holds one score over the whole grid: the ideal and the "
                              "anti-ideal cell are the same, and TOPSIS cannot tell the cells apart.",
                              ErrorCategory::Usage);
        }
    }
}

double combineCell(const CombinationMethod& method, const double* scores, std::size_t* order)
{
    switch (method.rule) {
    case CombinationRule::WeightedProduct:
        return weightedProduct(method.weights, scores);
    case CombinationRule::OrderedWeightedAverage:
        return orderedWeightedAverage(method, scores, order);
    case CombinationRule::Topsis:
        return closenessToIdeal(method, scores);
    }
    return kNaN;
}

std::vector<CriterionEnds> criterionEnds(const std::vector<BoundRaster>& criteria)
{
    gdal::ensureGdalRegistered();
    const QuietGdalErrors quiet;
    std::vector<CriterionEnds> ends;
    for (const BoundRaster& criterion : criteria) {
        const DatasetHandle dataset = openRaster(criterion.path, "Cannot read the criterion raster " + criterion.path);
        double minimumMaximum[2] = {0, 0};
        resetGdalError();
        if (GDALComputeRasterMinMax(GDALGetRasterBand(dataset.get(), 1), FALSE, minimumMaximum) != CE_None) {
            throwGdalFailure("Cannot find the lowest and the highest score of " + criterion.path,
                             ErrorCategory::InputUnreadable, criterion.path,
                             "; a criterion for TOPSIS needs at least one cell with a value.");
        }
        ends.push_back({minimumMaximum[0], minimumMaximum[1]});
    }
    return ends;
}

ExecuteResult combineCriteria(const CombinationMethod& method, const std::vector<BoundRaster>& criteria,
                              const OutputTarget& output, const ExecuteOptions& options,
                              const std::vector<ExclusionRule>& exclusions)
{
    checkOutputTarget(output);
    checkOutputFormat(output.format);
    checkOutputIsNoInput(output, criteria);
    checkCombinationMethod(method, criteria.size()); // before the ends are read off the grid
    CombinationMethod used = method;
    if (used.rule == CombinationRule::Topsis && used.ends.empty()) {
        used.ends = criterionEnds(criteria);
        checkCombinationMethod(used, criteria.size());
    }
    CombinationEvaluator evaluator(used);
    return executeRows(evaluator, criteria, output, options, exclusions);
}

} // namespace tavimo::algebra
