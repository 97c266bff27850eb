#pragma once

// The language of the words the analyst's layers (this one, the study runner, the command
// line) say to people. Each layer speaks under its own translation context: this one's is
// "tavimo::analysis", and its call sites mark their texts with
// QT_TRANSLATE_NOOP("tavimo::analysis", ...) so that lupdate finds them.

#include <QtGlobal> // QT_TRANSLATE_NOOP, for the call sites

#include <initializer_list>
#include <string>

class QLocale;
class QString;

namespace tavimo::analysis {

// Loads tavimo's translation for locale from folder; true when there was one. Only a program
// without a Qt application of its own (the command line) needs this.
bool loadCommandLineTranslation(const QLocale& locale, const QString& folder);

// The text of the given context in the loaded language, or as given when there is no
// translation. Inside a Qt application (the Processing provider in QGIS, the wizard) the
// application's translators answer when no translation was loaded here.
std::string translatedIn(const char* context, const char* text);

// The same with %1, %2, ... replaced by words, as input::withWords fills them.
std::string translatedIn(const char* context, const char* text, std::initializer_list<std::string> words);

// The texts of one layer: translatedIn under the layer's context. Each layer has one, named
// translated, so that its call sites read alike whichever layer they are in.
class LayerTexts {
public:
    constexpr explicit LayerTexts(const char* context) : m_context(context) {}
    std::string operator()(const char* text) const;
    std::string operator()(const char* text, std::initializer_list<std::string> words) const;

private:
    const char* m_context;
};

// This layer's texts.
inline constexpr LayerTexts translated{"tavimo::analysis"};

// The English text with its words, as translated fills them in: for the lines of a report
// file, which stay English whatever the language.
std::string filled(const char* text, std::initializer_list<std::string> words);

} // namespace tavimo::analysis
