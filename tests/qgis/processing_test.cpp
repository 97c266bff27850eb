// The tavimo Processing algorithms run in process: results, the messages of refused
// parameters (those of tavimo run where it has them), and cancel.

#include "qgis/processing/provider_registration.h"
#include "files/stage_hook.h"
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
#include <qgspalettedrasterrenderer.h>
#include <qgsprocessingutils.h>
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

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>

namespace tavimo::qgis {
namespace {

// Collects errors and warnings as text, one per line, and still passes them to the base class so
// that QGIS's own handling goes on. The text grows over the object's life, so tests use a new
// object for each run whose messages they want to tell apart.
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
        // The object is its own context, so the connection ends with it. cancel() merely raises a
        // flag: the run stops when the algorithm next looks at it, which is what the cancel tests
        // depend on.
        QObject::connect(this, &QgsFeedback::progressChanged, this, [this] { cancel(); });
    }
};

// Does what it is given at one named stage of the work, once: a user's Cancel arriving in a later
// pass (the weight samples, the exceedance map, the cloud-optimised copy), a folder moved while
// the outputs wait to be placed.
class AtStage {
public:
    // The hook is a plain function pointer without room for an object, so stage and action live in
    // static members and one AtStage at a time may exist. They are filled in before the hook is
    // installed; the other way round, a stage could be reached while s_stage was still null and
    // strcmp would read through it.
    AtStage(const char* stage, std::function<void()> action)
    {
        {
            const std::lock_guard<std::mutex> lock(s_mutex);
            // Keeps the pointer and does not copy the text, so the name must outlive this object.
            // The tests pass string literals.
            s_stage = stage;
            s_action = std::move(action);
        }
        files::setStageHook(&reached);
    }
    ~AtStage()
    {
        // Takes the hook down before clearing the action, the reverse of the constructor. The
        // action may hold references to a test's locals, such as the feedback it cancels, so it
        // must not stay behind after the scope ends.
        files::setStageHook(nullptr);
        const std::lock_guard<std::mutex> lock(s_mutex);
        s_action = nullptr;
    }
    // A copy's destructor would take down the hook while the original still counted on it.
    AtStage(const AtStage&) = delete;
    AtStage& operator=(const AtStage&) = delete;

private:
    // Runs on whichever thread reaches the stage. The action is moved out under the lock, so when
    // several workers arrive together one of them gets it and the others find it empty: that is
    // what makes it happen once.
    static void reached(const char* stage)
    {
        // Stages inside a pass are reached from its worker threads, several at once.
        std::function<void()> action;
        {
            const std::lock_guard<std::mutex> lock(s_mutex);
            if (std::strcmp(stage, s_stage) == 0) {
                action = std::move(s_action);
                // A moved-from std::function is left in an unspecified state, so it is emptied
                // explicitly; otherwise a second arrival might find something that still looks
                // callable.
                s_action = nullptr;
            }
        }
        // Called after the lock is released. An action that itself led to another stage would
        // otherwise wait for the mutex its own thread holds, and the other workers would be held
        // up for as long as it ran.
        if (action) {
            action();
        }
    }
    static inline const char* s_stage = nullptr;
    static inline std::function<void()> s_action;
    static inline std::mutex s_mutex;
};

// One way to make an algorithm refuse. The changes add to or replace the base parameters, and a
// value of QVariant() blanks one that the base sets. The message is a fragment to be found in the
// error text, not the whole of it.
struct RefusedCase {
    const char* title;
    QVariantMap changes; // over the test's parameters
    const char* message;
};

// Gives each test a temporary folder, the registered provider and two small rasters. a.tif holds 1
// to 9 and b.tif 9 to 1, so the two add up to 10 in every cell and both hold 5 in the middle one.
// Many expectations below rest on that middle cell, where no choice of weights changes a weighted
// sum.
class ProcessingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(processing::registerProvider());
        // Starts without a project. A test that needs one sets a local project and takes it out of
        // the context again before that local is destroyed.
        m_context.setProject(nullptr);
        writeRaster("a.tif", test::Grid{}.holding({1, 2, 3, 4, 5, 6, 7, 8, 9}));
        writeRaster("b.tif", test::Grid{}.holding({9, 8, 7, 6, 5, 4, 3, 2, 1}));
    }
    // Gives back the registration made in SetUp. Registrations are counted, so one left over would
    // keep the provider alive into the next test.
    void TearDown() override { processing::unregisterProvider(); }

    QString path(const QString& name) const { return m_folder.filePath(name); }

    void writeRaster(const QString& name, const test::Grid& grid)
    {
        test::writeGeoTiff(path(name).toStdString(), grid);
    }

    // Replaces whatever the file held. The stream is a temporary, so it is flushed and closed at
    // the end of the statement and the file is complete when an algorithm opens it.
    void writeFile(const QString& name, const std::string& text) const
    {
        std::ofstream(path(name).toStdString()) << text;
    }

    // Runs the algorithm; returns its results, empty when it failed (errors in feedback).
    QVariantMap run(const QString& id, const QVariantMap& parameters, RecordingFeedback& feedback)
    {
        const QgsProcessingAlgorithm* algorithm = QgsApplication::processingRegistry()->algorithmById(id);
        // An unknown id is recorded as a failure and then answered with an empty map, since
        // ASSERT_NE cannot be used in a function that returns a value and the pointer is
        // dereferenced below.
        EXPECT_NE(algorithm, nullptr) << id.toStdString();
        if (!algorithm) {
            return {};
        }
        bool ok = false;
        // Because ok is passed, an algorithm that throws a Processing exception comes back as
        // false with its text in the feedback. This call goes straight to the algorithm without
        // checkParameterValues, so a refusal seen through it comes from the run itself.
        const QVariantMap results = algorithm->run(parameters, m_context, &feedback, &ok);
        return ok ? results : QVariantMap();
    }

    // Takes the parameters by value, so the caller's base stays as it was and can serve the next
    // case. insert replaces a key that is there already.
    static QVariantMap changed(QVariantMap parameters, const QVariantMap& changes)
    {
        for (auto change = changes.begin(); change != changes.end(); ++change) {
            parameters.insert(change.key(), change.value());
        }
        return parameters;
    }

    // Each case's changes over base make the algorithm fail with the case's message, and
    // write none of the files unwritten.
    void expectRefusals(const QString& id, const QVariantMap& base, const std::vector<RefusedCase>& cases,
                        const QStringList& unwritten)
    {
        for (const auto& refused : cases) {
            SCOPED_TRACE(refused.title);
            // A new feedback for each case, so that a message left by an earlier refusal cannot
            // satisfy the search for this one.
            RecordingFeedback feedback;
            EXPECT_TRUE(run(id, changed(base, refused.changes), feedback).isEmpty());
            EXPECT_TRUE(feedback.errors.contains(QString::fromUtf8(refused.message))) << feedback.errors.toStdString();
            for (const QString& file : unwritten) {
                EXPECT_FALSE(QFile::exists(path(file))) << file.toStdString();
            }
        }
    }

    // The pairs are a flat list of three entries per row: first criterion, second criterion,
    // judgement. No descriptors are given, so the names a and b in the pairs go with the files
    // a.tif and b.tif.
    QVariantMap overlayParameters(const QVariantList& pairs) const
    {
        return {{"CRITERIA", QStringList{path("a.tif"), path("b.tif")}},
                {"JUDGEMENTS", pairs},
                {"OUTPUT", path("result.tif")}};
    }

    // The overlay's, 200 samples, threshold 5 and the three maps: sd.tif, class.tif, above.tif.
    QVariantMap sensitivityParameters() const
    {
        // a is judged 3 times as important as b, which gives weights near 0.75 and 0.25. The
        // weighted sum then runs from 3 at the first cell to 7 at the last and passes the
        // threshold of 5 exactly at the middle cell.
        QVariantMap parameters = overlayParameters({"a", "b", "3"});
        parameters.insert("SAMPLES", 200);
        parameters.insert("THRESHOLD", 5.0);
        parameters.insert("DEVIATION", path("sd.tif"));
        parameters.insert("SENSITIVITY", path("class.tif"));
        parameters.insert("EXCEEDANCE", path("above.tif"));
        return parameters;
    }

private:
    QTemporaryDir m_folder; // outlives the context, which holds the layers it opened

protected:
    QgsProcessingContext m_context;
};

// The texts are checked on every algorithm the provider lists, so a new one without help or
// tooltip fails here, as does one missing from the list of ids at the end.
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
    // Sorted so that the comparison does not depend on the order in which the provider hands out
    // its algorithms.
    names.sort();
    EXPECT_EQ(names, (QStringList{"tavimo:ahpweights", "tavimo:classifysuitability", "tavimo:runanalysis",
                                  "tavimo:sensitivity", "tavimo:standardise", "tavimo:weightedoverlay"}));
}

