#pragma once

#include "analysis/message_language.h" // translated, filled, QT_TRANSLATE_NOOP for the call sites

namespace tavimo::cli {

// Loads tavimo's translation for the system's language (LC_ALL, LC_MESSAGES, LANG), once,
// from the installed translations folder beside the program or from the build's. English,
// the source language, needs none. Only the words meant for people go through it: report
// files, map-algebra texts and the machine-readable outputs are never translated.
void loadSystemLanguage();

// The command line's own texts, under its translation context: call sites mark them with
// QT_TRANSLATE_NOOP("tavimo::cli", ...).
inline constexpr analysis::LayerTexts translated{"tavimo::cli"};

using analysis::filled;

} // namespace tavimo::cli
