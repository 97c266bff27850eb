// "Open analysis..." in step 1: the criteria's layers chosen from the map, each named by its
// descriptor, and step 2 opened with the grid the analysis file's judgements fill.

#include "cli/run_command.h"
#include "gis/raster_layer.h"
#include "host/clsTavimoRcCmd.h"
#include "state/analysis_state.h"
#include "ui/flex_grid.h"
#include "wizard/criteria/frm_ahpCritDef.h"

#include "tests/ui/locale_scope.h"
#include "tests/wizard/fake_host.h"
#include "tests/wizard/wizard_test_support.h"

#include <QLabel>
#include <QTreeWidget>

#include <fstream>
#include <iterator>
#include <sstream>

namespace tavimo::wizard {
namespace {

using test::click;
using test::column;
using test::controlNamed;
using test::entries;

// A case writes an analysis file, queues it as the answer to the open dialog and runs the command
// against a map of three integer layers. The answer has to be queued before Run, because the
// dialog opens during the click inside step 1. Messages pile up in m_script over the rounds of a
// case, so loops look at the last message or compare counts.
class OpenAnalysisTest : public test::WizardTest {
protected:
    OpenAnalysisTest()
    {
        for (const char* layer : {"slope", "landuse", "roads"}) {
            m_gis.addInteger(layer);
        }
    }

    // Runs the command once; step1 plays the user in step 1, step2 (if any) in step 2.
    void Run(std::function<void(ui::Form&)> step1, std::function<void(ui::Form&)> step2 = {})
    {
        host::clsTavimoRcCmd command;
        command.OnCreate(m_gis.application());
        m_script.onModal("frm_ahpCritDef", std::move(step1));
        // Without a callback the case expects the opening to be refused, so step 2 is not to be
        // shown at all.
        if (step2) {
            m_script.onModal("frm_ahpCritWeights", std::move(step2));
        }
        command.OnClick();
    }

    // Builds a file of three criteria whose descriptors differ from the layer names; judgements
    // goes in as raw JSON. The second raster lies in another folder than study.json, and cases
    // still expect the file to open, so the layer must be found without relying on the folder.
    // Passing another thirdRaster gives a criterion that has no layer.
    std::string write(const std::string& judgements, const std::string& thirdRaster = "roads.tif")
    {
        const std::string file = m_gis.file("study.json");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the dialog's answer leads to its being read.
        std::ofstream(file) << R"({"version": 1, "criteria": [
            {"descriptor": "gradient", "raster": "slope.tif"},
            {"descriptor": "land use", "raster": "/elsewhere/landuse.tif"},
            {"descriptor": "access", "raster": ")" +
                                   thirdRaster + R"("}],
          "judgements": )" + judgements +
                                   R"(, "output": {"raster": "r.tif"}})";
        return file;
    }

    static QStringList gridTexts(const ui::Form& step2)
    {
        // Reads the grid row by row, headings included. Three criteria make 4 columns, so cell (r,
        // c) lands at index 4r + c: mid(4) skips the heading row, and index 9 is row 2, column 1.
        auto* grid = controlNamed<ui::FlexGrid>(step2, "preferenceMatrixGrid");
        QStringList texts;
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c = 0; c < grid->columnCount(); ++c) {
                texts << grid->textMatrix(r, c);
            }
        }
        return texts;
    }

    test::GisMap m_gis;
};

