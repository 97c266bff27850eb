/*
 * Declares the exclusion and combination parameters of the Processing algorithms and reads their
 * values back into the plain structs that decision_json works on. An algorithm adds the
 * definitions first; later exclusionValues and combinationValues look them up by name on that
 * algorithm, so the same code serves algorithms that declare just a part of them. Layers are
 * resolved to files here, and a value that makes no sense without its partner is refused here,
 * before any JSON is built. What the analysis reader refuses later comes back as a
 * ParameterRefusal, which refusalText words for the user.
 */
#include "qgis/processing/decision_parameters.h"

#include "qgis/processing/analysis_parameters.h"

#include <qgsexception.h>
#include <qgsprocessingalgorithm.h>
#include <qgsprocessingparameters.h>
#include <qgsproviderregistry.h>
#include <qgsrasterlayer.h>
#include <qgsvectorlayer.h>

#include <QCoreApplication>

namespace tavimo::qgis::processing {
namespace {

// These names are written out a second time in decision_json.cpp, where the fields are tied to
// their parameters. A name changed on one side alone would make refusalText fall back to the bare
// name instead of the description.
const QString kExcludeRaster = QStringLiteral("EXCLUDE_RASTER");
const QString kExcludeValues = QStringLiteral("EXCLUDE_VALUES");
const QString kExcludeFrom = QStringLiteral("EXCLUDE_FROM");
const QString kExcludeTo = QStringLiteral("EXCLUDE_TO");
const QString kExcludeFeatures = QStringLiteral("EXCLUDE_FEATURES");
const QString kExcludeWhere = QStringLiteral("EXCLUDE_WHERE");
const QString kExcludeBuffer = QStringLiteral("EXCLUDE_BUFFER");
const QString kExcludeCriterion = QStringLiteral("EXCLUDE_CRITERION");
const QString kExcludeAbove = QStringLiteral("EXCLUDE_ABOVE");
const QString kExcludeBelow = QStringLiteral("EXCLUDE_BELOW");
const QString kCombine = QStringLiteral("COMBINE");
const QString kAlpha = QStringLiteral("OWA_ALPHA");
const QString kOrness = QStringLiteral("OWA_ORNESS");

// The final true makes the parameter optional. With the invalid QVariant as default the field
// starts out empty, so that "not given" can be told from 0.
QgsProcessingParameterNumber* optionalNumber(const QString& name, const QString& description,
                                             const QVariant& byDefault = QVariant())
{
    return new QgsProcessingParameterNumber(name, description, QgsProcessingParameterNumber::Double, byDefault, true);
}

// Null when the algorithm has not declared the name; callers that serve several algorithms test
// for that first.
const QgsProcessingParameterDefinition* definition(const QgsProcessingAlgorithm& algorithm, const QString& name)
{
    return algorithm.parameterDefinition(name);
}

double numberOf(const QgsProcessingAlgorithm& algorithm, const QVariantMap& parameters, const QString& name,
                QgsProcessingContext& context)
{
    return QgsProcessingParameters::parameterAsDouble(definition(algorithm, name), parameters, context);
}

// Falls back to the name itself, so that building an error message cannot fail on an undeclared
// parameter.
QString descriptionOf(const QgsProcessingAlgorithm& algorithm, const QString& name)
{
    const QgsProcessingParameterDefinition* parameter = algorithm.parameterDefinition(name);
    return parameter ? parameter->description() : name;
}

// Names both parameters by description and by name, so that the message helps in the dialog as
// well as in a script. The four texts go in through one call of arg, which does not expand a "%1"
// that happens to stand inside a description.
[[noreturn]] void refuseWithout(const QgsProcessingAlgorithm& algorithm, const QString& given, const QString& needed)
{
    throw QgsProcessingException(
        QCoreApplication::translate("tavimo::processing", "\"%1\" (%2) is given without \"%3\" (%4): give both, or "
                                                          "neither")
            .arg(descriptionOf(algorithm, given), given, descriptionOf(algorithm, needed), needed));
}

// Call this once the raster is known to be given: a layer that cannot be resolved is reported with
// the same message as one of another provider. The layer is not owned here and must not be
// deleted.
std::string rasterFileOf(const QgsProcessingAlgorithm& algorithm, const QVariantMap& parameters,
                         QgsProcessingContext& context)
{
    const QgsRasterLayer* layer = QgsProcessingParameters::parameterAsRasterLayer(definition(algorithm, kExcludeRaster),
                                                                                  parameters, context);
    // A layer of another provider, such as a web map service or a database, has no file whose path
    // could be passed on. The null test must stay first.
    if (layer == nullptr || layer->providerType() != QLatin1String("gdal")) {
        throw QgsProcessingException(QCoreApplication::translate("tavimo::processing",
                                                                 "\"%1\" (%2) is not a raster file GDAL reads; save it "
                                                                 "as a GeoTIFF and use that")
                                         .arg(descriptionOf(algorithm, kExcludeRaster), kExcludeRaster));
    }
    return layer->source().toStdString();
}

// The features' file and layer: OGR reads them itself, with the condition in its own grammar.
std::pair<std::string, std::string> featuresOf(const QgsProcessingAlgorithm& algorithm, const QVariantMap& parameters,
                                               QgsProcessingContext& context)
{
    const QgsVectorLayer* layer = QgsProcessingParameters::parameterAsVectorLayer(
        definition(algorithm, kExcludeFeatures), parameters, context);
    if (layer == nullptr || layer->providerType() != QLatin1String("ogr")) {
        throw QgsProcessingException(
            QCoreApplication::translate("tavimo::processing", "\"%1\" (%2) are not features of a file OGR reads; save "
                                                              "them as a GeoPackage and use that")
                .arg(descriptionOf(algorithm, kExcludeFeatures), kExcludeFeatures));
    }
    // The source of an OGR layer may carry more than a path: "roads.gpkg|layername=main" is split
    // into "roads.gpkg" and "main". A source without a layer name yields an empty second text,
    // which constraintsJson leaves out.
    const QVariantMap parts = QgsProviderRegistry::instance()->decodeUri(QStringLiteral("ogr"), layer->source());
    return {parts.value(QStringLiteral("path")).toString().toStdString(),
            parts.value(QStringLiteral("layerName")).toString().toStdString()};
}

} // namespace

// The one wording for a parameter in messages, for example "Exclusion raster" (EXCLUDE_RASTER).
QString shownParameter(const QgsProcessingAlgorithm& algorithm, const QString& name)
{
    return QStringLiteral("\"%1\" (%2)").arg(descriptionOf(algorithm, name), name);
}

// Returns newly allocated definitions that the caller must hand on, as to addParameter, which
// takes ownership. Pass false for an algorithm that has no criteria to exclude by.
QList<QgsProcessingParameterDefinition*> exclusionParameters(bool withCriteria)
{
    QList<QgsProcessingParameterDefinition*> parameters{
        new QgsProcessingParameterRasterLayer(
            kExcludeRaster, QCoreApplication::translate("tavimo::processing", "Exclusion raster"), QVariant(), true),
        new QgsProcessingParameterString(
            kExcludeValues, QCoreApplication::translate("tavimo::processing", "Excluded values (separated by commas)"),
            QVariant(), false, true),
        optionalNumber(kExcludeFrom, QCoreApplication::translate("tavimo::processing", "Excluded from (inclusive)")),
        optionalNumber(kExcludeTo, QCoreApplication::translate("tavimo::processing", "Excluded up to (inclusive)")),
        new QgsProcessingParameterVectorLayer(kExcludeFeatures,
                                              QCoreApplication::translate("tavimo::processing", "Exclusion features"),
                                              {QgsProcessing::TypeVectorAnyGeometry}, QVariant(), true),
        new QgsProcessingParameterString(
            kExcludeWhere,
            QCoreApplication::translate("tavimo::processing", "Only the features where (OGR attribute condition)"),
            QVariant(), false, true),
        optionalNumber(kExcludeBuffer,
                       QCoreApplication::translate("tavimo::processing", "Buffer around the features (metres)"), 0)};
    // Without criteria these three names stay undeclared, and exclusionValues then treats them as
    // not given.
    if (withCriteria) {
        parameters << new QgsProcessingParameterString(
                          kExcludeCriterion,
                          QCoreApplication::translate("tavimo::processing", "Criterion whose values exclude"),
                          QVariant(), false, true)
                   << optionalNumber(kExcludeAbove,
                                     QCoreApplication::translate("tavimo::processing", "Excluded above (criterion)"))
                   << optionalNumber(kExcludeBelow,
                                     QCoreApplication::translate("tavimo::processing", "Excluded below (criterion)"));
    }
    return parameters;
}

QList<QgsProcessingParameterDefinition*> combinationParameters()
{
    // The position of a choice is the number stored in CombinationValues, so the order must match
    // kCombinations in decision_json.cpp: 2 is the ordered weighted average in both. The default 0
    // is the weighted sum.
    return {new QgsProcessingParameterEnum(
                kCombine, QCoreApplication::translate("tavimo::processing", "Combination method"),
                {QCoreApplication::translate("tavimo::processing", "Weighted sum"),
                 QCoreApplication::translate("tavimo::processing", "Weighted product"),
                 QCoreApplication::translate("tavimo::processing", "Ordered weighted average (OWA)"),
                 QCoreApplication::translate("tavimo::processing", "TOPSIS")},
                false, 0),
            optionalNumber(kAlpha, QCoreApplication::translate("tavimo::processing", "OWA: quantifier exponent alpha")),
            optionalNumber(kOrness, QCoreApplication::translate("tavimo::processing", "OWA: orness"))};
}

QString refusalText(const ParameterRefusal& refusal, const QgsProcessingAlgorithm& algorithm)
{
    // With no parameter to name, the full text of the error is shown. Otherwise the shorter fault
    // follows the parameter, so that the message starts with what the user can change.
    if (refusal.parameter().isEmpty()) {
        return QString::fromStdString(refusal.what());
    }
    return shownParameter(algorithm, refusal.parameter()) + QStringLiteral(": ") +
           QString::fromStdString(refusal.fault());
}

ExclusionValues exclusionValues(const QgsProcessingAlgorithm& algorithm, const QVariantMap& parameters,
                                QgsProcessingContext& context)
{
    // The definition is checked as well as the value, because a caller may pass a name that this
    // algorithm never declared; it is then ignored and not read through a null definition.
    const auto text = [&](const QString& name) -> std::optional<QString> {
        if (!isGiven(parameters, name) || algorithm.parameterDefinition(name) == nullptr) {
            return std::nullopt;
        }
        return QgsProcessingParameters::parameterAsString(definition(algorithm, name), parameters, context);
    };
    const auto number = [&](const QString& name) -> std::optional<double> {
        if (!isGiven(parameters, name) || algorithm.parameterDefinition(name) == nullptr) {
            return std::nullopt;
        }
        return numberOf(algorithm, parameters, name, context);
    };
    // The values and bounds are read before the raster, since the branch for a missing raster
    // needs to know whether one of them was given.
    ExclusionValues values;
    values.values = text(kExcludeValues);
    values.from = number(kExcludeFrom);
    values.to = number(kExcludeTo);
    if (isGiven(parameters, kExcludeRaster)) {
        values.raster = rasterFileOf(algorithm, parameters, context);
    } else if (values.values || values.from || values.to) {
        // Names the first one given, in the order values, from, to. With both bounds but no raster
        // the message is about EXCLUDE_FROM.
        refuseWithout(algorithm,
                      values.values ? kExcludeValues
                      : values.from ? kExcludeFrom
                                    : kExcludeTo,
                      kExcludeRaster);
    }
    // Only the condition is refused without features. The buffer has a default of 0, so its
    // presence need not be the user's doing, and constraintsJson ignores it when there are no
    // features.
    values.where = text(kExcludeWhere);
    values.buffer = number(kExcludeBuffer);
    if (isGiven(parameters, kExcludeFeatures)) {
        const auto [file, layer] = featuresOf(algorithm, parameters, context);
        values.features = file;
        values.layer = layer;
    } else if (values.where) {
        refuseWithout(algorithm, kExcludeWhere, kExcludeFeatures);
    }
    // A criterion without a bound is let through to the reader; the opposite case, a bound without
    // its criterion, is refused below, since constraintsJson would drop the bound unnoticed.
    values.criterion = text(kExcludeCriterion);
    values.above = number(kExcludeAbove);
    values.below = number(kExcludeBelow);
    if (!values.criterion && (values.above || values.below)) {
        refuseWithout(algorithm, values.above ? kExcludeAbove : kExcludeBelow, kExcludeCriterion);
    }
    return values;
}

CombinationValues combinationValues(const QgsProcessingAlgorithm& algorithm, const QVariantMap& parameters,
                                    QgsProcessingContext& context)
{
    // The defaults mean the weighted sum without alpha or orness, for which combineJson yields
    // null. An algorithm that does not declare COMBINE gets just that.
    CombinationValues values;
    if (algorithm.parameterDefinition(kCombine) == nullptr) {
        return values;
    }
    values.choice = QgsProcessingParameters::parameterAsEnum(definition(algorithm, kCombine), parameters, context);
    // Alpha and orness are read whatever the method, so that one given with a method other than
    // OWA still reaches the reader instead of vanishing.
    if (isGiven(parameters, kAlpha)) {
        values.alpha = numberOf(algorithm, parameters, kAlpha, context);
    }
    if (isGiven(parameters, kOrness)) {
        values.orness = numberOf(algorithm, parameters, kOrness, context);
    }
    return values;
}

} // namespace tavimo::qgis::processing
