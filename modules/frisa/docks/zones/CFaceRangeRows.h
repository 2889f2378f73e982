#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QString>

class CRangeSlider;
class QLabel;
class QSpinBox;

// The M and N rows of an index range on a zone face, as the BC, force
// overlap and integrator docks show it: M is the axis after the face's own,
// N the one after that. Each row has a caption, a start and an end spin box
// and a two-handle range slider; the spin box ranges keep start <= end <=
// the dimension. The sliders take whole, fixed, non-inverted handles.
class CFaceRangeRows
{
public:
    struct SRow {
        QLabel *caption = nullptr;
        QSpinBox *start = nullptr;
        CRangeSlider *slider = nullptr;
        QSpinBox *end = nullptr;
    };

    CFaceRangeRows(const SRow &m, const SRow &n);

    static int MAxis(qint32 face) { return (face / 2 + 1) % 3; }
    static int NAxis(qint32 face) { return (face / 2 + 2) % 3; }
    // "I", "J" or "K".
    static QString AxisName(int axis);

    // Captions ("I", or "I [65]" with the dimensions), ranges, values and
    // handles for the face; a dimension of 1 leaves its slider's range.
    void Show(qint32 face, const IVector3D &dims, const IVector3D &min, const IVector3D &max, bool withDimensions);
    // One bound of a row moved: the other widgets of the row follow (the
    // spin box, the handle, and the other box's range).
    void FollowBound(bool mRow, bool start, int value);
    void SetEnabled(bool enabled);

private:
    SRow m_Rows[2];
};