// The grid texts tavimo run builds for the same pairs, in the user's regional format.
TEST_F(OpenAnalysisTest, ChoosesTheLayersNamesTheCriteriaAndFillsTheGrid)
{
    for (const bool comma : {false, true}) {
        test::LocaleScope locale(comma ? test::commaLocale() : test::pointLocale());
        m_script.answerOpen(QString::fromStdString(write(R"({"pairs": [
            {"row": "gradient", "col": "land use", "value": 3},
            {"row": "access", "col": "gradient", "value": "1/2"},
            {"row": "land use", "col": "access", "value": 12}]})")));
        Run([&](ui::Form& step1) { click(step1, "cmdOpenAnalysis"); },
            [&](ui::Form& step2) {
                const QString third = comma ? "0,3333" : "0.3333";
                const QString half = comma ? "0,5" : "0.5";
                const QString ninth = comma ? "0,1111" : "0.1111";
                // The cells follow from the pairs: 3 for gradient over land use gives 1/3 back;
                // 1/2 for access over gradient gives 2 the other way round; 12 is cut to 9, the
                // end of the scale, and its mirror cell is therefore 1/9, 0.1111, not 1/12.
                EXPECT_EQ(gridTexts(step2),
                          (QStringList{"", "gradient", "land use", "access", "gradient", "1", "3", "2", "land use",
                                       third, "1", "9", "access", half, ninth, "1"}));
                click(step2, "cmdcancel");
            });
        ASSERT_FALSE(m_script.openDialogs().empty());
        EXPECT_EQ(m_script.openDialogs().back().title, "Open analysis");
    }
    EXPECT_TRUE(m_script.messages().empty());
}

// A matrix's fractions stay as written where they read in the user's format, as tavimo run
// keeps them in its grid; other cells are numbers in that format.
TEST_F(OpenAnalysisTest, AMatrixKeepsItsFractionsAsWritten)
{
    for (const bool comma : {false, true}) {
        test::LocaleScope locale(comma ? test::commaLocale() : test::pointLocale());
        m_script.answerOpen(
            QString::fromStdString(write(R"({"matrix": [[1, " 1/3", "1.5/3"], [3, 1, 2], [2, 0.5, 1]]})")));
        Run([&](ui::Form& step1) { click(step1, "cmdOpenAnalysis"); },
            [&](ui::Form& step2) {
                const QString half = comma ? "0,5" : "0.5";
                // Blanks are trimmed from " 1/3", and as a plain fraction it stays in either
                // format. With a decimal comma "1.5/3" does not read, so the cell gets its value
                // instead, 1.5 / 3 = 0,5.
                EXPECT_EQ(gridTexts(step2).mid(4), (QStringList{"gradient", "1", "1/3", comma ? "0,5" : "1.5/3",
                                                                "land use", "3", "1", "2", "access", "2", half, "1"}));
                click(step2, "cmdcancel");
            });
    }
    EXPECT_TRUE(m_script.messages().empty());
}

// Read as tavimo run reads it: a key given twice or a file that is no regular file is refused
// with the input reader's word, and step 1 stays as it was.
TEST_F(OpenAnalysisTest, RefusesWhatTavimoRunsReaderRefuses)
{
    // The second version has the same value as the first, so the refusal rests on the repetition
    // itself.
    const std::string twice = m_gis.file("twice.json");
    std::ofstream(twice) << R"({"version": 1, "version": 1, "criteria": []})";
    const std::string folder = m_gis.file("");
    const struct {
        std::string file;
        std::string said;
    } cases[] = {{twice, "the key \"version\" is given twice; keep one of them"},
                 {folder, "it is a folder, not a file"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.file);
        m_script.answerOpen(QString::fromStdString(row.file));
        Run([&](ui::Form& step1) {
            click(step1, "cmdOpenAnalysis");
            ASSERT_FALSE(m_script.messages().empty());
            EXPECT_EQ(m_script.messages().back().text.toStdString(),
                      "The analysis file " + row.file + " cannot be opened: " + row.said + ".");
            click(step1, "CancelButton");
        });
    }
    EXPECT_FALSE(m_script.modalShows().contains("frm_ahpCritWeights"));
}

