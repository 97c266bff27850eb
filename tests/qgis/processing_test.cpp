// The tavimo Processing algorithms run in process: results, the messages of refused
// parameters (those of tavimo run where it has them), and cancel.

#include "qgis/processing/provider_registration.h"
#include "gdal/gdal_support.h"
#include "tests/faults/fault_support.h"
#include "tests/qgis/test_rasters.h"

#include <qgsapplication.h>
#include <qgsprocessingalgorithm.h>
#include <qgsprocessingcontext.h>
#include <qgsprocessingfeedback.h>
#include <qgsprocessingregistry.h>
#include <qgslayertree.h>
#include <qgslayertreemodellegendnode.h>
#include <qgsmaplayerlegend.h>
#include <qgsproject.h>
#include <qgsrasterlayer.h>
#include <qgssinglebandpseudocolorrenderer.h>
#include <qgsvectorlayer.h>

#include <gdal_priv.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>

namespace tavimo::qgis {
namespace {

class RecordingFeedback : public QgsProcessingFeedback {
public:
    void reportError(const QString& error, bool fatal) override
    {
        errors += error + QLatin1Char('\n');
        QgsProcessingFeedback::reportError(error, fatal);
    }
    void pushWarning(const QString& warning) override
    {
        warnings += warning + QLatin1Char('\n');
        QgsProcessingFeedback::pushWarning(warning);
    }
    QString errors;
    QString warnings;
};

// Cancels as soon as the engine reports progress.
class CancellingFeedback : public RecordingFeedback {
public:
    CancellingFeedback()
    {
        QObject::connect(this, &QgsFeedback::progressChanged, this, [this] { cancel(); });
    }
};

class ProcessingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(processing::registerProvider());
        m_context.setProject(nullptr);
        writeRaster("a.tif", test::Grid{}.holding({1, 2, 3, 4, 5, 6, 7, 8, 9}));
        writeRaster("b.tif", test::Grid{}.holding({9, 8, 7, 6, 5, 4, 3, 2, 1}));
    }
    void TearDown() override { processing::unregisterProvider(); }

    QString path(const QString& name) const { return m_folder.filePath(name); }

    void writeRaster(const QString& name, const test::Grid& grid)
    {
        test::writeGeoTiff(path(name).toStdString(), grid);
    }

    void writeFile(const QString& name, const std::string& text) const
    {
        std::ofstream(path(name).toStdString()) << text;
    }

    // Runs the algorithm; returns its results, empty when it failed (errors in feedback).
    QVariantMap run(const QString& id, const QVariantMap& parameters, RecordingFeedback& feedback)
    {
        const QgsProcessingAlgorithm* algorithm = QgsApplication::processingRegistry()->algorithmById(id);
        EXPECT_NE(algorithm, nullptr) << id.toStdString();
        if (!algorithm) {
            return {};
        }
        bool ok = false;
        const QVariantMap results = algorithm->run(parameters, m_context, &feedback, &ok);
        return ok ? results : QVariantMap();
    }

    QVariantMap overlayParameters(const QVariantList& pairs) const
    {
        return {{"CRITERIA", QStringList{path("a.tif"), path("b.tif")}},
                {"JUDGEMENTS", pairs},
                {"OUTPUT", path("result.tif")}};
    }

private:
    QTemporaryDir m_folder; // outlives the context, which holds the layers it opened

protected:
    QgsProcessingContext m_context;
};

TEST_F(ProcessingTest, ProviderListsItsAlgorithms)
{
    const auto* provider = QgsApplication::processingRegistry()->providerById(QStringLiteral("tavimo"));
    ASSERT_NE(provider, nullptr);
    QStringList names;
    for (const auto* algorithm : provider->algorithms()) {
        names << algorithm->id();
        EXPECT_FALSE(algorithm->shortHelpString().isEmpty()) << algorithm->id().toStdString();
        // The Toolbox shows it as the algorithm's tooltip: one line, unlike the help.
        EXPECT_FALSE(algorithm->shortDescription().isEmpty()) << algorithm->id().toStdString();
        EXPECT_FALSE(algorithm->shortDescription().contains('\n')) << algorithm->id().toStdString();
        // The dialog shows each parameter's help in its tooltip.
        for (const auto* parameter : algorithm->parameterDefinitions()) {
            EXPECT_FALSE(parameter->help().isEmpty())
                << algorithm->id().toStdString() << " " << parameter->name().toStdString();
            EXPECT_TRUE(parameter->toolTip().contains(parameter->help())) << parameter->name().toStdString();
        }
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{"tavimo:ahpweights", "tavimo:runanalysis", "tavimo:sensitivity", "tavimo:standardise",
                                  "tavimo:weightedoverlay"}));
}

