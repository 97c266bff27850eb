#include "host/clsTavimoRcCmd.h"

#include "state/analysis_state.h"
#include "state/dialog_slots.h"
#include "ui/form_instance.h"
#include "wizard/criteria/frm_ahpCritDef.h"

#include <QWidget>

namespace tavimo::host {

void clsTavimoRcCmd::OnCreate(std::shared_ptr<IHostObject> hook)
{
    m_pApp = queryInterface<IApplication>(hook, "an application object");
}

void clsTavimoRcCmd::OnClick()
{
    auto& step1 = ui::formInstance<wizard::frm_ahpCritDef>(state::session().dialogInstances.frm_ahpCritDef);
    step1.init(m_pApp);
    // No owner window: the host's main window only tells where to centre the dialog.
    step1.showModal(m_pApp ? static_cast<QWidget*>(m_pApp->mainWindow()) : nullptr);
}

} // namespace tavimo::host
