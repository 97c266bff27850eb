#include "dialogs/frm_aboutExt.h"

#include "ui/event_handler.h"
#include "ui/twips.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tavimo::dialogs {

namespace {

const char* const kDisclaimer =
    "This software is provided \"as is\", without warranty of any kind, express or implied. "
    "In no event shall its maker be liable for any loss of profit or any other commercial "
    "damage, including but not limited to special, incidental, consequential or other "
    "damages.";

} // namespace

frm_aboutExt::frm_aboutExt() : Form(QStringLiteral("frm_aboutExt")) {}

void frm_aboutExt::createControls(QDialog& window)
{
    const double dpi = ui::LogicalDpi(&window);
    window.setWindowTitle(QStringLiteral("About..."));
    window.resize(ui::TwipsToPixels(4455, dpi), ui::TwipsToPixels(4440, dpi));

    auto* frame = new QFrame(&window);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(ui::TwipsRect(80, 0, 4335, 3855, dpi));

    auto label = [&](const char* name, const QString& text, int left, int top, int width,
                     int height) {
        auto* control = new QLabel(text, frame);
        control->setObjectName(QString::fromLatin1(name));
        control->setWordWrap(true);
        control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        control->setGeometry(ui::TwipsRect(left, top, width, height, dpi));
        return control;
    };
    QLabel* title = label("Label1", QStringLiteral("AHP functionality for ArcGIS"), 240, 240, 3615, 975);
    QFont titleFont(QStringLiteral("MS Sans Serif"));
    titleFont.setPointSizeF(13.5);
    title->setFont(titleFont);
    QLabel* mark = label("Label6", QStringLiteral("TM"), 3720, 240, 255, 255);
    QFont markFont = mark->font();
    markFont.setPointSizeF(markFont.pointSizeF() * 0.75);
    mark->setFont(markFont);
    label("Label2", QStringLiteral("according to Saaty's Analytic Hierarchy Process (AHP)"), 240,
          720, 3855, 495);
    label("Label4", QStringLiteral("tavimo developers, 2026"), 240, 1320, 3135, 375);
    label("Label5", QStringLiteral("Contact: see the README of the tavimo project"), 240, 1560,
          3135, 255);
    QLabel* nonCommercial =
        label("Label9", QStringLiteral("For non-commercial use only!"), 240, 2040, 3735, 255);
    QLabel* disclaimer = label("Label8", QStringLiteral("Disclaimer:"), 240, 2400, 1695, 255);
    for (QLabel* bold : {nonCommercial, disclaimer}) {
        QFont font = bold->font();
        font.setBold(true);
        bold->setFont(font);
    }

    auto* text = new QPlainTextEdit(QString::fromLatin1(kDisclaimer), frame);
    text->setObjectName(QStringLiteral("Text1"));
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setGeometry(ui::TwipsRect(240, 2640, 3855, 1095, dpi));

    auto* ok = new QPushButton(QStringLiteral("Ok"), &window);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(ui::TwipsRect(2880, 3960, 1455, 375, dpi));
    QObject::connect(ok, &QPushButton::clicked, ui::Handler([this] { hide(); }));
}

} // namespace tavimo::dialogs
