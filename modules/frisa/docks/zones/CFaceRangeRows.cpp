/*
 * Lays out the two axis rows of a face's index range and keeps their widgets in step. Show fills
 * captions, boxes and sliders from the dimensions and bounds, and FollowBound passes one moved
 * bound on to the rest of its row. Both block the spin box signals and set the sliders quiet
 * meanwhile, so that an update is not taken for a user's edit.
 */
#include "modules/frisa/docks/zones/CFaceRangeRows.h"

#include "gui/widgets/CRangeSlider.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

CFaceRangeRows::CFaceRangeRows(const SRow &m, const SRow &n) : m_Rows{m, n}
{
    for (const SRow &row : m_Rows) {
        row.slider->m_bIntegerValues = true;
        row.slider->SetInvertedAppearance(false);
        row.slider->m_bFixedRange = true;
    }
}

// Any axis outside 0 to 2 reads as "K", so the array is never indexed out of bounds.
QString CFaceRangeRows::AxisName(int axis)
{
    static const char *const names[] = {"I", "J", "K"};
    return QLatin1String(names[axis < 0 || axis > 2 ? 2 : axis]);
}

void CFaceRangeRows::Show(qint32 face, const IVector3D &dims, const IVector3D &min, const IVector3D &max,
                          bool withDimensions)
{
    // For face 2 the own axis is 2 / 2 = 1, so M is axis 2 (K) and N wraps round to axis 0 (I).
    const int axes[2] = {MAxis(face), NAxis(face)};
    for (int r = 0; r < 2; ++r) {
        const SRow &row = m_Rows[r];
        const int axis = axes[r];
        const QSignalBlocker startBlock(row.start), endBlock(row.end);
        row.caption->setText(withDimensions ? QStringLiteral("%1 [%2]").arg(AxisName(axis)).arg(dims.At(axis))
                                            : AxisName(axis));
        // The ranges come before the values because a spin box clamps a new value to the range it
        // has at that moment.
        row.start->setRange(1, int(max.At(axis)));
        row.end->setRange(int(min.At(axis)), int(dims.At(axis)));
        row.start->setValue(int(min.At(axis)));
        row.end->setValue(int(max.At(axis)));
        row.slider->m_bQuiet = true;
        if (dims.At(axis) > 1)
            row.slider->SetRange(QPair<double, double>(1.0, double(dims.At(axis))));
        row.slider->SetHandleValue(0, row.start->value());
        row.slider->SetHandleValue(1, row.end->value());
        row.slider->m_bQuiet = false;
    }
}

void CFaceRangeRows::FollowBound(bool mRow, bool start, int value)
{
    const SRow &row = m_Rows[mRow ? 0 : 1];
    const QSignalBlocker startBlock(row.start), endBlock(row.end);
    row.slider->m_bQuiet = true;
    if (start) {
        row.slider->SetHandleValue(0, value);
        row.start->setValue(value);
        // If start moves to 5, the end box accepts nothing below 5 from then on.
        row.end->setRange(value, row.end->maximum());
    } else {
        row.slider->SetHandleValue(1, value);
        row.end->setValue(value);
        row.start->setRange(row.start->minimum(), value);
    }
    row.slider->m_bQuiet = false;
}

void CFaceRangeRows::SetEnabled(bool enabled)
{
    for (const SRow &row : m_Rows) {
        for (QWidget *widget : {static_cast<QWidget *>(row.caption), static_cast<QWidget *>(row.start),
                                static_cast<QWidget *>(row.slider), static_cast<QWidget *>(row.end)})
            widget->setEnabled(enabled);
    }
}