// In a German QGIS the plug-in's translation is installed into the application: the
// algorithms' own texts and the messages they share with tavimo run come in German.
TEST_F(ProcessingTest, AGermanQgisGetsTheAlgorithmsAndTheirMessagesInGerman)
{
    // QTranslator puts the file name together from name, prefix and locale and falls back to less
    // specific names, so tavimo_de.qm is found for German in Germany.
    QTranslator german;
    ASSERT_TRUE(german.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("tavimo"), QStringLiteral("_"),
                            QStringLiteral(TAVIMO_TEST_TRANSLATIONS)));
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    // The registry's instance was set up in SetUp, before the translator was installed, and its
    // parameter texts were fixed then. create() builds a new instance and defines its parameters
    // again, now in German.
    const std::unique_ptr<QgsProcessingAlgorithm> sensitivity(
        QgsApplication::processingRegistry()->algorithmById(QStringLiteral("tavimo:sensitivity"))->create());
    // A number where the list of criteria belongs draws a message that the algorithm shares with
    // tavimo run.
    writeFile("refused.json", R"({"criteria": 3, "judgements": {}, "output": {}})");
    RecordingFeedback feedback;
    EXPECT_TRUE(run(QStringLiteral("tavimo:runanalysis"), {{"ANALYSIS", path("refused.json")}}, feedback).isEmpty());
    writeFile("again.json", R"({"criteria": [{"descriptor": "x", "raster": "a.tif"},
        {"descriptor": "y", "raster": "b.tif"}], "judgements": {"matrix": [[1, 3], [0.3333, 1]]},
        "output": {"raster": "de.tif"}})");
    // Stands in the place of the output named in again.json, so the second run is refused and
    // reports the existing file.
    writeFile("de.tif", "the user's file");
    RecordingFeedback existing;
    EXPECT_TRUE(run(QStringLiteral("tavimo:runanalysis"), {{"ANALYSIS", path("again.json")}}, existing).isEmpty());

    // The two error rows hold only the part after the file's path: section drops everything up to
    // the first ": " in one and up to the closing quote of de.tif in the other. The temporary
    // folder's name therefore does not enter the comparison.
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
    // The translator works on the whole application, and the other tests in this process compare
    // English texts.
    QCoreApplication::removeTranslator(&german);
}

// SetUp has registered once already. The second registration and one release leave a count of one,
// so the provider must still be there; TearDown gives back the last one.
TEST_F(ProcessingTest, RegistrationIsCountedSoTwoPluginsShareTheProvider)
{
    ASSERT_TRUE(processing::registerProvider());
    processing::unregisterProvider();
    EXPECT_NE(QgsApplication::processingRegistry()->providerById(QStringLiteral("tavimo")), nullptr);
}

// The judgements are a:b = 3, a:c = 5 and b:c = 2. The geometric means of the matrix rows are
// about 2.466, 0.874 and 0.464, and divided by their sum they give 0.648, 0.230 and 0.122. The
// consistency index is (3.0037 - 3) / 2, about 0.0018, which the random index for three criteria
// turns into the ratio of 0.0035.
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
    // Compares the beginning alone: the header and the first weight to four digits, leaving open
    // how many more digits the table writes.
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
    // The tolerance covers the rounded mirror cell: with 3 and 0.3333 the first weight is about
    // 0.75001 instead of 0.75, which moves these cells by less than 0.0001.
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
    // The working folder belongs to the whole process, so it is put back straight after the run
    // and ahead of the assertions, which would leave the function on failure.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path(QString())));
    RecordingFeedback feedback;
    QVariantMap parameters = overlayParameters({"a", "b", "3"});
    parameters.insert("OUTPUT", "relative.tif");
    // Registered under the relative name, exactly as OUTPUT gives it. QGIS finds the details by
    // that string, so the algorithm has to attach its styling under the same key although it
    // reports the absolute path as its result.
    m_context.addLayerToLoadOnCompletion(
        "relative.tif", QgsProcessingContext::LayerDetails("relative", &project, QStringLiteral("OUTPUT")));
    const QVariantMap results = run(QStringLiteral("tavimo:weightedoverlay"), parameters, feedback);
    QDir::setCurrent(previous);
    // Taken out before the assertions below, so that a failing one cannot leave the context
    // pointing at a project that has been destroyed.
    m_context.setProject(nullptr);
    ASSERT_FALSE(results.isEmpty()) << feedback.errors.toStdString();
    EXPECT_EQ(results.value("OUTPUT").toString(), path("relative.tif"));
    ASSERT_TRUE(QFile::exists(path("relative.tif")));

    QgsProcessingLayerPostProcessorInterface* style =
        m_context.layerToLoadOnCompletionDetails("relative.tif").postProcessor();
    ASSERT_NE(style, nullptr);
    QgsRasterLayer layer(path("relative.tif"), "relative", "gdal");
    ASSERT_TRUE(layer.isValid());
    // Called by hand here; in QGIS this happens when the finished output is loaded into the
    // project.
    style->postProcessLayer(&layer, m_context, &feedback);
    auto* renderer = dynamic_cast<QgsSingleBandPseudoColorRenderer*>(layer.renderer());
    ASSERT_NE(renderer, nullptr) << layer.renderer()->type().toStdString();
    // Nine cells 0.75 a + 0.25 b from 3 to 7: 2 % of them is the lowest, 98 % the highest.
    EXPECT_NEAR(renderer->classificationMin(), 3, 0.01);
    EXPECT_NEAR(renderer->classificationMax(), 7, 0.01);
    // The kind of limit is checked besides the numbers, so that QGIS knows the range as a
    // cumulative cut and not as two figures typed in.
    EXPECT_EQ(renderer->minMaxOrigin().limits(), QgsRasterMinMaxOrigin::CumulativeCut);
    QgsLayerTreeLayer node(&layer);
    const QList<QgsLayerTreeModelLegendNode*> legend = layer.legend()->createLayerTreeModelLegendNodes(&node);
    ASSERT_FALSE(legend.isEmpty());
    EXPECT_EQ(legend.front()->data(Qt::DisplayRole).toString().toStdString(), "Suitability");
    // The legend nodes are handed over to the caller, which has to delete them.
    qDeleteAll(legend);
}

// One run with all three maps asked for. The expected values follow from a and b alone, so the
// test needs no knowledge of the weights that were sampled.
TEST_F(ProcessingTest, SensitivityWritesTheDeviationTheMostSensitiveCriterionAndTheShareAboveTheThreshold)
{
    RecordingFeedback feedback;
    const QVariantMap results = run(QStringLiteral("tavimo:sensitivity"), sensitivityParameters(), feedback);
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
    // The deviation grows with the difference between the criteria. The first cell holds 1 and 9,
    // a difference of 8, and the second 2 and 8, a difference of 6, hence the factor 6 / 8. The
    // last cell, 9 and 1, matches the first.
    EXPECT_FLOAT_EQ(deviation.values[1], deviation.values[0] * 6 / 8);
    EXPECT_EQ(deviation.values[4], 0.0f);
    // Where both criteria hold 5, no weight moves the result.
    const auto classes = test::readCells(path("class.tif").toStdString());
    EXPECT_EQ(classes.values[4], 0.0f);
    // With two criteria whose weights add up to 1, a gain of one is the loss of the other, so both
    // count alike here and either number is accepted.
    EXPECT_TRUE(classes.values[0] == 1.0f || classes.values[0] == 2.0f);
    // About 3 at the first cell and about 7 at the last, however the weights move.
    const auto above = test::readCells(path("above.tif").toStdString());
    // The map holds a share from 0 to 1. The result stays below 5 at the first cell for every
    // sample and above it at the last.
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
    // A local server that counts connections. The test can then prove that nothing was contacted,
    // which an error message alone would not show.
    const faults::LoopbackListener server;
    {
        // Both datasets live in this block. GDAL writes the VRT out when its handle is closed, so
        // the file can be read and edited afterwards.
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
    // Turns the source from a file beside the VRT into an address on the test's server.
    // relativeToVRT has to become 0 as well, or the address would be taken as a path relative to
    // the VRT's folder.
    vrt.replace(QStringLiteral("relativeToVRT=\"1\">b.tif<"),
                QStringLiteral("relativeToVRT=\"0\">/vsicurl/%1<").arg(QString::fromStdString(server.url("b.tif"))));
    // Replacing a text that is not found changes nothing and reports nothing. Without this check,
    // a VRT written a little differently would leave the test running on a local source.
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

    // A criterion named by its URL is refused as it is read from the file.
    writeFile("direct.json", R"({"criteria": [{"descriptor": "x", "raster": "a.tif"},
        {"descriptor": "y", "raster": "/vsicurl/)" +
                                 server.url("b.tif") + R"("}],
        "judgements": {"matrix": [[1, 3], [0.3333, 1]]},
        "output": {"raster": "remote_out.tif"}})");
    RecordingFeedback direct;
    EXPECT_TRUE(
        run(QStringLiteral("tavimo:runanalysis"), {{"ANALYSIS", path("direct.json")}, {"ALLOW_NETWORK", false}}, direct)
            .isEmpty());
    EXPECT_EQ(server.connections(), 0) << direct.errors.toStdString();
    EXPECT_TRUE(direct.errors.contains(QStringLiteral("criteria[1].raster: \"/vsicurl/%1\" would be read over the "
                                                      "network")
                                           .arg(QString::fromStdString(server.url("b.tif")))))
        << direct.errors.toStdString();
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
    // Messages about a field of the analysis file start with the file's path and the field's name;
    // the cases add the rest.
    const QString where = path("again.json") + QStringLiteral(": output.raster: \"");
    // Two ways to be in the way: the output file itself, and a side file beside an output that
    // does not exist yet. The second matters because GDAL would read that old side file together
    // with the new raster.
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
        // Both files are removed first, since the successful run at the end of the previous row
        // leaves its output behind and the message would then be about the wrong file.
        QFile::remove(path("again.tif"));
        QFile::remove(path("again.tif.aux.xml"));
        writeFile(row.existing, "the user's file");
        RecordingFeedback refused;
        EXPECT_TRUE(run(QStringLiteral("tavimo:runanalysis"), {{"ANALYSIS", path("again.json")}}, refused).isEmpty());
        // The whole text is compared, trimmed of the line break that RecordingFeedback appends, so
        // a second error beside the expected one would fail the test.
        EXPECT_EQ(refused.errors.trimmed().toStdString(), row.message.toStdString());

        RecordingFeedback replaced;
        EXPECT_FALSE(
            run(QStringLiteral("tavimo:runanalysis"), {{"ANALYSIS", path("again.json")}, {"OVERWRITE", true}}, replaced)
                .isEmpty())
            << replaced.errors.toStdString();
        // Nine cells can be read, so the text file that stood there has really given way to a
        // raster; the successful run alone would not prove that.
        EXPECT_EQ(test::readCells(path("again.tif").toStdString()).values.size(), 9U);
    }
}

