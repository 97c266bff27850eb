#pragma once

#include <QLocale>

namespace tavimo::resources {

// Installs tavimo's translation for the locale's language (tavimo_de.qm, ...) into the
// running Qt application, once; English, the source language, needs none. Looks in the
// installed translations folder (found relative to the library or program this code is
// in) and then in the build's, and with it Qt's own translation of its buttons (qtbase_de.qm,
// ...). Returns true when a translation was installed.
bool installTranslation(const QLocale& locale);

} // namespace tavimo::resources
