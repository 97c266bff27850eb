/*
 * Paints a histogram and a curve that share the value axis but have separate vertical scales. The
 * two setters may come in either order: each stores its data and schedules a repaint, and
 * paintEvent works out all positions anew from the stored data and the widget's present size.
 * Later drawing covers earlier: background, frame, bars, curve, then numbers. Without histogram
 * counts there is no value axis, so a message replaces bars and curve.
 */
#include "app/score_curve_view.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tavimo::app {

namespace {

constexpr int kMargin = 36; // room for the numbers at the axes

QString numberText(double value)
{
    return QLocale().toString(value, 'g', 5);
}

} // namespace

ScoreCurveView::ScoreCurveView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(320, 180);
    // Qt no longer clears the widget before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScoreCurveView::setHistogram(const algebra::ValueHistogram& histogram, const QString& valueName)
{
    m_histogram = histogram;
    m_valueName = valueName;
    update();
}

void ScoreCurveView::setCurve(std::vector<QPointF> curve)
{
    m_curve = std::move(curve);
    update();
}

void ScoreCurveView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setRenderHint(QPainter::Antialiasing);
    // At the minimum size of 320 by 180 this leaves a plot of 248 by 144: 36 pixels free on either
    // side, 8 above and 28 below.
    const QRectF plot = QRectF(rect()).adjusted(kMargin, 8, -kMargin, -kMargin + 8);
    painter.setPen(palette().mid().color());
    painter.drawRect(plot);
    if (m_histogram.counts.empty()) {
        painter.setPen(palette().text().color());
        painter.drawText(plot, Qt::AlignCenter,
                         QCoreApplication::translate("tavimo::app::ScoreCurveView", "No values to show"));
        return;
    }
    const double low = m_histogram.low;
    const double high = m_histogram.high;
    const auto xOf = [&](double value) { return plot.left() + (value - low) / (high - low) * plot.width(); };

    const auto tallest = *std::max_element(m_histogram.counts.begin(), m_histogram.counts.end());
    const double barWidth = plot.width() / static_cast<double>(m_histogram.counts.size());
    for (std::size_t i = 0; i < m_histogram.counts.size(); ++i) {
        // When every count is zero the bars get no height, which avoids dividing by zero.
        const double height = tallest == 0 ? 0
                                           : plot.height() * static_cast<double>(m_histogram.counts[i]) /
                                                 static_cast<double>(tallest);
        painter.fillRect(
            QRectF(plot.left() + barWidth * static_cast<double>(i), plot.bottom() - height, barWidth, height),
            QColor(190, 190, 190));
    }

    // 0 and 1 stand only while no finite score is found; the first one replaces both, so a curve
    // from 40 to 80 is not stretched down to 0.
    double lowest = 0;
    double highest = 1;
    bool any = false;
    for (const QPointF& point : m_curve) {
        if (std::isfinite(point.y())) {
            lowest = any ? std::min(lowest, point.y()) : point.y();
            highest = any ? std::max(highest, point.y()) : point.y();
            any = true;
        }
    }
    // A flat curve would give a scale of no height: at 5 throughout, it runs from 5 to 6.
    if (!(highest > lowest)) {
        highest = lowest + 1;
    }
    // Scores from 0 to 10 get a pad of 0.5, so the scale runs from -0.5 to 10.5 and the line stays
    // off the frame.
    const double pad = (highest - lowest) * 0.05;
    const auto yOf = [&](double score) {
        return plot.bottom() - (score - (lowest - pad)) / (highest - lowest + 2 * pad) * plot.height();
    };
    QPainterPath path;
    bool drawing = false;
    for (const QPointF& point : m_curve) {
        // The next finite point starts a new piece with moveTo. A finite point alone between two
        // gaps adds no line.
        if (!std::isfinite(point.y())) {
            drawing = false;
            continue;
        }
        const QPointF at(xOf(point.x()), yOf(point.y()));
        if (drawing) {
            path.lineTo(at);
        } else {
            path.moveTo(at);
            drawing = true;
        }
    }
    painter.setPen(QPen(QColor(20, 90, 200), 2));
    painter.drawPath(path);

    painter.setPen(palette().text().color());
    const QFontMetrics metrics(font());
    painter.drawText(QPointF(plot.left(), plot.bottom() + metrics.height()), numberText(low));
    const QString highText = numberText(high);
    painter.drawText(QPointF(plot.right() - metrics.horizontalAdvance(highText), plot.bottom() + metrics.height()),
                     highText);
    painter.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), metrics.height() * 1.2),
                     Qt::AlignHCenter | Qt::AlignTop, m_valueName);
    painter.setPen(QColor(20, 90, 200));
    // The point given to drawText is the baseline, so half the ascent is added to centre the
    // number on its score's height.
    painter.drawText(QPointF(plot.right() + 4, yOf(highest) + metrics.ascent() / 2.0), numberText(highest));
    painter.drawText(QPointF(plot.right() + 4, yOf(lowest) + metrics.ascent() / 2.0), numberText(lowest));
}

} // namespace tavimo::app
