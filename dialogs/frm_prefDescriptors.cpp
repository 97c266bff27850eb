/*
 * Fills a two-column table that pairs the scale values 1 to 9 with their wording. createControls
 * keeps the grid and the placement that converts twips to pixels in members. onLoad needs both for
 * the cells and column widths, so it must run after createControls and before releaseControls. One
 * width rule serves both the text fitting and the real columns, so the two agree.
 */
#include "dialogs/frm_prefDescriptors.h"

#include "ui/event_handler.h"
#include "ui/flex_grid.h"
#include "ui/twips.h"
#include "ui/twips_placement.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>

#include <cmath>

namespace tavimo::dialogs {

namespace {
// The grid's design width; it has this width whenever the dialog loads.
constexpr int kGridWidth = 3735; // twips

const char* const kDescriptors[] = {
    "equal importance", "between 1 and 3",   "slight prevalence", "between 3 and 5",    "medium prevalence",
    "between 5 and 7",  "strong prevalence", "between 7 and 9",   "extreme prevalence",
};
} // namespace

const char* preferenceDescriptor(int value)
{
    // There is no range check: value must be 1 to 9, as index 0 belongs to value 1. So 3 reads
    // index 2, "slight prevalence".
    return kDescriptors[value - 1];
}

std::pair<int, int> preferenceColumnWidths(int gridWidth)
{
    // For 3735 twips this gives 560 (from 560.25) and 2988, which leaves 187 twips of the grid
    // free.
    return {static_cast<int>(std::nearbyint(0.15 * gridWidth)), static_cast<int>(std::nearbyint(0.8 * gridWidth))};
}

frm_prefDescriptors::frm_prefDescriptors() : Form(QStringLiteral("frm_prefDescriptors")) {}

// Defined here because the header only declares TwipsPlacement, and destroying the unique_ptr
// needs the full type.
frm_prefDescriptors::~frm_prefDescriptors() = default;

void frm_prefDescriptors::releaseControls()
{
    m_grid = nullptr;
    m_design.reset();
}

void frm_prefDescriptors::createControls(QDialog& window)
{
    window.setWindowTitle(QCoreApplication::translate("frm_prefDescriptors", "SAATY's preference values"));
    window.setFont(ui::designFont(window.font()));
    m_design = std::make_unique<ui::TwipsPlacement>(ui::logicalDpi(&window));
    ui::TwipsPlacement& design = *m_design;

    auto* frame = design.place(
        new QGroupBox(QCoreApplication::translate("frm_prefDescriptors", "Preference descriptors"), &window),
        "frameDescriptors", 10, 10, 4095, 3255);
    m_grid = design.place(new ui::FlexGrid(frame), "stringGridPrefDescriptors", 195, 255, kGridWidth, 2880);
    m_grid->setRows(10);
    m_grid->setCols(2);
    auto* close = design.place(new QPushButton(QCoreApplication::translate("frm_prefDescriptors", "Close"), &window),
                               "cmdClose", 2760, 3360, 1215, 375);
    QObject::connect(close, &QPushButton::clicked, ui::handler([this] { hide(); }));

    design.fitRows(10, m_grid->font(), 2880, 6);
    // The descriptor of 9 has the most characters of the nine, 18, so it stands for them all
    // against the 2988-twip column.
    design.fit(QString::fromLatin1(preferenceDescriptor(9)), m_grid->font(), preferenceColumnWidths(kGridWidth).second,
               255);
    design.apply();
    window.resize(design.pixels(4170), design.pixels(3825));
}

void frm_prefDescriptors::onLoad()
{
    m_grid->setTextMatrix(0, 0, QCoreApplication::translate("frm_prefDescriptors", "Value"));
    m_grid->setTextMatrix(0, 1, QCoreApplication::translate("frm_prefDescriptors", "Descriptor"));
    // Row 0 holds the headings, so a value's row number is the value itself.
    for (int value = 1; value <= 9; ++value) {
        m_grid->setTextMatrix(value, 0, QString::number(value));
        m_grid->setTextMatrix(value, 1, QString::fromLatin1(preferenceDescriptor(value)));
    }
    // Set once, on loading: resizing the window later changes nothing here.
    const auto [valueWidth, descriptorWidth] = preferenceColumnWidths(kGridWidth);
    m_grid->setColWidth(0, m_design->pixels(valueWidth));
    m_grid->setColWidth(1, m_design->pixels(descriptorWidth));
}

} // namespace tavimo::dialogs