// One reader for both: every file `tavimo run` refuses before it opens a raster, the wizard
// refuses with run's own words for the fault, which say what to do; what run accepts (a
// descriptor written with blanks around it or in another Unicode form), the wizard opens.
TEST_F(OpenAnalysisTest, RefusesExactlyWhatTavimoRunRefusesInItsWords)
{
    const std::string nfd = "caf"
                            "e\xCC\x81"; // "café" with a combining accent
    const std::string nfc = "caf"
                            "\xC3\xA9";
    // These names must be real files beside the analysis, because the accepted rows expect the
    // command to open them and end with status 0, while the wizard has to find layers of the map
    // for them. The third descriptor uses the decomposed form of the accent.
    const std::string criteria = R"("criteria": [{"descriptor": "gradient", "raster": "raster1.tif"},
        {"descriptor": "land use", "raster": "raster2.tif"}, {"descriptor": ")" +
                                 nfd + R"(", "raster": "raster3.tif"}])";
    // One pair names the third criterion in the composed form, the other in the decomposed one, so
    // this text opens only if both spellings count as the same descriptor.
    const std::string pairs = R"({"pairs": [{"row": "gradient", "col": "land use", "value": 3},
        {"row": "gradient", "col": ")" +
                              nfc + R"(", "value": 2}, {"row": "land use", "col": ")" + nfd + R"(", "value": "1/2"}]})";
    const std::string output = R"("output": {"raster": "r.tif"})";
    // Joins the shared criteria with the judgements of a row; out replaces the whole output
    // member, not just its path. The text starts with the brace, which lets the version row drop
    // it with substr(1) and put a version in front.
    auto analysis = [&](const std::string& judgements, const std::string& out = "") {
        return "{" + criteria + R"(, "judgements": )" + judgements + ", " + (out.empty() ? output : out) + "}";
    };
    const struct {
        const char* name;
        std::string text;
        const char* advice; // "" for a file both open
    } cases[] = {
        {"pairs as written", analysis(pairs), ""},
        {"descriptor with blanks around it", analysis(R"({"pairs": [{"row": " gradient ", "col": "land use", "value": 3},
            {"row": "gradient", "col": ")" + nfd + R"(", "value": 2},
            {"row": "land use", "col": ")" + nfc + R"(", "value": "1/2"}]})"),
         ""},
        {"off-scale matrix cell", analysis(R"({"matrix": [[1, 12, 2], ["1/12", 1, 0.5], [0.5, 2, 1]]})"),
         "a judgement lies from 1/9 to 9"},
        {"malformed JSON", "{" + criteria + R"(, "judgements": {"pairs": [}})", "not valid JSON"},
        {"one criterion only",
         R"({"criteria": [{"descriptor": "gradient", "raster": "raster1.tif"}], "judgements": {"pairs": []}, )" +
             output + "}",
         "an analysis needs 2 to 20"},
        {"criterion without raster",
         R"({"criteria": [{"descriptor": "gradient", "raster": "raster1.tif"}, {"descriptor": "land use"}],
            "judgements": {"pairs": []}, )" +
             output + "}",
         "missing field \"criteria[1].raster\""},
        {"descriptors alike but for blanks",
         R"({"criteria": [{"descriptor": "gradient", "raster": "raster1.tif"},
            {"descriptor": " gradient", "raster": "raster2.tif"}], "judgements": {"pairs": []}, )" +
             output + "}",
         "give each criterion its own"},
        {"pair of no criterion", analysis(R"({"pairs": [{"row": "gradient", "col": "rivers", "value": 3}]})"),
         "is not the descriptor of any criterion"},
        {"pair missing", analysis(R"({"pairs": [{"row": "gradient", "col": "land use", "value": 3}]})"),
         "please check your preference matrix at position (1, 3)"},
        {"pair given twice", analysis(R"({"pairs": [{"row": "gradient", "col": "land use", "value": 3},
            {"row": "land use", "col": "gradient", "value": 2}]})"),
         "keep one of them"},
        {"value beyond single precision", analysis(R"({"pairs": [{"row": "gradient", "col": "land use", "value": 1e39},
            {"row": "gradient", "col": ")" + nfc + R"(", "value": 2},
            {"row": "land use", "col": ")" + nfc + R"(", "value": 2}]})"),
         "give a value of the 1 to 9 scale"},
        {"unknown field", analysis(pairs, R"("output": {"raster": "r.tif", "quicklok": "r.png"})"),
         "the fields here are"},
        {"output in a virtual file system", analysis(pairs, R"("output": {"raster": "/vsizip/out.zip/r.tif"})"),
         "an output is a file in a folder"},
        {"output on a server", analysis(pairs, R"("output": {"raster": "https://example.org/r.tif"})"),
         "an output is a file in a folder"},
        {"result not named as a GeoTIFF", analysis(pairs, R"("output": {"raster": "r.png"})"), "name it so"},
        {"later version", R"({"version": 99, )" + analysis(pairs).substr(1), "use a newer tavimo"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string file = m_gis.file("table.json");
        std::ofstream(file) << row.text;
        std::ostringstream out;
        std::ostringstream err;
        // --overwrite is needed because the rows that are accepted write the same r.tif one after
        // another.
        const int status = cli::runAnalysisCommand({"--quiet", "--overwrite", file}, out, err);
        // run's line without its prefix and the file's name: the fault in its own words.
        std::string fault = err.str();
        // The leads are tried in this order and only at the start of the text, since rfind with
        // position 0 matches nowhere else. A line made of "tavimo run: ", the file, ": " and "not
        // valid JSON" loses the first two leads and leaves "not valid JSON".
        for (const std::string& lead : {std::string("tavimo run: "), file + ": ", file + " "}) {
            if (fault.rfind(lead, 0) == 0) {
                fault.erase(0, lead.size());
            }
        }
        // The end is cut too, as the wizard continues or closes the sentence in its own way and
        // the comparison is for the words in between.
        while (!fault.empty() && (fault.back() == '\n' || fault.back() == '.')) {
            fault.pop_back();
        }
        // Taken before the run, because messages from earlier rows are still in the list; one more
        // than this is what a refusal may add.
        const std::size_t messagesBefore = m_script.messages().size();
        m_script.answerOpen(QString::fromStdString(file));
        const bool accepted = std::string(row.advice).empty();
        bool opened = false;
        if (accepted) {
            Run([&](ui::Form& step1) { click(step1, "cmdOpenAnalysis"); },
                [&](ui::Form& step2) {
                    opened = true;
                    click(step2, "cmdcancel");
                });
            EXPECT_EQ(status, 0) << err.str();
            EXPECT_TRUE(opened);
            EXPECT_EQ(m_script.messages().size(), messagesBefore);
            continue;
        }
        Run([&](ui::Form& step1) {
            click(step1, "cmdOpenAnalysis");
            click(step1, "CancelButton");
        });
        EXPECT_NE(status, 0);
        // Two links make the chain: the command's text holds the expected advice, and the wizard's
        // message below holds the command's whole fault.
        EXPECT_NE(err.str().find(row.advice), std::string::npos) << err.str();
        ASSERT_EQ(m_script.messages().size(), messagesBefore + 1) << err.str();
        const std::string said = m_script.messages().back().text.toStdString();
        EXPECT_EQ(said.rfind("The analysis file " + file + " cannot be opened: ", 0), 0u) << said;
        EXPECT_NE(said.find(fault), std::string::npos) << said << "\n" << err.str();
    }
}

