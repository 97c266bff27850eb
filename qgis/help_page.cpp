#include "qgis/help_page.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace tavimo::qgis {
namespace {

QString moduleFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&moduleFolder), &info) == 0 || !info.dli_fname) {
        return {};
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

} // namespace

QString helpPageFile()
{
    const QString folder = moduleFolder();
    for (const QString& candidate :
         {folder + QStringLiteral("/" TAVIMO_QGIS_INSTALLED_HELP_PAGE), QStringLiteral(TAVIMO_QGIS_SOURCE_HELP_PAGE)}) {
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
