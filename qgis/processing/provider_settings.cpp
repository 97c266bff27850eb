#include "qgis/processing/provider_settings.h"

#include <qgssettings.h>

#include <QCoreApplication>

namespace tavimo::qgis::processing {
namespace {

QString key(const ProviderSetting& setting)
{
    return QStringLiteral("Processing/Configuration/") + QLatin1String(setting.name);
}

// For lupdate: the descriptions above, in the context settingDescription translates in.
[[maybe_unused]] const char* const kDescriptions[] = {
    QT_TRANSLATE_NOOP("tavimo::processing", "Activate"),
    QT_TRANSLATE_NOOP("tavimo::processing", "Folder for the AHP wizard's results"),
};

} // namespace

QString settingDescription(const QString& name)
{
    for (const ProviderSetting& setting : {kActivateSetting, kResultFolderSetting}) {
        if (name == QLatin1String(setting.name)) {
            return QCoreApplication::translate("tavimo::processing", setting.description);
        }
    }
    return {};
}

bool providerActive()
{
    // The Python configuration stores a check box as true or false, or as the text of one.
    const QVariant value = QgsSettings().value(key(kActivateSetting), true);
    return value.type() == QVariant::String
               ? value.toString().compare(QStringLiteral("false"), Qt::CaseInsensitive) != 0
               : value.toBool();
}

} // namespace tavimo::qgis::processing
