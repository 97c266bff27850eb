#include "cli/cli_language.h"

#include "input/message_words.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace tavimo::cli {

namespace {

// No QCoreApplication in the command line program: the translator is asked directly.
QTranslator* loaded()
{
    static QTranslator translator;
    return &translator;
}

bool g_loaded = false;

} // namespace

void loadSystemLanguage()
{
    const QLocale locale = QLocale::system();
    if (g_loaded || locale.language() == QLocale::English || locale.language() == QLocale::C) {
        return;
    }
    const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    for (const QString& candidate :
         {programFolder + QLatin1Char('/') + QStringLiteral(TAVIMO_TRANSLATIONS_FROM_PROGRAMS),
          QStringLiteral(TAVIMO_BUILD_TRANSLATIONS)}) {
        if (loaded()->load(locale, QStringLiteral("tavimo"), QStringLiteral("_"), QDir::cleanPath(candidate))) {
            g_loaded = true;
            return;
        }
    }
}

std::string translated(const char* text)
{
    if (!g_loaded) {
        return QCoreApplication::instance() ? QCoreApplication::translate("tavimo::cli", text).toStdString()
                                            : std::string(text);
    }
    const QString translated = loaded()->translate("tavimo::cli", text);
    return translated.isEmpty() ? std::string(text) : translated.toStdString();
}

std::string translated(const char* text, std::initializer_list<std::string> words)
{
    return filled(translated(text).c_str(), words);
}

std::string filled(const char* text, std::initializer_list<std::string> words)
{
    return input::withWords(text, words);
}

} // namespace tavimo::cli
