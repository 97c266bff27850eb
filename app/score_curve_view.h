#pragma once

#include "algebra/engine.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace tavimo::app {

// The preview of "Prepare criterion...": the histogram of the raw values the scores are made
// from (grey bars, the tallest the view's height) and the scoring curve over it, its scores on
// their own scale at the right. The curve's points are (value, score); a score of no-data
// (NaN) breaks the line.
class ScoreCurveView final : public QWidget {
    Q_OBJECT

public:
    explicit ScoreCurveView(QWidget* parent = nullptr);

    void setHistogram(const algebra::ValueHistogram& histogram, const QString& valueName);
    void setCurve(std::vector<QPointF> curve);

    const algebra::ValueHistogram& histogram() const { return m_histogram; }
    const std::vector<QPointF>& curve() const { return m_curve; }

    QSize sizeHint() const override { return {480, 240}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    algebra::ValueHistogram m_histogram;
    QString m_valueName;
    std::vector<QPointF> m_curve;
};

} // namespace tavimo::app
