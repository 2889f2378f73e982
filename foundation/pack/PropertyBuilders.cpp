/*
 * Builds property descriptors for the common controls. Each builder constructs a CDataProperty
 * with its kind of control, then adds the parameters that kind needs through typed setters,
 * passing the value together with the default at which it is left out. The parameter names are
 * plain strings, so whoever reads a descriptor must use the same spelling. The finished descriptor
 * is returned by value and shares nothing with later calls.
 */
#include "foundation/pack/PropertyBuilders.h"

namespace {

// The defaults for integer and floating-point ranges. Both coordinates must be NoValue for a range
// to count as not given; a range with one real bound is stored.
const QPoint NoRange(CDataProperty::NoValue, CDataProperty::NoValue);
const QPointF NoRangeF(CDataProperty::NoValue, CDataProperty::NoValue);

// Shared by the two line edits so that their common parameters keep the same names and defaults.
// Since the flag's default is true, it is an editable field that gets an IsReadOnly entry, not a
// read-only one.
void SetEditParameters(CDataProperty &property, bool isReadOnly, const QString &placeHolder,
                       qint64 validator)
{
    property.SetBool("IsReadOnly", isReadOnly, true);
    property.SetString("PlaceHolder", placeHolder, QString());
    property.SetInt("Validator", validator, CDataProperty::NoValue);
}

} // namespace

CDataProperty MakeLineEditProperty(QString category, QString name, QString text, bool isReadOnly,
                                   QString placeHolder, QString value, qint64 validator)
{
    CDataProperty property(category, name, text, CDataProperty::LineEdit, value);
    SetEditParameters(property, isReadOnly, placeHolder, validator);
    return property;
}

CDataProperty MakeComboBoxProperty(QString category, QString name, QString text,
                                   QStringList possibleValues, QString value)
{
    CDataProperty property(category, name, text, CDataProperty::ComboBox, value);
    property.SetStringList("PossibleValues", possibleValues, QStringList());
    return property;
}

// Takes isReadOnly after the value, whereas MakeLineEditProperty takes it before the placeholder;
// mind the order when changing one call into the other.
CDataProperty MakeButtonLineEditProperty(QString category, QString name, QString text,
                                         QString placeHolder, QString icon, QString value,
                                         bool isReadOnly, qint64 validator)
{
    CDataProperty property(category, name, text, CDataProperty::ButtonLineEdit, value);
    property.SetString("Icon", icon, QString());
    SetEditParameters(property, isReadOnly, placeHolder, validator);
    return property;
}

CDataProperty MakeButtonProperty(QString category, QString name, QString text, QString icon)
{
    CDataProperty property(category, name, text, CDataProperty::IconButton, QString());
    // The constructor gets an empty value, and the icon is then set under Value, so an empty icon
    // adds no entry.
    property.SetString("Value", icon, QString());
    return property;
}

CDataProperty MakeSpinBoxProperty(QString category, QString name, QString text, QPoint range,
                                  QString specialValueText, QString value, bool includeSlider)
{
    CDataProperty property(category, name, text, CDataProperty::SpinBox, value);
    // With QPoint(0, 10) the range is stored, as it differs from NoRange; includeSlider is stored
    // only when false.
    property.SetPoint("Range", range, NoRange);
    property.SetString("SpecialValueText", specialValueText, QString());
    property.SetBool("IncludeSlider", includeSlider, true);
    return property;
}

CDataProperty MakeSliderProperty(QString category, QString name, QString text, QPointF range,
                                 double value, bool isInt)
{
    CDataProperty property(category, name, text, CDataProperty::Slider, QString());
    // The value is set as a double rather than passed to the constructor as text. A value of
    // NoValue is left out.
    property.SetDouble("Value", value, CDataProperty::NoValue);
    property.SetPointF("Range", range, NoRangeF);
    property.SetBool("IsInt", isInt, true);
    return property;
}

CDataProperty MakeRangeSliderProperty(QString category, QString name, QString text, QPointF range,
                                      QPointF value, bool isInt, bool includeSpinbox)
{
    CDataProperty property(category, name, text, CDataProperty::RangeSlider, QString());
    // The value is a pair, the two ends of the selected range, and is left out under the same rule
    // as the range itself.
    property.SetPointF("Value", value, NoRangeF);
    property.SetPointF("Range", range, NoRangeF);
    property.SetBool("IsInt", isInt, true);
    property.SetBool("IncludeSpinbox", includeSpinbox, true);
    return property;
}