// In a German QGIS the plug-in's translation is installed into the application: the
// algorithms' own texts and the messages they share with tavimo run come in German.
TEST_F(ProcessingTest, AGermanQgisGetsTheAlgorithmsAndTheirMessagesInGerman)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("tavimo"), QStringLiteral("_"),
                            QStringLiteral(TAVIMO_TEST_TRANSLATIONS)));
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    const std::unique_ptr<QgsProcessingAlgorithm> sensitivity(
        QgsApplication::processingRegistry()->algorithmById(QStringLiteral("tavimo:sensitivity"))->create());
    writeFile("refused.json", R"({"criteria": 3, "judgements": {}, "output": {}})");
    RecordingFeedback feedback;
    EXPECT_TRUE(run(QStringLiteral("tavimo:runanalysis"), {{"ANALYSIS", path("refused.json")}}, feedback).isEmpty());
    writeFile("again.json", R"({"criteria": [{"descriptor": "x", "raster": "a.tif"},
        {"descriptor": "y", "raster": "b.tif"}], "judgements": {"matrix": [[1, 3], [0.3333, 1]]},
        "output": {"raster": "de.tif"}})");
    writeFile("de.tif", "the user's file");
    RecordingFeedback existing;
    EXPECT_TRUE(run(QStringLiteral("tavimo:runanalysis"), {{"ANALYSIS", path("again.json")}}, existing).isEmpty());

    const struct {
        const char* where;
        QString text;
        const char* german;
    } cases[] = {
        {"display name", sensitivity->displayName(), "AHP-Sensitivität"},
        {"Toolbox tooltip", sensitivity->shortDescription(),
         "Wie stark sich die Ergebniskarte bewegt, wenn sich die AHP-Gewichte bewegen: Standardabweichung, "
         "empfindlichstes Kriterium, Anteil über einem Schwellenwert"},
        {"parameter", sensitivity->parameterDefinition(QStringLiteral("SPREAD"))->description(),
         "Streuung (Stufen von Saatys Skala in jede Richtung)"},
        {"parameter's help", sensitivity->parameterDefinition(QStringLiteral("SEED"))->help(),
         "Derselbe Startwert ergibt dieselben Stichproben."},
        {"analysis file refused", feedback.errors.section(QStringLiteral(": "), 1).trimmed(),
         "Feld \"criteria\" muss eine Liste von Objekten mit \"descriptor\" und \"raster\" sein"},
        {"existing output refused", existing.errors.section(QStringLiteral("de.tif\" "), 1).trimmed(),
         "existiert bereits; wählen Sie einen anderen Pfad oder kreuzen Sie \"Vorhandene Ausgaben ersetzen\" "
         "(OVERWRITE) an, um es zu ersetzen"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(row.text.toStdString(), row.german) << row.where << "; errors: " << feedback.errors.toStdString();
    }
    QCoreApplication::removeTranslator(&german);
}

TEST_F(ProcessingTest, RegistrationIsCountedSoTwoPluginsShareTheProvider)
{
    ASSERT_TRUE(processing::registerProvider());
    processing::unregisterProvider();
    EXPECT_NE(QgsApplication::processingRegistry()->providerById(QStringLiteral("tavimo")), nullptr);
}

