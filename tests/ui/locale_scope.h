/*
 * Switches Qt's default locale for a test and offers two locales that differ in the decimal sign,
 * 0.75 against 0,75.
 */
#pragma once

#include <QLocale>

namespace tavimo::test {

// Makes locale the user's locale (QLocale()) while it lives.
class LocaleScope {
public:
    // The member is initialised before the body runs, so the old default is saved before it is
    // replaced. Nested scopes must end in reverse order to restore it.
    explicit LocaleScope(const QLocale& locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_previous); }
    // A copy would restore the old locale a second time, possibly in the middle of another scope.
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    QLocale m_previous;
};

inline QLocale pointLocale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

inline QLocale commaLocale()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

} // namespace tavimo::test
