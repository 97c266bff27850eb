/*
 * Translates the message first and fills in its words afterwards, so a translation may reorder the
 * places.
 */
#include "app/translated_text.h"

#include "input/message_words.h"

#include <QCoreApplication>

namespace tavimo::app {

std::string translatedText(const char* context, const char* text, std::initializer_list<std::string> words)
{
    return input::withWords(QCoreApplication::translate(context, text).toStdString(), words);
}

} // namespace tavimo::app