TEST_F(ProcessingTest, WeightsFromATableOfPairs)
{
    RecordingFeedback feedback;
    const QVariantMap results = run(
        QStringLiteral("tavimo:ahpweights"),
        {{"JUDGEMENTS", QVariantList{"a", "b", "3", "a", "c", "5", "b", "c", "2"}}, {"OUTPUT", path("weights.csv")}},
        feedback);
    ASSERT_FALSE(results.isEmpty()) << feedback.errors.toStdString();
    EXPECT_NEAR(results.value("CR").toDouble(), 0.0035, 5e-5);
    EXPECT_NEAR(results.value("LAMBDA_MAX").toDouble(), 3.0037, 5e-5);
    EXPECT_EQ(results.value("SUMMARY").toString(),
              QString::fromUtf8("a: 0.6483\nb: 0.2296\nc: 0.1220\n\u03bbmax: 3.0037\nCR: 0.0035"));
    QFile table(path("weights.csv"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    EXPECT_TRUE(table.readAll().startsWith("criterion,weight\na,0.6483"));
}

TEST_F(ProcessingTest, OverlayWritesTheWeightedSumAndTheReport)
{
    RecordingFeedback feedback;
    QVariantMap parameters = overlayParameters({"a", "b", "3"});
    parameters.insert("REPORT", path("report.txt"));
    const QVariantMap results = run(QStringLiteral("tavimo:weightedoverlay"), parameters, feedback);
    ASSERT_FALSE(results.isEmpty()) << feedback.errors.toStdString();
    const auto cells = test::readCells(path("result.tif").toStdString());
    ASSERT_EQ(cells.values.size(), 9U);
    // The mirror cell holds 0.3333, as the wizard's grid does: the weights are near 3:1.
    EXPECT_NEAR(cells.values[0], 0.75 * 1 + 0.25 * 9, 1e-3);
    EXPECT_NEAR(cells.values[8], 0.75 * 9 + 0.25 * 1, 1e-3);
    EXPECT_TRUE(QFile::exists(path("report.txt")));
    EXPECT_EQ(results.value("OUTPUT").toString(), path("result.tif"));
}

// The output Processing opens when done is drawn as the wizard draws its result: the
// red-to-green ramp over the cells' 2–98 % cut, under the title "Suitability", not in
// QGIS's grey; and a relative output lands in the working folder, as QGIS's own
// algorithms put it.
TEST_F(ProcessingTest, TheOverlaysOutputOpensWithTheResultRampAndMayBeRelative)
{
    QgsProject project;
    m_context.setProject(&project);
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path(QString())));
    RecordingFeedback feedback;
    QVariantMap parameters = overlayParameters({"a", "b", "3"});
    parameters.insert("OUTPUT", "relative.tif");
    m_context.addLayerToLoadOnCompletion(
        "relative.tif", QgsProcessingContext::LayerDetails("relative", &project, QStringLiteral("OUTPUT")));
    const QVariantMap results = run(QStringLiteral("tavimo:weightedoverlay"), parameters, feedback);
    QDir::setCurrent(previous);
    m_context.setProject(nullptr);
    ASSERT_FALSE(results.isEmpty()) << feedback.errors.toStdString();
    EXPECT_EQ(results.value("OUTPUT").toString(), path("relative.tif"));
    ASSERT_TRUE(QFile::exists(path("relative.tif")));

    QgsProcessingLayerPostProcessorInterface* style =
        m_context.layerToLoadOnCompletionDetails("relative.tif").postProcessor();
    ASSERT_NE(style, nullptr);
    QgsRasterLayer layer(path("relative.tif"), "relative", "gdal");
    ASSERT_TRUE(layer.isValid());
    style->postProcessLayer(&layer, m_context, &feedback);
    auto* renderer = dynamic_cast<QgsSingleBandPseudoColorRenderer*>(layer.renderer());
    ASSERT_NE(renderer, nullptr) << layer.renderer()->type().toStdString();
    // Nine cells 0.75 a + 0.25 b from 3 to 7: 2 % of them is the lowest, 98 % the highest.
    EXPECT_NEAR(renderer->classificationMin(), 3, 0.01);
    EXPECT_NEAR(renderer->classificationMax(), 7, 0.01);
    EXPECT_EQ(renderer->minMaxOrigin().limits(), QgsRasterMinMaxOrigin::CumulativeCut);
    QgsLayerTreeLayer node(&layer);
    const QList<QgsLayerTreeModelLegendNode*> legend = layer.legend()->createLayerTreeModelLegendNodes(&node);
    ASSERT_FALSE(legend.isEmpty());
    EXPECT_EQ(legend.front()->data(Qt::DisplayRole).toString().toStdString(), "Suitability");
    qDeleteAll(legend);
}

TEST_F(ProcessingTest, SensitivityWritesTheDeviationTheMostSensitiveCriterionAndTheShareAboveTheThreshold)
{
    RecordingFeedback feedback;
    QVariantMap parameters = overlayParameters({"a", "b", "3"});
    parameters.insert("SAMPLES", 200);
    parameters.insert("THRESHOLD", 5.0);
    parameters.insert("DEVIATION", path("sd.tif"));
    parameters.insert("SENSITIVITY", path("class.tif"));
    parameters.insert("EXCEEDANCE", path("above.tif"));
    const QVariantMap results = run(QStringLiteral("tavimo:sensitivity"), parameters, feedback);
    ASSERT_FALSE(results.isEmpty()) << feedback.errors.toStdString();
    EXPECT_EQ(results.value("DEVIATION").toString(), path("sd.tif"));
    EXPECT_EQ(results.value("SENSITIVITY").toString(), path("class.tif"));
    EXPECT_EQ(results.value("EXCEEDANCE").toString(), path("above.tif"));
    EXPECT_TRUE(QFile::exists(path("result.tif")));

    // Two criteria: the weights are w and 1 - w, so the deviation is sd(w) |a - b|.
    const auto deviation = test::readCells(path("sd.tif").toStdString());
    ASSERT_EQ(deviation.values.size(), 9U);
    EXPECT_GT(deviation.values[0], 0.0f);
    EXPECT_FLOAT_EQ(deviation.values[8], deviation.values[0]);
    EXPECT_FLOAT_EQ(deviation.values[1], deviation.values[0] * 6 / 8);
    EXPECT_EQ(deviation.values[4], 0.0f);
    // Where both criteria hold 5, no weight moves the result.
    const auto classes = test::readCells(path("class.tif").toStdString());
    EXPECT_EQ(classes.values[4], 0.0f);
    EXPECT_TRUE(classes.values[0] == 1.0f || classes.values[0] == 2.0f);
    // About 3 at the first cell and about 7 at the last, however the weights move.
    const auto above = test::readCells(path("above.tif").toStdString());
    EXPECT_EQ(above.values[0], 0.0f);
    EXPECT_EQ(above.values[8], 1.0f);
    // Both criteria hold the threshold itself: no sample's weights put the result above it.
    EXPECT_EQ(above.values[4], 0.0f);
}

