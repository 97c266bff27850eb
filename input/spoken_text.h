#pragma once

// The words the Qt-free layers (rasters, the embedded GIS's layers) say to people, in the
// language of the program that shows them. They cannot call Qt's translation themselves: a
// program with translations installs its translator (tavimo-map does); without one, as on
// the command line, whose texts scripts read, they stay English. Call sites mark each text
// with QT_TRANSLATE_NOOP(context, text), which lupdate finds, and say it with spokenText.

#include <initializer_list>
#include <string>

#ifndef QT_TRANSLATE_NOOP
// The marker as Qt defines it, for the files that do not include Qt.
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace tavimo::input {

// The text of the context in the program's language; null for none.
using TextTranslator = std::string (*)(const char* context, const char* text);

// Process-wide; installed once before any layer speaks.
void setTextTranslator(TextTranslator translator);

// The text in the program's language, %1, %2, ... replaced by words as withWords does.
std::string spokenText(const char* context, const char* text, std::initializer_list<std::string> words = {});

} // namespace tavimo::input
