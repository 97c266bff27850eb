#pragma once

#include <qgsprocessingprovider.h>

namespace tavimo::qgis::processing {

// The "tavimo" provider of the Processing Toolbox: AHP weights, AHP weighted overlay and
// Run analysis file, over the same analysis code as `tavimo run`.
class TavimoProvider : public QgsProcessingProvider {
    Q_OBJECT

public:
    using QgsProcessingProvider::QgsProcessingProvider;

    QString id() const override;
    QString name() const override;
    QString longName() const override;
    QString helpId() const override;
    QIcon icon() const override;
    QString svgIconPath() const override;
    // The engine writes GeoTIFF only.
    QStringList supportedOutputRasterLayerExtensions() const override;
    // Unless switched off in Options > Processing > Providers (provider_settings.h).
    bool isActive() const override;

protected:
    void loadAlgorithms() override;
};

} // namespace tavimo::qgis::processing
