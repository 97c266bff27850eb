#pragma once

// "AHP - sensitivity": how far the weights of the last "Compute" move when every judgement
// may be one step different on Saaty's scale: per criterion its weight, the samples' mean,
// 5-95 % interval and how often its rank changes. It reads the analysis state and the
// judgements step 2 hands it; the check box
// is the analyst's choice of an uncertainty map beside the result at "Ok", which step 2 asks
// for after the window closes. "Close" (or its frame) unloads it; every opening samples anew
// (from a fixed seed, so the same judgements show the same figures).

#include "analysis/weight_sampling.h"
#include "core/numeric.h"
#include "host/api/application.h"
#include "ui/form.h"

#include <memory>
#include <utility>

class QCheckBox;
class QTableWidget;

namespace tavimo::wizard {

class frm_ahpSensitivity : public ui::Form {
public:
    frm_ahpSensitivity();

    void init(std::shared_ptr<host::IApplication> pApp) override { m_pApp = std::move(pApp); }

    // The judgements the weights of the analysis state's ahpResult were computed from, for
    // the next loading.
    void setJudgements(const core::Matrix& judgements) { core::CopyMatrix(judgements, m_judgements); }
    // The box's state at the next loading.
    void setAddUncertaintyMap(bool add) { m_addUncertaintyMap = add; }
    // The box's state when the window was last closed.
    bool addUncertaintyMap() const { return m_addUncertaintyMap; }

    // The wizard's sampling of the weights of ahpResult (n criteria) from the judgements in prefMatrix:
    // 1000 samples, one step each way, a fixed seed. Throws std::invalid_argument.
    static analysis::WeightUncertainty sampleWeights(const core::Matrix& prefMatrix, const core::Vector& ahpResult,
                                                     int n);
    // Those sampling options, as an analysis file saved from the wizard states them.
    static analysis::WeightSamplingOptions samplingOptions();

protected:
    void createControls(QDialog& window) override;
    void releaseControls() override;
    void onLoad() override;
    void onUnload() override;

private:
    std::shared_ptr<host::IApplication> m_pApp;
    bool m_addUncertaintyMap = false;
    core::Matrix m_judgements;
    QTableWidget* m_weightTable = nullptr;
    QCheckBox* m_uncertaintyMapBox = nullptr;
};

} // namespace tavimo::wizard
