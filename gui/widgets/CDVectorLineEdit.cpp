/*
 * Converts between the text of the field and a point, with 999999 in all three coordinates
 * standing for no point.
 */
#include "gui/widgets/CDVectorLineEdit.h"

#include "foundation/geometry/ParseVector3D.h"

namespace
{
constexpr int kRealTriple = 3;
constexpr double kNotSet = 999999.0;
} // namespace

CDVectorLineEdit::CDVectorLineEdit(QWidget *parent) : CLineEdit(parent, kRealTriple) {}

DVector3D CDVectorLineEdit::GetVector(bool &ok) const
{
    const DVector3D point = ParseVector3D(text(), QLatin1Char(' '), ok);
    // The second attempt overwrites ok, so the caller sees a failure only if both separators fail.
    return ok ? point : ParseVector3D(text(), QLatin1Char(','), ok);
}

void CDVectorLineEdit::SetVector(const DVector3D &point)
{
    // All three must match: (999999, 0, 0) is written out as "999999 0 0".
    if (point.x == kNotSet && point.y == kNotSet && point.z == kNotSet) {
        clear();
        return;
    }
    setText(
        QStringLiteral("%1 %2 %3")
            .arg(QString::number(point.x, 'g', 6), QString::number(point.y, 'g', 6), QString::number(point.z, 'g', 6)));
}
