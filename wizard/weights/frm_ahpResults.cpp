#include "wizard/weights/frm_ahpResults.h"

#include "analysis/number_text.h"
#include "analysis/result_texts.h"
#include "state/analysis_state.h"
#include "ui/event_handler.h"
#include "ui/text_box.h"

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QFontMetrics>
#include <QVBoxLayout>

namespace tavimo::wizard {

frm_ahpResults::frm_ahpResults() : Form(QStringLiteral("frm_ahpResults")) {}

void frm_ahpResults::createControls(QDialog& window)
{
    window.setWindowTitle(QStringLiteral("AHP results"));

    auto* frame = new QGroupBox(QStringLiteral("Results of eigenvalue computations"), &window);
    m_memoTextBox = new ui::TextBox(frame);
    m_memoTextBox->setObjectName(QStringLiteral("memoTextBox"));
    m_memoTextBox->setReadOnly(true);
    m_memoTextBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoTextBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memoTextBox->setMinimumSize(QFontMetrics(m_memoTextBox->font()).horizontalAdvance(
                                      QStringLiteral("[Eigenvector of largest Eigenvalue]")) +
                                      40,
                                  320);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_memoTextBox);

    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    QObject::connect(close, &QPushButton::clicked, ui::Handler([this] { unload(); }));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(frame);
    layout->addLayout(buttons);
}

void frm_ahpResults::onLoad()
{
    m_memoTextBox->setText(QString());
    m_memoTextBox->setText(
        analysis::ResultsDetailsText(state::criteriaCount, state::ahpResult, analysis::RegionalLocale()));
}

} // namespace tavimo::wizard