// The sensitivity's numbers in the analysis file's ranges, exactly: QGIS's own reading once
// took SAMPLES=2.5 as 2 and turned a seed above 2^31 - 1 into 0.
TEST_F(ProcessingTest, SensitivityNumbersAreWholeAndInTheAnalysisFilesRange)
{
    // The accepted and refused values sit on either side of the limits. 3000000000 is above 2^31 -
    // 1 and must pass; 9223372036854775807 is 2^63 - 1, the largest seed, and one more is refused.
    // The two largest are given as text because the second does not fit a signed 64-bit integer.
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
        // A small number of samples keeps the accepted rows quick. The row's own parameter is
        // inserted last, so the SAMPLES row replaces this value with 2.5.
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
        // Clears the outputs, and the side file that can accompany the class map, so that every
        // row starts from the same folder.
        for (const char* name : {"result.tif", "sd.tif", "class.tif", "class.tif.aux.xml"}) {
            QFile::remove(path(name));
        }
    }
}

// The file's relative paths are resolved against its own folder, so out_sd.tif is expected beside
// sensitive.json. Only the deviation map is asked for; it is 0 in the middle cell, where both
// criteria hold 5, and above 0 at the first.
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

// Adds the log's ordinary lines to what is recorded, for tests that look at notes and not just at
// errors and warnings.
class InfoRecordingFeedback : public RecordingFeedback {
public:
    void pushInfo(const QString& info) override
    {
        infos += info + QLatin1Char('\n');
        RecordingFeedback::pushInfo(info);
    }
    QString infos;
};

// A group's weights count by their ratio however large or small they are (a sum beyond the
// largest double once gave equal weights and a consensus of -nan), and a person's name reaches
// the log escaped, as a descriptor does, and the report as written.
TEST_F(ProcessingTest, RunAnalysisCountsAGroupsWeightsByTheirRatioAndEscapesNamesInTheLog)
{
    // In every row Ann counts three times as much as Bo. The sum of 1.5e308 and 5e307 is 2e308,
    // beyond the largest double of about 1.8e308; 1.5e-323 and 5e-324 are three times and once the
    // smallest one. The last row puts an escape character and a right-to-left override into the
    // name, which the log must show as \x codes.
    const struct {
        const char* name;
        const char* annWeight;
        const char* boWeight;
        const char* logged;
    } cases[] = {
        {"Ann", "1.5e308", "5e307", "  Ann (weight 1.5e+308): CR 0.0000, compatibility with the group 0.4805"},
        {"Ann", "1.5e-323", "5e-324", "compatibility with the group 0.4805"},
        {"Ann\\u001b[2J\\u202etxt", "3", "1", "  Ann\\x1b[2J\\xe2\\x80\\xaetxt (weight 3): CR 0.0000"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.annWeight);
        // Ann judges x to y as 8, Bo as 1/2. Weighted 3 to 1, the geometric mean is 8^(3/4) *
        // (1/2)^(1/4) = 4, hence group weights of 0.8 and 0.2. Ann lies ln 2 away from the group,
        // squared 0.4805, and Bo 3 ln 2, squared 4.3241; their mean weighted 3 to 1 is the
        // consensus of 1.4414.
        writeFile("group.json", std::string(R"({"version": 1, "criteria": [{"descriptor": "x", "raster": "a.tif"},
            {"descriptor": "y", "raster": "b.tif"}],
            "judgements": {"group": [
                {"name": ")") + row.name +
                                    R"(", "weight": )" + row.annWeight +
                                    R"(, "matrix": [[1, 8], ["1/8", 1]]},
                {"name": "Bo", "weight": )" +
                                    row.boWeight +
                                    R"(, "matrix": [[1, "1/2"], [2, 1]]}]},
            "output": {"raster": "group.tif", "report": "group.txt"}})");
        InfoRecordingFeedback feedback;
        // The rows all write group.tif and group.txt, so from the second on the run needs
        // OVERWRITE to be accepted.
        ASSERT_FALSE(
            run(QStringLiteral("tavimo:runanalysis"), {{"ANALYSIS", path("group.json")}, {"OVERWRITE", true}}, feedback)
                .isEmpty())
            << feedback.errors.toStdString();
        EXPECT_TRUE(feedback.infos.contains(QString::fromUtf8(row.logged))) << feedback.infos.toStdString();
        EXPECT_TRUE(feedback.infos.contains("Group consensus (weighted mean compatibility, 0 when all agree): 1.4414"))
            << feedback.infos.toStdString();
        // Looks for the raw escape byte anywhere in the log, which also covers lines other than
        // the one compared above.
        EXPECT_FALSE(feedback.infos.contains(QLatin1Char('\x1b'))) << feedback.infos.toStdString();
        QFile report(path("group.txt"));
        ASSERT_TRUE(report.open(QIODevice::ReadOnly));
        const QByteArray written = report.readAll();
        EXPECT_TRUE(written.contains("[criteria weights]\r\n0.8\t(x)\r\n0.2\t(y)")) << written.toStdString();
    }
    // Reads the report that the last row left. There the name stands with its original bytes,
    // unlike in the log.
    QFile report(path("group.txt"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.readAll().contains("[Judgements of Ann\x1b[2J\xe2\x80\xaetxt (weight 3)]"));
}

// The map of the share above the threshold needs a threshold, as in tavimo run; a
// threshold without that map is left out, and the rest runs.
TEST_F(ProcessingTest, SensitivityRefusesTheShareWithoutAThresholdAndRunsAThresholdWithoutItsMap)
{
    {
        // Refused although the deviation map could have been computed: sd.tif must be missing, so
        // the threshold is checked before any map is put in place.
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
    // The opposite case runs. The unused threshold is mentioned as information, not as an error,
    // and the results have no EXCEEDANCE key because that map was not asked for.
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

TEST_F(ProcessingTest, OverlayRefusesWhatTavimoRunRefusesWithItsMessage)
{
    // Material for the cases: a raster of real numbers, a raster moved east by one cell of 25 m,
    // and a matrix of three criteria as a text file and within an analysis file, to set against
    // two layers.
    writeRaster("real.tif", test::Grid{}.typed(GDT_Float32));
    writeRaster("shifted.tif", test::Grid{}.at(500025, 4600000));
    writeFile("three.txt", "1 2 3\n1/2 1 2\n1/3 1/2 1\n");
    writeFile("three.json", R"({"criteria": [{"descriptor": "x", "raster": "a.tif"},
        {"descriptor": "y", "raster": "a.tif"}, {"descriptor": "z", "raster": "a.tif"}],
        "judgements": {"matrix": [[1, 2, 3], [0.5, 1, 2], [0.3333, 0.5, 1]]},
        "output": {"raster": "out.tif"}})");
    // Each case alters the two-criteria overlay just where its title says. JUDGEMENTS set to
    // QVariant() counts as not given, which lets MATRIX_FILE or ANALYSIS take its place; with the
    // table left in, a matrix file is a second source and is refused for that. Three criteria need
    // three pairs, so giving a-b and a-c leaves b-c missing. The creation options are refused by
    // name, before GDAL is asked to write with them.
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
        {"the other lossy codec",
         {{"CREATE_OPTIONS", "COMPRESS=WEBP"}},
         "The creation option COMPRESS=WEBP does not suit the result: COMPRESS takes NONE,"},
        // The georeferencing, or the world file, stayed behind in the staging folder.
        {"the georeferencing in a side file",
         {{"CREATE_OPTIONS", "PROFILE=BASELINE"}},
         "The creation option PROFILE=BASELINE does not suit the result, one band of Float32 values with no-data and "
         "a georeferencing: it moves the georeferencing"},
        {"a world file",
         {{"CREATE_OPTIONS", "TFW=YES"}},
         "The creation option TFW=YES does not suit the result, one band of Float32 values with no-data and a "
         "georeferencing: it writes a side file beside the result"},
        // No-data once stored as an unmasked -inf.
        {"fewer bits than the cells hold",
         {{"CREATE_OPTIONS", "NBITS=16"}},
         "The creation option NBITS=16 does not suit the result, one band of Float32 values with no-data and a "
         "georeferencing: it stores the cells with fewer bits than Float32 holds"},
        // These once failed after the work naming the staged file, or passed without a word.
        {"a colour image's option",
         {{"CREATE_OPTIONS", "PHOTOMETRIC=YCBCR"}},
         "The creation option PHOTOMETRIC=YCBCR does not suit the result, one band of Float32 values with no-data "
         "and a georeferencing: it is for colour images"},
        {"a streamed file",
         {{"CREATE_OPTIONS", "STREAMABLE_OUTPUT=YES"}},
         "The creation option STREAMABLE_OUTPUT=YES does not suit the result"},
        {"a level off its range",
         {{"CREATE_OPTIONS", "ZLEVEL=99"}},
         "The creation option ZLEVEL=99 does not suit the result: ZLEVEL takes a whole number from 1 to 12."},
        {"a COG level off its range",
         {{"CREATE_OPTIONS", "LEVEL=99"}, {"COG", true}},
         "The creation option LEVEL=99 does not suit the cloud-optimised result: LEVEL takes a whole number from 1 to "
         "12 with this compression."},
        // GDAL would read the report as the result's own side file.
        {"a report named as the result's side file",
         {{"REPORT", path("result.tif.aux.xml")}},
         "REPORT: is a side file of OUTPUT, which GDAL reads as part of that raster; give each output its own path"},
    };
    // Runs the algorithm directly, without the parameter check that precedes it in the dialog, so
    // these messages come from the run itself.
    expectRefusals(QStringLiteral("tavimo:weightedoverlay"), overlayParameters({"a", "b", "3"}), cases, {"result.tif"});

    // The dialog and qgis_process check the parameters first: the same words there.
    const QgsProcessingAlgorithm* overlay = QgsApplication::processingRegistry()->algorithmById(
        QStringLiteral("tavimo:weightedoverlay"));
    ASSERT_NE(overlay, nullptr);
    QVariantMap parameters = overlayParameters({"a", "b", "3"});
    parameters.insert("CRITERIA", QStringList{path("a.tif"), path("gone.tif")});
    QString message;
    // Asks the check on its own, without running anything. Here the full sentence is compared,
    // where the case above looks for a part of it.
    EXPECT_FALSE(overlay->checkParameterValues(parameters, m_context, &message));
    EXPECT_EQ(message.toStdString(), "The criteria layer " + path("gone.tif").toStdString() +
                                         " given in \"Criteria rasters\" (CRITERIA) was not found: give an existing "
                                         "raster file, or a layer of the project, for each criterion");
    // The counterpart: the unchanged parameters pass the same check, so it does not simply refuse
    // everything.
    EXPECT_TRUE(overlay->checkParameterValues(overlayParameters({"a", "b", "3"}), m_context, &message))
        << message.toStdString();
}

