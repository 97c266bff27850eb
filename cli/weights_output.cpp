/*
 * Prints a finished AHP result as a readable summary, as bare numbers or as JSON. All three
 * writers read the same flat vector, finding each section from the number of criteria, so that
 * number must match the vector's length. The largest eigenvalue has no slot of its own and is
 * derived on demand for the summary and the JSON.
 */
#include "cli/weights_output.h"

#include "cli/guidance_output.h"
#include "cli/number_format.h"
#include "core/ahp.h"

#include <ostream>
#include <string>

namespace tavimo::cli {

namespace {

constexpr int kSummaryDecimals = 4;

// Writes a slice of the vector: for 3 criteria the weights are first 6, count 3, so elements 6, 7
// and 8.
void WriteJsonArray(const core::Vector& values, int first, int count, std::ostream& out)
{
    out << '[';
    for (int i = 0; i < count; ++i)
        out << (i == 0 ? "" : ", ") << ShortestText(values(first + i));
    out << ']';
}

} // namespace

double LambdaMax(const WeightsResult& result)
{
    double lambdaMax = result.values(0);
    // Stops before index n, where the eigenvector components begin.
    for (int i = 1; i < result.criteria; ++i)
        if (result.values(i) > lambdaMax)
            lambdaMax = result.values(i);
    return lambdaMax;
}

void WriteSummary(const WeightsResult& result, std::ostream& out)
{
    const int n = result.criteria;
    for (int i = 0; i < n; ++i)
        out << "Criterion " << i + 1 << ": "
            << FixedText(result.values(core::WeightIndex(n, i)), kSummaryDecimals) << '\n';
    const double cr = result.values(core::ConsistencyRatioIndex(n));
    out << "\u03bbmax: " << FixedText(LambdaMax(result), kSummaryDecimals) << '\n';
    out << "CR: " << FixedText(cr, kSummaryDecimals) << '\n';
    // Tests the unrounded value, so a CR of 0.10004 prints as 0.1000 and still brings the advice.
    if (cr > kConsistencyRatioLimit)
        out << "(Revision of preference values is recommended if CR > 0.1)\n";
    WriteGuidanceSummary(result.guidance, NumberedCriteria(n), out);
    WriteEigenvectorNotice(result.eigenvectorConverged, out);
}

void WriteRaw(const WeightsResult& result, std::ostream& out)
{
    const int upper = result.values.upperBound();
    for (int i = 0; i <= upper; ++i)
        out << ShortestText(result.values(i)) << '\n';
}

void WriteJson(const WeightsResult& result, std::ostream& out)
{
    const int n = result.criteria;
    out << "{\n  \"eigenvalues\": ";
    WriteJsonArray(result.values, 0, n, out);
    out << ",\n  \"eigenvector\": ";
    WriteJsonArray(result.values, core::EigenvectorIndex(n, 0), n, out);
    out << ",\n  \"weights\": ";
    WriteJsonArray(result.values, core::WeightIndex(n, 0), n, out);
    // The last comma is already written here, so the guidance writer must supply the closing
    // members.
    out << ",\n  \"cr\": " << ShortestText(result.values(core::ConsistencyRatioIndex(n)))
        << ",\n  \"lambda_max\": " << ShortestText(LambdaMax(result))
        << ",\n  \"eigenvector_converged\": " << (result.eigenvectorConverged ? "true" : "false") << ",\n";
    WriteGuidanceJson(result.guidance, "  ", out);
    out << "\n}\n";
}

} // namespace tavimo::cli
