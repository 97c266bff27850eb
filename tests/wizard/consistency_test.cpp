// Consistency guidance in step 2: the hint and the Consistency... button after a "Compute"
// with CR above 0.1, the window listing the changes, and a chosen change written into the
// grid by the grid's own rule and computed again.

#include "state/analysis_state.h"
#include "ui/flex_grid.h"
#include "wizard/weights/frm_ahpConsistency.h"
#include "wizard/weights/frm_ahpCritWeights.h"

#include "tests/ui/locale_scope.h"
#include "tests/wizard/fake_host.h"
#include "tests/wizard/wizard_test_support.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTranslator>

namespace tavimo::wizard {
namespace {

using test::click;
using test::controlNamed;

class ConsistencyTest : public test::WizardTest {
protected:
    std::shared_ptr<test::FakeHost> m_host = test::FakeHost::create();

    static QString ratioOf(const ui::Form& step2) { return controlNamed<QLabel>(step2, "LabelCRatio")->text(); }
    static QString cell(const ui::Form& step2, int row, int col)
    {
        return controlNamed<ui::FlexGrid>(step2, "preferenceMatrixGrid")->textMatrix(row, col);
    }
    static bool advised(const ui::Form& step2)
    {
        // isHidden() asks whether the control itself was hidden, so the answer does not depend on
        // whether its window is on screen.
        const bool hint = !controlNamed<QLabel>(step2, "LabelConsistencyHint")->isHidden();
        const bool button = !controlNamed<QPushButton>(step2, "cmdShowConsistencyForm")->isHidden();
        // Hint and button must appear and disappear together; a mismatch fails here, whichever
        // test called.
        EXPECT_EQ(hint, button);
        return hint && button;
    }

