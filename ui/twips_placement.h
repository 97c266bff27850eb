#pragma once

// Places a dialog's controls from their design in twips. The designs were drawn for a small
// 8-point font; where the user's font is larger, texts would be cut off at the designed
// sizes, so the whole design is scaled up evenly (never down) until every text that is
// declared with fit() has room, keeping every proportion of the design.

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

namespace tavimo::ui {

// The designs' font size. Dialogs placed in twips use it (in the user's font family), so
// that they come out at their designed size wherever the family allows.
inline constexpr double kDesignFontPoints = 8.0;

// font at the designs' size.
QFont designFont(QFont font);

class TwipsPlacement {
public:
    explicit TwipsPlacement(double logicalDpi) : m_dpi(logicalDpi) {}

    // Names control and notes its design place (in twips, relative to its parent); apply()
    // puts it there.
    template <typename T>
    T* place(T* control, const char* name, int left, int top, int width, int height)
    {
        control->setObjectName(QString::fromLatin1(name));
        m_controls.push_back({control, QRect(left, top, width, height)});
        return control;
    }
    // Sets the geometry of every placed control at the final scale.
    void apply() const;

    // Grows the scale until text, drawn in font, fits a control of width x height twips:
    // on one line, or wrapped at word boundaries when wrap is set.
    void fit(const QString& text, const QFont& font, int width, int height, bool wrap = false);
    // Grows the scale until rows lines of font fit into height twips (a list or grid).
    void fitRows(int rows, const QFont& font, int height, int rowPadding);

    double scale() const { return m_scale; }
    int pixels(int twips) const;
    QRect rect(int left, int top, int width, int height) const;

private:
    bool fits(const QString& text, const QFont& font, int width, int height, bool wrap) const;

    struct Placed {
        QWidget* control;
        QRect design; // twips
    };

    double m_dpi;
    double m_scale = 1.0;
    std::vector<Placed> m_controls;
};

} // namespace tavimo::ui
