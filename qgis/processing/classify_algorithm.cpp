/*
 * Classifies a suitability raster, tabulates the area of each class and, if asked, delivers
 * candidate sites as polygons. initAlgorithm declares the parameters, and processAlgorithm reads
 * them back under the same keys into one set of decisions for study::classifyMap, which does the
 * computing. The class raster goes straight to its destination path, while the area rows are
 * copied from the returned result into a sink. Sites take a detour through a GeoPackage in a
 * scratch folder, which has to exist until they are copied. Errors from the study code are turned
 * into QgsProcessingException on the way out.
 */
#include "qgis/processing/classify_algorithm.h"

#include "qgis/processing/analysis_parameters.h"
#include "qgis/processing/decision_parameters.h"
#include "qgis/processing/feedback_progress.h"
#include "qgis/processing/output_path.h"
#include "qgis/processing/parameter_help.h"
#include "qgis/processing/result_output_style.h"
#include "study/analysis_run.h"
#include "study/map_classification.h"
#include "algebra/suitability_classes.h"

#include <qgsexception.h>
#include <qgsfeaturesink.h>
#include <qgsprocessingfeedback.h>
#include <qgsprocessingoutputs.h>
#include <qgsprocessingparameters.h>
#include <qgsprocessingutils.h>
#include <qgsrasterlayer.h>
#include <qgsvectorlayer.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <limits>
#include <memory>

