/*
 * Looks up a text through an atomic translator pointer before filling in its words, so the markers
 * take effect in the translated order.
 */
#include "input/spoken_text.h"

#include "input/message_words.h"

#include <atomic>

namespace tavimo::input {
namespace {

std::atomic<TextTranslator> installed{nullptr};

} // namespace

void setTextTranslator(TextTranslator translator)
{
    installed.store(translator, std::memory_order_release);
}

std::string spokenText(const char* context, const char* text, std::initializer_list<std::string> words)
{
    // Loaded once, so the null test and the call use the same pointer.
    const TextTranslator translator = installed.load(std::memory_order_acquire);
    return withWords(translator != nullptr ? translator(context, text) : std::string(text), words);
}

} // namespace tavimo::input
