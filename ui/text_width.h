#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace tavimo::ui {

// The width of text drawn in font, in pixels.
inline int textWidth(const QString& text, const QFont& font)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace tavimo::ui
