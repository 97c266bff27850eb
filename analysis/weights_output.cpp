/*
 * Turns an AHP result into text in three forms: a rounded summary for reading, a bare list of
 * numbers and a JSON object. They read the same flat result vector, by position or through the
 * index helpers of core/ahp.h, and write straight to the given stream. The JSON is put together
 * piece by piece with hand-placed commas, so the order of the writing steps is part of its syntax.
 */
#include "analysis/weights_output.h"

#include "analysis/message_language.h"
#include "analysis/guidance_output.h"
#include "analysis/number_format.h"
#include "core/ahp.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <ostream>
#include <string>

namespace tavimo::analysis {

namespace {

constexpr int kSummaryDecimals = 4;

// Writes count elements starting at index first, which is how one flat vector yields separate
// arrays; a count of 0 gives [].
void writeJsonArray(const core::Vector& values, int first, int count, std::ostream& out)
{
    out << '[';
    for (int i = 0; i < count; ++i)
        out << (i == 0 ? "" : ", ") << shortestText(values(first + i));
    out << ']';
}

// A JSON string: quotes, backslashes and control characters escaped. JSON is UTF-8, and a
// person's name (a file name in Latin-1, say) need not be: a byte that is no UTF-8 becomes
// U+FFFD, as Qt decodes it.
std::string jsonText(const std::string& text)
{
    // The length is passed along so that a NUL inside the text does not end it early; the loop
    // below then escapes it like other control characters.
    const QByteArray utf8 = QString::fromUtf8(text.data(), static_cast<int>(text.size())).toUtf8();
    std::string quoted = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Six characters and the closing NUL fit: a tab, 9, becomes a backslash and u0009. The
            // unsigned cast in the test keeps the bytes of multi-byte UTF-8 characters, negative
            // where char is signed, out of this branch.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

} // namespace

double lambdaMax(const WeightsResult& result)
{
    // Starting from element 0 presumes at least one criterion. The loop stops at n because the
    // eigenvector and the weights follow the eigenvalues in the same vector.
    double lambdaMax = result.values(0);
    for (int i = 1; i < result.criteria; ++i)
        if (result.values(i) > lambdaMax)
            lambdaMax = result.values(i);
    return lambdaMax;
}

void writeSummary(const WeightsResult& result, std::ostream& out)
{
    const int n = result.criteria;
    const std::vector<std::string> names = numberedCriteria(n);
    for (int i = 0; i < n; ++i)
        out << names[static_cast<std::size_t>(i)] << ": "
            << fixedText(result.values(core::weightIndex(n, i)), kSummaryDecimals) << '\n';
    // The limit is compared with the unrounded ratio, so with a limit of 0.1 a CR of 0.10004
    // prints as 0.1000 and still brings the advice.
    const double cr = result.values(core::consistencyRatioIndex(n));
    out << "\u03bbmax: " << fixedText(lambdaMax(result), kSummaryDecimals) << '\n';
    out << "CR: " << fixedText(cr, kSummaryDecimals) << '\n';
    if (cr > kConsistencyRatioLimit)
        out << translated(
                   QT_TRANSLATE_NOOP("tavimo::analysis", "(Revision of preference values is recommended if CR > 0.1)"))
            << '\n';
    writeGuidanceSummary(result.guidance, names, out);
    writeEigenvectorNotice(result.weightsInDoubt, out);
    writePeopleSummary(result.people, out);
}

void writeRaw(const WeightsResult& result, std::ostream& out)
{
    // The upper bound is itself a valid index, hence <= in the loop: 3 criteria give indices 0 to
    // 9, ten lines.
    const int upper = result.values.upperBound();
    for (int i = 0; i <= upper; ++i)
        out << shortestText(result.values(i)) << '\n';
}

namespace {

void writeUncertainty(const WeightSensitivity& sensitivity, std::ostream& out)
{
    const analysis::WeightUncertainty& summary = sensitivity.summary;
    // Writes one array with the chosen field of each criterion, in criterion order; the pointer to
    // member picks the field. It opens with a comma, so another key must already stand in the
    // object.
    auto list = [&](const char* name, double analysis::CriterionUncertainty::*member) {
        out << ",\n    \"" << name << "\": [";
        for (std::size_t k = 0; k < summary.criteria.size(); ++k)
            out << (k == 0 ? "" : ", ") << shortestText(summary.criteria[k].*member);
        out << ']';
    };
    // The leading comma continues the outer object, which writeJson has left open. When the
    // samples are a group's people, options.samples is 0 because none were drawn.
    out << ",\n  \"uncertainty\": {\n    \"samples\": " << sensitivity.options.samples
        << ",\n    \"spread\": " << sensitivity.options.spread << ",\n    \"seed\": " << sensitivity.options.seed
        << ",\n    \"failed\": " << summary.failed
        << ",\n    \"eigenvector_unconverged\": " << summary.eigenvectorUnconverged;
    list("mean", &analysis::CriterionUncertainty::mean);
    list("low", &analysis::CriterionUncertainty::low);
    list("high", &analysis::CriterionUncertainty::high);
    list("rank_changes", &analysis::CriterionUncertainty::rankChanges);
    out << "\n  }";
}

} // namespace

void writeJson(const WeightsResult& result, std::ostream& out, const WeightSensitivity* sensitivity)
{
    const int n = result.criteria;
    out << "{\n  \"eigenvalues\": ";
    writeJsonArray(result.values, 0, n, out);
    out << ",\n  \"eigenvector\": ";
    writeJsonArray(result.values, core::eigenvectorIndex(n, 0), n, out);
    out << ",\n  \"weights\": ";
    writeJsonArray(result.values, core::weightIndex(n, 0), n, out);
    // This piece ends with a comma, so the guidance members must follow at once and must not end
    // with a comma themselves: what comes after them starts with its own.
    out << ",\n  \"cr\": " << shortestText(result.values(core::consistencyRatioIndex(n)))
        << ",\n  \"lambda_max\": " << shortestText(lambdaMax(result))
        << ",\n  \"eigenvector_converged\": " << (result.eigenvectorConverged ? "true" : "false") << ",\n";
    writeGuidanceJson(result.guidance, "  ", out);
    // For a single matrix both people and consensus are left out, rather than written empty.
    if (!result.people.empty()) {
        out << ",\n  \"people\": [";
        for (std::size_t k = 0; k < result.people.size(); ++k) {
            const auto& person = result.people[k];
            out << (k == 0 ? "\n" : ",\n") << "    {\"name\": " << jsonText(person.name)
                << ", \"weight\": " << shortestText(person.weight) << ", \"weights\": [";
            for (std::size_t i = 0; i < person.weights.size(); ++i)
                out << (i == 0 ? "" : ", ") << shortestText(person.weights[i]);
            out << "], \"cr\": " << shortestText(person.cr)
                << ", \"eigenvector_converged\": " << (person.eigenvectorConverged ? "true" : "false")
                << ", \"compatibility\": " << shortestText(person.compatibility) << '}';
        }
        out << "\n  ],\n  \"consensus\": " << shortestText(analysis::groupCompatibility(result.people));
    }
    // Without sampled weights the pointer is null and the key is absent; the closing brace below
    // is written either way.
    if (sensitivity)
        writeUncertainty(*sensitivity, out);
    out << "\n}\n";
}

} // namespace tavimo::analysis
