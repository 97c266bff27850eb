#pragma once

#include <QtGlobal> // QT_TRANSLATE_NOOP, for the call sites

#include <initializer_list>
#include <string>

namespace tavimo::cli {

// Loads tavimo's translation for the system's language (LC_ALL, LC_MESSAGES, LANG), once,
// from the installed translations folder beside the program or from the build's. English,
// the source language, needs none. Only the words meant for people go through it: report
// files, map-algebra texts and the machine-readable outputs are never translated.
void loadSystemLanguage();

// The text in the loaded language, or as given when there is no translation. Call sites mark
// their texts with QT_TRANSLATE_NOOP("tavimo::cli", ...) so that lupdate finds them. Inside a
// Qt application (the Processing provider in QGIS) the application's translators answer
// when this program loaded none of its own.
std::string translated(const char* text);

// The same with %1, %2, ... replaced by words, as input::withWords fills them.
std::string translated(const char* text, std::initializer_list<std::string> words);

// The English text with its words, as translated fills them in: for the lines of a report
// file, which stay English whatever the language.
std::string filled(const char* text, std::initializer_list<std::string> words);

} // namespace tavimo::cli
