/*
 * Runs the weights command inside the test process and checks exit status, standard output and
 * error text together. A helper feeds it an argument list and two string streams, so no child
 * process or terminal is involved. The fixture gives each test its own temporary folder, into
 * which the test writes the matrix files it names on the command line. Accepted input must end
 * with status 0. Refused input must end with status 2, nothing on the output and a message
 * compared word for word. Numbers are compared as exact text where the output promises exact bits,
 * and within half a printed digit elsewhere.
 */
#include "cli/weights_command.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tavimo::cli {
namespace {

namespace fs = std::filesystem;

// What one run of the command left behind. runWeights fills it by position, so the order of the
// fields is part of the contract: swapping out and err would still compile.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The arguments start after the subcommand, so an empty list stands for a command line with no
// file at all. Both streams are fresh for each call, which keeps the text of one run out of the
// next when a test runs the command several times.
Outcome runWeights(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = runWeightsCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// Path of the 3 by 3 sample matrix in the source tree. When TAVIMO_SOURCE_DIR is not set the path
// is relative, so the tests then have to be started from the root of the sources.
std::string samplePath()
{
    // getenv gives a null pointer for an unset variable, and a std::string must not be built from
    // null, hence the test in the next line.
    const char* source = std::getenv("TAVIMO_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/samples/saaty3.txt";
}

// A folder of its own per test, removed afterwards.
class WeightsCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name keeps tests of one process apart, and the process id keeps apart two
        // processes that run the same test at once. Without the id, one of them could delete the
        // folder while the other is still reading from it.
        m_folder = fs::temp_directory_path() /
                   ("tavimo-weights-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Puts a file into the test's folder and returns its full path, ready to be used as an
    // argument. An existing file of that name is replaced, which the table tests rely on when they
    // write the same name for every row.
    std::string write(const std::string& name, const std::string& text) const
    {
        const fs::path path = m_folder / name;
        // Binary mode keeps CR LF pairs and other control bytes as given. The stream is a
        // temporary, so it is flushed and closed at the end of this statement, before the command
        // opens the file.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    fs::path m_folder;
};

TEST_F(WeightsCommandTest, SummaryOfSaatysExample)
{
    const Outcome run = runWeights({samplePath()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // No --format is given, so this also fixes the summary as the default. CR follows from λmax:
    // (3.0037 - 3) / 2 = 0.00185, divided by 0.52, the random index of order 3, gives 0.0036. As
    // that is not above 0.1, no advice to revise follows.
    EXPECT_EQ(run.out, "Criterion 1: 0.6483\n"
                       "Criterion 2: 0.2297\n"
                       "Criterion 3: 0.1220\n"
                       "\u03bbmax: 3.0037\n"
                       "CR: 0.0036\n");
}

// The exact bits of the result: they must not depend on the machine or the optimisation.
TEST_F(WeightsCommandTest, RawPrintsEveryElementInShortestRoundTripForm)
{
    const Outcome run = runWeights({"--format", "raw", samplePath()});
    EXPECT_EQ(run.status, 0);
    // One number per line, 3n + 1 = 10 for n = 3: the eigenvalues, the eigenvector, the weights
    // and last CR. The second and third eigenvalue are the equal real parts of a complex pair, and
    // the three add up to the trace, 3. A weight is its component over the sum of the components:
    // 0.9281 / 1.4316 = 0.6483.
    EXPECT_EQ(run.out, "3.003694594796295\n"
                       "-0.0018472973981470547\n"
                       "-0.0018472973981470547\n"
                       "0.928119344166045\n"
                       "0.3287579925266009\n"
                       "0.17467874894980803\n"
                       "0.6483290130749739\n"
                       "0.22965079456112317\n"
                       "0.12202019236390285\n"
                       "0.0035524949964376843\n");
}

TEST_F(WeightsCommandTest, JsonCarriesTheWholeResultInFullPrecision)
{
    const Outcome run = runWeights({"--format=json", samplePath()});
    ASSERT_EQ(run.status, 0);
    const nlohmann::json json = nlohmann::json::parse(run.out);
    // Both sides are parsed into doubles and compared exactly, so the spelling of a number in the
    // output does not matter, but a lost digit does.
    EXPECT_EQ(json["eigenvalues"], nlohmann::json::parse("[3.003694594796295, -0.0018472973981470547, "
                                                         "-0.0018472973981470547]"));
    EXPECT_EQ(json["weights"][2].get<double>(), 0.12202019236390285);
    EXPECT_EQ(json["eigenvector"][0].get<double>(), 0.928119344166045);
    EXPECT_EQ(json["cr"].get<double>(), 0.0035524949964376843);
    EXPECT_EQ(json["lambda_max"].get<double>(), 3.003694594796295);
    EXPECT_EQ(json["eigenvector_converged"], true);
}

// A random Saaty matrix of order 5 whose eigenvector fails its residual test: the JSON says
// so, and CR is the matrix's true, high CR rather than 0.
TEST_F(WeightsCommandTest, FailedEigenvectorStepStillReportsTheConsistencyRatio)
{
    const std::string file = write("inconsistent5.txt", "1 1/2 8 1/3 1/5\n"
                                                        "2 1 1/4 7 8\n"
                                                        "1/8 4 1 6 2\n"
                                                        "3 1/7 1/6 1 1/5\n"
                                                        "5 1/8 1/2 5 1\n");
    const Outcome json = runWeights({"--format", "json", file});
    ASSERT_EQ(json.status, 0);
    const nlohmann::json result = nlohmann::json::parse(json.out);
    // The missed residual test is reported as data and not as an error: the status asserted above
    // is still 0.
    EXPECT_EQ(result["eigenvector_converged"], false);
    // CR depends on the eigenvalue alone, so it survives the failed eigenvector: (10.0875 - 5) / 4
    // = 1.2719, and 1.2719 / 1.12 = 1.1356. The tolerance is half a unit of the fourth decimal.
    EXPECT_NEAR(result["cr"].get<double>(), 1.1356, 5e-5);
    EXPECT_NEAR(result["lambda_max"].get<double>(), 10.0875, 5e-5);

    const Outcome summary = runWeights({file});
    ASSERT_EQ(summary.status, 0);
    // The advice has to come directly after the CR line, so both are searched as one string.
    EXPECT_NE(summary.out.find("CR: 1.1356\n"
                               "(Revision of preference values is recommended if CR > 0.1)\n"),
              std::string::npos)
        << summary.out;
}

// A missed accuracy test of the eigenvector is in the JSON; the summary says nothing of it while
// the weights are right to every printed decimal (weights_accuracy_test.cpp has the cases where
// it speaks). Each printed weight is checked against a power iteration in long double.
TEST_F(WeightsCommandTest, SummaryIsQuietWhenTheEigenvectorMissedItsTestByRoundingAlone)
{
    std::string extreme; // every criterion extremely more important (9) than each later one
    for (int i = 0; i < 20; ++i) {
        // Only the first cell of a row goes without a leading blank, because a separator in front
        // of it could be read as part of the layout under test. Row 2 starts "1/9 1 9 9".
        for (int j = 0; j < 20; ++j)
            extreme += std::string(j == 0 ? "" : " ") + (i == j ? "1" : (i < j ? "9" : "1/9"));
        extreme += '\n';
    }
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"extreme20.txt", extreme},
        {"inconsistent5.txt", "1 1/2 8 1/3 1/5\n"
                              "2 1 1/4 7 8\n"
                              "1/8 4 1 6 2\n"
                              "3 1/7 1/6 1 1/5\n"
                              "5 1/8 1/2 5 1\n"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const std::string path = write(name, text);
        const Outcome json = runWeights({"--format", "json", path});
        ASSERT_EQ(json.status, 0) << json.err;
        // Guards the premise of the test. If the eigenvector passed its residual test, a quiet
        // summary would prove nothing.
        EXPECT_FALSE(nlohmann::json::parse(json.out).at("eigenvector_converged").get<bool>());

        // The text is parsed a second time here, independently of the command, so that a reading
        // fault there cannot hide in the reference weights.
        std::vector<std::vector<long double>> matrix;
        std::istringstream rows(text);
        for (std::string row; std::getline(rows, row);) {
            matrix.emplace_back();
            std::istringstream cells(row);
            for (std::string cell; cells >> cell;) {
                const auto slash = cell.find('/');
                // A fraction is divided in long double. Going through a double first would round
                // 1/9 before the reference computation has even begun.
                matrix.back().push_back(slash == std::string::npos
                                            ? std::stold(cell)
                                            : std::stold(cell.substr(0, slash)) / std::stold(cell.substr(slash + 1)));
            }
        }
        const std::size_t n = matrix.size();
        // All entries of the matrix are positive, so repeated multiplication from any positive
        // start tends to the principal eigenvector. Equal shares are the simplest such start.
        std::vector<long double> weights(n, 1.0L / n);
        // A fixed, generous number of sweeps instead of a stopping test: the reference then needs
        // no tolerance of its own that would have to be justified.
        for (int sweep = 0; sweep < 10000; ++sweep) {
            std::vector<long double> next(n, 0);
            long double sum = 0;
            for (std::size_t i = 0; i < n; ++i) {
                for (std::size_t j = 0; j < n; ++j)
                    next[i] += matrix[i][j] * weights[j];
                sum += next[i];
            }
            // Dividing by the sum in every sweep makes the vector add up to 1, which is the form
            // the command prints. It also prevents overflow: the order 5 matrix has λmax near 10,
            // so the values would otherwise grow about tenfold per sweep.
            for (auto& value : next)
                value /= sum;
            weights.swap(next);
        }

        const Outcome summary = runWeights({path});
        ASSERT_EQ(summary.status, 0) << summary.err;
        // Neither the word nor the warning may appear, although the JSON of the same file reports
        // the missed test.
        EXPECT_EQ(summary.out.find("eigenvector"), std::string::npos) << summary.out;
        EXPECT_EQ(summary.out.find("may be wrong"), std::string::npos) << summary.out;
        for (std::size_t i = 0; i < n; ++i) {
            char line[64];
            // Builds the line exactly as the summary prints it, with criteria counted from 1. The
            // colon keeps criterion 1 from matching criterion 11, and the line break makes sure
            // that no further decimals follow.
            std::snprintf(line, sizeof line, "Criterion %zu: %.4f\n", i + 1, static_cast<double>(weights[i]));
            EXPECT_NE(summary.out.find(line), std::string::npos) << line << summary.out;
        }
    }
}

// Saaty's house-buying matrix, CR 0.169: the three changes that lower CR most, in the
// summary and in the JSON, where no sequence is needed since the first reaches the limit.
TEST_F(WeightsCommandTest, AnInconsistentMatrixGetsTheChangesThatLowerItsRatioMost)
{
    const std::string house = write("house.txt", "1 5 3 7 6 6 1/3 1/4\n"
                                                 "1/5 1 1/3 5 3 3 1/5 1/7\n"
                                                 "1/3 3 1 6 3 4 6 1/5\n"
                                                 "1/7 1/5 1/6 1 1/3 1/4 1/7 1/8\n"
                                                 "1/6 1/3 1/3 3 1 1/2 1/5 1/6\n"
                                                 "1/6 1/3 1/4 4 2 1 1/5 1/6\n"
                                                 "3 5 1/6 7 5 5 1 1/2\n"
                                                 "4 7 5 8 6 6 2 1\n");
    const Outcome summary = runWeights({house});
    ASSERT_EQ(summary.status, 0);
    // Each change is measured alone against the matrix as given, which is why all three start from
    // CR 0.169. The list is ordered by the CR reached, lowest first. The first one ends at 0.082,
    // under the limit of 0.1.
    EXPECT_NE(summary.out.find("CR: 0.1691\n"
                               "(Revision of preference values is recommended if CR > 0.1)\n"
                               "Changes that lower CR most:\n"
                               "  Criterion 3 vs Criterion 7: 6 \u2192 1/2 (CR 0.169 \u2192 0.082)\n"
                               "  Criterion 1 vs Criterion 7: 1/3 \u2192 2 (CR 0.169 \u2192 0.134)\n"
                               "  Criterion 1 vs Criterion 3: 3 \u2192 1 (CR 0.169 \u2192 0.145)\n"),
              std::string::npos)
        << summary.out;

    const Outcome json = runWeights({"--format", "json", house});
    ASSERT_EQ(json.status, 0);
    const nlohmann::json result = nlohmann::json::parse(json.out);
    ASSERT_EQ(result["suggestions"].size(), 3u);
    const auto& best = result["suggestions"][0];
    // Rows and columns count from 1, as in the printed "Criterion 3 vs Criterion 7". The values
    // are plain numbers here, so 1/2 in the summary is 0.5 in the JSON.
    EXPECT_EQ(best["row"], 3);
    EXPECT_EQ(best["col"], 7);
    EXPECT_EQ(best["from"].get<double>(), 6);
    EXPECT_EQ(best["to"].get<double>(), 0.5);
    EXPECT_NEAR(best["cr"].get<double>(), 0.082, 0.0005);
    // The key has to be present with an empty array. A reader of the JSON can then loop over it
    // without asking first whether it exists.
    EXPECT_EQ(result["sequence"], nlohmann::json::array());
}

// No single change of this matrix reaches the limit: the summary and the JSON give the
// sequence that does, each step's CR the CR after it.
TEST_F(WeightsCommandTest, WhenNoSingleChangeSufficesTheSequenceReachesTheLimit)
{
    const std::string file = write("inconsistent5.txt", "1 1/2 8 1/3 1/5\n"
                                                        "2 1 1/4 7 8\n"
                                                        "1/8 4 1 6 2\n"
                                                        "3 1/7 1/6 1 1/5\n"
                                                        "5 1/8 1/2 5 1\n");
    const Outcome summary = runWeights({file});
    // Unlike the single suggestions, these steps build on one another: each starts from the CR the
    // previous one left. After the second step CR is 0.108, still above 0.1, so a third is needed,
    // and the sequence ends there with 0.029.
    EXPECT_NE(summary.out.find("These changes together reach CR 0.1 or below, in this order:\n"
                               "  1. Criterion 1 vs Criterion 3: 8 \u2192 1/9 (CR 1.136 \u2192 0.304)\n"
                               "  2. Criterion 2 vs Criterion 5: 8 \u2192 1/2 (CR 0.304 \u2192 0.108)\n"
                               "  3. Criterion 2 vs Criterion 4: 7 \u2192 1 (CR 0.108 \u2192 0.029)\n"),
              std::string::npos)
        << summary.out;
    const nlohmann::json result = nlohmann::json::parse(runWeights({"--format=json", file}).out);
    ASSERT_EQ(result["sequence"].size(), 3u);
    // Holds the unrounded CR of the last step against the limit. The summary shows three decimals,
    // which could not settle a value very close to 0.1.
    EXPECT_LE(result["sequence"][2]["cr"].get<double>(), 0.1);
    // The sequence begins with the best single change, and both lists describe it by an equal
    // object, its CR included.
    EXPECT_EQ(result["sequence"][0], result["suggestions"][0]);
}

TEST_F(WeightsCommandTest, EveryAcceptedNotationReadsTheSameMatrix)
{
    // The sixteen digits of 0.3333333333333333 read as the same double as 1/3 does. With fewer
    // digits the raw outputs compared below would differ.
    const std::string plain = write("plain.txt", "1 3 5\n0.3333333333333333 1 2\n0.2 0.5 1\n");
    // Collects the variants in one file: a byte order mark, comments, a blank line, both kinds of
    // line ending, commas, semicolons, tabs and runs of blanks between cells, a plus sign,
    // exponents and fractions. If the comparison fails, take them out one at a time to find the
    // culprit.
    const std::string mixed = write("mixed.txt", "\xEF\xBB\xBF# a comment, then a blank line\r\n"
                                                 "\r\n"
                                                 "1, 3;\t5\r\n"
                                                 "   # indented comment\n"
                                                 "1/3 ;+1 ,  2.0e0\n"
                                                 "\t2e-1\t1/2 1/1\n");
    const Outcome expected = runWeights({"--format", "raw", plain});
    const Outcome run = runWeights({"--format", "raw", mixed});
    ASSERT_EQ(expected.status, 0) << expected.err;
    EXPECT_EQ(run.status, 0) << run.err;
    // Raw output shows every bit of the result, so equal text means that the two files gave the
    // same matrix to the computation.
    EXPECT_EQ(run.out, expected.out);
}

TEST_F(WeightsCommandTest, BadInputNamesFileLineAndColumn)
{
    struct Row {
        const char* text;
        const char* message; // after "tavimo weights: FILE"
    };
    // The message tells how far the fault can be located. A bad cell has line and column, both
    // from 1: in "1/2 abc" the word starts at column 5. A row of the wrong length has its line
    // only, and a matrix of the wrong shape has neither. An empty cell is placed where its value
    // should have started, so "1 2," points at column 5, just behind the comma.
    const Row rows[] = {
        {"1 2\n1/2 abc\n", ":2:5: 'abc' is not a number; write a number such as 3 or 0.25, or a fraction such as 1/3"},
        // A decimal comma separates cells.
        {"1 2\n0.5 1,5\n", ":2: this row has 3 cells, the first row (line 1) has 2; the matrix must be square"},
        {"1 0\n1 1\n", ":1:3: '0' is not positive; preference values are greater than 0"},
        {"1 -2\n-0.5 1\n", ":1:3: '-2' is not positive; preference values are greater than 0"},
        {"1 nan\n1 1\n", ":1:3: 'nan' is not a finite number"},
        {"1 2\ninf 1\n", ":2:1: 'inf' is not a finite number"},
        {"1 1e999\n1 1\n", ":1:3: '1e999' is not a finite number"},
        {"1 1/0\n1 1\n", ":1:3: '1/0' divides by zero"},
        {"1,,2\n1 1\n", ":1:3: empty cell; every cell needs a preference value"},
        {"1 2,\n1 1\n", ":1:5: empty cell; every cell needs a preference value"},
        {"1 2 3\n1 1\n1 1 1\n", ":2: this row has 2 cells, the first row (line 1) has 3; the matrix must be square"},
        {"1 2 3 4\n1 1 1 1\n1 1 1 1\n",
         ": the matrix has 3 rows of 4 cells; it must be square, with as many cells in a row as "
         "there are rows"},
        {"1\n", ": the matrix has 1 row; AHP needs at least 2 criteria"},
        {"# nothing but a comment\n\n", ": no matrix found; write one row of the preference matrix per line"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // The name stays the same for all rows, and write replaces the contents. The trace above
        // tells which text a failure belongs to.
        const std::string file = write("bad.txt", row.text);
        const Outcome run = runWeights({file});
        EXPECT_EQ(run.status, 2);
        // Nothing may reach the output before the fault is found, or a script reading it could
        // take a partial result for a whole one.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tavimo weights: " + file + row.message + "\n");
    }
}

// An n by n matrix of ones, the simplest consistent one: any order is valid input, so that the
// size alone decides whether it is accepted.
std::string allOnes(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            text += j == 0 ? "1" : " 1";
        text += '\n';
    }
    return text;
}

TEST_F(WeightsCommandTest, TwentyCriteriaAtMost)
{
    // A row stops at its 21st cell, before the rows are counted.
    const std::string file = write("big.txt", "# 21 criteria\n" + allOnes(21));
    const Outcome run = runWeights({file});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tavimo weights: " + file + ":2:41: more than 20 cells in this row; at most 20 criteria are supported\n");

    std::string tall;
    for (int i = 0; i < 21; ++i)
        tall += "1 1\n";
    const std::string tallFile = write("tall.txt", tall);
    EXPECT_EQ(runWeights({tallFile}).err,
              "tavimo weights: " + tallFile + ":21: more than 20 rows; at most 20 criteria are supported\n");

    // The limit itself is allowed: 20 criteria pass, 21 do not.
    EXPECT_EQ(runWeights({write("twenty.txt", allOnes(20))}).status, 0);
}

TEST_F(WeightsCommandTest, MissingOrUnreadableFile)
{
    const std::string missing = (m_folder / "missing.txt").string();
    Outcome run = runWeights({missing});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The last part is the system's own text for a missing file, so the reason given by the system
    // has to reach the user.
    EXPECT_EQ(run.err, "tavimo weights: " + missing + ": cannot open: No such file or directory\n");

    run = runWeights({m_folder.string()});
    EXPECT_EQ(run.status, 2);
    // A folder does exist, so it needs a reason of its own in place of the system's text for a
    // missing file.
    EXPECT_EQ(run.err, "tavimo weights: " + m_folder.string() + ": cannot read: it is a folder, not a file\n");
}

TEST_F(WeightsCommandTest, ValuesOffTheScaleAreRefusedBeforeTheComputation)
{
    // Such values once overflowed in the computation or gave negative weights with exit 0.
    struct Row {
        const char* text;
        const char* message; // after "tavimo weights: FILE"
    };
    // 1e308 and 1e6 are finite numbers, unlike the 1e999 of the test above, so it is the scale
    // that refuses them. The first offending cell is named. In the last row 9 is still accepted,
    // and the fault is 1/10, just below 1/9.
    const Row rows[] = {
        {"1 1e308 1e308\n1e308 1 1e308\n1 1 1\n",
         ":1:3: '1e308' is off Saaty's scale; a preference value lies from 1/9 to 9"},
        {"1 1e6 1e6\n1e-6 1 1e6\n1e-6 1e-6 1\n",
         ":1:3: '1e6' is off Saaty's scale; a preference value lies from 1/9 to 9"},
        {"1 10\n0.1 1\n", ":1:3: '10' is off Saaty's scale; a preference value lies from 1/9 to 9"},
        {"1 9\n1/10 1\n", ":2:1: '1/10' is off Saaty's scale; a preference value lies from 1/9 to 9"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const std::string file = write("off.txt", row.text);
        const Outcome run = runWeights({file});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tavimo weights: " + file + row.message + "\n");
    }
    // Both ends of the scale, and a reciprocal of 9 rounded to two or four decimals.
    for (const char* text : {"1 9\n1/9 1\n", "1 9\n0.11 1\n", "1 9\n0.1111 1\n"}) {
        SCOPED_TRACE(text);
        // 0.11 is a little less than 1/9 = 0.1111..., so the lower end has to leave room for
        // rounding, while 0.1 is refused above.
        EXPECT_EQ(runWeights({write("ends.txt", text)}).status, 0);
    }
}

TEST_F(WeightsCommandTest, FilesThatAreNoMatrixTextAreRefusedWithoutReadingThemWhole)
{
    const std::string fifo = (m_folder / "pipe").string();
    // An assertion, since without the pipe its row would test a missing file. Nobody writes to the
    // pipe, and opening such a pipe for reading normally blocks. A command that opened it before
    // looking at its type would hang this test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Past the limit by one byte: refused by its size, not after a slow parse.
    const std::string large = write("large.txt", std::string(4u * 1024u * 1024u + 1u, '1'));
    struct Row {
        std::string file;
        std::string message; // after "tavimo weights: "
    };
    // The files are written while the table is built, so they exist before the first run. Texts
    // with NUL bytes carry their length, 8 and 11, because a string literal alone would end at the
    // first NUL. The UTF-16 literal is split so that the digit behind an escape is not taken as
    // part of it. "0x9" would be 9, within the scale, to a parser that knows hexadecimal, yet it
    // is refused.
    const std::vector<Row> rows = {
        {"/dev/zero", "/dev/zero: cannot read: it is a device, not a file"},
        {fifo, fifo + ": cannot read: it is a named pipe (FIFO), not a file"},
        {large, large + ": cannot read: it is larger than 4 MB, the most read from such a file; check that it "
                        "is the right file"},
        {write("utf16.txt", std::string("\xff\xfe"
                                        "1\0 \0"
                                        "2\0",
                                        8)),
         m_folder.string() + "/utf16.txt: cannot read: it is not a UTF-8 text file (it is UTF-16); save it as UTF-8"},
        {write("latin1.txt", "1 2\n0.5 1 # caf\xe9\n"),
         m_folder.string() + "/latin1.txt: cannot read: it is not a UTF-8 text file; save it as UTF-8 text"},
        {write("nul.txt", std::string("1 2\n0.5\0 1\n", 11)),
         m_folder.string() + "/nul.txt: cannot read: it is not a UTF-8 text file; save it as UTF-8 text"},
        {write("hex.txt", "1 0x9\n1/9 1\n"),
         m_folder.string() + "/hex.txt:1:3: '0x9' is not a number; write a number such as 3 or 0.25, or a "
                             "fraction such as 1/3"},
        // Echoed bytes that a terminal would obey come back escaped.
        {write("escape.txt", "1 \x1b[2J\r\n1 1\n"),
         m_folder.string() + "/escape.txt:1:3: '\\x1b[2J' is not a number; write a number such as 3 or 0.25, or "
                             "a fraction such as 1/3"},
        {m_folder.string() + "/bell\a.txt",
         m_folder.string() + "/bell\\x07.txt: cannot open: No such file or directory"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const Outcome run = runWeights({row.file});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // The file name is part of the expected message, which lets the last row check that a
        // control character in a name is escaped too.
        EXPECT_EQ(run.err, "tavimo weights: " + row.message + "\n");
    }
}

// Several files are several people's judgements: the group matrix is the geometric mean of
// each judgement, and every person gets their CR and compatibility with the group.
TEST_F(WeightsCommandTest, SeveralMatrixFilesAreCombinedIntoTheGroupsJudgements)
{
    const std::string ann = write("ann.txt", "1 4\n1/4 1\n");
    const std::string bo = write("bo.txt", "1 1\n1 1\n");
    const std::string group = write("group.txt", "1 2\n1/2 1\n"); // √(4 · 1) = 2
    const Outcome together = runWeights({ann, bo});
    ASSERT_EQ(together.status, 0) << together.err;
    const Outcome alone = runWeights({group});
    // The group's result comes first and has to be, byte for byte, the summary of a file holding
    // the combined matrix. What follows it is the part about the people.
    EXPECT_EQ(together.out.substr(0, alone.out.size()), alone.out);
    // Against the group's 2/3 : 1/3, both are off by a factor 2: ln² 2 = 0.4805.
    EXPECT_EQ(together.out.substr(alone.out.size()),
              "Judgements of 2 people, combined by the weighted geometric mean:\n"
              "  " +
                  ann +
                  " (weight 1): CR 0.0000, compatibility with the group 0.4805 (advised at most 0.31)\n"
                  "  " +
                  bo +
                  " (weight 1): CR 0.0000, compatibility with the group 0.4805 (advised at most 0.31)\n"
                  "Group consensus (weighted mean compatibility, 0 when all agree): 0.4805\n");

    // In the text above the weight is 1 for both, as none was given. The consensus is then the
    // plain mean of 0.4805 and 0.4805. Exceeding the advised 0.31 does not change the exit status.
    const nlohmann::json json = nlohmann::json::parse(runWeights({"--format=json", ann, bo}).out);
    EXPECT_NEAR(json["weights"][0].get<double>(), 2.0 / 3, 1e-12);
    ASSERT_EQ(json["people"].size(), 2u);
    EXPECT_EQ(json["people"][0]["name"], ann);
    // A person's weights come from their own matrix, not from the group's: 4 to 1 gives 0.8, where
    // the group has 2/3.
    EXPECT_NEAR(json["people"][0]["weights"][0].get<double>(), 0.8, 1e-12);
    EXPECT_NEAR(json["people"][1]["compatibility"].get<double>(), std::log(2) * std::log(2), 1e-12);
    EXPECT_NEAR(json["consensus"].get<double>(), std::log(2) * std::log(2), 1e-12);

    // A file name in Latin-1 ("Jürgen"): the JSON stays UTF-8, the byte becomes U+FFFD.
    const std::string latin1 = write("J\xfcrgen.txt", "1 1\n1 1\n");
    // This needs a file system that takes any byte in a name, as the usual ones on Linux do. JSON
    // text must be valid UTF-8, so a lone 0xFC cannot be passed through as it is.
    const Outcome named = runWeights({"--format=json", ann, latin1});
    ASSERT_EQ(named.status, 0) << named.err;
    const nlohmann::json withLatin1 = nlohmann::json::parse(named.out); // throws on text that is no UTF-8
    const std::string shown = withLatin1["people"][1]["name"].get<std::string>();
    EXPECT_NE(shown.find("J\xef\xbf\xbdrgen.txt"), std::string::npos) << shown;

    // The summary goes to a terminal: a name's ESC and U+202E are shown escaped, as descriptors are.
    const std::string odd = write("odd\x1b[2J\xe2\x80\xaetxt.exe", "1 1\n1 1\n");
    const Outcome escaped = runWeights({ann, odd});
    ASSERT_EQ(escaped.status, 0) << escaped.err;
    EXPECT_EQ(escaped.out.find('\x1b'), std::string::npos) << escaped.out;
    // The three bytes of U+202E are escaped one by one. That character reverses the direction of
    // the text behind it, which would disguise how the name ends.
    EXPECT_NE(escaped.out.find("odd\\x1b[2J\\xe2\\x80\\xaetxt.exe (weight 1)"), std::string::npos) << escaped.out;

    // One file twice, or by a second spelling, is one person counted twice: refused.
    const std::string annAgain = (std::filesystem::path(ann).parent_path() / "." / "ann.txt").string();
    // The second spelling has an extra "." in its path. The two strings differ although the file
    // is the same, so comparing the arguments as text would not find it. Another file stands
    // between the two, so neighbours alone are not enough to compare.
    for (const auto& second : {ann, annAgain}) {
        const Outcome twice = runWeights({ann, bo, second});
        EXPECT_EQ(twice.status, 2);
        EXPECT_EQ(twice.err,
                  "tavimo weights: " + ann + " and " + second + " are the same file; give each person's matrix once\n");
        EXPECT_EQ(twice.out, "");
    }

    const std::string three = write("three.txt", "1 1 1\n1 1 1\n1 1 1\n");
    const Outcome mixed = runWeights({ann, three});
    EXPECT_EQ(mixed.status, 2);
    // The first file sets the number of criteria, and the message names the file that departs from
    // it before the one it is measured by.
    EXPECT_EQ(mixed.err, "tavimo weights: " + three + " holds a matrix of 3 criteria, " + ann +
                             " one of 2; the matrices of a group judge the same criteria\n");
}

TEST_F(WeightsCommandTest, UsageErrors)
{
    // Every usage error ends in this same text. It starts with the line break that closes the
    // message, so that the rows below hold the message alone.
    const std::string usage =
        "\nUsage: tavimo weights [--format summary|raw|json] [--samples N [--spread S] [--seed X]] FILE..."
        " (see 'tavimo weights --help')\n";
    struct Row {
        std::vector<std::string> args;
        std::string message;
    };
    // The file m.txt need not exist, because faults in the options are reported before any file is
    // opened. The numbers sit next to their limits: 1 is below the least number of samples, 17 is
    // one step more than the 16 between 1/9 and 9, and 9223372036854775808 is 2^63, one above the
    // largest signed 64-bit value. "1e3" is refused for its notation, as 1000 would be in range.
    const std::vector<Row> rows = {
        {{}, "no matrix file given"},
        {{"--format"}, "--format needs a value: summary, raw or json"},
        {{"--format", "xml", "m.txt"}, "unknown format 'xml'; use summary, raw or json"},
        {{"--format=", "m.txt"}, "unknown format ''; use summary, raw or json"},
        {{"--frob", "m.txt"}, "unknown option '--frob'"},
        {{"--frob\x1b]0;x\x07", "m.txt"}, "unknown option '--frob\\x1b]0;x\\x07'"},
        {{"--samples", "1", "m.txt"}, "--samples takes a whole number from 2 to 100000, not '1'"},
        {{"--samples", "1e3", "m.txt"}, "--samples takes a whole number from 2 to 100000, not '1e3'"},
        {{"--samples", "10", "--spread", "17", "m.txt"},
         "--spread takes a whole number of scale steps from 0 to 16, not '17'"},
        {{"--samples", "10", "--seed", "-1", "m.txt"},
         "--seed takes a whole number from 0 to 9223372036854775807, not '-1'"},
        // The range of the analysis file's and Processing's seed, so that every seed one takes
        // the others take too.
        {{"--samples", "10", "--seed", "9223372036854775808", "m.txt"},
         "--seed takes a whole number from 0 to 9223372036854775807, not '9223372036854775808'"},
        {{"--spread", "2", "m.txt"}, "--spread and --seed go with --samples N"},
        {{"--samples", "10", "--format", "raw", "m.txt"},
         "--samples does not go with --format raw; use summary or json"},
        {{"m.txt", "--samples"}, "--samples needs a value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const Outcome run = runWeights(row.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tavimo weights: " + row.message + usage);
    }
    // After "--" a name that starts with "-" is a file.
    const Outcome dashed = runWeights({"--", "-matrix.txt"});
    // The complaint about opening shows that the name was taken as a file and not as an unknown
    // option. No usage text follows, since the command line itself was in order.
    EXPECT_EQ(dashed.err, "tavimo weights: -matrix.txt: cannot open: No such file or directory\n");
}

TEST_F(WeightsCommandTest, SamplesAddTheWeightIntervalsAfterTheSummary)
{
    const Outcome run = runWeights({"--samples", "200", "--spread", "1", "--seed", "7", samplePath()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The leading line break leaves a blank line between the summary and this section. The heading
    // repeats the settings, seed included, so that the printed text is enough to repeat the run.
    const std::string heading =
        "\nWeight uncertainty (200 samples, judgements moved up to 1 step along Saaty's scale, seed 7):\n";
    ASSERT_NE(run.out.find("CR: 0.0036\n" + heading), std::string::npos) << run.out;
    // Relies on the assertion above: if the heading were not found, the addition would wrap around
    // and cut the text at a meaningless place.
    const std::string intervals = run.out.substr(run.out.find(heading) + heading.size());
    std::istringstream lines(intervals);
    std::string line;
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(std::getline(lines, line));
        // Searching backwards from position 0 can match at the very start only, which makes this a
        // test of the beginning of the line. The sampled digits are left open, only the form is
        // fixed.
        EXPECT_EQ(line.rfind("Criterion " + std::to_string(k) + ": mean 0.", 0), 0u) << line;
        EXPECT_NE(line.find(", 5-95 %: 0."), std::string::npos) << line;
        EXPECT_NE(line.find(" of the samples"), std::string::npos) << line;
    }
    // The same seed, the same text; another seed, other numbers.
    EXPECT_EQ(runWeights({"--samples", "200", "--seed", "7", samplePath()}).out, run.out);
    // The run before this one leaves out --spread and still has to equal the first, which fixes
    // the default at 1 step. This one shows that the seed really reaches the sampling.
    EXPECT_NE(runWeights({"--samples", "200", "--seed", "8", samplePath()}).out, run.out);
}

TEST_F(WeightsCommandTest, JsonHoldsTheUncertaintyOfEveryCriterion)
{
    const Outcome run = runWeights({"--format", "json", "--samples", "300", "--spread", "0", samplePath()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    const auto& uncertainty = json.at("uncertainty");
    EXPECT_EQ(uncertainty.at("samples"), 300);
    EXPECT_EQ(uncertainty.at("spread"), 0);
    // No seed was given, so this is the default. It is reported all the same, and the run can be
    // repeated from the JSON alone.
    EXPECT_EQ(uncertainty.at("seed"), 1);
    EXPECT_EQ(uncertainty.at("failed"), 0);
    // No spread: every sample is the matrix itself.
    for (std::size_t k = 0; k < 3; ++k) {
        const double weight = json.at("weights").at(k);
        // Low and high fall together on the weight when nothing moves. The comparison allows a few
        // units in the last place, not a visible difference.
        EXPECT_DOUBLE_EQ(uncertainty.at("low").at(k).get<double>(), weight);
        EXPECT_DOUBLE_EQ(uncertainty.at("high").at(k).get<double>(), weight);
        // Identical samples rank the criteria identically, so no change of rank may be counted.
        EXPECT_EQ(uncertainty.at("rank_changes").at(k), 0);
    }
}

TEST_F(WeightsCommandTest, HelpDocumentsFormatsInputAndExitStatus)
{
    const Outcome run = runWeights({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, kWeightsHelp);
    // Equality with the constant would hold for any wording. These phrases tie the help to the
    // behaviour tested above, such as the 3n + 1 raw numbers, the limits of 20 rows and 4 MB, and
    // the scale from 1/9. A changed limit needs a changed help text.
    for (const char* topic :
         {"--format summary", "--format raw", "--format json", "3n + 1", "eigenvector_converged", "fraction a/b",
          "2 to 20 rows", "lines starting with #", "Exit status: 0", "from 1/9", "at most 4 MB", "named pipe"})
        EXPECT_NE(run.out.find(topic), std::string::npos) << topic;
}

} // namespace
} // namespace tavimo::cli
