#pragma once

// "About...": what the plug-in does, in which host, and the maker's disclaimer. Its "Ok"
// hides it; it has no load logic, every text but the host's name is fixed.

#include "host/api/application.h"
#include "ui/form.h"

#include <memory>
#include <utility>

namespace tavimo::dialogs {

class frm_aboutExt : public ui::Form {
public:
    frm_aboutExt();

    void init(std::shared_ptr<host::IApplication> pApp) override { m_pApp = std::move(pApp); }

protected:
    void createControls(QDialog& window) override;

private:
    std::shared_ptr<host::IApplication> m_pApp; // names the host in the first line
};

} // namespace tavimo::dialogs
