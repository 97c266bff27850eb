/*
 * Shows how stable the AHP weights are by sampling changed judgements and tabulating the outcome
 * per criterion. The caller hands over the judgements before loading; onLoad combines them with
 * the session's ahpResult through sampleWeights and fills the table that createControls built. The
 * static functions need no window, so other code can draw the same samples with the same options.
 * The check box writes its state straight into a member, which stays readable after the window and
 * its controls are gone.
 */
#include "wizard/weights/frm_ahpSensitivity.h"

#include "analysis/number_text.h"
#include "core/ahp.h"
#include "state/analysis_state.h"
#include "ui/event_handler.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavimo::wizard {

namespace {

// The hint label in createControls states the 1000 samples and the one step as literal text, so a
// change to kSamples or kSpread needs that text and its translations changed too.
constexpr int kSamples = 1000;
constexpr int kSpread = 1;
constexpr std::uint64_t kSeed = 1;

} // namespace

frm_ahpSensitivity::frm_ahpSensitivity() : Form(QStringLiteral("frm_ahpSensitivity")) {}

analysis::WeightSamplingOptions frm_ahpSensitivity::samplingOptions()
{
    analysis::WeightSamplingOptions options;
    options.samples = kSamples;
    options.spread = kSpread;
    options.seed = kSeed;
    return options;
}

// Puts the weights into criterion order before summarising, because weightIndex(n, k) decides
// where criterion k's weight sits in ahpResult. The matrix, ahpResult and n must come from the
// same computation: n is used as given and not compared with the matrix here.
analysis::WeightUncertainty frm_ahpSensitivity::sampleWeights(const core::Matrix& prefMatrix,
                                                              const core::Vector& ahpResult, int n)
{
    const analysis::WeightSamplingOptions options = samplingOptions();
    std::vector<double> weights;
    for (int k = 0; k < n; ++k) {
        weights.push_back(ahpResult(core::weightIndex(n, k)));
    }
    return analysis::summariseWeightSamples(analysis::drawWeightSamples(prefMatrix, options), weights);
}

void frm_ahpSensitivity::createControls(QDialog& window)
{
    window.setWindowTitle(QCoreApplication::translate("frm_ahpSensitivity", "AHP - sensitivity"));

    auto* frame = new QGroupBox(
        QCoreApplication::translate("frm_ahpSensitivity", "Weights when each judgement may be one step different"),
        &window);
    auto* hint = new QLabel(QCoreApplication::translate(
        "frm_ahpSensitivity", "1000 samples of the preference matrix, each judgement moved by up to one step "
                              "along Saaty's scale."));
    hint->setObjectName(QStringLiteral("LabelSampling"));
    hint->setWordWrap(true);
    m_weightTable = new QTableWidget(0, 6);
    m_weightTable->setObjectName(QStringLiteral("tableWeightIntervals"));
    m_weightTable->setHorizontalHeaderLabels({QCoreApplication::translate("frm_ahpSensitivity", "Criterion"),
                                              QCoreApplication::translate("frm_ahpSensitivity", "Weight"),
                                              QCoreApplication::translate("frm_ahpSensitivity", "Mean"),
                                              QCoreApplication::translate("frm_ahpSensitivity", "5 %"),
                                              QCoreApplication::translate("frm_ahpSensitivity", "95 %"),
                                              QCoreApplication::translate("frm_ahpSensitivity", "Rank changes")});
    m_weightTable->verticalHeader()->setVisible(false);
    m_weightTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_weightTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_weightTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_weightTable->horizontalHeader()->setStretchLastSection(true);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(hint);
    frameLayout->addWidget(m_weightTable);

    m_uncertaintyMapBox = new QCheckBox(
        QCoreApplication::translate("frm_ahpSensitivity", "Add the uncertainty map beside the result at Ok"));
    m_uncertaintyMapBox->setObjectName(QStringLiteral("checkUncertaintyMap"));
    // Copies each change into the member at once, so the choice does not depend on reading the box
    // when the window closes.
    QObject::connect(m_uncertaintyMapBox, &QCheckBox::toggled, [this](bool checked) { m_addUncertaintyMap = checked; });

    auto* close = new QPushButton(QCoreApplication::translate("frm_ahpSensitivity", "Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    QObject::connect(close, &QPushButton::clicked, ui::handler([this] { unload(); }));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_uncertaintyMapBox);
    buttons->addStretch();
    buttons->addWidget(close);

    // Installing the layouts on the window and the frame gives the parentless widgets made above
    // their Qt parent, which then deletes them.
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
}

// The pointers are borrowed from the window's widget tree, so they are only cleared, not deleted.
// The choice and the judgements are kept.
void frm_ahpSensitivity::releaseControls()
{
    m_weightTable = nullptr;
    m_uncertaintyMapBox = nullptr;
}

void frm_ahpSensitivity::onLoad()
{
    const auto& session = state::session();
    const int n = session.criteriaCount;
    // Uses the matrix from the last setJudgements call but the weights from the session. If the
    // weights were computed again without a new setJudgements, the table would compare figures
    // from different judgements.
    const analysis::WeightUncertainty uncertainty = sampleWeights(m_judgements, session.ahpResult, n);
    const QLocale locale = analysis::regionalLocale();
    // Four decimals in the regional format: 0.51234 becomes 0.5123, or 0,5123 where the comma is
    // the decimal sign.
    const auto number = [&locale](double value) { return locale.toString(value, 'f', 4); };
    m_weightTable->setRowCount(n);
    for (int k = 0; k < n; ++k) {
        const analysis::CriterionUncertainty& criterion = uncertainty.criteria[static_cast<std::size_t>(k)];
        // The order of the cells must match the header labels set in createControls. rankChanges
        // is a fraction, so 0.125 is shown as 12.5 %.
        const QStringList cells{QString::fromStdString(session.criteriaList[static_cast<std::size_t>(k)].descriptor),
                                number(session.ahpResult(core::weightIndex(n, k))),
                                number(criterion.mean),
                                number(criterion.low),
                                number(criterion.high),
                                locale.toString(100 * criterion.rankChanges, 'f', 1) + QStringLiteral(" %")};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Column 0 holds the criterion's name and keeps the default alignment; the figures
            // after it line up on the right.
            if (column > 0) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The table takes ownership of the item, so nothing here deletes it.
            m_weightTable->setItem(k, column, item);
        }
    }
    m_weightTable->resizeColumnsToContents();
    m_weightTable->setCurrentItem(nullptr); // nothing to pick: no cell marked
    // The minimum height has room for at most 12 rows: 4 criteria reserve 4 rows, while 15 reserve
    // 12 and the rest are reached by scrolling. The width uses the header length, which is why the
    // columns are resized first.
    const int rows = std::min(n, 12);
    m_weightTable->setMinimumSize(m_weightTable->horizontalHeader()->length() + 2 * m_weightTable->frameWidth() + 24,
                                  m_weightTable->horizontalHeader()->height() +
                                      rows * m_weightTable->verticalHeader()->defaultSectionSize() +
                                      2 * m_weightTable->frameWidth());
    // Restores the stored choice in the box. If this flips the box, toggled writes the same value
    // back, so the member does not change.
    m_uncertaintyMapBox->setChecked(m_addUncertaintyMap);
    fitToContents();
}

// Releases only the host application; the check box state stays for addUncertaintyMap() to return
// after closing.
void frm_ahpSensitivity::onUnload()
{
    m_pApp.reset();
}

} // namespace tavimo::wizard