// Without ALLOW_NETWORK no path GDAL meets reaches a server, also one inside a criterion's
// VRT, which no check of the file's own paths can see: the run is refused before any work,
// naming the VRT's source.
TEST_F(ProcessingTest, RunAnalysisWithoutNetworkReadsNoServerThroughACriterionsVrt)
{
    const faults::LoopbackListener server;
    {
        const gdal::DatasetHandle b = gdal::openDataset(path("b.tif").toStdString(), GDAL_OF_RASTER);
        ASSERT_TRUE(b);
        gdal::DatasetHandle copy(GetGDALDriverManager()->GetDriverByName("VRT")->CreateCopy(
            path("remote.vrt").toUtf8().constData(), b.get(), FALSE, nullptr, nullptr, nullptr));
        ASSERT_TRUE(copy);
    }
    QFile vrtFile(path("remote.vrt"));
    ASSERT_TRUE(vrtFile.open(QIODevice::ReadOnly));
    QString vrt = QString::fromUtf8(vrtFile.readAll());
    vrtFile.close();
    vrt.replace(QStringLiteral("relativeToVRT=\"1\">b.tif<"),
                QStringLiteral("relativeToVRT=\"0\">/vsicurl/%1<").arg(QString::fromStdString(server.url("b.tif"))));
    ASSERT_TRUE(vrt.contains(QStringLiteral("/vsicurl/"))) << vrt.toStdString();
    writeFile("remote.vrt", vrt.toStdString());
    writeFile("remote.json", R"({"criteria": [{"descriptor": "x", "raster": "a.tif"},
        {"descriptor": "y", "raster": "remote.vrt"}],
        "judgements": {"matrix": [[1, 3], [0.3333, 1]]},
        "output": {"raster": "remote_out.tif"}})");
    RecordingFeedback feedback;
    const QVariantMap results = run(QStringLiteral("tavimo:runanalysis"),
                                    {{"ANALYSIS", path("remote.json")}, {"ALLOW_NETWORK", false}}, feedback);
    EXPECT_TRUE(results.isEmpty());
    EXPECT_EQ(server.connections(), 0) << feedback.errors.toStdString();
    EXPECT_TRUE(feedback.errors.contains(
        QStringLiteral("criteria[1].raster: \"remote.vrt\" would read its source \"/vsicurl/%1\" over the network, "
                       "and network access is switched off for this run; allow it (tavimo run --allow-network, or "
                       "Processing's ALLOW_NETWORK)")
            .arg(QString::fromStdString(server.url("b.tif")))))
        << feedback.errors.toStdString();
    EXPECT_FALSE(QFile::exists(path("remote_out.tif")));
}

// Processing has no --overwrite: a refused output names the dialog's check box and the
// parameter's name for qgis_process, and ticking it replaces the output and its sidecar.
TEST_F(ProcessingTest, RunAnalysisRefusesAnExistingOutputNamingItsOwnCheckBox)
{
    writeFile("again.json", R"({"criteria": [{"descriptor": "x", "raster": "a.tif"},
        {"descriptor": "y", "raster": "b.tif"}],
        "judgements": {"matrix": [[1, 3], [0.3333, 1]]},
        "output": {"raster": "again.tif"}})");
    const QString where = path("again.json") + QStringLiteral(": output.raster: \"");
    const struct {
        const char* existing;
        QString message;
    } cases[] = {
        {"again.tif", where + path("again.tif") +
                          "\" exists already; choose another path or tick \"Replace existing outputs\" (OVERWRITE) "
                          "to replace it"},
        {"again.tif.aux.xml",
         where + path("again.tif.aux.xml") + "\" lies beside \"" + path("again.tif") +
             "\", and GDAL would read it as part of the new file; remove it, choose another path or tick \"Replace "
             "existing outputs\" (OVERWRITE) to replace it"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.existing);
        QFile::remove(path("again.tif"));
        QFile::remove(path("again.tif.aux.xml"));
        writeFile(row.existing, "the user's file");
        RecordingFeedback refused;
        EXPECT_TRUE(run(QStringLiteral("tavimo:runanalysis"), {{"ANALYSIS", path("again.json")}}, refused).isEmpty());
        EXPECT_EQ(refused.errors.trimmed().toStdString(), row.message.toStdString());

        RecordingFeedback replaced;
        EXPECT_FALSE(
            run(QStringLiteral("tavimo:runanalysis"), {{"ANALYSIS", path("again.json")}, {"OVERWRITE", true}}, replaced)
                .isEmpty())
            << replaced.errors.toStdString();
        EXPECT_EQ(test::readCells(path("again.tif").toStdString()).values.size(), 9U);
    }
}