TEST_F(OpenAnalysisTest, ACriterionWhoseLayerIsNotOnTheMapIsNamedAndNothingChanges)
{
    m_script.answerOpen(
        QString::fromStdString(write(R"({"matrix": [[1, 2, 3], [0.5, 1, 2], ["1/3", 0.5, 1]]})", "rivers.tif")));
    Run([&](ui::Form& step1) {
        // A criterion chosen beforehand makes the difference visible: had the opening begun to
        // replace the list before it failed, roads would be gone.
        test::chooseCriteria(step1, {"roads"});
        click(step1, "cmdOpenAnalysis");
        ASSERT_EQ(m_script.messages().size(), 1u);
        // Slope and landuse are found, so just the third criterion is named, with its relative
        // path resolved against the folder of the analysis file.
        EXPECT_EQ(m_script.messages()[0].text,
                  "The layers of these criteria are not integer raster layers of the map: \"access\" (" +
                      QString::fromStdString(m_gis.file("rivers.tif")) +
                      ").\rAdd their rasters to the map, then open the analysis again.");
        EXPECT_EQ(column(*controlNamed<QTreeWidget>(step1, "criteriaListView"), 0), QStringList{"roads"});
        click(step1, "CancelButton");
    });
    EXPECT_FALSE(m_script.modalShows().contains("frm_ahpCritWeights"));
}