namespace tavimo::qgis::processing {
namespace {

// Scripts and saved models pass values under these keys, so renaming one breaks them even though
// the dialog would look the same.
const QString kSuitability = QStringLiteral("SUITABILITY");
const QString kUncertainty = QStringLiteral("UNCERTAINTY");
const QString kClassMethod = QStringLiteral("CLASS_METHOD");
const QString kBreaks = QStringLiteral("BREAKS");
const QString kClassCount = QStringLiteral("CLASS_COUNT");
const QString kLabels = QStringLiteral("LABELS");
const QString kSitesOf = QStringLiteral("SITES_OF");
const QString kSitesClass = QStringLiteral("SITES_CLASS");
const QString kSitesAbove = QStringLiteral("SITES_ABOVE");
const QString kMinimumHectares = QStringLiteral("MINIMUM_HECTARES");
const QString kOutput = QStringLiteral("OUTPUT");
const QString kAreas = QStringLiteral("AREAS");
const QString kSites = QStringLiteral("SITES");

// Used both as the parameter's default and as the fallback in processAlgorithm, so a cleared field
// gives the same 5 classes as an untouched one.
constexpr int kDefaultClasses = 5;

// Whether the user asked for the destination: an optional sink left unticked holds nothing.
bool isWanted(const QVariantMap& parameters, const QString& name)
{
    // A destination may arrive wrapped in a layer definition, which isGiven cannot read as text;
    // the real target is then the static value of its sink. A plain text destination takes the
    // isGiven path below.
    const QVariant value = parameters.value(name);
    if (value.canConvert<QgsProcessingOutputLayerDefinition>()) {
        return !value.value<QgsProcessingOutputLayerDefinition>().sink.staticValue().toString().isEmpty();
    }
    return isGiven(parameters, name);
}

// processAlgorithm fills these fields by position, so their order and types must match the
// attribute list it builds for each row.
QgsFields areaFields()
{
    QgsFields fields;
    fields.append(QgsField(QStringLiteral("class"), QVariant::Int));
    fields.append(QgsField(QStringLiteral("label"), QVariant::String));
    fields.append(QgsField(QStringLiteral("lower"), QVariant::Double));
    fields.append(QgsField(QStringLiteral("upper"), QVariant::Double));
    fields.append(QgsField(QStringLiteral("cells"), QVariant::LongLong));
    fields.append(QgsField(QStringLiteral("hectares"), QVariant::Double));
    fields.append(QgsField(QStringLiteral("percent_of_studied_area"), QVariant::Double));
    fields.append(QgsField(QStringLiteral("percent_of_grid"), QVariant::Double));
    return fields;
}

// A missing value becomes a null of type Double rather than 0, so the table tells an absent bound
// or share apart from a real zero.
QVariant optionalValue(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant(QVariant::Double);
}

} // namespace

// The identifier by which scripts and models call the algorithm. It is left untranslated because
// it must be the same in every language.
QString ClassifySuitabilityAlgorithm::name() const
{
    return QStringLiteral("classifysuitability");
}

// Besides being shown in the Toolbox, this text is the label that processAlgorithm puts in front
// of some error messages.
QString ClassifySuitabilityAlgorithm::displayName() const
{
    return QCoreApplication::translate("tavimo::processing", "Classify suitability");
}

// The tags are translated as one text and split afterwards, so a translation may hold more or
// fewer of them. The split keeps blanks, so none should follow a comma.
QStringList ClassifySuitabilityAlgorithm::tags() const
{
    return QCoreApplication::translate("tavimo::processing",
                                       "classify,classes,suitability,breaks,quantile,jenks,natural breaks,area,"
                                       "hectares,sites,regions,locate,exclusion,constraint,mcda,raster")
        .split(QLatin1Char(','));
}

QString ClassifySuitabilityAlgorithm::shortDescription() const
{
    return QCoreApplication::translate("tavimo::processing",
                                       "Suitability classes, their areas and the candidate sites of a result map");
}

QString ClassifySuitabilityAlgorithm::shortHelpString() const
{
    return QCoreApplication::translate(
        "tavimo::processing",
        "Turns a suitability map, such as the result of the AHP weighted overlay, into classes from the least "
        "suitable (1) to the most suitable, as an analysis file's \"classes\" and \"sites\" do in `tavimo run`.\n\n"
        "Classes by given breaks (ascending, separated by commas: n - 1 breaks make n classes), or a number of "
        "classes by equal intervals, quantiles or natural breaks (Jenks). Quantiles and natural breaks are "
        "found on the map's histogram of 2048 buckets, so a break is exact to a bucket's width. Labels, separated "
        "by commas, name the classes from the least suitable.\n\n"
        "Cells may be left out: those of an exclusion raster holding some values or lying in a range, and those "
        "of exclusion features (optionally only those matching an attribute condition in OGR's grammar, and a "
        "buffer in metres). Give the exclusions of the overlay that made the map: its excluded cells are no-data "
        "there, and only the exclusions tell them apart from cells without a value.\n\n"
        "The class raster is a Byte GeoTIFF coloured from red to green, 254 for excluded cells and 255 for cells "
        "without a value, its labels in its attribute table. The area table holds each class's cells, hectares "
        "(of a grid in metres) and share of the studied area, and the excluded cells and those without a value. "
        "Candidate sites are the connected regions (joined across their sides) of the best class, of a class or "
        "of the map's values above a score, of at least a minimum area, ranked by their mean value, with their "
        "area, cells, mean and best value and, given the map's uncertainty map, their mean standard deviation.");
}

QString ClassifySuitabilityAlgorithm::helpSection() const
{
    return QStringLiteral("processing-classify");
}

// QGIS takes ownership of the returned object and asks for new instances when it needs them, so no
// state may be expected to carry over from one to another.
QgsProcessingAlgorithm* ClassifySuitabilityAlgorithm::createInstance() const
{
    return new ClassifySuitabilityAlgorithm();
}

// The dialog lists the parameters in the order they are added here. addParameter takes ownership
// of each definition, which is why they are created with plain new.
void ClassifySuitabilityAlgorithm::initAlgorithm(const QVariantMap&)
{
    addParameter(withHelp(new QgsProcessingParameterRasterLayer(
        kSuitability, QCoreApplication::translate("tavimo::processing", "Suitability map"))));
    // These definitions come from a shared helper; their values are collected by exclusionValues
    // in processAlgorithm.
    for (QgsProcessingParameterDefinition* parameter : exclusionParameters(false)) {
        addParameter(withHelp(parameter));
    }
    // The value is the option's index, passed on unchanged as the class method: 0 is given breaks,
    // 3 is natural breaks. Reordering the options would change what saved models mean. The default
    // 3 needs no breaks to be typed in.
    addParameter(withHelp(
        new QgsProcessingParameterEnum(kClassMethod, QCoreApplication::translate("tavimo::processing", "Classes by"),
                                       {QCoreApplication::translate("tavimo::processing", "Given breaks"),
                                        QCoreApplication::translate("tavimo::processing", "Equal intervals"),
                                        QCoreApplication::translate("tavimo::processing", "Quantiles"),
                                        QCoreApplication::translate("tavimo::processing", "Natural breaks (Jenks)")},
                                       false, 3)));
    // Optional because only the first method is about given breaks; the last two arguments mean a
    // single line and optional.
    addParameter(withHelp(new QgsProcessingParameterString(
        kBreaks, QCoreApplication::translate("tavimo::processing", "Breaks (separated by commas)"), QVariant(), false,
        true)));
    addParameter(withHelp(new QgsProcessingParameterNumber(
        kClassCount, QCoreApplication::translate("tavimo::processing", "Number of classes"),
        QgsProcessingParameterNumber::Integer, kDefaultClasses, true)));
    addParameter(withHelp(new QgsProcessingParameterString(
        kLabels, QCoreApplication::translate("tavimo::processing", "Class labels (separated by commas)"), QVariant(),
        false, true)));
    // As with the class method, the index itself is passed on, so the order of these options has
    // to stay as it is.
    addParameter(withHelp(new QgsProcessingParameterEnum(
        kSitesOf, QCoreApplication::translate("tavimo::processing", "Candidate sites of"),
        {QCoreApplication::translate("tavimo::processing", "The best class"),
         QCoreApplication::translate("tavimo::processing", "One class"),
         QCoreApplication::translate("tavimo::processing", "The values above a score")},
        false, 0)));
    // No default is set, so an empty field can be told apart from a chosen class. The score below
    // works the same way, where 0 could be a real choice.
    addParameter(withHelp(new QgsProcessingParameterNumber(
        kSitesClass, QCoreApplication::translate("tavimo::processing", "Class of the sites"),
        QgsProcessingParameterNumber::Integer, QVariant(), true)));
    addParameter(withHelp(new QgsProcessingParameterNumber(
        kSitesAbove, QCoreApplication::translate("tavimo::processing", "Sites above the score"),
        QgsProcessingParameterNumber::Double, QVariant(), true)));
    addParameter(withHelp(new QgsProcessingParameterNumber(
        kMinimumHectares, QCoreApplication::translate("tavimo::processing", "Least area of a site (hectares)"),
        QgsProcessingParameterNumber::Double, 0, true)));
    addParameter(withHelp(new QgsProcessingParameterRasterLayer(
        kUncertainty, QCoreApplication::translate("tavimo::processing", "Uncertainty map (standard deviation)"),
        QVariant(), true)));
    addParameter(withHelp(new QgsProcessingParameterRasterDestination(
        kOutput, QCoreApplication::translate("tavimo::processing", "Suitability classes"))));
    // TypeVector admits layers without geometry, which the area table is.
    addParameter(withHelp(new QgsProcessingParameterFeatureSink(
        kAreas, QCoreApplication::translate("tavimo::processing", "Area table"), QgsProcessing::TypeVector)));
    // The two final arguments make the sink optional and ticked by default: sites are produced
    // unless the user unticks them, and isWanted detects that.
    addParameter(withHelp(new QgsProcessingParameterFeatureSink(
        kSites, QCoreApplication::translate("tavimo::processing", "Candidate sites"), QgsProcessing::TypeVectorPolygon,
        QVariant(), true, true)));
}

QVariantMap ClassifySuitabilityAlgorithm::processAlgorithm(const QVariantMap& parameters, QgsProcessingContext& context,
                                                           QgsProcessingFeedback* feedback)
{
    const QgsRasterLayer* map = parameterAsRasterLayer(parameters, kSuitability, context);
    // Only the layer's source text is passed on, so the layer must come from the gdal provider,
    // whose sources are names GDAL can open. A null pointer means that no raster layer could be
    // resolved.
    if (map == nullptr || map->providerType() != QLatin1String("gdal")) {
        throw QgsProcessingException(invalidRasterError(parameters, kSuitability));
    }
    const std::string mapFile = map->source().toStdString();
    const QString output = rasterOutputPath(kOutput, parameterAsOutputLayer(parameters, kOutput, context));
    // Decided once, because the scratch folder, the site settings and the copying at the end must
    // all agree on it.
    const bool sitesWanted = isWanted(parameters, kSites);
    // The sites' GeoPackage is only a step on their way into the sink.
    QTemporaryDir scratch(QgsProcessingUtils::tempFolder() + QStringLiteral("/tavimo-sites-XXXXXX"));
    // A failed scratch folder matters only when sites are wanted. QTemporaryDir deletes the folder
    // when the function is left, by an exception too, so the GeoPackage must be read before then.
    if (sitesWanted && !scratch.isValid()) {
        throw QgsProcessingException(
            QCoreApplication::translate("tavimo::processing", "No scratch folder can be made in %1: %2")
                .arg(QgsProcessingUtils::tempFolder(), scratch.errorString()));
    }

    ClassValues classes;
    classes.method = parameterAsEnum(parameters, kClassMethod, context);
    // Breaks and labels are set only when given, so that an empty field leaves the member at its
    // initial state.
    if (isGiven(parameters, kBreaks)) {
        classes.breaks = parameterAsString(parameters, kBreaks, context);
    }
    // The bounds only make sure that the count fits an int: 2.5 and 3000000000 are refused here,
    // while 0 or -2 gets through to the steps that follow.
    classes.count = wholeNumberParameter(parameters, kClassCount, kDefaultClasses, std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max());
    if (isGiven(parameters, kLabels)) {
        classes.labels = parameterAsString(parameters, kLabels, context);
    }
    classes.raster = output.toStdString();
    std::optional<SiteValues> sites;
    // The optional stays empty when no sites are wanted, which is how readMapDecisions learns of
    // it.
    if (sitesWanted) {
        sites.emplace();
        sites->of = parameterAsEnum(parameters, kSitesOf, context);
        if (isGiven(parameters, kSitesClass)) {
            // The fallback 0 never takes effect, since isGiven has already found a value; without
            // one, the class remains unset.
            sites->suitableClass = wholeNumberParameter(parameters, kSitesClass, 0, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max());
        }
        if (isGiven(parameters, kSitesAbove)) {
            sites->above = parameterAsDouble(parameters, kSitesAbove, context);
        }
        if (isGiven(parameters, kMinimumHectares)) {
            sites->minimumHectares = parameterAsDouble(parameters, kMinimumHectares, context);
        }
        // The same path is built again when the sites are read back below, so the file name must
        // be changed in both places.
        sites->file = QDir(scratch.path()).filePath(QStringLiteral("sites.gpkg")).toStdString();
    }
    const std::string label = displayName().toStdString();
    study::MapDecisions decisions;
    try {
        // exclusionValues is called inside the try as well, so a ParameterRefusal from it would
        // also be reworded. The refusal's text is made with this algorithm at hand, so that it can
        // speak of its own parameters.
        decisions = readMapDecisions(mapFile, exclusionValues(*this, parameters, context), classes, sites, label);
    } catch (const ParameterRefusal& refusal) {
        throw QgsProcessingException(refusalText(refusal, *this));
    }
    const auto nameOf = [this](const QString& parameter) { return shownParameter(*this, parameter).toStdString(); };
    // These names are set after readMapDecisions because its result replaces the whole struct.
    // They take the parameter as shownParameter gives it, not the bare key.
    decisions.mapName = nameOf(kSuitability);
    decisions.deviationName = nameOf(kUncertainty);
    // This key is not among the constants above; it has to match the one used by the shared
    // exclusion parameters.
    decisions.exclusionName = nameOf(QStringLiteral("EXCLUDE_RASTER"));
    // The uncertainty map has to meet the same provider rule as the suitability map, and it is
    // checked even when no sites are wanted.
    if (isGiven(parameters, kUncertainty)) {
        const QgsRasterLayer* deviation = parameterAsRasterLayer(parameters, kUncertainty, context);
        if (deviation == nullptr || deviation->providerType() != QLatin1String("gdal")) {
            throw QgsProcessingException(invalidRasterError(parameters, kUncertainty));
        }
        decisions.deviation = deviation->source().toStdString();
    }

    study::MapDecisionSettings settings;
    // Processing replaces its destinations, as every algorithm of the Toolbox does.
    settings.overwrite = true;
    settings.progress = feedbackProgress(feedback);
    // The lambda keeps the bare feedback pointer, which is fine as long as it is called only while
    // this function runs. A cancelled run comes back as EngineCancelled below.
    settings.cancelled = [feedback] { return feedback->isCanceled(); };
    study::ClassifiedMap classified;
    try {
        // The handler for std::exception has to stay last, or it would also take any of the
        // specific errors that derive from it. Those specific messages are passed on word for
        // word, while other errors get the label in front and a closing sentence.
        classified = study::classifyMap(decisions, settings);
    } catch (const algebra::EngineCancelled&) {
        throw cancelledRun();
    } catch (const analysis::AnalysisError& error) {
        throw QgsProcessingException(QString::fromStdString(error.what()));
    } catch (const study::CommitError& error) {
        throw QgsProcessingException(QString::fromStdString(error.what()));
    } catch (const std::exception& error) {
        throw QgsProcessingException(
            QString::fromStdString(study::followedBy(decisions.label + ": " + error.what(), "Nothing was written.")));
    }

    QVariantMap results{{kOutput, output}};
    QStringList labels;
    // The loop's own label hides the algorithm's label declared above.
    for (const std::string& label : decisions.classes.labels) {
        labels << QString::fromStdString(label);
    }
    styleClassesWhenLoaded(context, output, labels);

    // Shared by both sinks so that a failed write stops the run with a message naming the
    // destination. FastInsert does not update the passed feature with changes made by the
    // provider, which costs nothing here because each feature is discarded after the call.
    const auto addFeature = [&parameters](QgsFeatureSink& sink, QgsFeature& feature, const QString& destination) {
        if (!sink.addFeature(feature, QgsFeatureSink::FastInsert)) {
            throw QgsProcessingException(writeFeatureError(&sink, parameters, destination));
        }
    };
    QString areasId;
    const QgsFields tableFields = areaFields();
    // parameterAsSink also fills areasId, the identifier under which the result is reported. The
    // table is not optional, so a null sink is an error.
    std::unique_ptr<QgsFeatureSink> areas(
        parameterAsSink(parameters, kAreas, context, areasId, tableFields, QgsWkbTypes::NoGeometry, map->crs()));
    if (!areas) {
        throw QgsProcessingException(invalidSinkError(parameters, kAreas));
    }
    for (const study::AreaRow& row : classified.areas) {
        QgsFeature feature(tableFields);
        QgsAttributes attributes;
        // The order follows areaFields. The cast gives the cell count the type of its LongLong
        // field and one that QVariant can hold directly.
        attributes << row.value << QString::fromStdString(row.label) << optionalValue(row.lower)
                   << optionalValue(row.upper) << static_cast<qlonglong>(row.cells) << row.hectares
                   << optionalValue(row.percentOfStudiedArea) << optionalValue(row.percentOfGrid);
        feature.setAttributes(attributes);
        addFeature(*areas, feature, kAreas);
    }
    // Destroying the sink writes out features it still buffers, so this comes before the table is
    // reported as a result.
    areas.reset();
    results.insert(kAreas, areasId);

    if (sitesWanted) {
        // The suffix picks the layer named sites inside the GeoPackage. The layer object lives in
        // this block only, so it is closed before the scratch folder is deleted.
        QgsVectorLayer found(QDir(scratch.path()).filePath(QStringLiteral("sites.gpkg")) +
                                 QStringLiteral("|layername=sites"),
                             QStringLiteral("sites"), QStringLiteral("ogr"));
        if (!found.isValid()) {
            throw QgsProcessingException(
                QCoreApplication::translate("tavimo::processing", "The candidate sites cannot be read back from %1")
                    .arg(found.source()));
        }
        // The GeoPackage's own fields, without its feature id.
        QgsFields siteFields;
        // Holds the source index of each copied field. With fid at 0 and two more fields, kept is
        // {1, 2}, so source attribute 1 becomes attribute 0 of the copy. The fid is left out
        // because a destination such as a GeoPackage assigns its own.
        QList<int> kept;
        for (int i = 0; i < found.fields().count(); ++i) {
            if (found.fields().at(i).name() != QLatin1String("fid")) {
                siteFields.append(found.fields().at(i));
                kept << i;
            }
        }
        QString sitesId;
        // Geometry type and reference system are taken from the file just read, so the copied
        // geometries need no conversion.
        std::unique_ptr<QgsFeatureSink> sink(
            parameterAsSink(parameters, kSites, context, sitesId, siteFields, found.wkbType(), found.crs()));
        if (!sink) {
            throw QgsProcessingException(invalidSinkError(parameters, kSites));
        }
        // Ascending rank, so the features are written to the destination with the best-ranked site
        // first.
        QgsFeatureIterator features = found.getFeatures(QgsFeatureRequest().addOrderBy(QStringLiteral("rank")));
        for (QgsFeature site; features.nextFeature(site);) {
            QgsFeature copy(siteFields);
            copy.setGeometry(site.geometry());
            QgsAttributes attributes;
            for (const int i : kept) {
                attributes << site.attribute(i);
            }
            copy.setAttributes(attributes);
            addFeature(*sink, copy, kSites);
        }
        // Closed before its identifier is reported, for the same reason as the area table.
        sink.reset();
        results.insert(kSites, sitesId);
        styleSitesWhenLoaded(context, sitesId);
        // The count comes from the classification result, not from counting the copied features.
        feedback->pushInfo(
            QCoreApplication::translate("tavimo::processing", "Candidate sites found: %1").arg(classified.sites.size()));
    }
    // Without wanted sites the map has no entry for them, while the class raster and the area
    // table are both reported.
    return results;
}

} // namespace tavimo::qgis::processing