// The sensitivity's numbers in the analysis file's ranges, exactly: QGIS's own reading once
// took SAMPLES=2.5 as 2 and turned a seed above 2^31 - 1 into 0.
TEST_F(ProcessingTest, SensitivityNumbersAreWholeAndInTheAnalysisFilesRange)
{
    const struct {
        const char* parameter;
        QVariant value;
        const char* refusal; // nullptr: taken
    } rows[] = {
        {"SAMPLES", 2.5, "\"SAMPLES\" takes a whole number from 2 to 100000, not 2.5"},
        {"SPREAD", 17, "\"SPREAD\" takes a whole number from 0 to 16, not 17"},
        {"SEED", QVariant(qlonglong(3000000000)), nullptr},
        {"SEED", "9223372036854775807", nullptr},
        {"SEED", "9223372036854775808",
         "\"SEED\" takes a whole number from 0 to 9223372036854775807, not 9223372036854775808"},
        {"SEED", -1, "\"SEED\" takes a whole number from 0 to 9223372036854775807, not -1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.parameter) + " " + row.value.toString().toStdString());
        QVariantMap parameters = overlayParameters({"a", "b", "3"});
        parameters.insert("SAMPLES", 20);
        parameters.insert("DEVIATION", path("sd.tif"));
        parameters.insert("SENSITIVITY", path("class.tif"));
        parameters.insert(row.parameter, row.value);
        RecordingFeedback feedback;
        const QVariantMap results = run(QStringLiteral("tavimo:sensitivity"), parameters, feedback);
        if (row.refusal == nullptr) {
            EXPECT_FALSE(results.isEmpty()) << feedback.errors.toStdString();
        } else {
            EXPECT_TRUE(results.isEmpty());
            EXPECT_TRUE(feedback.errors.contains(QString::fromUtf8(row.refusal))) << feedback.errors.toStdString();
        }
        for (const char* name : {"result.tif", "sd.tif", "class.tif", "class.tif.aux.xml"}) {
            QFile::remove(path(name));
        }
    }
}

TEST_F(ProcessingTest, RunAnalysisWritesTheMapsOfTheFilesSensitivityBlock)
{
    writeFile("sensitive.json", R"({"criteria": [{"descriptor": "x", "raster": "a.tif"},
        {"descriptor": "y", "raster": "b.tif"}],
        "judgements": {"matrix": [[1, 3], [0.3333, 1]]},
        "output": {"raster": "out.tif"},
        "sensitivity": {"samples": 100, "outputs": {"deviation": "out_sd.tif"}}})");
    RecordingFeedback feedback;
    const QVariantMap results = run(QStringLiteral("tavimo:runanalysis"), {{"ANALYSIS", path("sensitive.json")}},
                                    feedback);
    ASSERT_FALSE(results.isEmpty()) << feedback.errors.toStdString();
    const auto deviation = test::readCells(path("out_sd.tif").toStdString());
    ASSERT_EQ(deviation.values.size(), 9U);
    EXPECT_GT(deviation.values[0], 0.0f);
    EXPECT_EQ(deviation.values[4], 0.0f);
}

class InfoRecordingFeedback : public RecordingFeedback {
public:
    void pushInfo(const QString& info) override
    {
        infos += info + QLatin1Char('\n');
        RecordingFeedback::pushInfo(info);
    }
    QString infos;
};

// The map of the share above the threshold needs a threshold, as in tavimo run; a
// threshold without that map is left out, and the rest runs.
TEST_F(ProcessingTest, SensitivityRefusesTheShareWithoutAThresholdAndRunsAThresholdWithoutItsMap)
{
    {
        RecordingFeedback feedback;
        QVariantMap parameters = overlayParameters({"a", "b", "3"});
        parameters.insert("DEVIATION", path("sd.tif"));
        parameters.insert("SENSITIVITY", path("class.tif"));
        parameters.insert("EXCEEDANCE", path("above.tif"));
        EXPECT_TRUE(run(QStringLiteral("tavimo:sensitivity"), parameters, feedback).isEmpty());
        EXPECT_TRUE(feedback.errors.contains(
            "The output \"Share of the samples above the threshold\" needs a \"Threshold\": the result value whose "
            "exceedance it maps"))
            << feedback.errors.toStdString();
        EXPECT_FALSE(QFile::exists(path("sd.tif")));
    }
    InfoRecordingFeedback feedback;
    QVariantMap parameters = overlayParameters({"a", "b", "3"});
    parameters.insert("DEVIATION", path("sd.tif"));
    parameters.insert("THRESHOLD", 5.0);
    const QVariantMap results = run(QStringLiteral("tavimo:sensitivity"), parameters, feedback);
    ASSERT_FALSE(results.isEmpty()) << feedback.errors.toStdString();
    EXPECT_TRUE(QFile::exists(path("sd.tif")));
    EXPECT_FALSE(results.contains("EXCEEDANCE"));
    EXPECT_TRUE(feedback.infos.contains("\"Threshold\" is used only by the output \"Share of the samples above the "
                                        "threshold\", which is not asked for: the threshold is left out."))
        << feedback.infos.toStdString();
}

