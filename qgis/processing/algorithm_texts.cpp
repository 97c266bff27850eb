#include "qgis/processing/algorithm_texts.h"

#include "qgis/help_page.h"

#include <QCoreApplication>

namespace tavimo::qgis::processing {

QString processingText(const char* text)
{
    return QCoreApplication::translate("tavimo::processing", text);
}

QString tavimoIconPath()
{
    return QStringLiteral(":/tavimo/icons/tavimo.svg");
}

QIcon tavimoIcon()
{
    return QIcon(tavimoIconPath());
}

QString algorithmHelpUrl(const QString& section)
{
    return helpPageUrl(section).toString();
}

} // namespace tavimo::qgis::processing