    // b over a by 5, a over c by 3, c over b by 3: a cycle, CR 1.77.
    void enterCycle(const ui::Form& step2)
    {
        // Each value is typed on the side where it is above 1, and the grid writes the reciprocal
        // into the opposite cell: 5 at (2, 1) puts 0.2 at (1, 2).
        enterPreference(step2, 2, 1, "5");
        enterPreference(step2, 1, 3, "3");
        enterPreference(step2, 3, 2, "3");
    }
};

TEST_F(ConsistencyTest, AChosenChangeGoesIntoTheGridAndIsComputedAgain)
{
    for (const bool comma : {false, true}) {
        test::LocaleScope locale(comma ? test::commaLocale() : test::pointLocale());
        runStepTwo(m_host, {{"a", "a"}, {"b", "b"}, {"c", "c"}}, [&](ui::Form& step2) {
            EXPECT_FALSE(advised(step2));
            enterCycle(step2);
            click(step2, "cmdCalcAhpWeights");
            // The largest eigenvalue is 1 + t + 1/t with t the cube root of 3 * 5 * 3 = 45, about
            // 4.838. (4.838 - 3) / 2 = 0.919, and 0.919 / 0.52 gives 1.7673.
            EXPECT_EQ(ratioOf(step2), comma ? "CR: 1,7673" : "CR: 1.7673");
            ASSERT_TRUE(advised(step2));
            EXPECT_EQ(controlNamed<QLabel>(step2, "LabelConsistencyHint")->text(),
                      "CR is above 0.1: Consistency... shows which judgements to revise, and by how much.");

            // The click on cmdShowConsistencyForm returns only when the window has closed, so the
            // callback must be registered before it.
            m_script.onModal("frm_ahpConsistency", [&](ui::Form& window) {
                EXPECT_EQ(window.window()->windowTitle(), "AHP - consistency");
                const QStringList lines = test::entries(*controlNamed<QListWidget>(window, "listSuggestions"));
                ASSERT_EQ(lines.size(), 3);
                // a is 3 times c and c is 3 times b, so a should be 3 * 3 = 9 times b. With that
                // change the three judgements agree and CR falls to 0.
                EXPECT_EQ(lines[0], comma ? "a vs b: 1/5 \u2192 9 (CR 1,767 \u2192 0,000)"
                                          : "a vs b: 1/5 \u2192 9 (CR 1.767 \u2192 0.000)");
                // No row is selected first: the button applies the top suggestion by default.
                click(window, "cmdApplyChange");
                EXPECT_FALSE(window.isLoaded());
            });
            click(step2, "cmdShowConsistencyForm");
            // Typed into the upper cell as 9; the mirror is the grid's reciprocal.
            EXPECT_EQ(cell(step2, 1, 2), "9");
            EXPECT_EQ(cell(step2, 2, 1), comma ? "0,1111" : "0.1111");
            // The mirror's four decimals leave the matrix a rounding off consistent.
            EXPECT_EQ(ratioOf(step2), comma ? "CR: -0,0001" : "CR: -0.0001");
            EXPECT_FALSE(advised(step2));
            discardAndCancel(step2);
        });
    }
    EXPECT_TRUE(m_script.messages().empty());
}

TEST_F(ConsistencyTest, ClosingTheWindowChangesNothing)
{
    runStepTwo(m_host, {{"a", "a"}, {"b", "b"}, {"c", "c"}}, [&](ui::Form& step2) {
        enterCycle(step2);
        click(step2, "cmdCalcAhpWeights");
        const QString ratio = ratioOf(step2);
        // "cmdClose" is a button's name, while "frame" is only a mark for closing the window by
        // its own frame. Both must unload it without touching the grid.
        for (const char* leave : {"cmdClose", "frame"}) {
            SCOPED_TRACE(leave);
            m_script.onModal("frm_ahpConsistency", [&](ui::Form& window) {
                if (std::string(leave) == "frame") {
                    window.window()->close();
                } else {
                    click(window, leave);
                }
                EXPECT_FALSE(window.isLoaded());
            });
            click(step2, "cmdShowConsistencyForm");
            EXPECT_EQ(cell(step2, 2, 1), "5");
            EXPECT_EQ(cell(step2, 1, 2), "0.2");
            EXPECT_EQ(ratioOf(step2), ratio);
            // CR is still above the limit, so the advice must stay and the window can be opened
            // again in the next pass.
            EXPECT_TRUE(advised(step2));
        }
        discardAndCancel(step2);
    });
}

// Saaty's house-buying judgements: one change brings CR from 0.169 below 0.1.
TEST_F(ConsistencyTest, TheHouseBuyingMatrixComesBelowTheLimitInOneClick)
{
    const std::vector<std::pair<std::string, std::string>> criteria{
        {"size", "s"}, {"bus", "b"},        {"neighbourhood", "n"}, {"age", "a"},
        {"yard", "y"}, {"facilities", "f"}, {"condition", "c"},     {"financing", "m"}};
    // The judgements of at least 1, as (row, col, value) of the grid.
    const int judgements[][3] = {{1, 2, 5}, {1, 3, 3}, {1, 4, 7}, {1, 5, 6}, {1, 6, 6}, {7, 1, 3}, {8, 1, 4},
                                 {3, 2, 3}, {2, 4, 5}, {2, 5, 3}, {2, 6, 3}, {7, 2, 5}, {8, 2, 7}, {3, 4, 6},
                                 {3, 5, 3}, {3, 6, 4}, {3, 7, 6}, {8, 3, 5}, {5, 4, 3}, {6, 4, 4}, {7, 4, 7},
                                 {8, 4, 8}, {6, 5, 2}, {7, 5, 5}, {8, 5, 6}, {7, 6, 5}, {8, 6, 6}, {8, 7, 2}};
    runStepTwo(m_host, criteria, [&](ui::Form& step2) {
        for (const auto& judgement : judgements) {
            // The table has 28 entries, 8 * 7 / 2, one for each pair of criteria. The grid fills
            // in the other half, so no cell stays empty for the computation.
            enterPreference(step2, judgement[0], judgement[1], QString::number(judgement[2]));
        }
        click(step2, "cmdCalcAhpWeights");
        EXPECT_EQ(ratioOf(step2), "CR: 0.1691");
        m_script.onModal("frm_ahpConsistency", [&](ui::Form& window) {
            const QStringList lines = test::entries(*controlNamed<QListWidget>(window, "listSuggestions"));
            ASSERT_FALSE(lines.isEmpty());
            // The last digit of the new CR is left open on purpose; only 0.08 is expected.
            EXPECT_TRUE(lines[0].startsWith("neighbourhood vs condition: 6 \u2192 1/2 (CR 0.169 \u2192 0.08"))
                << lines[0].toStdString();
            click(window, "cmdApplyChange");
        });
        click(step2, "cmdShowConsistencyForm");
        // The suggestion names the pair from neighbourhood's side as 1/2. Seen from condition, row
        // 7, that is 2, and the opposite cell holds 0.5.
        EXPECT_EQ(cell(step2, 7, 3), "2");
        EXPECT_EQ(cell(step2, 3, 7), "0.5");
        EXPECT_FALSE(advised(step2));
        // The ratio is the last element of the result array. Reading it from the session shows
        // that the change was computed again and not just written into the grid.
        const double cr = state::session().ahpResult(state::session().ahpResult.upperBound());
        EXPECT_LT(cr, 0.1);
        discardAndCancel(step2);
    });
    EXPECT_TRUE(m_script.messages().empty());
}

// No single change reaches the limit here, a sequence of two does. Its second step's CR
// assumes the first: applying it applies both, as "Apply all" does.
TEST_F(ConsistencyTest, ALaterStepOfTheSequenceIsAppliedWithTheStepsBeforeIt)
{
    // "step" is only a mark for selecting the last line and applying it. Both passes must end with
    // the same grid.
    for (const char* button : {"step", "cmdApplyAll"}) {
        SCOPED_TRACE(button);
        runStepTwo(m_host, {{"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "d"}}, [&](ui::Form& step2) {
            // Six judgements cover the pairs of four criteria, 4 * 3 / 2, all entered above the
            // diagonal.
            for (const auto& [row, col, value] : std::vector<std::tuple<int, int, const char*>>{
                     {1, 2, "8"}, {1, 3, "6"}, {1, 4, "6"}, {2, 3, "4"}, {2, 4, "2"}, {3, 4, "9"}}) {
                enterPreference(step2, row, col, value);
            }
            click(step2, "cmdCalcAhpWeights");
            ASSERT_TRUE(advised(step2));
            m_script.onModal("frm_ahpConsistency", [&](ui::Form& window) {
                auto* list = controlNamed<QListWidget>(window, "listSuggestions");
                const QStringList lines = test::entries(*list);
                // The sequence stands at the end as a heading and two steps, so the checks count
                // from the back and do not depend on how many single suggestions come before it.
                ASSERT_GE(lines.size(), 3);
                EXPECT_TRUE(lines[lines.size() - 3].startsWith("These changes together"))
                    << lines.join('\n').toStdString();
                EXPECT_TRUE(lines[lines.size() - 2].startsWith("1. c vs d: 9 \u2192 1 "))
                    << lines.join('\n').toStdString();
                EXPECT_TRUE(lines.last().startsWith("2. a vs b: 8 \u2192 2")) << lines.join('\n').toStdString();
                EXPECT_FALSE(controlNamed<QPushButton>(window, "cmdApplyAll")->isHidden());
                if (std::string(button) == "step") {
                    // The last line is the second step, a vs b. The first step, c vs d, is not
                    // selected, yet it has to be applied too.
                    list->setCurrentRow(lines.size() - 1);
                    click(window, "cmdApplyChange");
                } else {
                    click(window, "cmdApplyAll");
                }
            });
            click(step2, "cmdShowConsistencyForm");
            // Fails if only the selected step was applied, since c vs d would then still be 9.
            EXPECT_EQ(cell(step2, 3, 4), "1"); // the first step
            EXPECT_EQ(cell(step2, 4, 3), "1");
            EXPECT_EQ(cell(step2, 1, 2), "2");
            const double cr = ratioOf(step2).mid(4).toDouble();
            // The limit itself is good enough: a CR of exactly 0.1 needs no advice.
            EXPECT_LE(cr, 0.1) << ratioOf(step2).toStdString();
            EXPECT_FALSE(advised(step2));
            discardAndCancel(step2);
        });
    }
    EXPECT_TRUE(m_script.messages().empty());
}

// The window's texts come from the translation, the sequence's heading too; the changes
// themselves keep the analyst's descriptors.
TEST(ConsistencyTranslation, AGermanSystemGetsTheSequenceHeadingInGerman)
{
    QTranslator german;
    // Without the translation file the heading would stay in English, so the test stops here
    // instead of failing later with a misleading text.
    ASSERT_TRUE(german.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("tavimo"), QStringLiteral("_"),
                            QStringLiteral(TAVIMO_TEST_TRANSLATIONS)));
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    analysis::ConsistencyGuidance guidance;
    guidance.cr = 0.4;
    // Criteria are numbered from 0, so 0 and 1 appear as "slope" and "roads". The guidance is
    // filled in by hand, so no computation or window is needed.
    guidance.suggestions = {{0, 1, 8, 2, 0.2}};
    guidance.sequence = {{0, 1, 8, 2, 0.2}, {1, 2, 4, 1, 0.05}};
    const QStringList lines = frm_ahpConsistency::suggestionLines(guidance, {"slope", "roads", "water"});
    // The lines are already built, so the translator can go before the checks. A failed ASSERT_EQ
    // returns at once and would skip a removal placed after it.
    QCoreApplication::removeTranslator(&german);
    // One single suggestion, the heading and two steps make four lines, which puts the heading at
    // index 1 and the first step at index 2.
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[1], QString::fromUtf8("Diese \u00c4nderungen erreichen zusammen CR 0,1 oder weniger, in dieser "
                                          "Reihenfolge:"));
    // The criteria names are the user's own words and must come through the translation unchanged.
    EXPECT_TRUE(lines[2].startsWith("1. slope vs roads")) << lines[2].toStdString();
}

} // namespace
} // namespace tavimo::wizard
