#pragma once

#include "gui/widgets/CLineEdit.h"

#include "foundation/geometry/DVector3D.h"

// The entry field of a point: a CLineEdit of three real numbers, read with
// ParseVector3D split on blanks, else on commas. An empty text is the unset
// point (999999 three times).
class CDVectorLineEdit : public CLineEdit
{
    Q_OBJECT

public:
    explicit CDVectorLineEdit(QWidget *parent = nullptr);

    // The point of the text; ok false when it does not read as one.
    DVector3D GetVector(bool &ok) const;
    // "%1 %2 %3" at 6 significant digits; the unset point as an empty text.
    void SetVector(const DVector3D &point);
};
