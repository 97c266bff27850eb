#pragma once

// The Processing parameters of the study's decisions beyond the weights (the cells left out,
// the combination method): their definitions, their values as decision_json.h takes them,
// and its refusals in the dialog's words.

#include "qgis/processing/decision_json.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class QgsProcessingAlgorithm;
class QgsProcessingContext;
class QgsProcessingParameterDefinition;

namespace tavimo::qgis::processing {

// All optional: EXCLUDE_RASTER with EXCLUDE_VALUES or EXCLUDE_FROM and EXCLUDE_TO;
// EXCLUDE_FEATURES with EXCLUDE_WHERE and EXCLUDE_BUFFER; with criteria, EXCLUDE_CRITERION
// with EXCLUDE_ABOVE and EXCLUDE_BELOW.
QList<QgsProcessingParameterDefinition*> exclusionParameters(bool withCriteria);

// COMBINE (the weighted sum by default), OWA_ALPHA and OWA_ORNESS.
QList<QgsProcessingParameterDefinition*> combinationParameters();

// The values of those parameters the algorithm has. Throws QgsProcessingException for a layer
// that is no file, or a value given without its layer.
ExclusionValues exclusionValues(const QgsProcessingAlgorithm& algorithm, const QVariantMap& parameters,
                                QgsProcessingContext& context);
CombinationValues combinationValues(const QgsProcessingAlgorithm& algorithm, const QVariantMap& parameters,
                                    QgsProcessingContext& context);

// "Excluded values" (EXCLUDE_VALUES): field "constraints[0].values[1]" must be a number; a
// fault of no parameter as the reader says it.
QString refusalText(const ParameterRefusal& refusal, const QgsProcessingAlgorithm& algorithm);

// "Exclusion raster" (EXCLUDE_RASTER): a parameter as messages name it.
QString shownParameter(const QgsProcessingAlgorithm& algorithm, const QString& name);

} // namespace tavimo::qgis::processing