TEST_F(ProcessingTest, OverlayWritesWithTheCreationOptionsGiven)
{
    RecordingFeedback feedback;
    QVariantMap parameters = overlayParameters({"a", "b", "3"});
    // Several options go into one text, separated by "|", each as KEY=VALUE.
    parameters.insert("CREATE_OPTIONS", "COMPRESS=LZW|BLOCKXSIZE=64");
    parameters.insert("OVERVIEWS", false);
    ASSERT_FALSE(run(QStringLiteral("tavimo:weightedoverlay"), parameters, feedback).isEmpty())
        << feedback.errors.toStdString();
    GDALDatasetH written = GDALOpen(path("result.tif").toUtf8().constData(), GA_ReadOnly);
    ASSERT_NE(written, nullptr);
    const char* compression = GDALGetMetadataItem(written, "COMPRESSION", "IMAGE_STRUCTURE");
    // GDAL returns null when the item is missing. The text belongs to the dataset, so it is
    // compared before the dataset is closed.
    EXPECT_STREQ(compression ? compression : "", "LZW");
    GDALClose(written);
}

// A stale side file beside the result (another reference system, old statistics) is part of
// the file it replaces: it goes with the old result instead of being read as the new one's.
TEST_F(ProcessingTest, AStaleSideFileOfTheResultIsReplacedWithIt)
{
    // Claims another reference system than the criteria have. If it survived the run, GDAL would
    // take it up when the new result is opened.
    writeFile("result.tif.aux.xml", "<PAMDataset><SRS>EPSG:4326</SRS></PAMDataset>\n");
    RecordingFeedback feedback;
    ASSERT_FALSE(run(QStringLiteral("tavimo:weightedoverlay"), overlayParameters({"a", "b", "3"}), feedback).isEmpty())
        << feedback.errors.toStdString();
    const gdal::DatasetHandle criterion = gdal::openDataset(path("a.tif").toStdString(), GDAL_OF_RASTER);
    const gdal::DatasetHandle written = gdal::openDataset(path("result.tif").toStdString(), GDAL_OF_RASTER);
    ASSERT_TRUE(criterion);
    ASSERT_TRUE(written);
    ASSERT_NE(written->GetSpatialRef(), nullptr);
    // The result must have the criterion's reference system, read through GDAL as a user's program
    // would read it, so a leftover side file would show up here.
    EXPECT_TRUE(written->GetSpatialRef()->IsSame(criterion->GetSpatialRef()));
    QFile sideFile(path("result.tif.aux.xml"));
    // A new side file is allowed, as long as it does not carry the old content; with no side file
    // there is nothing to check.
    if (sideFile.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(sideFile.readAll().contains("EPSG:4326"));
    }
}

// A write GDAL reports failed (here beyond a file-size limit, as on a full disk) fails the
// run, naming the user's file rather than a staging file, and leaves no result.
TEST_F(ProcessingTest, AFailedWriteOfTheResultFailsTheRunNamingTheFile)
{
    std::vector<double> rising;
    std::vector<double> falling;
    // 7919 and 104729 share no factor with 250 and 30000, so the values run through their whole
    // range before they repeat. a.tif gets 1 to 250, and b.tif 1 to 30000, which is why it is
    // typed Int16.
    for (long long i = 0; i < 300 * 300; ++i) {
        // Values that do not repeat in short runs, so that the result does not compress away.
        rising.push_back(static_cast<double>(1 + (i * 7919) % 250));
        falling.push_back(static_cast<double>(1 + (i * 104729) % 30000));
    }
    writeRaster("a.tif", test::Grid{}.sized(300, 300).holding(rising));
    writeRaster("b.tif", test::Grid{}.typed(GDT_Int16).sized(300, 300).holding(falling));
    RecordingFeedback feedback;
    QVariantMap results;
    {
        // 300 * 300 Float32 cells take 360000 bytes, well over the 65536 allowed, so the write has
        // to fail part of the way. The limit ends with the block, before the results are looked
        // at.
        const faults::FileSizeLimit limit(64 * 1024);
        results = run(QStringLiteral("tavimo:weightedoverlay"), overlayParameters({"a", "b", "3"}), feedback);
    }
    EXPECT_TRUE(results.isEmpty());
    EXPECT_TRUE(feedback.errors.contains(QStringLiteral("the output file ") + path("result.tif")))
        << feedback.errors.toStdString();
    // The staged files carry .part in their names. A user could do nothing with such a name, so it
    // must not appear in the message.
    EXPECT_FALSE(feedback.errors.contains(QStringLiteral(".part"))) << feedback.errors.toStdString();
    EXPECT_FALSE(QFile::exists(path("result.tif")));
}

// Criteria that all hold the threshold's value give a result at the threshold whatever the
// weights: no sample lies above it, where the rounding of the samples' weights once put 11 %.
TEST_F(ProcessingTest, ExceedanceOfAResultAtTheThresholdIsNone)
{
    // Both criteria hold 5, the threshold in sensitivityParameters. A weighted sum w * 5 + (1 - w)
    // * 5 is 5 whatever w is, and a share counts the samples strictly above the threshold, so it
    // must be exactly 0 and not merely small.
    writeRaster("a.tif", test::Grid{}.holding({5, 5, 5, 5, 5, 5, 5, 5, 5}));
    writeRaster("b.tif", test::Grid{}.holding({5, 5, 5, 5, 5, 5, 5, 5, 5}));
    RecordingFeedback feedback;
    ASSERT_FALSE(run(QStringLiteral("tavimo:sensitivity"), sensitivityParameters(), feedback).isEmpty())
        << feedback.errors.toStdString();
    const auto above = test::readCells(path("above.tif").toStdString());
    ASSERT_EQ(above.values.size(), 9U);
    for (const double share : above.values) {
        EXPECT_EQ(share, 0.0);
    }
}

// The uncertainty maps are stored as the result is: the creation options reach them too (the
// class map keeps a lossless codec), where they once went to the result alone.
TEST_F(ProcessingTest, TheUncertaintyMapsTakeTheResultsCreationOptions)
{
    RecordingFeedback feedback;
    QVariantMap parameters = sensitivityParameters();
    parameters.insert("CREATE_OPTIONS", "COMPRESS=LZW");
    ASSERT_FALSE(run(QStringLiteral("tavimo:sensitivity"), parameters, feedback).isEmpty())
        << feedback.errors.toStdString();
    // All four outputs are opened, because each is written separately and could miss the option by
    // itself.
    for (const char* map : {"result.tif", "sd.tif", "class.tif", "above.tif"}) {
        SCOPED_TRACE(map);
        const gdal::DatasetHandle written = gdal::openDataset(path(map).toStdString(), GDAL_OF_RASTER);
        ASSERT_TRUE(written);
        const char* compression = written->GetMetadataItem("COMPRESSION", "IMAGE_STRUCTURE");
        EXPECT_STREQ(compression ? compression : "", "LZW");
    }
}

