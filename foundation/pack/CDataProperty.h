#pragma once

#include "foundation/pack/CDataPack.h"

// One editable setting of an analysis object as the property editors see
// it: a text-mode pack with "Category" (heading), "Name" (its key within its
// pack), "Text" (caption), "Property" (kind of control, 12 when absent),
// "Value" and the control's parameters ("IsHiddenData", "IsVisible",
// "IsReadOnly", "PlaceHolder", "Validator", "Icon", "PossibleValues",
// "Range", "SpecialValueText", "IncludeSlider", "IsInt", "IncludeSpinbox").
class CDataProperty : public CDataPack
{
public:
    // Kinds of control; every other kind shows the caption alone.
    enum Kind {
        LineEdit = 0,
        ColorChooser = 2,
        FontChooser = 3,
        ComboBox = 4,
        ButtonLineEdit = 5,
        IconButton = 6,
        CheckBox = 7,
        SpinBox = 8,
        Slider = 9,
        RangeSlider = 10,
        CaptionOnly = 12,
    };
    // Stands for "no value" in numeric values and parameters.
    static constexpr qint64 NoValue = 999999;

    CDataProperty();
    CDataProperty(const QString &category, const QString &name, const QString &text, int kind,
                  const QString &value);
};
