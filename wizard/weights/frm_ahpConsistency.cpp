/*
 * Lists judgement changes that bring the consistency ratio down and records which of them the user
 * applies. setGuidance stores the guidance before the window is shown; onLoad turns it into list
 * lines and, in step with them, into m_rows; the two apply handlers unload the window and leave
 * their pick in m_chosen for the caller. Line k of the list and m_rows[k] must describe the same
 * change, so suggestionLines and onLoad have to add their entries in the same order.
 */
#include "wizard/weights/frm_ahpConsistency.h"

#include "analysis/number_text.h"
#include "ui/event_handler.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavimo::wizard {
namespace {

// Holds the source text, which is also the lookup key; the translation happens in sequenceHeading,
// at the time of use.
const char* const kSequenceHeading = QT_TRANSLATE_NOOP("frm_ahpConsistency",
                                                       "These changes together reach CR 0.1 or below, in this order:");

QString sequenceHeading()
{
    return QCoreApplication::translate("frm_ahpConsistency", kSequenceHeading);
}

// Numbers in the user's regional format, to a fixed count of decimals; one that rounds to
// zero without a minus sign (a CR a rounding below 0 is 0 to the analyst).
std::string regionalFixed(double value, int decimals)
{
    // The limit is half a unit of the last decimal. With 3 decimals it is 0.0005, so -0.0002
    // becomes 0 and prints as 0.000, not -0.000.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) {
        value = 0;
    }
    return analysis::regionalLocale().toString(value, 'f', decimals).toStdString();
}

QString changeLine(const analysis::JudgementChange& change, double crBefore,
                   const std::vector<std::string>& descriptors)
{
    // Rows and columns count from 0 here. at() throws when one has no descriptor, so guidance and
    // descriptors must come from the same criteria.
    return QString::fromStdString(
        analysis::changeText(change, crBefore, descriptors.at(static_cast<std::size_t>(change.row)),
                             descriptors.at(static_cast<std::size_t>(change.col)), regionalFixed));
}

} // namespace

frm_ahpConsistency::frm_ahpConsistency() : Form(QStringLiteral("frm_ahpConsistency")) {}

void frm_ahpConsistency::setGuidance(analysis::ConsistencyGuidance guidance, std::vector<std::string> descriptors)
{
    m_guidance = std::move(guidance);
    m_descriptors = std::move(descriptors);
    m_chosen.clear();
}

QStringList frm_ahpConsistency::suggestionLines(const analysis::ConsistencyGuidance& guidance,
                                                const std::vector<std::string>& descriptors)
{
    QStringList lines;
    for (const auto& change : guidance.suggestions) {
        // Suggestions are alternatives, so each line starts from the CR of the judgements as they
        // stand.
        lines << changeLine(change, guidance.cr, descriptors);
    }
    if (!guidance.sequence.empty()) {
        lines << sequenceHeading();
        double crBefore = guidance.cr;
        for (std::size_t k = 0; k < guidance.sequence.size(); ++k) {
            lines << QStringLiteral("%1. ").arg(k + 1) + changeLine(guidance.sequence[k], crBefore, descriptors);
            // Steps build on each other. With a CR of 0.25 and steps reaching 0.15 and 0.08, the
            // first line starts from 0.25 and the second from 0.15.
            crBefore = guidance.sequence[k].cr;
        }
    }
    return lines;
}

