/*
 * Finds one scale at which the declared texts and rows have room, and places the controls with it.
 * place() notes the designs, fit() and fitRows() raise the shared m_scale, and apply() sets the
 * geometry. So apply() comes last: a later growth of the scale would not reach controls already
 * placed.
 */
#include "ui/twips_placement.h"

#include "ui/twips.h"

#include <QFontMetrics>

#include <cmath>

namespace tavimo::ui {

namespace {
constexpr double kScaleStep = 1.05;
constexpr double kLargestScale = 4.0;
constexpr int kTextMargin = 4; // pixels a control's frame and padding take from its text
} // namespace

QFont designFont(QFont font)
{
    font.setPointSizeF(kDesignFontPoints);
    return font;
}

int TwipsPlacement::pixels(int twips) const
{
    return static_cast<int>(std::lround(twips * m_scale * m_dpi / kTwipsPerInch));
}

QRect TwipsPlacement::rect(int left, int top, int width, int height) const
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

void TwipsPlacement::apply() const
{
    for (const Placed& placed : m_controls) {
        placed.control->setGeometry(
            rect(placed.design.x(), placed.design.y(), placed.design.width(), placed.design.height()));
    }
}

bool TwipsPlacement::fits(const QString& text, const QFont& font, int width, int height, bool wrap) const
{
    const QFontMetrics metrics(font);
    const int available = pixels(width) - kTextMargin;
    if (!wrap) {
        return metrics.horizontalAdvance(text) <= available && metrics.height() <= pixels(height);
    }
    // The height of 100000 sets no practical limit: the width alone makes the text wrap, and a
    // single word too wide for it shows in needed.width().
    const QRect needed = metrics.boundingRect(QRect(0, 0, available, 100000),
                                              int(Qt::TextWordWrap) | int(Qt::AlignLeft), text);
    return needed.width() <= available && needed.height() <= pixels(height);
}

void TwipsPlacement::fit(const QString& text, const QFont& font, int width, int height, bool wrap)
{
    // Steps of 5 percent; at most 29 of them, ending near 4.12, even if the text still has no
    // room.
    while (!fits(text, font, width, height, wrap) && m_scale < kLargestScale) {
        m_scale *= kScaleStep;
    }
}

void TwipsPlacement::fitRows(int rows, const QFont& font, int height, int rowPadding)
{
    const int needed = rows * (QFontMetrics(font).height() + rowPadding) + kTextMargin;
    while (pixels(height) < needed && m_scale < kLargestScale) {
        m_scale *= kScaleStep;
    }
}

} // namespace tavimo::ui
