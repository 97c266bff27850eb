#include "resources/translations.h"

#include "resources/help_page.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace tavimo::resources {

namespace {

// Qt's own texts in the dialogs tavimo shows (Save, Discard, Cancel, Yes, No, OK), from
// Debian's qttranslations5-l10n; a host that has them already (QGIS) gets them once more,
// which changes nothing. Without the package they stay English.
void installQtTranslation(const QLocale& locale)
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.release());
    }
}

} // namespace

bool installTranslation(const QLocale& locale)
{
    static QTranslator* installed = nullptr;
    if (installed || !QCoreApplication::instance() || locale.language() == QLocale::English ||
        locale.language() == QLocale::C) {
        return false;
    }
    const QString folder = moduleFolder() + QLatin1Char('/');
    auto translator = std::make_unique<QTranslator>();
    for (const QString& candidate :
         {folder + QStringLiteral(TAVIMO_TRANSLATIONS_FROM_PLUGINS),
          folder + QStringLiteral(TAVIMO_TRANSLATIONS_FROM_PROGRAMS),
          folder + QStringLiteral(TAVIMO_TRANSLATIONS_FROM_QGIS_PLUGINS), QStringLiteral(TAVIMO_BUILD_TRANSLATIONS)}) {
        if (translator->load(locale, QStringLiteral("tavimo"), QStringLiteral("_"), candidate)) {
            // Owned by the application from here: it lives as long as the texts it gives.
            installed = translator.release();
            installed->setParent(QCoreApplication::instance());
            installQtTranslation(locale);
            return QCoreApplication::installTranslator(installed);
        }
    }
    return false;
}

} // namespace tavimo::resources
