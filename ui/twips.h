#pragma once

// Placements designed in twips (1440 per inch: 15 twips are one pixel at 96 dpi), turned
// into pixels at the screen's logical dpi.

#include <QRect>

class QWidget;

namespace tavimo::ui {

inline constexpr int kTwipsPerInch = 1440;

// The logical dpi of the screen the widget is on (or the primary screen); 96 without one.
double logicalDpi(const QWidget* widget = nullptr);

// Rounded to the nearest pixel.
int twipsToPixels(int twips, double logicalDpi);

// left/top/width/height in twips, as the designs give them.
QRect twipsRect(int left, int top, int width, int height, double logicalDpi);

} // namespace tavimo::ui
