#pragma once

// "AHP results": every number of the last AHP computation as text. It reads the analysis
// state and changes nothing; "Close" (or its frame) unloads it, so every opening rebuilds
// the text from the current result.

#include "host/api/application.h"
#include "ui/form.h"

#include <memory>
#include <utility>

namespace tavimo::ui {
class TextBox;
}

namespace tavimo::wizard {

class frm_ahpResults : public ui::Form {
public:
    frm_ahpResults();

    void init(std::shared_ptr<host::IApplication> pApp) override { m_pApp = std::move(pApp); }

protected:
    void createControls(QDialog& window) override;
    void releaseControls() override { m_memoTextBox = nullptr; }
    void onLoad() override;
    void onUnload() override { m_pApp.reset(); }

private:
    std::shared_ptr<host::IApplication> m_pApp;
    ui::TextBox* m_memoTextBox = nullptr;
};

} // namespace tavimo::wizard
