// The menu entry of a command inside QGIS: what it shows and what a failing click does.

#include "qgis/command_action.h"

#include <QAction>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavimo::qgis::test {
namespace {

// A command with fixed texts whose click can be made to fail. The texts differ from one another
// where the tests compare them, so a swapped caption, tooltip or message shows up.
class ScriptedCommand : public host::ICommand {
public:
    bool Enabled() const override { return true; }
    bool Checked() const override { return false; }
    std::string Name() const override { return "CommandName_Ahp"; }
    std::string Caption() const override { return "AHP"; }
    std::string Tooltip() const override { return "AHP tip"; }
    std::string Message() const override { return "Use the AHP"; }
    std::string HelpFile() const override { return {}; }
    long HelpContextID() const override { return 0; }
    long Bitmap() const override { return 0; }
    std::string Category() const override { return "Developer Samples"; }
    void OnCreate(std::shared_ptr<host::IHostObject>) override {}
    // The click is counted before the throw, so a failing click counts as well.
    void OnClick() override
    {
        ++clicks;
        if (failure) {
            throw host::HostError(failure);
        }
    }

    int clicks = 0;
    // Null lets the click succeed; any other value becomes the text of the HostError.
    const char* failure = nullptr;
};

// One call of the callback given to CommandAction, kept for checking after the click.
struct Report {
    QString title;
    QString description;
};

TEST(CommandActionTest, ShowsTheCommandsTextsAndClicksIt)
{
    auto command = std::make_shared<ScriptedCommand>();
    std::vector<Report> reports;
    // The callback writes to reports by reference, so reports is declared before entry and
    // outlives it.
    CommandAction entry(command, [&](const QString& t, const QString& d) { reports.push_back({t, d}); });

    QAction* action = entry.action();
    EXPECT_EQ(action->objectName(), "CommandName_Ahp");
    EXPECT_EQ(action->text(), "AHP");
    EXPECT_EQ(action->toolTip(), "AHP tip");
    EXPECT_EQ(action->statusTip(), "Use the AHP");
    EXPECT_TRUE(action->isEnabled());
    EXPECT_FALSE(action->isChecked());

    action->trigger();
    action->trigger();
    EXPECT_EQ(command->clicks, 2);
    EXPECT_TRUE(reports.empty());
}

TEST(CommandActionTest, AFailingClickIsReportedWithItsDescriptionAndNeverEscapes)
{
    auto command = std::make_shared<ScriptedCommand>();
    command->failure = "No valid map document";
    std::vector<Report> reports;
    CommandAction entry(command, [&](const QString& t, const QString& d) { reports.push_back({t, d}); });

    // trigger() runs directly connected slots before it returns, so an exception leaving the click
    // handler would come out here.
    EXPECT_NO_THROW(entry.action()->trigger());

    // Fatal, since the next lines read reports[0].
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].title, "AHP");
    EXPECT_EQ(reports[0].description, "No valid map document");
    // The next click runs the command again.
    command->failure = nullptr;
    entry.action()->trigger();
    // Two clicks, the failing one and this one, but still only the one report from the first.
    EXPECT_EQ(command->clicks, 2);
    EXPECT_EQ(reports.size(), 1u);
}

} // namespace
} // namespace tavimo::qgis::test