TEST_F(OpenAnalysisTest, AGroupFillsTheGridWithTheGroupMatrixAndSaysSo)
{
    m_script.answerOpen(QString::fromStdString(write(R"({"group": [
        {"name": "Anna", "weight": 3, "matrix": [[1, 8, 1], ["1/8", 1, 1], [1, 1, 1]]},
        {"name": "Ben", "matrix": [[1, "1/2", 1], [2, 1, 1], [1, 1, 1]]}]})")));
    Run([&](ui::Form& step1) { click(step1, "cmdOpenAnalysis"); },
        [&](ui::Form& step2) {
            // 8^(3/4) · (1/2)^(1/4) = 4
            EXPECT_EQ(gridTexts(step2).mid(4, 4), (QStringList{"gradient", "1", "4", "1"}));
            // Index 9 is land use over gradient, the mirror of the 4: (1/8)^(3/4) · 2^(1/4) =
            // 2^(-9/4 + 1/4) = 1/4. Ben has no weight in the file and counts as 1, hence the
            // exponents 3/4 and 1/4.
            EXPECT_EQ(gridTexts(step2)[9], "0.25");
            click(step2, "cmdcancel");
        });
    ASSERT_EQ(m_script.messages().size(), 1u);
    EXPECT_EQ(m_script.messages()[0].text, "The preference matrix holds the group's judgements: each the weighted "
                                           "geometric mean of those of Anna, Ben.");
}

// A judgement typed over the group's matrix is no longer the people's: Save analysis writes
// the grid as one set of judgements and says that the people are not in the file.
TEST_F(OpenAnalysisTest, AGroupWhoseMatrixWasChangedIsSavedWithoutItsPeopleAndSaysSo)
{
    m_script.answerOpen(QString::fromStdString(write(R"({"group": [
        {"name": "Anna", "weight": 3, "matrix": [[1, 8, 1], ["1/8", 1, 1], [1, 1, 1]]},
        {"name": "Ben", "matrix": [[1, "1/2", 1], [2, 1, 1], [1, 1, 1]]}]})")));
    const std::string saved = m_gis.file("changed.json");
    Run([&](ui::Form& step1) { click(step1, "cmdOpenAnalysis"); },
        [&](ui::Form& step2) {
            // Raises gradient over land use from the group's 4 to 5, which is enough to part the
            // grid from the people's matrices.
            enterPreference(step2, 1, 2, "5");
            m_script.answerSave(QString::fromStdString(saved));
            click(step2, "cmdSaveAnalysis");
            EXPECT_EQ(controlNamed<QLabel>(step2, "LabelNotice")->text(),
                      "The judgements changed since the group's analysis was opened: the file holds them as one set "
                      "of judgements, without the people.");
            click(step2, "cmdcancel"); // saved: nothing asked
        });
    std::ifstream in(saved);
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The group is gone as a whole, and the typed 5 is found among the judgements written in its
    // place.
    EXPECT_EQ(text.find("\"group\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"value\": 5"), std::string::npos) << text;
}