// A judgement of 12 lies beyond the end of Saaty's scale and is cut to 9. The run still succeeds,
// so the warning is the one sign the user gets that the number was changed.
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
    // Looks for anything whose name begins with "result", side files included, which a test for
    // result.tif alone would miss.
    EXPECT_EQ(QDir(path(".")).entryList({"result*"}, QDir::Files | QDir::Hidden), QStringList());

    // The same for an algorithm that reads one raster, with a feedback of its own: the first one
    // is cancelled already and would stop the run before it began.
    CancellingFeedback standardising;
    EXPECT_TRUE(run(QStringLiteral("tavimo:standardise"),
                    {{"INPUT", path("a.tif")}, {"RISING_A", 2}, {"RISING_B", 6}, {"OUTPUT", path("result.tif")}},
                    standardising)
                    .isEmpty());
    EXPECT_TRUE(standardising.errors.contains("Cancelled. Nothing was written.")) << standardising.errors.toStdString();
    EXPECT_EQ(QDir(path(".")).entryList({"result*"}, QDir::Files | QDir::Hidden), QStringList());
}

// A cancel in the passes after the result's (the weight samples, the uncertainty maps of many
// samples, the cloud-optimised copy) ends the run there, where it once waited for the pass to
// end, and nothing is put in place.
TEST_F(ProcessingTest, CancelInALaterPassLeavesNothingBehind)
{
    QVariantMap sensitivity = sensitivityParameters();
    // More samples than the other tests use, so that the passes over the samples have work left
    // when the cancel arrives.
    sensitivity.insert("SAMPLES", 2000);
    QVariantMap cloudOptimised = overlayParameters({"a", "b", "3"});
    cloudOptimised.insert("COG", true);
    // The stage names must match those the code under test reports to the hook, letter for letter,
    // since AtStage compares them with strcmp.
    const struct {
        const char* stage;
        QString algorithm;
        QVariantMap parameters;
    } cases[] = {
        {"weights being sampled", QStringLiteral("tavimo:sensitivity"), sensitivity},
        {"exceedance map being computed", QStringLiteral("tavimo:sensitivity"), sensitivity},
        {"cloud-optimised copy under way", QStringLiteral("tavimo:weightedoverlay"), cloudOptimised},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.stage);
        RecordingFeedback feedback;
        {
            // A plain RecordingFeedback, so that progress alone cancels nothing and the cancel
            // comes at the named stage. The block takes the hook down before the checks.
            const AtStage cancel(row.stage, [&feedback] { feedback.cancel(); });
            EXPECT_TRUE(run(row.algorithm, row.parameters, feedback).isEmpty());
        }
        // If a stage were renamed, the action would not run and the analysis would simply succeed.
        // This line gives that as the reason instead of leaving a puzzling missing error.
        EXPECT_TRUE(feedback.isCanceled()) << "the stage was never reached";
        EXPECT_TRUE(feedback.errors.contains("Cancelled. Nothing was written.")) << feedback.errors.toStdString();
        // Covers all the outputs a case may write, since a pass cancelled late finds earlier maps
        // staged already.
        EXPECT_EQ(QDir(path(".")).entryList({"result*", "sd*", "class*", "above*"}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

// The outputs are staged in their folder as it was opened: a folder renamed while they wait to
// be placed fails the run, saying where it went, and nothing is placed, where the results once
// landed under a path the log did not name.
TEST_F(ProcessingTest, AnOutputFolderRenamedDuringTheRunFailsItWithoutPlacingAnything)
{
    // The outputs go into a folder of their own, so it can be renamed without moving the inputs or
    // the analysis file.
    ASSERT_TRUE(QDir(path(".")).mkdir("out"));
    writeFile("moving.json", R"({"criteria": [{"descriptor": "x", "raster": "a.tif"},
        {"descriptor": "y", "raster": "b.tif"}],
        "judgements": {"matrix": [[1, 3], [0.3333, 1]]},
        "output": {"raster": "out/moving.tif", "report": "out/moving.txt"}})");
    RecordingFeedback feedback;
    QVariantMap results;
    {
        // The rename falls between writing and placing: the outputs are complete in their staging
        // place, but none has its final name yet.
        const AtStage rename("outputs written", [this] { QDir(path(".")).rename("out", "moved"); });
        results = run(QStringLiteral("tavimo:runanalysis"), {{"ANALYSIS", path("moving.json")}}, feedback);
    }
    EXPECT_TRUE(results.isEmpty());
    EXPECT_TRUE(feedback.errors.contains("The output folder " + path("out") + " was renamed or moved to " +
                                         path("moved") + " while the result was written"))
        << feedback.errors.toStdString();
    // The old path must not have been made again, and the folder under its new name must be empty:
    // the staged files are cleared away where the folder now is, not where it used to be.
    EXPECT_FALSE(QDir(path("out")).exists());
    EXPECT_EQ(QDir(path("moved")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// a.tif holds 1 to 9; every score below is worked out by hand from the method's definition.
TEST_F(ProcessingTest, StandardiseScoresEachCellAsTheMethodDefinesIt)
{
    // Stands for "no score" in the expected lists.
    const float none = std::numeric_limits<float>::quiet_NaN();
    struct ScoredCase {
        const char* title;
        QVariantMap parameters;
        std::vector<float> scores;
    };
    // METHOD picks the function. For the first case, cell 4 gives (4 - 2) / (6 - 2) = 0.5, mapped
    // onto 1 to 5 as 1 + 0.5 * 4 = 3. A reclass row is value, from, to, score; a range includes
    // its lower end and leaves out its upper, so 2 to 5 scores the cells 2, 3 and 4 while 5 falls
    // through. The points 3:0 and 7:8 rise by 2 per unit, giving 2, 4 and 6 in between.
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
            // NaN is unequal to itself, so a cell without a score needs its own check. Either form
            // of no-data is accepted: NaN, or the value the raster declares.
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
    // The table and points cases use the flat lists of the parameters, yet the messages name the
    // place in the analysis file, such as table[0].score for the fourth entry of the first row.
    // Rows are counted from 0.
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
    // The base gives just input and output, so each case brings its own method and control points,
    // and the first is refused for lacking them.
    expectRefusals(QStringLiteral("tavimo:standardise"), {{"INPUT", path("a.tif")}, {"OUTPUT", path("scores.tif")}},
                   cases, {"scores.tif"});
}

// One point on the middle cell of the 3 x 3 test grid, in the grid's own coordinates.
constexpr const char* kMiddlePoint = R"({"type": "FeatureCollection",
    "crs": {"type": "name", "properties": {"name": "urn:ogc:def:crs:EPSG::32633"}},
    "features": [{"type": "Feature", "properties": {"kind": "well"},
                  "geometry": {"type": "Point", "coordinates": [500037.5, 4599962.5]}},
                 {"type": "Feature", "properties": {"kind": "spring"},
                  "geometry": {"type": "Point", "coordinates": [500012.5, 4599987.5]}}]})";

// Cells are numbered from 0, so in the 3 x 3 grid 4 is the middle one and 8 the bottom right.
struct ExclusionCase {
    const char* title;
    QVariantMap changes;       // over overlayParameters({"a", "b", "3"})
    std::vector<int> excluded; // the cells, row by row from the top left, left out of the result
};

// Each kind of exclusion leaves its cells out of the result (no-data) and every other cell as
// the plain overlay computes it, bit for bit.
TEST_F(ProcessingTest, OverlayLeavesOutTheCellsOfEachKindOfExclusion)
{
    // Holds 3, 7, 5 and 9 at the cells 1, 4, 6 and 8 and 0 elsewhere, so each value excluded below
    // points to one known cell.
    writeRaster("water.tif", test::Grid{}.holding({0, 3, 0, 0, 7, 0, 5, 0, 9}));
    writeFile("wells.geojson", kMiddlePoint);
    RecordingFeedback plainFeedback;
    // The overlay without exclusions comes first as the yardstick. Its file is removed, so that no
    // case can be judged on it by mistake.
    ASSERT_FALSE(
        run(QStringLiteral("tavimo:weightedoverlay"), overlayParameters({"a", "b", "3"}), plainFeedback).isEmpty())
        << plainFeedback.errors.toStdString();
    const auto plain = test::readCells(path("result.tif").toStdString());
    ASSERT_TRUE(QFile::remove(path("result.tif")));

    // The range 5 to 7 takes in both its ends, the cells 6 and 4. Limits on a criterion are
    // strict: above 7 keeps cell 6, where a is 7, and below 3 keeps the same cell, where b is 3.
    // The blanks around " b " must not matter. The two features lie in cell 0, the spring, and
    // cell 4, the well.
    const std::vector<ExclusionCase> cases{
        {"values", {{"EXCLUDE_RASTER", path("water.tif")}, {"EXCLUDE_VALUES", "3, 9"}}, {1, 8}},
        {"a range", {{"EXCLUDE_RASTER", path("water.tif")}, {"EXCLUDE_FROM", 5}, {"EXCLUDE_TO", 7}}, {4, 6}},
        {"a criterion above", {{"EXCLUDE_CRITERION", "a"}, {"EXCLUDE_ABOVE", 7}}, {7, 8}},
        {"a criterion below", {{"EXCLUDE_CRITERION", " b "}, {"EXCLUDE_BELOW", 3}}, {7, 8}},
        {"features", {{"EXCLUDE_FEATURES", path("wells.geojson")}}, {0, 4}},
        {"features where", {{"EXCLUDE_FEATURES", path("wells.geojson")}, {"EXCLUDE_WHERE", "kind = 'well'"}}, {4}},
        // 25 m cells: the four cells beside the well lie 25 m from it, the corners 35 m.
        {"features with a buffer",
         {{"EXCLUDE_FEATURES", path("wells.geojson")}, {"EXCLUDE_WHERE", "kind = 'well'"}, {"EXCLUDE_BUFFER", 30}},
         {1, 3, 4, 5, 7}},
    };
    for (const auto& excluding : cases) {
        SCOPED_TRACE(excluding.title);
        const QVariantMap parameters = changed(overlayParameters({"a", "b", "3"}), excluding.changes);
        RecordingFeedback feedback;
        ASSERT_FALSE(run(QStringLiteral("tavimo:weightedoverlay"), parameters, feedback).isEmpty())
            << feedback.errors.toStdString();
        const auto cells = test::readCells(path("result.tif").toStdString());
        ASSERT_EQ(cells.values.size(), plain.values.size());
        for (int cell = 0; cell < 9; ++cell) {
            const bool excluded = std::find(excluding.excluded.begin(), excluding.excluded.end(), cell) !=
                                  excluding.excluded.end();
            // Compares the two truths, so a cell wrongly left out fails as surely as one wrongly
            // kept.
            EXPECT_EQ(cells.values[cell] == static_cast<float>(*cells.noData), excluded) << "cell " << cell;
            if (!excluded) {
                EXPECT_EQ(cells.values[cell], plain.values[cell]) << "cell " << cell;
            }
        }
        ASSERT_TRUE(QFile::remove(path("result.tif")));
    }
}

// Given exclusions, the maps leave out the cells the result leaves out (the most sensitive
// criterion marks them 254, as the class raster does) and keep the plain maps' values
// elsewhere; they were computed over excluded land as if it were studied.
TEST_F(ProcessingTest, SensitivityLeavesOutTheExcludedCellsAsTheResultDoes)
{
    writeRaster("water.tif", test::Grid{}.holding({0, 3, 0, 0, 7, 0, 5, 0, 9}));
    // The order matters below, where maps are picked by position: 2 is the class map, the others
    // hold Float32 values.
    const QStringList maps{"result.tif", "sd.tif", "class.tif", "above.tif"};
    const QVariantMap base = sensitivityParameters();
    // Removes the maps of the last run, runs with the changes and reads the four maps back in the
    // order of the list. The maps are compared exactly between runs, which needs the same samples
    // each time; no SEED is given, so this relies on its default being fixed.
    const auto runWith = [&](const QVariantMap& changes) {
        for (const QString& map : maps) {
            QFile::remove(path(map));
        }
        RecordingFeedback feedback;
        EXPECT_FALSE(run(QStringLiteral("tavimo:sensitivity"), changed(base, changes), feedback).isEmpty())
            << feedback.errors.toStdString();
        std::vector<test::Cells> cells;
        for (const QString& map : maps) {
            cells.push_back(test::readCells(path(map).toStdString()));
        }
        return cells;
    };
    const std::vector<test::Cells> plain = runWith({});
    // The first case excludes a value that the raster does not hold: the exclusion is processed
    // but takes out no cell, and all maps must equal the plain ones. In the last, a is above 6 in
    // the cells 6, 7 and 8.
    const std::vector<ExclusionCase> cases{
        {"values the raster does not hold", {{"EXCLUDE_RASTER", path("water.tif")}, {"EXCLUDE_VALUES", "4"}}, {}},
        {"values", {{"EXCLUDE_RASTER", path("water.tif")}, {"EXCLUDE_VALUES", "3, 9"}}, {1, 8}},
        {"a criterion above", {{"EXCLUDE_CRITERION", "a"}, {"EXCLUDE_ABOVE", 6}}, {6, 7, 8}},
    };
    for (const auto& excluding : cases) {
        SCOPED_TRACE(excluding.title);
        const std::vector<test::Cells> cells = runWith(excluding.changes);
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(maps.size()));
        // Sizes are asserted for all the maps first, since the loop below indexes them without
        // looking.
        for (int map = 0; map < maps.size(); ++map) {
            ASSERT_EQ(cells[map].values.size(), 9U) << maps[map].toStdString();
        }
        for (int cell = 0; cell < 9; ++cell) {
            SCOPED_TRACE("cell " + std::to_string(cell));
            const bool excluded = std::find(excluding.excluded.begin(), excluding.excluded.end(), cell) !=
                                  excluding.excluded.end();
            for (int map : {0, 1, 3}) { // the Float32 maps: no-data, as the result
                EXPECT_EQ(cells[map].values[cell] == static_cast<float>(*cells[map].noData), excluded)
                    << maps[map].toStdString();
                if (!excluded) {
                    EXPECT_EQ(cells[map].values[cell], plain[map].values[cell]) << maps[map].toStdString();
                }
            }
            // The class map is made of small whole numbers, where 0 already means that no
            // criterion matters, so an excluded cell needs a number of its own.
            EXPECT_EQ(cells[2].values[cell], excluded ? 254.0f : plain[2].values[cell]);
        }
    }
}

// The method chosen combines the weighted scores; the weighted sum stays the default, and OWA
// at alpha 1 (orness 0.5) is it bit for bit.
TEST_F(ProcessingTest, OverlayCombinesByTheMethodChosen)
{
    // The old result is removed before the run, so a failed run cannot pass off the previous
    // method's cells as its own.
    const auto cellsOf = [this](const QVariantMap& changes) {
        QFile::remove(path("result.tif"));
        RecordingFeedback feedback;
        EXPECT_FALSE(run(QStringLiteral("tavimo:weightedoverlay"), changed(overlayParameters({"a", "b", "3"}), changes),
                         feedback)
                         .isEmpty())
            << feedback.errors.toStdString();
        return test::readCells(path("result.tif").toStdString()).values;
    };
    const auto sum = cellsOf({});
    // COMBINE 0 is the weighted sum, 1 the weighted product, 2 OWA and 3 TOPSIS. Alpha 1 and
    // orness 0.5 describe the same neutral attitude, since orness is 1 / (1 + alpha). These
    // comparisons are exact, unlike those below.
    EXPECT_EQ(cellsOf({{"COMBINE", 0}}), sum);
    EXPECT_EQ(cellsOf({{"COMBINE", 2}, {"OWA_ALPHA", 1}}), sum);
    EXPECT_EQ(cellsOf({{"COMBINE", 2}, {"OWA_ORNESS", 0.5}}), sum);

    // Weights 0.75 and 0.25 (a over b, 3): the first cell scores 1 and 9, the last 9 and 1.
    const double wa = 0.75;
    const double wb = 0.25;
    const auto product = cellsOf({{"COMBINE", 1}});
    // 9^0.25 is about 1.732 here and 9^0.75 about 5.196 at the last cell, against 3 and 7 for the
    // sum: the product lets a good score make up less for a poor one.
    EXPECT_NEAR(product[0], std::pow(1, wa) * std::pow(9, wb), 1e-3);
    EXPECT_NEAR(product[8], std::pow(9, wa) * std::pow(1, wb), 1e-3);
    // OWA at alpha 2 leans to the worst score: sorted from the best, the order weights are
    // Q(w_best) and 1 - Q(w_best) with Q(r) = r^2.
    const auto pessimistic = cellsOf({{"COMBINE", 2}, {"OWA_ALPHA", 2}});
    // At the first cell the best score, 9, belongs to b: 0.25^2 = 0.0625 of 9 and 0.9375 of 1 give
    // 1.5. At the last it belongs to a: 0.5625 of 9 and 0.4375 of 1 give 5.5. Both lie below the
    // weighted sum.
    EXPECT_NEAR(pessimistic[0], wb * wb * 9 + (1 - wb * wb) * 1, 1e-3);
    EXPECT_NEAR(pessimistic[8], wa * wa * 9 + (1 - wa * wa) * 1, 1e-3);
    // TOPSIS with each criterion's ends on the grid (1 and 9): the first cell lies 8 wa from
    // the ideal and 8 wb from the anti-ideal.
    const auto topsis = cellsOf({{"COMBINE", 3}});
    // With distances of 8 * 0.75 = 6 from the ideal and 8 * 0.25 = 2 from the anti-ideal, the
    // closeness is 2 / (6 + 2) = 0.25; the last cell mirrors it with 0.75.
    EXPECT_NEAR(topsis[0], wb / (wa + wb), 1e-3);
    EXPECT_NEAR(topsis[8], wa / (wa + wb), 1e-3);
}

// Of an analysis file the overlay takes the descriptors and the judgements only: its method,
// exclusions, classes and sites would write files that are no output of the algorithm, and
// combine the criteria otherwise than its parameters say.
TEST_F(ProcessingTest, OverlayTakesOnlyTheJudgementsOfAnAnalysisFile)
{
    // The one judgement is the same as in the plain overlay, so the results can be compared
    // exactly. Everything else in the file would show if it were used: the product gives other
    // values, the constraint empties the cells where a is above 4, and two more files would
    // appear.
    writeFile("decided.json",
              R"({"criteria": [{"descriptor": "a", "raster": "a.tif"}, {"descriptor": "b", "raster": "b.tif"}],
        "judgements": {"pairs": [{"row": "a", "col": "b", "value": 3}]},
        "output": {"raster": "out.tif"},
        "combine": "weighted-product",
        "constraints": [{"criterion": "a", "above": 4}],
        "classes": {"breaks": [4], "raster": "decided_classes.tif"},
        "sites": {"file": "decided_sites.gpkg"}})");
    RecordingFeedback plainFeedback;
    ASSERT_FALSE(
        run(QStringLiteral("tavimo:weightedoverlay"), overlayParameters({"a", "b", "3"}), plainFeedback).isEmpty())
        << plainFeedback.errors.toStdString();
    const auto plain = test::readCells(path("result.tif").toStdString());
    RecordingFeedback feedback;
    // The table of judgements is blanked, because the file would otherwise be a second source of
    // them and the run would be refused.
    ASSERT_FALSE(run(QStringLiteral("tavimo:weightedoverlay"),
                     changed(overlayParameters({"a", "b", "3"}),
                             {{"JUDGEMENTS", QVariant()}, {"ANALYSIS", path("decided.json")}}),
                     feedback)
                     .isEmpty())
        << feedback.errors.toStdString();
    EXPECT_EQ(test::readCells(path("result.tif").toStdString()).values, plain.values);
    EXPECT_FALSE(QFile::exists(path("decided_classes.tif")));
    EXPECT_FALSE(QFile::exists(path("decided_sites.gpkg")));
}

