#include "resources/translations.h"

#include "resources/help_page.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace tavimo::resources {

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
            return QCoreApplication::installTranslator(installed);
        }
    }
    return false;
}

} // namespace tavimo::resources
