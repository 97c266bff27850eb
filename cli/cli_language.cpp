/*
 * Loads the translation that fits the system's locale: English and the C locale need none,
 * otherwise the folder placed relative to the program is tried before the build's, and the first
 * that loads ends the search.
 */
#include "cli/cli_language.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QString>

namespace tavimo::cli {

void loadSystemLanguage()
{
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) {
        return;
    }
    // Resolving the link gives the program's real folder, even when it was started through a
    // symbolic link.
    const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    for (const QString& candidate :
         {programFolder + QLatin1Char('/') + QStringLiteral(TAVIMO_TRANSLATIONS_FROM_PROGRAMS),
          QStringLiteral(TAVIMO_BUILD_TRANSLATIONS)}) {
        if (analysis::loadCommandLineTranslation(locale, QDir::cleanPath(candidate))) {
            return;
        }
    }
}

} // namespace tavimo::cli
