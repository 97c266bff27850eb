/*
 * Gives the algorithms one shared icon and turns the guide's URL for a section into text.
 */
#include "qgis/processing/algorithm_texts.h"

#include "qgis/help_page.h"

namespace tavimo::qgis::processing {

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
