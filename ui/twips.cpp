/*
 * Turns design lengths in twips into pixels: logicalDpi() finds the dpi, and each length is then
 * scaled and rounded on its own.
 */
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace tavimo::ui {

namespace {
constexpr double kFallbackDpi = 96.0;
}

double logicalDpi(const QWidget* widget)
{
    if (widget) {
        return widget->logicalDpiX();
    }
    // A plain QCoreApplication, or none at all, has no screens to ask.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            return screen->logicalDotsPerInchX();
        }
    }
    return kFallbackDpi;
}

int twipsToPixels(int twips, double logicalDpi)
{
    // At 120 dpi, 100 twips give 8.33, so 8 pixels.
    return static_cast<int>(std::lround(twips * logicalDpi / kTwipsPerInch));
}

QRect twipsRect(int left, int top, int width, int height, double logicalDpi)
{
    return QRect(twipsToPixels(left, logicalDpi), twipsToPixels(top, logicalDpi), twipsToPixels(width, logicalDpi),
                 twipsToPixels(height, logicalDpi));
}

} // namespace tavimo::ui
