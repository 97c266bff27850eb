/*
 * Finds the user guide relative to the binary holding this code, else takes the page path compiled
 * in, and opens it at a section.
 */
#include "resources/help_page.h"

#include <QDesktopServices>
#include <QFileInfo>

#include <dlfcn.h>

namespace tavimo::resources {

QString moduleFolder()
{
    Dl_info info{};
    // The function's own address makes dladdr name the library it was linked into, not the host
    // program that loaded it.
    if (dladdr(reinterpret_cast<const void*>(&moduleFolder), &info) == 0 || !info.dli_fname) {
        return {};
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

QUrl userGuideUrl(const QString& section)
{
    const QString folder = moduleFolder() + QLatin1Char('/');
    QString page = QStringLiteral(TAVIMO_SOURCE_HELP_PAGE);
    for (const QString& installed :
         {folder + QStringLiteral(TAVIMO_HELP_FROM_PLUGINS), folder + QStringLiteral(TAVIMO_HELP_FROM_PROGRAMS)}) {
        if (QFileInfo(installed).isFile()) {
            page = QFileInfo(installed).absoluteFilePath();
            break;
        }
    }
    QUrl url = QUrl::fromLocalFile(page);
    // Set apart from the path, where a # would be taken as part of the file name.
    url.setFragment(section);
    return url;
}

void openUserGuide(const QString& section)
{
    QDesktopServices::openUrl(userGuideUrl(section));
}

} // namespace tavimo::resources
