// Numbers typed into the preference prompt, read in the regional formats of a few locales
// that differ in their separators, and the cell texts they give.

#include "analysis/number_text.h"
#include "analysis/preference_value.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<QLocale> locales = {QLocale(QLocale::C), QLocale(QLocale::English, QLocale::UnitedStates),
                                                 QLocale(QLocale::German, QLocale::Germany),
                                                 QLocale(QLocale::French, QLocale::Switzerland),
                                                 QLocale(QLocale::Arabic, QLocale::Egypt)};
    if (size == 0) {
        return 0;
    }
    const QLocale& locale = locales[data[0] % locales.size()];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));

    if (const auto value = tavimo::analysis::ReadRegionalNumber(text, locale)) {
        if (!std::isfinite(*value)) {
            std::abort(); // a number read is finite by promise
        }
    }
    // The grid's two cells are read back when the weights are computed: both must be
    // numbers in the same format.
    if (const auto pair = tavimo::analysis::PreferenceCellTexts(text, locale)) {
        if (!tavimo::analysis::ReadRegionalNumber(pair->cell, locale) ||
            !tavimo::analysis::ReadRegionalNumber(pair->mirror, locale)) {
            std::abort();
        }
    }
    return 0;
}
