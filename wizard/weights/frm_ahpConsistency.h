#pragma once

// "AHP - consistency": the changes of one judgement that lower the consistency ratio most,
// and when none of them alone reaches 0.1, the sequence of changes that does. It shows the
// guidance step 2 hands it and changes nothing itself: "Apply" records the chosen change
// (with the steps before it, for a step of the sequence) and "Apply all" the whole sequence,
// and unloads the window; step 2 writes them into its grid. "Close" (or
// its frame) unloads it without a choice; every opening rebuilds the list.

#include "analysis/consistency_guidance.h"
#include "host/api/application.h"
#include "ui/form.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QListWidget;
class QPushButton;

namespace tavimo::wizard {

class frm_ahpConsistency : public ui::Form {
public:
    frm_ahpConsistency();

    void init(std::shared_ptr<host::IApplication> pApp) override { m_pApp = std::move(pApp); }

    // What to show at the next loading: the guidance for the criteria named descriptors.
    // Forgets an earlier choice.
    void setGuidance(analysis::ConsistencyGuidance guidance, std::vector<std::string> descriptors);

    // The changes the analyst applied in the last showing, in order; none after "Close". A
    // step of the sequence comes with the steps before it, since the CR it shows assumes them;
    // "Apply all" gives the whole sequence.
    const std::vector<analysis::JudgementChange>& chosenChanges() const { return m_chosen; }

    // The texts of the list, as shown: one line per suggestion, then, when there is a
    // sequence, its heading and one line per step.
    static QStringList suggestionLines(const analysis::ConsistencyGuidance& guidance,
                                       const std::vector<std::string>& descriptors);

protected:
    void createControls(QDialog& window) override;
    void releaseControls() override;
    void onLoad() override;
    void onUnload() override { m_pApp.reset(); }

private:
    void cmdApplyChangeClick();
    void cmdApplyAllClick();

    std::shared_ptr<host::IApplication> m_pApp;
    analysis::ConsistencyGuidance m_guidance;
    std::vector<std::string> m_descriptors;
    // The changes behind each row of the list; none for a heading.
    std::vector<std::vector<analysis::JudgementChange>> m_rows;
    std::vector<analysis::JudgementChange> m_chosen;
    QListWidget* m_suggestionList = nullptr;
    QPushButton* m_applyAll = nullptr; // shown when there is a sequence
};

} // namespace tavimo::wizard
