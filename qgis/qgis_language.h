#pragma once

#include <QLocale>

namespace tavimo::qgis {

// The language QGIS shows itself in (its --lang option or its Options ▸ General setting),
// which may differ from the system's; the system's locale when QGIS names none.
QLocale qgisLanguage();

} // namespace tavimo::qgis
