#pragma once

#include <QString>
#include <QUrl>

namespace tavimo::qgis {

// The user guide installed with the plug-in (or the source tree's copy in a build), at
// one section: "step1", "step2", "processing-overlay", ... An empty section opens the top.
QUrl helpPageUrl(const QString& section = QString());

// The guide's file, found beside the plug-in module as the install lays it out, else in
// the source tree of a build; empty when neither is there.
QString helpPageFile();

} // namespace tavimo::qgis
