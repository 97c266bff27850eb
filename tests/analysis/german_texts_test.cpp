// What a German user reads while judging: the value prompt and the notices about a typed
// value in German, and Qt's own buttons (Save, Discard, Cancel, Yes, No) of the dialogs
// around them too, all from tavimo's one call that installs the translation.

#include "analysis/preference_value.h"
#include "resources/translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

namespace tavimo::analysis {
namespace {

TEST(GermanTexts, ThePromptTheNoticesAndQtsButtonsAreGerman)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    ASSERT_TRUE(resources::installTranslation(german));

    EXPECT_EQ(preferencePromptText("slope", 1, "soil", 2).toStdString(),
              "Ist Kriterium 'slope' (Zeile 1) dominanter/besser/wichtiger als Kriterium 'soil' (Spalte 2)?\r\n"
              "Wenn ja, geben Sie einen Wert x zwischen \r\n1 und 9 an, andernfalls seinen Kehrwert (1/x).");
    const struct {
        const char* answer;
        const char* notice;
    } notices[] = {
        {"12", "Zelle (1, 2): \"12\" liegt über 9, dem oberen Ende der Skala: 9 wurde übernommen."},
        {"-3", "Zelle (1, 2): \"-3\" ist nicht größer als 0: 1 (gleiche Bedeutung) wurde übernommen."},
        {"viel", "Zelle (1, 2): \"viel\" ist weder eine Zahl noch ein Bruch a/b in Ihrem Zahlenformat (1,5); die "
                 "Zelle bleibt leer."},
    };
    for (const auto& row : notices) {
        SCOPED_TRACE(row.answer);
        const QString answer = QString::fromUtf8(row.answer);
        EXPECT_EQ(answerNotice(1, 2, answer, preferenceCellTexts(answer, german), QString(), german).toStdString(),
                  row.notice);
    }

    // Qt's standard buttons, as QMessageBox and QDialogButtonBox name them.
    const struct {
        const char* english;
        const char* german;
    } buttons[] = {
        {"&Yes", "&Ja"}, {"&No", "&Nein"}, {"Save", "Speichern"}, {"Discard", "Verwerfen"}, {"Cancel", "Abbrechen"}};
    for (const auto& button : buttons) {
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", button.english).toStdString(), button.german);
    }
}

} // namespace
} // namespace tavimo::analysis

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
