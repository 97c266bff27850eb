/*
 * Shows the last AHP computation as read-only text in a dialog and sizes the text box to fit it.
 * createControls builds the box with a starting minimum size; onLoad then writes the text made
 * from the session's criteria count and ahpResult, measures its lines and raises that minimum. The
 * box must therefore exist before onLoad runs. The window owns the box through Qt's parent chain,
 * and the member only borrows it.
 */
#include "wizard/weights/frm_ahpResults.h"

#include "analysis/number_text.h"
#include "analysis/result_texts.h"
#include "state/analysis_state.h"
#include "ui/event_handler.h"
#include "ui/qt_modal_services.h"
#include "ui/text_box.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace tavimo::wizard {

frm_ahpResults::frm_ahpResults() : Form(QStringLiteral("frm_ahpResults")) {}

void frm_ahpResults::createControls(QDialog& window)
{
    window.setWindowTitle(QCoreApplication::translate("frm_ahpResults", "AHP results"));

    auto* frame = new QGroupBox(QCoreApplication::translate("frm_ahpResults", "Results of eigenvalue computations"),
                                &window);
    m_memoTextBox = new ui::TextBox(frame);
    m_memoTextBox->setObjectName(QStringLiteral("memoTextBox"));
    m_memoTextBox->setReadOnly(true);
    m_memoTextBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoTextBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The width floor is the translated heading plus 40 pixels, measured in the box's own font;
    // onLoad can raise this size but not lower it.
    m_memoTextBox->setMinimumSize(QFontMetrics(m_memoTextBox->font())
                                          .horizontalAdvance(QCoreApplication::translate(
                                              "frm_ahpResults", "[Eigenvector of largest Eigenvalue]")) +
                                      40,
                                  320);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_memoTextBox);

    auto* close = new QPushButton(QCoreApplication::translate("frm_ahpResults", "Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    QObject::connect(close, &QPushButton::clicked, ui::handler([this] { unload(); }));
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
    const QString text = analysis::resultsDetailsText(state::session().criteriaCount, state::session().ahpResult,
                                                      analysis::regionalLocale());
    m_memoTextBox->setText(text);
    // Every line in view, down to the CR, as far as the screen allows.
    const QFontMetrics metrics(m_memoTextBox->font());
    // The split knows only '\n', so the line breaks are converted first. With wrapping off, each
    // piece is one row on screen.
    const QStringList lines = ui::displayLineBreaks(text).split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // Space around the text: frame and document margin on both sides plus 4 spare pixels. A frame
    // of 1 and a margin of 4 give 2 + 8 + 4 = 14.
    const int chrome = 2 * m_memoTextBox->frameWidth() +
                       2 * static_cast<int>(m_memoTextBox->document()->documentMargin()) + 4;
    QSize wanted(widest + chrome + m_memoTextBox->verticalScrollBar()->sizeHint().width(),
                 static_cast<int>(lines.size()) * metrics.lineSpacing() + chrome);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Caps each dimension at three quarters of the usable screen, so 1920 x 1040 allows 1440 x
        // 780; longer text is scrolled.
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 3 / 4);
    }
    m_memoTextBox->setMinimumSize(wanted.expandedTo(m_memoTextBox->minimumSize()));
}

} // namespace tavimo::wizard
