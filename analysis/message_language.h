#pragma once

// The language of the words the command line's readers say to people. The readers of the
// analyst's files live here, below the command line, and their messages are the command
// line's own: they keep its translation context, "tavimo::cli", whoever calls them.

#include <QtGlobal> // QT_TRANSLATE_NOOP, for the call sites

#include <initializer_list>
#include <string>

class QLocale;
class QString;

namespace tavimo::analysis {

// Loads tavimo's translation for locale from folder; true when there was one. Only a program
// without a Qt application of its own (the command line) needs this.
bool loadCommandLineTranslation(const QLocale& locale, const QString& folder);

// The text in the loaded language, or as given when there is no translation. Call sites mark
// their texts with QT_TRANSLATE_NOOP("tavimo::cli", ...) so that lupdate finds them. Inside a
// Qt application (the Processing provider in QGIS, the wizard) the application's translators
// answer when no translation was loaded here.
std::string translated(const char* text);

// The same with %1, %2, ... replaced by words, as input::withWords fills them.
std::string translated(const char* text, std::initializer_list<std::string> words);

// The English text with its words, as translated fills them in: for the lines of a report
// file, which stay English whatever the language.
std::string filled(const char* text, std::initializer_list<std::string> words);

} // namespace tavimo::analysis
