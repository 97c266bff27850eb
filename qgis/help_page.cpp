/*
 * Looks for the guide on disk and turns its path into a file URL, with the section as its
 * fragment.
 */
#include "qgis/help_page.h"

#include "resources/help_page.h"

#include <QFileInfo>

namespace tavimo::qgis {

QString helpPageFile()
{
    const QString folder = resources::moduleFolder();
    for (const QString& candidate :
         {folder + QStringLiteral("/" TAVIMO_QGIS_INSTALLED_HELP_PAGE), QStringLiteral(TAVIMO_QGIS_SOURCE_HELP_PAGE)}) {
        // Without a module folder the first candidate would start at the file system's root.
        if (!folder.isEmpty() && QFileInfo(candidate).isFile()) {
            return QFileInfo(candidate).absoluteFilePath();
        }
    }
    return {};
}

QUrl helpPageUrl(const QString& section)
{
    QUrl url = QUrl::fromLocalFile(helpPageFile());
    if (!section.isEmpty()) {
        url.setFragment(section);
    }
    return url;
}

} // namespace tavimo::qgis
