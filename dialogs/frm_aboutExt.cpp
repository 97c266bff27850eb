/*
 * Builds the contents of the about window: a frame holding a title, notices and a scrollable
 * disclaimer, with an Ok button below it that hides the window. Positions and sizes are given in
 * twips and go through one TwipsPlacement, set up with the window's logical DPI. The labels come
 * from a table, are created in one loop and are then restyled by their index in that table. Fonts
 * are settled before the labels are fitted, and the layout is applied just before the window is
 * resized.
 */
#include "dialogs/frm_aboutExt.h"

#include "ui/event_handler.h"
#include "ui/twips.h"
#include "ui/twips_placement.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tavimo::dialogs {

namespace {

const char* const kDisclaimer = "This software is provided \"as is\", without warranty of any kind, express or implied. "
                                "In no event shall its maker be liable for any loss of profit or any other commercial "
                                "damage, including but not limited to special, incidental, consequential or other "
                                "damages.";

// The running host in place of the product the window was first made for; its trademark
// sign goes with that name.
QString productLine(const std::shared_ptr<host::IApplication>& app)
{
    // Without an application the host name is empty, so both cases fall back to the title without
    // a host.
    const std::string host = app ? app->hostName() : std::string();
    return host.empty()
               ? QCoreApplication::translate("frm_aboutExt", "AHP functionality")
               : QCoreApplication::translate("frm_aboutExt", "AHP functionality for ") + QString::fromStdString(host);
}

} // namespace

frm_aboutExt::frm_aboutExt() : Form(QStringLiteral("frm_aboutExt")) {}

void frm_aboutExt::createControls(QDialog& window)
{
    window.setWindowTitle(QCoreApplication::translate("frm_aboutExt", "About..."));
    // Set before any control exists; child widgets inherit it, and the mark and bold fonts below
    // are derived from it.
    window.setFont(ui::designFont(window.font()));
    ui::TwipsPlacement design(ui::logicalDpi(&window));

    auto* frame = design.place(new QFrame(&window), "Frame1", 80, 0, 4335, 3855);
    frame->setFrameShape(QFrame::StyledPanel);

    struct Text {
        const char* name;
        QString text;
        QRect place; // twips, in the frame
        QLabel* label = nullptr;
    };
    // Order matters: the code below picks the title as 0, the mark as 1 and the bold lines as 5
    // and 6.
    Text texts[] = {
        {"Label1", productLine(m_pApp), {240, 240, 3615, 975}},
        {"Label6", QString(), {3720, 240, 255, 255}},
        {"Label2",
         QCoreApplication::translate("frm_aboutExt", "according to Saaty's Analytic Hierarchy Process (AHP)"),
         {240, 720, 3855, 495}},
        {"Label4", QCoreApplication::translate("frm_aboutExt", "tavimo developers, 2026"), {240, 1320, 3135, 375}},
        {"Label5",
         QCoreApplication::translate("frm_aboutExt", "Contact: see the README of the tavimo project"),
         {240, 1560, 3135, 255}},
        {"Label9", QCoreApplication::translate("frm_aboutExt", "For non-commercial use only!"), {240, 2040, 3735, 255}},
        {"Label8", QCoreApplication::translate("frm_aboutExt", "Disclaimer:"), {240, 2400, 1695, 255}},
    };
    // By reference, so that the label pointer is kept in the table for the later steps.
    for (Text& text : texts) {
        text.label = design.place(new QLabel(text.text, frame), text.name, text.place.x(), text.place.y(),
                                  text.place.width(), text.place.height());
        text.label->setWordWrap(true);
        text.label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    QFont titleFont(QStringLiteral("MS Sans Serif"));
    titleFont.setPointSizeF(13.5);
    // A host's name longer than the product's would wrap the title into the next line (at
    // the hyphen of "tavimo-map"): the title shrinks to its one line instead.
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(texts[0].text);
    const int boxWidth = design.pixels(texts[0].place.width());
    // Scales in proportion: a 300 pixel title in a 240 pixel box goes from 13.5 to 10.8 points.
    if (titleWidth > boxWidth && titleWidth > 0) {
        titleFont.setPointSizeF(titleFont.pointSizeF() * boxWidth / titleWidth);
    }
    texts[0].label->setWordWrap(false);
    texts[0].label->setFont(titleFont);
    QFont markFont = texts[1].label->font();
    markFont.setPointSizeF(markFont.pointSizeF() * 0.75);
    texts[1].label->setFont(markFont);
    for (QLabel* bold : {texts[5].label, texts[6].label}) {
        QFont font = bold->font();
        font.setBold(true);
        bold->setFont(font);
    }

    auto* disclaimer = design.place(new QPlainTextEdit(QString::fromLatin1(kDisclaimer), frame), "Text1", 240, 2640,
                                    3855, 1095);
    disclaimer->setReadOnly(true);
    disclaimer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* ok = design.place(new QPushButton(QCoreApplication::translate("frm_aboutExt", "Ok"), &window), "Command1",
                            2880, 3960, 1455, 375);
    // The handler captures this, so the form must outlive the button.
    QObject::connect(ok, &QPushButton::clicked, ui::handler([this] { hide(); }));

    // Runs after all font changes, because fit is passed the font each label finally has.
    for (const Text& text : texts) {
        if (text.label != texts[1].label) { // the mark may run past its box, as it always did
            design.fit(text.text, text.label->font(), text.place.width(), text.place.height(), true);
        }
    }
    design.apply();
    // In twips the frame ends at 80 + 4335 = 4415 across and the button at 3960 + 375 = 4335 down,
    // so both lie inside.
    window.resize(design.pixels(4455), design.pixels(4440));
}

} // namespace tavimo::dialogs
