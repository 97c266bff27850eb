#pragma once

#include "algebra/engine.h"
#include "analysis/analysis_file.h"
#include "gis/layer.h"
#include "gis/raster_layer.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;

namespace tavimo::study {
class RawCriterionValues;
}

namespace tavimo::app {

class ScoreCurveView;

// "Prepare criterion...": a criterion layer made from one layer of the map. The raw values
// are the raster's cells, the slope of a terrain model, or the distance to a vector layer's
// features (those `where` keeps, on the grid of a raster layer the user picks); the window
// shows them as a histogram with the scoring curve over it, drawn again as the method and its
// parameters change; Ok writes the whole scores as an integer GeoTIFF and gives the layer,
// which remembers how it was made. The work is the study's own (study/criterion_layer.h), the
// parameters read by the analysis file's reader, so that its refusals name the field.
class PrepareCriterionWindow final : public QDialog {
    Q_OBJECT

public:
    // source: the layer to prepare; gridLayers: the map's raster layers, a vector layer's
    // choice of grid; outputFolder: where the score raster goes by default (the map
    // document's folder, else the source's).
    PrepareCriterionWindow(std::shared_ptr<gis::Layer> source,
                           std::vector<std::shared_ptr<gis::RasterLayer>> gridLayers, const QString& outputFolder,
                           QWidget* parent = nullptr);
    ~PrepareCriterionWindow() override;

    // After Ok: the score raster's layer, its preparation set; named after the source.
    std::shared_ptr<gis::RasterLayer> preparedLayer() const { return m_prepared; }

    // What the parameters say now, or why they cannot be computed (empty then).
    QString problem() const;

public slots:
    void accept() override;

private:
    enum Source { CellValues, SlopeDegrees, SlopePercent, Distance };
    enum Method { FuzzyLinear, FuzzySigmoidal, FuzzyJShaped, Piecewise, Reclass };

    void buildControls(const std::vector<std::shared_ptr<gis::RasterLayer>>& gridLayers, const QString& outputFolder);
    // The raw values again, after the source, the grid or `where` changed.
    void computeValues();
    // The defaults of the parameters for the values' range.
    void fillDefaults();
    void updatePreview();
    analysis::AnalysisCriterion criterionOfControls() const;
    // The scoring the controls give, read and checked as an analysis file's "standardise";
    // throws AnalysisError or std::invalid_argument with what to change.
    analysis::CriterionScoring scoringOfControls() const;
    void browseForOutput();

    std::shared_ptr<gis::Layer> m_source;
    std::vector<std::shared_ptr<gis::RasterLayer>> m_gridLayers;
    std::unique_ptr<study::RawCriterionValues> m_values;
    QString m_valuesProblem;
    std::shared_ptr<gis::RasterLayer> m_prepared;
    QString m_sourceFolder;

    QComboBox* m_sourceKind = nullptr;
    QComboBox* m_grid = nullptr;
    QLineEdit* m_where = nullptr;
    QComboBox* m_method = nullptr;
    QStackedWidget* m_parameters = nullptr;
    QCheckBox* m_rising = nullptr;
    QDoubleSpinBox* m_risingFrom = nullptr;
    QDoubleSpinBox* m_risingTo = nullptr;
    QCheckBox* m_falling = nullptr;
    QDoubleSpinBox* m_fallingFrom = nullptr;
    QDoubleSpinBox* m_fallingTo = nullptr;
    QDoubleSpinBox* m_scoreLow = nullptr;
    QDoubleSpinBox* m_scoreHigh = nullptr;
    QTableWidget* m_points = nullptr;
    QTableWidget* m_table = nullptr;
    QLineEdit* m_other = nullptr;
    ScoreCurveView* m_curve = nullptr;
    QLabel* m_problem = nullptr;
    QLineEdit* m_output = nullptr;
};

} // namespace tavimo::app
