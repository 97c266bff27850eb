#pragma once

#include <QString>
#include <QUrl>

namespace tavimo::resources {

// The user guide at one of its sections ("step1", "step2", ...): the installed copy,
// found relative to the library or program this code is in, else the source tree's copy
// of a build.
QUrl userGuideUrl(const QString& section);

// The folder of the library or program this code was linked into (empty when unknown):
// installed files are found relative to it.
QString moduleFolder();

// Opens it in the desktop's browser.
void openUserGuide(const QString& section);

} // namespace tavimo::resources
