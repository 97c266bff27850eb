#pragma once

#include "analysis/analysis_file.h"
#include "app/area_table_window.h"
#include "gis/application.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace tavimo::app {

// What the study decides beyond the AHP weights, beside the wizard: the cells left out
// (exclusions), how the criteria combine, the suitability classes and the candidate sites.
// It works on an analysis file (the one the wizard's "Save analysis..." writes): Run carries
// out that file with these settings through the study runner, as `tavimo run` does, and adds
// the result, the classified map and the sites to the map and shows the area table; Save
// analysis... writes the settings into the file, so that `tavimo run` does the same study.
class DecisionWindow final : public QDialog {
    Q_OBJECT

public:
    explicit DecisionWindow(std::shared_ptr<gis::Application> application, QWidget* parent = nullptr);
    ~DecisionWindow() override;

    // Reads the analysis file and fills the settings from its own. Throws AnalysisError
    // (the window keeps what it had).
    void openAnalysis(const QString& path);
    QString analysisPath() const { return m_path; }

    // The analysis file's text with the window's settings. Throws std::runtime_error with a
    // message naming the field when a setting cannot be read, AnalysisError from the reader.
    std::string analysisText() const;
    // Runs the study and adds its maps; false when it was refused, failed or was cancelled
    // (the window says which).
    bool run();
    // Writes analysisText() to path, in the analysis file's folder. Throws std::runtime_error.
    void saveAnalysis(const QString& path);

    AreaTableWindow* areaTableWindow() const { return m_areaTable; }

public slots:
    void openAnalysisInteractively();
    void saveAnalysisInteractively();

private:
    void buildExclusions(QGroupBox* box);
    void buildCombination(QGroupBox* box);
    void buildClasses(QGroupBox* box);
    void buildSites(QGroupBox* box);
    void updateControls();
    void addExclusion();
    void removeExclusion();
    void fillFrom(const analysis::Analysis& analysis);
    analysis::Analysis decisions() const;
    void showOutputs(const analysis::Analysis& analysis);
    void showFailure(const QString& text);

    std::shared_ptr<gis::Application> m_application;
    QString m_path;                             // the analysis file
    std::string m_text;                         // its text as read
    std::optional<analysis::Analysis> m_opened; // as read
    std::vector<analysis::AnalysisConstraint> m_constraints;

    QLineEdit* m_file = nullptr;
    QLabel* m_criteria = nullptr;
    QListWidget* m_exclusions = nullptr;
    QComboBox* m_exclusionKind = nullptr;
    QLineEdit* m_exclusionSource = nullptr;
    QPushButton* m_exclusionBrowse = nullptr;
    QComboBox* m_exclusionCriterion = nullptr;
    QLineEdit* m_exclusionValues = nullptr;
    QLineEdit* m_exclusionLayer = nullptr;
    QLineEdit* m_exclusionWhere = nullptr;
    QLineEdit* m_exclusionBuffer = nullptr;
    QComboBox* m_method = nullptr;
    QComboBox* m_attitude = nullptr;
    QLineEdit* m_attitudeValue = nullptr;
    QGroupBox* m_classesBox = nullptr;
    QComboBox* m_classMethod = nullptr;
    QSpinBox* m_classCount = nullptr;
    QLineEdit* m_classBreaks = nullptr;
    QLineEdit* m_classLabels = nullptr;
    QGroupBox* m_sitesBox = nullptr;
    QComboBox* m_sitesOf = nullptr;
    QSpinBox* m_sitesClass = nullptr;
    QLineEdit* m_sitesScore = nullptr;
    QLineEdit* m_sitesHectares = nullptr;
    QCheckBox* m_replace = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_save = nullptr;
    QPointer<AreaTableWindow> m_areaTable;
};

} // namespace tavimo::app
