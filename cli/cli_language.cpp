#include "cli/cli_language.h"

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
    const std::string pattern = text;
    std::string result;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t number = i + 1 < pattern.size() && pattern[i] == '%' && pattern[i + 1] >= '1' &&
                                           pattern[i + 1] <= '9'
                                       ? static_cast<std::size_t>(pattern[i + 1] - '0')
                                       : 0;
        if (number == 0 || number > words.size()) {
            result += pattern[i];
            continue;
        }
        result += *(words.begin() + (number - 1));
        ++i;
    }
    return result;
}

} // namespace tavimo::cli
