/*
 * Converts design lengths to pixels by one factor, logical dpi over 1440, with the dpi taken from
 * the widget, else the primary screen, else 96.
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

double LogicalDpi(const QWidget* widget)
{
    if (widget) {
        return widget->logicalDpiX();
    }
    // Screens exist only under a QGuiApplication, so without one the fallback is used.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            return screen->logicalDotsPerInchX();
        }
    }
    return kFallbackDpi;
}

int TwipsToPixels(int twips, double logicalDpi)
{
    // For example, 300 twips at 120 dpi give 300 * 120 / 1440 = 25 pixels.
    return static_cast<int>(std::lround(twips * logicalDpi / kTwipsPerInch));
}

QRect TwipsRect(int left, int top, int width, int height, double logicalDpi)
{
    return QRect(TwipsToPixels(left, logicalDpi), TwipsToPixels(top, logicalDpi),
                 TwipsToPixels(width, logicalDpi), TwipsToPixels(height, logicalDpi));
}

} // namespace tavimo::ui
