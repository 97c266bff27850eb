#include "dialogs/frm_prefDescriptors.h"

#include "ui/event_handler.h"
#include "ui/flex_grid.h"
#include "ui/twips.h"

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>

#include <cmath>

namespace tavimo::dialogs {

namespace {
// The grid's design width; it has this width whenever the dialog loads.
constexpr int kGridWidth = 3735; // twips

const char* const kDescriptors[] = {
    "equal importance",  "between 1 and 3",   "slight prevalence",
    "between 3 and 5",   "medium prevalence", "between 5 and 7",
    "strong prevalence", "between 7 and 9",   "extreme prevalence",
};
} // namespace

const char* PreferenceDescriptor(int value)
{
    return kDescriptors[value - 1];
}

std::pair<int, int> PreferenceColumnWidths(int gridWidth)
{
    return {static_cast<int>(std::nearbyint(0.15 * gridWidth)),
            static_cast<int>(std::nearbyint(0.8 * gridWidth))};
}

frm_prefDescriptors::frm_prefDescriptors() : Form(QStringLiteral("frm_prefDescriptors")) {}

void frm_prefDescriptors::createControls(QDialog& window)
{
    const double dpi = ui::LogicalDpi(&window);
    window.setWindowTitle(QStringLiteral("SAATY's preference values"));
    window.resize(ui::TwipsToPixels(4170, dpi), ui::TwipsToPixels(3825, dpi));

    auto* frame = new QGroupBox(QStringLiteral("Preference descriptors"), &window);
    frame->setObjectName(QStringLiteral("frameDescriptors"));
    frame->setGeometry(ui::TwipsRect(10, 10, 4095, 3255, dpi));

    m_grid = new ui::FlexGrid(frame);
    m_grid->setObjectName(QStringLiteral("stringGridPrefDescriptors"));
    m_grid->setGeometry(ui::TwipsRect(195, 255, kGridWidth, 2880, dpi));
    m_grid->setRows(10);
    m_grid->setCols(2);

    auto* close = new QPushButton(QStringLiteral("Close"), &window);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setGeometry(ui::TwipsRect(2760, 3360, 1215, 375, dpi));
    QObject::connect(close, &QPushButton::clicked, ui::Handler([this] { hide(); }));
}

void frm_prefDescriptors::onLoad()
{
    m_grid->setTextMatrix(0, 0, QStringLiteral("Value"));
    m_grid->setTextMatrix(0, 1, QStringLiteral("Descriptor"));
    for (int value = 1; value <= 9; ++value) {
        m_grid->setTextMatrix(value, 0, QString::number(value));
        m_grid->setTextMatrix(value, 1, QString::fromLatin1(PreferenceDescriptor(value)));
    }
    // Set once, on loading: resizing the window later changes nothing here.
    const double dpi = ui::LogicalDpi(m_grid);
    const auto [valueWidth, descriptorWidth] = PreferenceColumnWidths(kGridWidth);
    m_grid->setColWidth(0, ui::TwipsToPixels(valueWidth, dpi));
    m_grid->setColWidth(1, ui::TwipsToPixels(descriptorWidth, dpi));
}

} // namespace tavimo::dialogs