struct RefusedCase {
    const char* title;
    QVariantMap changes; // over overlayParameters({"a", "b", "3"})
    const char* message;
};

TEST_F(ProcessingTest, OverlayRefusesWhatTavimoRunRefusesWithItsMessage)
{
    writeRaster("real.tif", test::Grid{}.typed(GDT_Float32));
    writeRaster("shifted.tif", test::Grid{}.at(500025, 4600000));
    writeFile("three.txt", "1 2 3\n1/2 1 2\n1/3 1/2 1\n");
    writeFile("three.json", R"({"criteria": [{"descriptor": "x", "raster": "a.tif"},
        {"descriptor": "y", "raster": "a.tif"}, {"descriptor": "z", "raster": "a.tif"}],
        "judgements": {"matrix": [[1, 2, 3], [0.5, 1, 2], [0.3333, 0.5, 1]]},
        "output": {"raster": "out.tif"}})");
    const std::vector<RefusedCase> cases{
        {"no judgements", {{"JUDGEMENTS", QVariantList{"", "", ""}}}, "No judgements were given"},
        {"two sources of judgements", {{"MATRIX_FILE", path("three.txt")}}, "more than one way"},
        {"a pair left out",
         {{"DESCRIPTORS", "a, b, c"},
          {"CRITERIA", QStringList{path("a.tif"), path("b.tif"), path("a.tif")}},
          {"JUDGEMENTS", QVariantList{"a", "b", "3", "a", "c", "2"}}},
         "judgements.pairs: the pair"},
        {"an unknown criterion", {{"JUDGEMENTS", QVariantList{"a", "c", "3"}}}, "\"c\""},
        // Reported as a missing pair of judgements, and a missing layer as "Incorrect parameter value".
        {"three descriptors for two layers",
         {{"DESCRIPTORS", "a, b, c"}},
         "3 descriptors for 2 criteria layers: give one descriptor per layer"},
        {"a criteria layer not there",
         {{"CRITERIA", QStringList{path("a.tif"), path("gone.tif")}}},
         "gone.tif given in \"Criteria rasters\" (CRITERIA) was not found: give an existing raster file"},
        {"a value off the scale's kind",
         {{"JUDGEMENTS", QVariantList{"a", "b", "three"}}},
         "\"three\" is not a positive number"},
        {"a short table row", {{"JUDGEMENTS", QVariantList{"a", "b", "3", "a"}}}, "needs three per row"},
        {"a real-valued criterion",
         {{"DESCRIPTORS", "a,b"}, {"CRITERIA", QStringList{path("a.tif"), path("real.tif")}}},
         "holds Float32 cells; a criterion must be an integer (classified) raster"},
        {"criteria off the grid",
         {{"DESCRIPTORS", "a,b"}, {"CRITERIA", QStringList{path("a.tif"), path("shifted.tif")}}},
         "the criteria rasters do not lie on one grid"},
        {"a matrix of another size",
         {{"JUDGEMENTS", QVariant()}, {"MATRIX_FILE", path("three.txt")}},
         "judgements.matrix"},
        {"an analysis file of three criteria",
         {{"JUDGEMENTS", QVariant()}, {"ANALYSIS", path("three.json")}},
         "the file names 3 criteria and 2 raster layers were given"},
        {"the output on an input", {{"OUTPUT", path("a.tif")}}, "is the raster of criteria[0].raster"},
        {"a creation option without a value",
         {{"CREATE_OPTIONS", "COMPRESS=ZSTD|TILED"}},
         "The creation option 'TILED' is not of the form KEY=VALUE"},
        // A GeoTIFF named .png was written, where the command line refuses the name.
        {"a result not named as a GeoTIFF",
         {{"OUTPUT", path("result.png")}},
         "result.png' does not end in .tif or .tiff; the result is a GeoTIFF, name it so"},
        // GDAL wrote a Float32 JPEG without cells, and the run succeeded.
        {"a lossy codec",
         {{"CREATE_OPTIONS", "COMPRESS=JPEG"}},
         "The creation option COMPRESS=JPEG does not suit the result: COMPRESS takes NONE,"},
        {"a reprojecting COG option",
         {{"CREATE_OPTIONS", "TARGET_SRS=EPSG:4326"}, {"COG", true}},
         "The creation option TARGET_SRS=EPSG:4326 does not suit the cloud-optimised result"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.title);
        QVariantMap parameters = overlayParameters({"a", "b", "3"});
        for (auto change = refused.changes.begin(); change != refused.changes.end(); ++change) {
            parameters.insert(change.key(), change.value());
        }
        RecordingFeedback feedback;
        EXPECT_TRUE(run(QStringLiteral("tavimo:weightedoverlay"), parameters, feedback).isEmpty());
        EXPECT_TRUE(feedback.errors.contains(QString::fromUtf8(refused.message))) << feedback.errors.toStdString();
        EXPECT_FALSE(QFile::exists(path("result.tif")));
    }

    // The dialog and qgis_process check the parameters first: the same words there.
    const QgsProcessingAlgorithm* overlay = QgsApplication::processingRegistry()->algorithmById(
        QStringLiteral("tavimo:weightedoverlay"));
    ASSERT_NE(overlay, nullptr);
    QVariantMap parameters = overlayParameters({"a", "b", "3"});
    parameters.insert("CRITERIA", QStringList{path("a.tif"), path("gone.tif")});
    QString message;
    EXPECT_FALSE(overlay->checkParameterValues(parameters, m_context, &message));
    EXPECT_EQ(message.toStdString(), "The criteria layer " + path("gone.tif").toStdString() +
                                         " given in \"Criteria rasters\" (CRITERIA) was not found: give an existing "
                                         "raster file, or a layer of the project, for each criterion");
    EXPECT_TRUE(overlay->checkParameterValues(overlayParameters({"a", "b", "3"}), m_context, &message))
        << message.toStdString();
}

