#include "foundation/pack/CDataProperty.h"

CDataProperty::CDataProperty()
{
    TextModeFlag = true;
}

CDataProperty::CDataProperty(const QString &category, const QString &name, const QString &text,
                             int kind, const QString &value)
    : CDataProperty()
{
    SetString("Category", category, QString());
    SetString("Name", name, QString());
    SetString("Text", text, QString());
    SetInt("Property", kind, CaptionOnly);
    SetString("Value", value, QString());
}
