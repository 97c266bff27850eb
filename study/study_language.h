#pragma once

#include "analysis/message_language.h" // filled, QT_TRANSLATE_NOOP for the call sites

namespace tavimo::study {

// The study runner's texts in the loaded language, under its own translation context: call
// sites mark them with QT_TRANSLATE_NOOP("tavimo::study", ...).
inline constexpr analysis::LayerTexts translated{"tavimo::study"};

using analysis::filled;

} // namespace tavimo::study