void frm_ahpConsistency::createControls(QDialog& window)
{
    window.setWindowTitle(QCoreApplication::translate("frm_ahpConsistency", "AHP - consistency"));

    auto* frame = new QGroupBox(
        QCoreApplication::translate("frm_ahpConsistency", "Changes of one judgement that lower CR most"), &window);
    auto* hint = new QLabel(QCoreApplication::translate(
        "frm_ahpConsistency", "Choose a change and press Apply: it is written into the preference "
                              "matrix, and the weights are computed again."));
    hint->setObjectName(QStringLiteral("LabelConsistencyHint"));
    hint->setWordWrap(true);
    m_suggestionList = new QListWidget;
    m_suggestionList->setObjectName(QStringLiteral("listSuggestions"));
    // The width follows the translated heading, so a longer translation widens the list.
    m_suggestionList->setMinimumSize(QFontMetrics(m_suggestionList->font()).horizontalAdvance(sequenceHeading()) + 80,
                                     180);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(hint);
    frameLayout->addWidget(m_suggestionList);

    auto* apply = new QPushButton(QCoreApplication::translate("frm_ahpConsistency", "Apply"));
    apply->setObjectName(QStringLiteral("cmdApplyChange"));
    auto* close = new QPushButton(QCoreApplication::translate("frm_ahpConsistency", "Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    m_applyAll = new QPushButton(QCoreApplication::translate("frm_ahpConsistency", "Apply all"));
    m_applyAll->setObjectName(QStringLiteral("cmdApplyAll"));
    QObject::connect(apply, &QPushButton::clicked, ui::handler([this] { cmdApplyChangeClick(); }));
    QObject::connect(m_applyAll, &QPushButton::clicked, ui::handler([this] { cmdApplyAllClick(); }));
    QObject::connect(close, &QPushButton::clicked, ui::handler([this] { unload(); }));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(m_applyAll);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(frame);
    layout->addLayout(buttons);
}

void frm_ahpConsistency::releaseControls()
{
    // The layouts made the controls children of the window, so only the pointers are dropped here
    // and nothing is deleted.
    m_suggestionList = nullptr;
    m_applyAll = nullptr;
}

void frm_ahpConsistency::onLoad()
{
    // Cleared at each loading, so that "Close" leaves no choice from an earlier showing behind.
    m_chosen.clear();
    m_rows.clear();
    m_suggestionList->clear();
    const QStringList lines = suggestionLines(m_guidance, m_descriptors);
    for (const auto& change : m_guidance.suggestions) {
        m_rows.push_back({change});
    }
    if (!m_guidance.sequence.empty()) {
        // An empty entry keeps the place of the heading line; cmdApplyChangeClick reads it as
        // nothing to apply.
        m_rows.emplace_back();
        for (std::size_t k = 0; k < m_guidance.sequence.size(); ++k) {
            // Step k carries steps 0 to k: for a sequence of three, the entries hold 1, 2 and 3
            // changes.
            m_rows.emplace_back(m_guidance.sequence.begin(),
                                m_guidance.sequence.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        }
    }
    m_applyAll->setVisible(!m_guidance.sequence.empty());
    for (int k = 0; k < lines.size(); ++k) {
        auto* item = new QListWidgetItem(lines[k], m_suggestionList);
        if (m_rows[static_cast<std::size_t>(k)].empty()) {
            item->setFlags(Qt::ItemIsEnabled); // a heading: not selectable
        }
    }
    if (!lines.isEmpty()) {
        m_suggestionList->setCurrentRow(0);
    }
}

void frm_ahpConsistency::cmdApplyChangeClick()
{
    const int row = m_suggestionList->currentRow();
    // Without a current row, or on the heading, the window stays open and nothing is recorded.
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || m_rows[static_cast<std::size_t>(row)].empty()) {
        return;
    }
    // Copied first and stored in m_chosen after unload, so that nothing cleared while unloading
    // can touch the pick.
    const std::vector<analysis::JudgementChange> changes = m_rows[static_cast<std::size_t>(row)];
    unload();
    m_chosen = changes;
}

void frm_ahpConsistency::cmdApplyAllClick()
{
    // Takes the sequence itself, whatever row is current; onLoad hides the button when there is
    // none.
    const std::vector<analysis::JudgementChange> changes = m_guidance.sequence;
    unload();
    m_chosen = changes;
}

} // namespace tavimo::wizard
