/*
 * Writes consistency advice and group results to a stream, either as translated sentences for a
 * reader or as untranslated JSON. The guidance and the people's results arrive already computed;
 * only the group's consensus figure is worked out here. The text summary says no more than the
 * case needs and stops early, whereas the JSON writer puts out both lists even when they are
 * empty.
 */
#include "analysis/guidance_output.h"

#include "analysis/group_judgements.h"
#include "analysis/message_language.h"
#include "analysis/number_format.h"
#include "input/printable_text.h"

#include <ostream>

namespace tavimo::analysis {
namespace {

constexpr int kSummaryDecimals = 4;

// crBefore is the ratio the change starts from. The qualified call reaches the namespace's own
// changeText rather than this one. Row and column count from 0 and must lie within names, or at()
// throws std::out_of_range.
std::string changeText(const analysis::JudgementChange& change, double crBefore, const std::vector<std::string>& names)
{
    return analysis::changeText(change, crBefore, names.at(static_cast<std::size_t>(change.row)),
                                names.at(static_cast<std::size_t>(change.col)), fixedText);
}

void writeJsonList(const std::vector<analysis::JudgementChange>& changes, std::ostream& out)
{
    out << '[';
    for (std::size_t k = 0; k < changes.size(); ++k) {
        const auto& change = changes[k];
        // Rows and columns count from 1 in the output: row 0 and column 2 are written as 1 and 3.
        out << (k == 0 ? "" : ", ") << "{\"row\": " << change.row + 1 << ", \"col\": " << change.col + 1
            << ", \"from\": " << shortestText(change.from) << ", \"to\": " << shortestText(change.to)
            << ", \"cr\": " << shortestText(change.cr) << '}';
    }
    out << ']';
}

} // namespace

void writeGuidanceSummary(const analysis::ConsistencyGuidance& guidance, const std::vector<std::string>& names,
                          std::ostream& out)
{
    // A ratio exactly at the limit counts as consistent, so nothing is written for it.
    if (guidance.cr <= analysis::kConsistencyRatioLimit || guidance.suggestions.empty())
        return;
    // QT_TRANSLATE_NOOP merely marks the literal for the translation tools; the lookup happens in
    // translated() at run time.
    out << translated(QT_TRANSLATE_NOOP("tavimo::analysis", "Changes that lower CR most:")) << '\n';
    // The suggestions are alternatives, not steps, so each is described from the same starting CR.
    for (const auto& change : guidance.suggestions)
        out << "  " << changeText(change, guidance.cr, names) << '\n';
    // When the first suggestion alone reaches the limit, no sequence is needed. Only the front is
    // tested, which relies on the list having its lowest CR there.
    if (guidance.suggestions.front().cr <= analysis::kConsistencyRatioLimit)
        return;
    // An empty sequence is reported as none found, after the single changes have been listed.
    if (guidance.sequence.empty()) {
        out << translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                            "No sequence of up to %1 changes reaches CR 0.1; revise the judgements "
                                            "from the first suggestion on."),
                          {std::to_string(analysis::kMostSequenceChanges)})
            << '\n';
        return;
    }
    out << translated(
               QT_TRANSLATE_NOOP("tavimo::analysis", "These changes together reach CR 0.1 or below, in this order:"))
        << '\n';
    // Each step starts from the CR the one before it reached: going from 0.25 to 0.16 to 0.08, the
    // second line starts from 0.16.
    double crBefore = guidance.cr;
    for (std::size_t k = 0; k < guidance.sequence.size(); ++k) {
        out << "  " << k + 1 << ". " << changeText(guidance.sequence[k], crBefore, names) << '\n';
        crBefore = guidance.sequence[k].cr;
    }
}

// The caller decides whether the weights are in doubt; when they are not, nothing is written, not
// even an empty line.
void writeEigenvectorNotice(bool weightsInDoubt, std::ostream& out)
{
    if (weightsInDoubt)
        out << translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                            "The weights may be wrong in their printed decimals: the eigenvector of "
                                            "these judgements could not be computed accurately. Check the judgements "
                                            "for mistyped or extreme values before relying on these weights."))
            << '\n';
}

// Writes two members without the enclosing braces, a final comma or a line end, so the caller must
// supply the object around them and whatever follows.
void writeGuidanceJson(const analysis::ConsistencyGuidance& guidance, const std::string& indent, std::ostream& out)
{
    out << indent << "\"suggestions\": ";
    writeJsonList(guidance.suggestions, out);
    out << ",\n" << indent << "\"sequence\": ";
    writeJsonList(guidance.sequence, out);
}

void writePeopleSummary(const std::vector<analysis::PersonResult>& people, std::ostream& out)
{
    if (people.empty())
        return;
    // Singular and plural are separate whole sentences, so that each can be translated in its own
    // right.
    out << translated(people.size() == 1
                          ? QT_TRANSLATE_NOOP("tavimo::analysis",
                                              "Judgements of %1 person, combined by the weighted geometric mean:")
                          : QT_TRANSLATE_NOOP("tavimo::analysis",
                                              "Judgements of %1 people, combined by the weighted geometric mean:"),
                      {std::to_string(people.size())})
        << '\n';
    for (const auto& person : people) {
        // The count of weights is the number of criteria and picks the advised bound, so four
        // weights print 0.35.
        const int n = static_cast<int>(person.weights.size());
        out << "  "
            << translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                            "%1 (weight %2): CR %3, compatibility with the group %4 (advised at "
                                            "most %5)"),
                          {input::echoed(person.name), shortestText(person.weight),
                           fixedText(person.cr, kSummaryDecimals), fixedText(person.compatibility, kSummaryDecimals),
                           fixedText(analysis::compatibilityThreshold(n), 2)})
            << (person.cr > analysis::kConsistencyRatioLimit
                    ? translated(QT_TRANSLATE_NOOP("tavimo::analysis", "; revise: CR > 0.1"))
                    : std::string())
            << '\n';
    }
    // The consensus uses the same weights as the lines above it, and 0 is the best value it can
    // take.
    out << translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                        "Group consensus (weighted mean compatibility, 0 when all agree): %1"),
                      {fixedText(analysis::groupCompatibility(people), kSummaryDecimals)})
        << '\n';
}

std::vector<std::string> numberedCriteria(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(translated(QT_TRANSLATE_NOOP("tavimo::analysis", "Criterion %1"), {std::to_string(i + 1)}));
    return names;
}

} // namespace tavimo::analysis