TEST_F(ProcessingTest, OverlayWritesWithTheCreationOptionsGiven)
{
    RecordingFeedback feedback;
    QVariantMap parameters = overlayParameters({"a", "b", "3"});
    parameters.insert("CREATE_OPTIONS", "COMPRESS=LZW|BLOCKXSIZE=64");
    parameters.insert("OVERVIEWS", false);
    ASSERT_FALSE(run(QStringLiteral("tavimo:weightedoverlay"), parameters, feedback).isEmpty())
        << feedback.errors.toStdString();
    GDALDatasetH written = GDALOpen(path("result.tif").toUtf8().constData(), GA_ReadOnly);
    ASSERT_NE(written, nullptr);
    const char* compression = GDALGetMetadataItem(written, "COMPRESSION", "IMAGE_STRUCTURE");
    EXPECT_STREQ(compression ? compression : "", "LZW");
    GDALClose(written);
}

TEST_F(ProcessingTest, AClampedJudgementIsAWarning)
{
    RecordingFeedback feedback;
    ASSERT_FALSE(run(QStringLiteral("tavimo:weightedoverlay"), overlayParameters({"a", "b", "12"}), feedback).isEmpty())
        << feedback.errors.toStdString();
    EXPECT_TRUE(feedback.warnings.contains("9")) << feedback.warnings.toStdString();
}

TEST_F(ProcessingTest, CancelLeavesNothingBehind)
{
    CancellingFeedback feedback;
    EXPECT_TRUE(run(QStringLiteral("tavimo:weightedoverlay"), overlayParameters({"a", "b", "3"}), feedback).isEmpty());
    EXPECT_TRUE(feedback.errors.contains("Cancelled. Nothing was written.")) << feedback.errors.toStdString();
    EXPECT_EQ(QDir(path(".")).entryList({"result*"}, QDir::Files | QDir::Hidden), QStringList());

    CancellingFeedback standardising;
    EXPECT_TRUE(run(QStringLiteral("tavimo:standardise"),
                    {{"INPUT", path("a.tif")}, {"RISING_A", 2}, {"RISING_B", 6}, {"OUTPUT", path("result.tif")}},
                    standardising)
                    .isEmpty());
    EXPECT_TRUE(standardising.errors.contains("Cancelled. Nothing was written.")) << standardising.errors.toStdString();
    EXPECT_EQ(QDir(path(".")).entryList({"result*"}, QDir::Files | QDir::Hidden), QStringList());
}