// A refusal of the analysis file's reader names the parameter the field came from.
TEST_F(ProcessingTest, OverlayRefusesExclusionsAndMethodsNamingTheParameter)
{
    writeRaster("water.tif", test::Grid{});
    writeRaster("shifted.tif", test::Grid{}.at(500025, 4600000));
    // The parameters are translated into an analysis file's fields, so a message carries both
    // names: the parameter the user filled in and the field the reader objected to. The single
    // exclusion of a case is constraints[0]. A partner that is missing altogether, such as values
    // without a raster, is reported in the parameters' own terms.
    const std::vector<RefusedCase> cases{
        {"values without their raster",
         {{"EXCLUDE_VALUES", "3"}},
         "\"Excluded values (separated by commas)\" (EXCLUDE_VALUES) is given without \"Exclusion raster\" "
         "(EXCLUDE_RASTER): give both, or neither"},
        {"a raster without values",
         {{"EXCLUDE_RASTER", path("water.tif")}},
         "\"Exclusion raster\" (EXCLUDE_RASTER): field \"constraints[0]\" needs either \"values\""},
        {"a value that is no number",
         {{"EXCLUDE_RASTER", path("water.tif")}, {"EXCLUDE_VALUES", "3, deep"}},
         "(EXCLUDE_VALUES): field \"constraints[0].values[1]\" must be a number"},
        {"half a range",
         {{"EXCLUDE_RASTER", path("water.tif")}, {"EXCLUDE_FROM", 3}},
         "(EXCLUDE_TO): field \"constraints[0].range[1]\" must be a number"},
        {"a range upside down",
         {{"EXCLUDE_RASTER", path("water.tif")}, {"EXCLUDE_FROM", 7}, {"EXCLUDE_TO", 3}},
         "(EXCLUDE_FROM): field \"constraints[0].range\" must be [lowest, highest]"},
        {"a raster off the grid",
         {{"EXCLUDE_RASTER", path("shifted.tif")}, {"EXCLUDE_VALUES", "3"}},
         "AHP weighted overlay: \"Exclusion raster\" (EXCLUDE_RASTER) (shifted.tif) has its grid origin at "
         "(500025, 4600000), \"Criteria rasters\" (CRITERIA) (a.tif) at (500000, 4600000)"},
        {"a condition without features", {{"EXCLUDE_WHERE", "kind = 'well'"}}, "(EXCLUDE_WHERE) is given without"},
        {"an unknown criterion",
         {{"EXCLUDE_CRITERION", "c"}, {"EXCLUDE_ABOVE", 3}},
         "(EXCLUDE_CRITERION): field \"constraints[0].criterion\" names no criterion: \"c\""},
        {"a criterion without a limit", {{"EXCLUDE_CRITERION", "a"}}, "(EXCLUDE_CRITERION): field \"constraints[0]\""},
        {"a limit without a criterion", {{"EXCLUDE_BELOW", 3}}, "(EXCLUDE_BELOW) is given without"},
        {"an attitude for TOPSIS",
         {{"COMBINE", 3}, {"OWA_ALPHA", 2}},
         "\"Combination method\" (COMBINE): field \"combine\" gives a risk attitude"},
        {"alpha not above 0", {{"COMBINE", 2}, {"OWA_ALPHA", 0}}, "(OWA_ALPHA): field \"combine.alpha\""},
        {"orness of 1", {{"COMBINE", 2}, {"OWA_ORNESS", 1}}, "(OWA_ORNESS): field \"combine.orness\""},
    };
    expectRefusals(QStringLiteral("tavimo:weightedoverlay"), overlayParameters({"a", "b", "3"}), cases, {"result.tif"});
}