// A criterion the file makes from raw sources is a layer prepared from them, never the raw
// source's own layer: land-use codes weighted as if they were scores would be a wrong map
// without a word. Without such a layer the criterion is named and nothing changes.
TEST_F(OpenAnalysisTest, ACriterionMadeFromRawSourcesIsTheLayerPreparedFromThemNeverTheSourceItself)
{
    // Plays the layer prepared from landuse. It is on the map in both rounds, so its name alone
    // must not be enough to have it chosen.
    m_gis.addInteger("landuse score");
    std::shared_ptr<gis::RasterLayer> landuse;
    std::shared_ptr<gis::RasterLayer> scores;
    for (const auto& layer : m_gis.map().layers()) {
        // raster serves as the target for layers that are neither of the two, where the assignment
        // is to itself and changes nothing. A layer of another type leaves a null pointer, which
        // the assertion below catches for the two that matter.
        auto raster = std::dynamic_pointer_cast<gis::RasterLayer>(layer);
        (layer->name() == "landuse" ? landuse : layer->name() == "landuse score" ? scores : raster) = raster;
    }
    ASSERT_TRUE(landuse && scores);
    const std::string codes = landuse->dataSource();
    // The preparation as the layer records it, compact and with 1.0 and 5.0, while the file below
    // writes 1 and 5 with blanks. The first round expects a match, so the comparison must go by
    // content and not by text.
    const std::string fields = R"({"raster":")" + codes +
                               R"(","standardise":{"reclass":{"table":[{"value":1.0,"score":5.0}],"other":1.0},)"
                               R"("round":true}})";
    const std::string file = m_gis.file("prepared.json");
    std::ofstream(file) << R"({"criteria": [{"descriptor": "gradient", "raster": "slope.tif"},
        {"descriptor": "land use", "raster": ")" +
                               codes + R"(", "standardise": {"reclass": {"table":
          [{"value": 1, "score": 5}], "other": 1}, "round": true}}],
      "grid": {"like": ")" + codes +
                               R"("},
      "judgements": {"pairs": [{"row": "gradient", "col": "land use", "value": 3}]},
      "output": {"raster": "r.tif"}})";

    for (const bool prepared : {true, false}) {
        SCOPED_TRACE(prepared ? "prepared" : "only the raw codes");
        // Assigning an empty preparation wipes the record of the first round, so the second round
        // has the same layers but none known to come from the codes.
        scores->setPreparation(prepared ? host::CriterionPreparation{fields, codes} : host::CriterionPreparation{});
        m_script.answerOpen(QString::fromStdString(file));
        std::vector<std::string> chosen;
        Run(
            [&](ui::Form& step1) {
                click(step1, "cmdOpenAnalysis");
                // In the prepared round the click returns once step 2 has been cancelled, and step
                // 1 needs no closing; here it is still open.
                if (!prepared) {
                    ASSERT_EQ(m_script.messages().size(), 1u);
                    EXPECT_EQ(m_script.messages()[0].text,
                              "These criteria are made from raw sources, and no layer of the map was prepared from "
                              "them as the analysis file says: \"land use\" (" +
                                  QString::fromStdString(codes) +
                                  ").\rPrepare them in the map, then open the analysis again.");
                    // Slope has its layer, yet it is not listed either: the criteria are taken all
                    // together or not at all.
                    EXPECT_TRUE(column(*controlNamed<QTreeWidget>(step1, "criteriaListView"), 0).isEmpty());
                    click(step1, "CancelButton");
                }
            },
            prepared ? std::function<void(ui::Form&)>([&](ui::Form& step2) {
                for (const auto& criterion : state::session().criteriaList) {
                    chosen.push_back(criterion.layerName);
                }
                click(step2, "cmdcancel");
            })
                     : std::function<void(ui::Form&)>());
        if (prepared) {
            EXPECT_EQ(chosen, (std::vector<std::string>{"slope", "landuse score"}));
        }
    }
}

} // namespace
} // namespace tavimo::wizard
