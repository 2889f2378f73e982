/*
 * Restricts a spin box to sides whose pixel count, after scaling by a ratio, is even. Typed text
 * passes through validate and fixup, arrow steps through stepBy, and both rely on IsWritten; a
 * ratio of 0 turns the restriction off.
 */
#include "gui/playback/CMovieSizeSpinBox.h"

#include "gui/playback/MovieSizing.h"

#include <cstdlib>

void CMovieSizeSpinBox::SetEvenPixels(double ratio)
{
    m_dRatio = IsPositiveFinite(ratio) ? ratio : 0.0;
}

bool CMovieSizeSpinBox::IsWritten(int side) const
{
    return m_dRatio <= 0.0 || RoundHalfUp(side * m_dRatio) % 2 == 0;
}

int CMovieSizeSpinBox::Written(int side) const
{
    // At ratio 1.25, side 105 gives 131 pixels and is refused, while 104 gives 130 and is
    // returned. The upward search runs only when nothing down to the minimum fits.
    for (int below = side; below >= minimum(); --below) {
        if (IsWritten(below))
            return below;
    }
    for (int above = side + 1; above <= maximum(); ++above) {
        if (IsWritten(above))
            return above;
    }
    return side;
}

int CMovieSizeSpinBox::Typed(const QString &text, bool &ok) const
{
    QString number = text;
    if (number.startsWith(prefix()))
        number.remove(0, prefix().size());
    if (number.endsWith(suffix()))
        number.chop(suffix().size());
    return locale().toInt(number.trimmed(), &ok);
}

QValidator::State CMovieSizeSpinBox::validate(QString &text, int &position) const
{
    const QValidator::State state = QSpinBox::validate(text, position);
    bool ok = false;
    const int side = Typed(text, ok);
    // Intermediate lets typing go on and makes Qt call fixup when the edit ends.
    return state == QValidator::Acceptable && ok && !IsWritten(side) ? QValidator::Intermediate : state;
}

void CMovieSizeSpinBox::fixup(QString &input) const
{
    QSpinBox::fixup(input);
    bool ok = false;
    const int side = Typed(input, ok);
    if (ok && side >= minimum() && side <= maximum())
        input = prefix() + textFromValue(Written(side)) + suffix();
}

void CMovieSizeSpinBox::stepBy(int steps)
{
    if (m_dRatio <= 0.0 || steps == 0) {
        QSpinBox::stepBy(steps);
        return;
    }
    const int sign = steps > 0 ? 1 : -1;
    int side = value();
    for (int n = 0; n < std::abs(steps); ++n) {
        int next = side + sign * singleStep();
        // After a full step, moves on singly in the same direction until a side fits.
        while (next >= minimum() && next <= maximum() && !IsWritten(next))
            next += sign;
        if (next < minimum() || next > maximum())
            break;
        side = next;
    }
    setValue(side);
    selectAll();
}
