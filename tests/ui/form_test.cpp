/*
 * Tests the life cycle of a modal form: loaded on first show, kept while hidden, loaded afresh
 * after an unload. CountingForm records its load and unload calls, and its buttons let a test end
 * a show from inside. Most tests replace the modal loop with ScriptedServices, which runs a
 * callback for the shown form and notes whatever did not go to plan; one test uses the real Qt
 * loop. Windows are deleted later, not at once, so the tests that show forms end by flushing those
 * deletions.
 */
#include "ui/form.h"

#include "ui/event_handler.h"
#include "ui/form_instance.h"
#include "ui/qt_modal_services.h"
#include "ui/scripted_services.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "tests/ui/qt_printers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavimo::ui {
namespace {

// A dialog with one text box and two buttons, counting what its handlers did.
class CountingForm : public Form {
public:
    CountingForm() : Form(QStringLiteral("frm_counting")) {}

    void init(std::shared_ptr<host::IApplication>) override {}

    int loads = 0;
    int unloads = 0;
    bool hideOnFrameClose = false;
    bool failLoad = false;
    QLineEdit* text = nullptr;

protected:
    // The controls are children of the window and are destroyed with it. Their object names
    // matter, because click() finds the buttons by them.
    void createControls(QDialog& window) override
    {
        text = new QLineEdit(&window);
        text->setObjectName(QStringLiteral("text"));
        auto* hide = new QPushButton(QStringLiteral("Hide"), &window);
        hide->setObjectName(QStringLiteral("hideButton"));
        QObject::connect(hide, &QPushButton::clicked, [this] { this->hide(); });
        auto* close = new QPushButton(QStringLiteral("Close"), &window);
        close->setObjectName(QStringLiteral("unloadButton"));
        QObject::connect(close, &QPushButton::clicked, [this] { unload(); });
    }
    // The line edit goes away with its window, so the pointer is cleared and a later read cannot
    // reach a dead widget.
    void releaseControls() override { text = nullptr; }
    void onLoad() override
    {
        // Counted before the possible throw, so loads counts attempts, including the failed ones.
        ++loads;
        if (failLoad) {
            throw std::runtime_error("the map cannot be read");
        }
    }
    void onUnload() override { ++unloads; }
    void onFrameClose() override
    {
        if (hideOnFrameClose) {
            hide();
        } else {
            unload();
        }
    }
};

// The form must be loaded and the name must match a button's object name; otherwise there is no
// button to click.
void click(Form& form, const char* button)
{
    form.window()->findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

void flushDeferredDeletes()
{
    // No event loop runs between the tests, so objects waiting in deleteLater() would stay alive
    // without this push.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Form, HiddenKeepsItsContentsAndUnloadedLoadsAfresh)
{
    ScriptedServices script;
    ServicesOverride use(script);
    CountingForm form;
    EXPECT_FALSE(form.isLoaded());

    // The callback runs inside showModal(), so it has to be registered first. It must also hide or
    // unload the form, or the script notes it as left open.
    script.onModal("frm_counting", [](Form& shown) {
        auto& counting = static_cast<CountingForm&>(shown);
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(shown.window()->objectName(), "frm_counting");
        counting.text->setText("kept");
        click(shown, "hideButton");
    });
    form.showModal();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());

    script.onModal("frm_counting", [](Form& shown) {
        // The second show reuses the hidden window, so the text typed during the first show is
        // still there.
        EXPECT_EQ(static_cast<CountingForm&>(shown).text->text(), "kept");
        click(shown, "unloadButton");
    });
    form.showModal();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.text, nullptr);

    script.onModal("frm_counting", [](Form& shown) {
        EXPECT_EQ(static_cast<CountingForm&>(shown).text->text(), "");
        click(shown, "unloadButton");
    });
    form.showModal();
    // Three shows but two loads: the first and third load the form, the second finds it hidden but
    // loaded.
    EXPECT_EQ(form.loads, 2);
    EXPECT_EQ(form.unloads, 2);
    EXPECT_TRUE(script.problems().isEmpty()) << script.problems().join("; ").toStdString();
    flushDeferredDeletes();
}

TEST(Form, ClosingByTheFrameUnloadsUnlessTheDialogHides)
{
    ScriptedServices script;
    ServicesOverride use(script);
    for (const bool hides : {false, true}) {
        SCOPED_TRACE(hides ? "hides" : "unloads");
        CountingForm form;
        form.hideOnFrameClose = hides;
        script.onModal("frm_counting", [](Form& shown) { shown.window()->close(); });
        form.showModal();
        EXPECT_EQ(form.isLoaded(), hides);
        EXPECT_FALSE(form.isVisible());

        // When the first close unloaded the form, this loads it again, so that Escape also starts
        // from a loaded form. It has to end the same way as the frame's close button.
        form.load();
        script.onModal("frm_counting", [](Form& shown) { shown.window()->reject(); }); // Escape
        form.showModal();
        EXPECT_EQ(form.isLoaded(), hides);
    }
    EXPECT_TRUE(script.problems().isEmpty()) << script.problems().join("; ").toStdString();
    flushDeferredDeletes();
}

TEST(Form, AFailingLoadLeavesTheDialogNotLoaded)
{
    ScriptedServices script;
    ServicesOverride use(script);
    CountingForm form;
    form.failLoad = true;
    // EXPECT_THROW checks only the type, so the inner try checks the text and then rethrows for
    // the outer check.
    EXPECT_THROW(
        {
            try {
                form.showModal();
            } catch (const std::runtime_error& failure) {
                EXPECT_STREQ(failure.what(), "the map cannot be read");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_FALSE(form.isLoaded());
    // Loading comes before the modal show, so a failed load leaves no record of a show.
    EXPECT_TRUE(script.modalShows().isEmpty());
    flushDeferredDeletes();
}

TEST(Form, TheQtModalLoopEndsWhenTheDialogIsHiddenOrUnloaded)
{
    QtModalServices qt;
    ServicesOverride use(qt);
    CountingForm form;
    // showModal() blocks until the form is hidden or unloaded. The timer is therefore queued
    // before it and fires once the modal loop is running.
    QTimer::singleShot(0, [&form] { form.hide(); });
    form.showModal();
    EXPECT_TRUE(form.isLoaded());

    QTimer::singleShot(0, [&form] { click(form, "unloadButton"); });
    form.showModal();
    EXPECT_FALSE(form.isLoaded());
    flushDeferredDeletes();
}

TEST(ScriptedServices, NotesWhatTheScriptDidNotForesee)
{
    ScriptedServices script;
    ServicesOverride use(script);
    CountingForm form;
    // An empty callback is enough here, since the form it is meant for never appears.
    script.onModal("frm_other", {});
    form.showModal(); // not the dialog the script expected: shown, noted, closed
    EXPECT_FALSE(form.isVisible());
    script.onModal("frm_counting", [](Form&) {}); // leaves it open
    form.showModal();
    EXPECT_FALSE(form.isVisible());
    // A prompt without a scripted answer returns an empty string and is noted, so the test goes on
    // instead of waiting.
    EXPECT_EQ(inputBox("Value?", "title"), "");
    script.answerSave("/tmp/left.txt");

    // The notes come in the order in which things happened, and the unused save answer follows
    // them.
    const QStringList expected = {
        "frm_counting shown modally where the script expected frm_other",
        "frm_counting was still open when its script ended",
        "unexpected prompt: Value?",
        "1 save dialog answer(s) left unused",
    };
    EXPECT_EQ(script.problems(), expected);
    flushDeferredDeletes();
}

TEST(RunHandler, AFailureNobodyCaughtIsShownAndGoesNoFurther)
{
    ScriptedServices script;
    ServicesOverride use(script);
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked,
                     handler([] { throw host::HostError("The raster cannot be read"); }));
    button.click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text, "The raster cannot be read");
    EXPECT_EQ(script.messages()[0].title, "tavimo");
}

TEST(FormInstance, IsCreatedOnFirstUseAndKept)
{
    std::unique_ptr<state::DialogInstance> slot;
    // Asking for an existing form does not create one; only formInstance() fills the slot. The
    // slot owns the form, so the references are good only while it lives.
    EXPECT_EQ(existingForm(slot), nullptr);
    CountingForm& first = formInstance<CountingForm>(slot);
    EXPECT_EQ(&formInstance<CountingForm>(slot), &first);
    EXPECT_EQ(existingForm(slot), &first);
}

} // namespace
} // namespace tavimo::ui
