#pragma once

// What every tavimo algorithm shares: its look in the Toolbox and the parameter texts
// that recur.

#include <QIcon>
#include <QString>

namespace tavimo::qgis::processing {

QIcon tavimoIcon();
QString tavimoIconPath();

// The help page of the installed documentation, at the algorithm's section.
QString algorithmHelpUrl(const QString& section);

} // namespace tavimo::qgis::processing
