/*
 * Looks a text up in the translator held here once a translation has been loaded into it, and
 * otherwise in the translators of a running Qt application. The overloads with words translate
 * first and fill in afterwards, so the lookup key is the text with its %1 still in place.
 */
#include "analysis/message_language.h"

#include "input/message_words.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace tavimo::analysis {

namespace {

// No QCoreApplication in the command line program: the translator is asked directly.
QTranslator& commandLineTranslator()
{
    static QTranslator translator;
    return translator;
}

bool g_loaded = false;

} // namespace

bool loadCommandLineTranslation(const QLocale& locale, const QString& folder)
{
    // After one success further calls load nothing and return true, whatever locale they name; a
    // failed load can be tried again.
    if (!g_loaded) {
        g_loaded = commandLineTranslator().load(locale, QStringLiteral("tavimo"), QStringLiteral("_"), folder);
    }
    return g_loaded;
}

std::string translatedIn(const char* context, const char* text)
{
    if (!g_loaded) {
        return QCoreApplication::instance() ? QCoreApplication::translate(context, text).toStdString()
                                            : std::string(text);
    }
    // QTranslator answers with an empty string for a text it does not hold.
    const QString translated = commandLineTranslator().translate(context, text);
    return translated.isEmpty() ? std::string(text) : translated.toStdString();
}

std::string translatedIn(const char* context, const char* text, std::initializer_list<std::string> words)
{
    return filled(translatedIn(context, text).c_str(), words);
}

std::string LayerTexts::operator()(const char* text) const
{
    return translatedIn(m_context, text);
}

std::string LayerTexts::operator()(const char* text, std::initializer_list<std::string> words) const
{
    return translatedIn(m_context, text, words);
}

std::string filled(const char* text, std::initializer_list<std::string> words)
{
    return input::withWords(text, words);
}

} // namespace tavimo::analysis
