#pragma once

#include "foundation/pack/CDataProperty.h"

// Descriptors of the common kinds of control. A parameter equal to its
// builder default (true for flags, empty for texts and lists,
// CDataProperty::NoValue for numbers and ranges) is not stored, so the
// editors' own default applies.

CDataProperty MakeLineEditProperty(QString category, QString name, QString text, bool isReadOnly,
                                   QString placeHolder, QString value, qint64 validator);
CDataProperty MakeComboBoxProperty(QString category, QString name, QString text,
                                   QStringList possibleValues, QString value);
CDataProperty MakeButtonLineEditProperty(QString category, QString name, QString text,
                                         QString placeHolder, QString icon, QString value,
                                         bool isReadOnly, qint64 validator);
// The icon path is the value.
CDataProperty MakeButtonProperty(QString category, QString name, QString text, QString icon);
CDataProperty MakeSpinBoxProperty(QString category, QString name, QString text, QPoint range,
                                  QString specialValueText, QString value, bool includeSlider);
CDataProperty MakeSliderProperty(QString category, QString name, QString text, QPointF range,
                                 double value, bool isInt);
CDataProperty MakeRangeSliderProperty(QString category, QString name, QString text, QPointF range,
                                      QPointF value, bool isInt, bool includeSpinbox);
