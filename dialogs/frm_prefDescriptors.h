#pragma once

// "SAATY's preference values": a reference window with the verbal meaning of the values 1
// to 9 of Saaty's pairwise comparison scale. It only displays. "Close" hides it (it stays
// loaded); closing it by its frame unloads it.

#include "host/api/application.h"
#include "ui/form.h"

#include <memory>
#include <utility>

namespace tavimo::ui {
class FlexGrid;
class TwipsPlacement;
} // namespace tavimo::ui

namespace tavimo::dialogs {

// The descriptor of scale value 1..9.
const char* preferenceDescriptor(int value);

// The widths of the value and descriptor columns, in twips, for a grid gridWidth twips wide:
// 0.15 and 0.8 of it, each to the nearest twip with halves to the even neighbour.
std::pair<int, int> preferenceColumnWidths(int gridWidth);

class frm_prefDescriptors : public ui::Form {
public:
    frm_prefDescriptors();
    ~frm_prefDescriptors() override;

    void init(std::shared_ptr<host::IApplication> pApp) override { m_pApp = std::move(pApp); }

protected:
    void createControls(QDialog& window) override;
    void releaseControls() override;
    void onLoad() override;

private:
    std::shared_ptr<host::IApplication> m_pApp; // kept, never used
    ui::FlexGrid* m_grid = nullptr;
    std::unique_ptr<ui::TwipsPlacement> m_design; // how the loaded window was placed
};

} // namespace tavimo::dialogs
