#pragma once

#include <string>

namespace tavimo::cli {

// Loads tavimo's translation for the system's language (LC_ALL, LC_MESSAGES, LANG), once,
// from the installed translations folder beside the program or from the build's. English,
// the source language, needs none. Only the words meant for people go through it: report
// files, map-algebra texts and the machine-readable outputs are never translated.
void loadSystemLanguage();

// The text in the loaded language, or as given when there is no translation. Call sites mark
// their texts with QT_TRANSLATE_NOOP("tavimo::cli", ...) so that lupdate finds them.
std::string translated(const char* text);

} // namespace tavimo::cli
