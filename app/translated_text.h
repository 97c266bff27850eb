#pragma once

#include <QtGlobal> // QT_TRANSLATE_NOOP, for the call sites

#include <initializer_list>
#include <string>

namespace tavimo::app {

// A message of tavimo-map in the user's language (through the application's translators),
// its %1, %2, ... filled with words as input::withWords fills them. Call sites mark their
// texts with QT_TRANSLATE_NOOP(context, ...) so that lupdate finds them.
std::string translatedText(const char* context, const char* text, std::initializer_list<std::string> words = {});

} // namespace tavimo::app