// a.tif holds 1 to 9; every score below is worked out by hand from the method's definition.
TEST_F(ProcessingTest, StandardiseScoresEachCellAsTheMethodDefinesIt)
{
    const float none = std::numeric_limits<float>::quiet_NaN();
    struct ScoredCase {
        const char* title;
        QVariantMap parameters;
        std::vector<float> scores;
    };
    const std::vector<ScoredCase> cases{
        // Rising linearly from 2 to 6, 1 up to 7, falling to 0 at 9; 0..1 onto 1..5.
        {"fuzzy linear onto 1 to 5",
         {{"METHOD", 0},
          {"RISING_A", 2},
          {"RISING_B", 6},
          {"FALLING_C", 7},
          {"FALLING_D", 9},
          {"RANGE_LOW", 1},
          {"RANGE_HIGH", 5}},
         {1, 1, 2, 3, 4, 5, 5, 3, 1}},
        // cos²(πt/2) at t = 1/4, 1/2, 3/4: (2 + √2)/4, 1/2, (2 - √2)/4.
        {"fuzzy sigmoidal falling",
         {{"METHOD", 1}, {"FALLING_C", 3}, {"FALLING_D", 7}},
         {1, 1, 1, static_cast<float>((2 + std::sqrt(2.0)) / 4), 0.5f, static_cast<float>((2 - std::sqrt(2.0)) / 4), 0,
          0, 0}},
        {"reclass with no-data for other values",
         {{"METHOD", 4}, {"TABLE", QVariantList{"1", "", "", "10", "", "2", "5", "20", "", "7", "", "30"}}},
         {10, 20, 20, 20, none, none, 30, 30, 30}},
        {"reclass with a score for other values",
         {{"METHOD", 4}, {"TABLE", QVariantList{"", "", "3", "1"}}, {"OTHER", "0"}},
         {1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"piecewise held flat beyond its ends",
         {{"METHOD", 3}, {"POINTS", QVariantList{"3", "0", "7", "8"}}},
         {0, 0, 0, 2, 4, 6, 8, 8, 8}},
    };
    for (const auto& scored : cases) {
        SCOPED_TRACE(scored.title);
        QVariantMap parameters = scored.parameters;
        parameters.insert("INPUT", path("a.tif"));
        parameters.insert("OUTPUT", path("scores.tif"));
        RecordingFeedback feedback;
        const QVariantMap results = run(QStringLiteral("tavimo:standardise"), parameters, feedback);
        ASSERT_FALSE(results.isEmpty()) << feedback.errors.toStdString();
        const test::Cells cells = test::readCells(path("scores.tif").toStdString());
        ASSERT_EQ(cells.values.size(), scored.scores.size());
        for (std::size_t i = 0; i < cells.values.size(); ++i) {
            if (std::isnan(scored.scores[i])) {
                EXPECT_TRUE(std::isnan(cells.values[i]) ||
                            (cells.noData && cells.values[i] == static_cast<float>(*cells.noData)))
                    << "cell " << i << ": " << cells.values[i];
            } else {
                EXPECT_NEAR(cells.values[i], scored.scores[i], 1e-6) << "cell " << i;
            }
        }
    }
}

// The parameters are the analysis file's "standardise": a refusal names its field as tavimo run would.
TEST_F(ProcessingTest, StandardiseRefusesWhatTheAnalysisFileRefusesNamingTheField)
{
    const std::vector<RefusedCase> cases{
        {"no control points", {{"METHOD", 0}}, "Standardise raster: missing field \"standardise.fuzzy.rising\""},
        {"half a pair", {{"METHOD", 2}, {"RISING_A", 2}}, "\"standardise.fuzzy.rising[1]\""},
        {"control points that descend",
         {{"METHOD", 0}, {"RISING_A", 6}, {"RISING_B", 2}},
         "field \"standardise\": the rising control points must ascend"},
        {"a range for a table",
         {{"METHOD", 4}, {"TABLE", QVariantList{"1", "", "", "5"}}, {"RANGE_LOW", 1}, {"RANGE_HIGH", 5}},
         "field \"standardise.range\" maps a fuzzy membership's 0 to 1 onto another scale"},
        {"a score that is not a number",
         {{"METHOD", 4}, {"TABLE", QVariantList{"1", "", "", "high"}}},
         "\"standardise.reclass.table[0].score\""},
        {"a value and a range in one row",
         {{"METHOD", 4}, {"TABLE", QVariantList{"1", "2", "", "5"}}},
         "\"standardise.reclass.table[0]\" gives both \"value\" and a range"},
        {"points that do not ascend",
         {{"METHOD", 3}, {"POINTS", QVariantList{"5", "1", "2", "3"}}},
         "the points must ascend in x"},
        {"a result not named as a GeoTIFF",
         {{"METHOD", 0}, {"RISING_A", 2}, {"RISING_B", 6}, {"OUTPUT", path("scores.png")}},
         "does not end in .tif or .tiff"},
        {"a creation option without a value",
         {{"METHOD", 0}, {"RISING_A", 2}, {"RISING_B", 6}, {"CREATE_OPTIONS", "COMPRESS=ZSTD|TILED"}},
         "The creation option 'TILED' is not of the form KEY=VALUE"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.title);
        QVariantMap parameters{{"INPUT", path("a.tif")}, {"OUTPUT", path("scores.tif")}};
        for (auto change = refused.changes.begin(); change != refused.changes.end(); ++change) {
            parameters.insert(change.key(), change.value());
        }
        RecordingFeedback feedback;
        EXPECT_TRUE(run(QStringLiteral("tavimo:standardise"), parameters, feedback).isEmpty());
        EXPECT_TRUE(feedback.errors.contains(QString::fromUtf8(refused.message))) << feedback.errors.toStdString();
        EXPECT_FALSE(QFile::exists(path("scores.tif")));
    }
}

} // namespace
} // namespace tavimo::qgis
