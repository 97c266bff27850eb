#pragma once

// The provider's entry in QGIS's Options > Processing > Providers: whether it is active, and
// the folder of the plug-in's results (result_folder.h). QGIS 3.22 builds that page from
// Processing's Python configuration only, so the Python plug-in registers the settings there,
// under these names and with these descriptions; QGIS stores each one under
// "Processing/Configuration/<name>" of its settings, where the plug-in reads it.

#include <QString>

namespace tavimo::qgis::processing {

struct ProviderSetting {
    const char* name;        // "ACTIVATE_TAVIMO"
    const char* description; // English; translated by settingDescription
};

inline constexpr ProviderSetting kActivateSetting{"ACTIVATE_TAVIMO", "Activate"};
inline constexpr ProviderSetting kResultFolderSetting{"TAVIMO_RESULT_FOLDER", "Folder for the AHP wizard's results"};

// The description of the setting of that name in QGIS's language; empty for another name.
QString settingDescription(const QString& name);

// Whether the provider's algorithms are offered: true unless the user switched it off.
bool providerActive();

} // namespace tavimo::qgis::processing
