#pragma once

// A number as the analyst types it into a field of tavimo-map's windows.

#include <QLocale>
#include <QString>

#include <optional>

namespace tavimo::app {

// A number in the user's regional format, or with "." as the analysis file writes it; never
// grouped digits ("1,000") and never a text of no finite number ("inf", "nan"). Empty when the
// text is none (or blank).
std::optional<double> typedNumber(const QString& text, const QLocale& locale);

} // namespace tavimo::app