// A 4 x 3 suitability map: one cell without a value (the top left), one excluded by the
// exclusion raster (value 1 at the bottom right).
class ClassifyTest : public ProcessingTest {
protected:
    // The base goes first: it creates the folder the rasters are written to and registers the
    // provider.
    void SetUp() override
    {
        ProcessingTest::SetUp();
        writeRaster("map.tif", test::Grid{}
                                   .sized(4, 3)
                                   .typed(GDT_Float32)
                                   .withNoData(-1)
                                   .holding({-1, 0.5, 4.5, 4.8, 0.2, 2.5, 4.9, 1.5, 3.5, 2.9, 0.4, 4.1}));
        // The deviation is above 0 at the cells 2, 3, 6 and 11. The first three form the best
        // site, and the last is the excluded cell, whose 1 would spoil a mean that took it in.
        writeRaster("deviation.tif",
                    test::Grid{}.sized(4, 3).typed(GDT_Float32).holding({0, 0, 0.2, 0.4, 0, 0, 0.6, 0, 0, 0, 0, 1}));
        writeRaster("water.tif", test::Grid{}.sized(4, 3).holding({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    }

    // CLASS_METHOD 0 uses the breaks given: below 1 is low, from 1 up to 3 medium, from 3 up high.
    // Two breaks make three classes and so need three labels. The tables go to memory layers,
    // which the context holds and featuresOf looks up.
    QVariantMap classifyParameters() const
    {
        return {{"SUITABILITY", path("map.tif")},
                {"EXCLUDE_RASTER", path("water.tif")},
                {"EXCLUDE_VALUES", "1"},
                {"CLASS_METHOD", 0},
                {"BREAKS", "1, 3"},
                {"LABELS", "low, medium, high"},
                {"OUTPUT", path("classes.tif")},
                {"AREAS", QStringLiteral("memory:")},
                {"SITES", QStringLiteral("memory:")}};
    }

    // The features of a sink output, in their order.
    QList<QgsFeature> featuresOf(const QVariantMap& results, const QString& output)
    {
        // The result names the layer; the lookup goes through the context, which owns it, so the
        // layer must not be deleted here.
        auto* layer = qobject_cast<QgsVectorLayer*>(
            QgsProcessingUtils::mapLayerFromString(results.value(output).toString(), m_context));
        QList<QgsFeature> features;
        if (layer == nullptr) {
            ADD_FAILURE() << output.toStdString() << " is no layer";
            return features;
        }
        QgsFeatureIterator iterator = layer->getFeatures();
        for (QgsFeature feature; iterator.nextFeature(feature);) {
            features << feature;
        }
        return features;
    }
};

// The class raster, the area table and the sites agree: class 3 (from 3 up) holds five
// cells, of which the bottom right is excluded; three of the others are joined across their
// sides into one site, the fourth is a site of its own.
TEST_F(ClassifyTest, ClassesAreasAndSitesOfAMapWithExclusions)
{
    QgsProject project;
    m_context.setProject(&project);
    // Marks the class raster as an output to be opened afterwards, without which there would be no
    // details to attach the styling to.
    m_context.addLayerToLoadOnCompletion(
        path("classes.tif"), QgsProcessingContext::LayerDetails("classes", &project, QStringLiteral("OUTPUT")));
    QVariantMap parameters = classifyParameters();
    parameters.insert("UNCERTAINTY", path("deviation.tif"));
    RecordingFeedback feedback;
    const QVariantMap results = run(QStringLiteral("tavimo:classifysuitability"), parameters, feedback);
    ASSERT_FALSE(results.isEmpty()) << feedback.errors.toStdString();

    const auto classes = test::readCells(path("classes.tif").toStdString());
    // In the order of the cells: -1 is no-data and becomes 255, 0.5 is class 1, 4.5 class 3, and
    // so on to 4.1, which would be class 3 but is excluded and becomes 254.
    EXPECT_EQ(classes.values, (std::vector<float>{255, 1, 3, 3, 1, 2, 3, 2, 3, 2, 1, 254}));

    const QList<QgsFeature> areas = featuresOf(results, "AREAS");
    ASSERT_EQ(areas.size(), 5);
    struct Row {
        int value;
        const char* label;
        qlonglong cells;
        double percent; // of the studied area; -1: none
    };
    // 12 cells less one excluded and one without data leave 10 studied, so 3, 3 and 4 cells are
    // 30, 30 and 40 percent. The last two rows stand outside the studied area and have no share.
    const Row expected[] = {
        {1, "low", 3, 30}, {2, "medium", 3, 30}, {3, "high", 4, 40}, {254, "excluded", 1, -1}, {255, "no data", 1, -1}};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const QgsFeature& area = areas.at(row);
        EXPECT_FALSE(area.hasGeometry());
        EXPECT_EQ(area.attribute("class").toInt(), expected[row].value);
        EXPECT_EQ(area.attribute("label").toString().toStdString(), expected[row].label);
        EXPECT_EQ(area.attribute("cells").toLongLong(), expected[row].cells);
        // 25 m cells: 625 m² each.
        EXPECT_DOUBLE_EQ(area.attribute("hectares").toDouble(), 0.0625 * static_cast<double>(expected[row].cells));
        if (expected[row].percent < 0) {
            EXPECT_TRUE(area.attribute("percent_of_studied_area").isNull());
        } else {
            EXPECT_NEAR(area.attribute("percent_of_studied_area").toDouble(), expected[row].percent, 1e-9);
        }
    }
    // The row of class 2, whose bounds are the two breaks themselves.
    EXPECT_NEAR(areas.at(1).attribute("lower").toDouble(), 1, 1e-12);
    EXPECT_NEAR(areas.at(1).attribute("upper").toDouble(), 3, 1e-12);

    const QList<QgsFeature> sites = featuresOf(results, "SITES");
    ASSERT_EQ(sites.size(), 2);
    // Best first: 4.5, 4.8 and 4.9 joined, then 3.5 alone; the excluded 4.1 is no site.
    EXPECT_EQ(sites.at(0).attribute("rank").toInt(), 1);
    EXPECT_EQ(sites.at(0).attribute("cells").toLongLong(), 3);
    // The tolerance allows for the scores being stored as Float32, which cannot hold 4.8 or 4.9
    // exactly.
    EXPECT_NEAR(sites.at(0).attribute("mean_score").toDouble(), (4.5 + 4.8 + 4.9) / 3, 1e-5);
    EXPECT_NEAR(sites.at(0).attribute("best_score").toDouble(), 4.9, 1e-5);
    EXPECT_NEAR(sites.at(0).attribute("mean_deviation").toDouble(), (0.2 + 0.4 + 0.6) / 3, 1e-5);
    EXPECT_NEAR(sites.at(0).attribute("area").toDouble(), 3 * 625, 1e-9);
    EXPECT_EQ(sites.at(0).geometry().type(), QgsWkbTypes::PolygonGeometry);
    EXPECT_EQ(sites.at(1).attribute("rank").toInt(), 2);
    EXPECT_NEAR(sites.at(1).attribute("mean_score").toDouble(), 3.5, 1e-6);
    // The project is a local of this test and would be destroyed before the context, a member of
    // the fixture.
    m_context.setProject(nullptr);

    // Loaded into QGIS, each class is drawn in its colour under its label.
    QgsProcessingLayerPostProcessorInterface* style =
        m_context.layerToLoadOnCompletionDetails(path("classes.tif")).postProcessor();
    ASSERT_NE(style, nullptr);
    QgsRasterLayer layer(path("classes.tif"), "classes", "gdal");
    ASSERT_TRUE(layer.isValid());
    style->postProcessLayer(&layer, m_context, &feedback);
    auto* renderer = dynamic_cast<QgsPalettedRasterRenderer*>(layer.renderer());
    ASSERT_NE(renderer, nullptr) << layer.renderer()->type().toStdString();
    QStringList labels;
    for (const auto& entry : renderer->classes()) {
        labels << QStringLiteral("%1 %2").arg(entry.value).arg(entry.label);
    }
    // 255 has no entry because it is the raster's no-data value, while excluded cells are drawn
    // and named. The entries' order is compared too.
    EXPECT_EQ(labels.join(", ").toStdString(), "1 low, 2 medium, 3 high, 254 Excluded");
}

TEST_F(ClassifyTest, ClassesByEachMethodAndSitesOfEachKind)
{
    // sites is the number of features expected, or -1 where the sites output is not asked for.
    struct MethodCase {
        const char* title;
        QVariantMap changes;
        std::vector<float> classes;
        int sites;
    };
    const std::vector<float> byBreaks{255, 1, 3, 3, 1, 2, 3, 2, 3, 2, 1, 254};
    // The break of 2.55 is 0.2 + (4.9 - 0.2) / 2. It puts 3.5 and 2.9 into the upper class, where
    // they lie side by side and form one site; 4.9 touches 2.9 at a corner only, so the other
    // three cells stay a second one. The cases from the second on change the sites alone, hence
    // the same classes for them.
    const std::vector<MethodCase> cases{
        // The studied cells from 0.2 to 4.9 in two: the break at 2.55.
        {"equal intervals",
         {{"CLASS_METHOD", 1}, {"CLASS_COUNT", 2}, {"BREAKS", QVariant()}, {"LABELS", QVariant()}},
         {255, 1, 2, 2, 1, 1, 2, 1, 2, 2, 1, 254},
         2},
        // Class 1's three cells touch at most at a corner.
        {"one class", {{"SITES_OF", 1}, {"SITES_CLASS", 1}}, byBreaks, 3},
        {"above a score", {{"SITES_OF", 2}, {"SITES_ABOVE", 2.55}}, byBreaks, 2},
        // A cell is 0.0625 ha: the single cell is too small.
        {"at least an area", {{"MINIMUM_HECTARES", 0.1}}, byBreaks, 1},
        {"without sites", {{"SITES", QVariant()}}, byBreaks, -1},
    };
    for (const auto& method : cases) {
        SCOPED_TRACE(method.title);
        const QVariantMap parameters = changed(classifyParameters(), method.changes);
        RecordingFeedback feedback;
        const QVariantMap results = run(QStringLiteral("tavimo:classifysuitability"), parameters, feedback);
        ASSERT_FALSE(results.isEmpty()) << feedback.errors.toStdString();
        EXPECT_EQ(test::readCells(path("classes.tif").toStdString()).values, method.classes);
        if (method.sites < 0) {
            // An output that was not asked for has no key in the results, which differs from an
            // empty layer.
            EXPECT_FALSE(results.contains("SITES"));
        } else {
            EXPECT_EQ(featuresOf(results, "SITES").size(), method.sites);
        }
    }
}

TEST_F(ClassifyTest, RefusesClassesAndSitesNamingTheParameter)
{
    writeRaster("shifted.tif", test::Grid{}.sized(4, 3).at(500025, 4600000));
    // Each case spoils one setting of a run that works otherwise. The breaks 1 and 3 make three
    // classes, so two labels are too few and class 4 does not exist. Settings that depend on a
    // choice are checked once it is made: SITES_OF 1 asks for a class, SITES_OF 2 for a score.
    const std::vector<RefusedCase> cases{
        {"given breaks left empty",
         {{"BREAKS", QVariant()}},
         "\"Breaks (separated by commas)\" (BREAKS): field \"classes.breaks\" must be a list of at least 1 "
         "numbers"},
        {"breaks that descend",
         {{"BREAKS", "3, 1"}, {"LABELS", QVariant()}},
         "(BREAKS): field \"classes.breaks\" must ascend"},
        {"breaks and a method", {{"CLASS_METHOD", 2}}, "(CLASS_METHOD): field \"classes\" needs either"},
        {"one class",
         {{"CLASS_METHOD", 2}, {"BREAKS", QVariant()}, {"CLASS_COUNT", 1}},
         "(CLASS_COUNT): field \"classes.count\" must be a whole number from 2 to 250"},
        {"too few labels", {{"LABELS", "low, high"}}, "(LABELS): field \"classes.labels\" must list 3 texts"},
        {"a class not given", {{"SITES_OF", 1}}, "(SITES_CLASS): field \"sites.class\" must be a class from 1 to 3"},
        {"a class beyond the classes", {{"SITES_OF", 1}, {"SITES_CLASS", 4}}, "(SITES_CLASS)"},
        {"a score not given", {{"SITES_OF", 2}}, "(SITES_ABOVE): field \"sites.above\" must be a number"},
        {"a negative area", {{"MINIMUM_HECTARES", -1}}, "(MINIMUM_HECTARES)"},
        {"an exclusion off the grid",
         {{"EXCLUDE_RASTER", path("shifted.tif")}},
         "\"Exclusion raster\" (EXCLUDE_RASTER) (shifted.tif)"},
        {"an uncertainty map off the grid",
         {{"UNCERTAINTY", path("shifted.tif")}},
         "\"Uncertainty map (standard deviation)\" (UNCERTAINTY) (shifted.tif)"},
        {"classes not named as a GeoTIFF", {{"OUTPUT", path("classes.png")}}, "does not end in .tif or .tiff"},
    };
    // Both names are checked, since one case asks for classes.png and the others for classes.tif.
    expectRefusals(QStringLiteral("tavimo:classifysuitability"), classifyParameters(), cases,
                   {"classes.tif", "classes.png"});
}

} // namespace
} // namespace tavimo::qgis
