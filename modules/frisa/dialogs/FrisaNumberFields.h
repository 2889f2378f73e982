#pragma once

#include "modules/frisa/model/simulation/FrisaQuantityRanges.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct SUnstoredValue;
class CLineEdit;
class QLineEdit;
class QWidget;

// The number fields of the Frisa docks and dialogs. A field set up here
// reads one real number of its quantity: other text turns it red (as every
// CLineEdit does) and is not stored; the caption names it when an export
// is refused for it. A field of kind 3 reads three numbers, each of the
// quantity. The field takes the empty text exactly when its form shows a
// placeholder there ("Default", "Not Set"), which tells what the empty
// field stands for; any other empty field is marked.
void SetFrisaNumberField(CLineEdit *field, FrisaQuantity_e quantity, const QString &caption, int kind = 2);

// Whether the field's text may be stored: a CLineEdit's text must be valid
// for its kind and range; any other field's text is left to its handler.
bool IsStorableFieldText(const QLineEdit &field);

// What is wrong with the field's text, as a sentence that names its
// caption, its text and the rule: "The field "Pressure [Pa]" holds "0",
// which must be above 0.", "The field "Mach" holds "abc", which is no
// finite number." or "The field "Pressure [Pa]" is empty, but must hold a
// number above 0."; empty when the text can be stored. The owner, when
// given, follows the caption: "the field "U [m/sec]" of boundary condition
// 'duct Pressure Inlet'".
QString FrisaFieldFault(const CLineEdit &field, const QString &owner = QString());

// The number fields under the root that are marked and that their file
// takes now (by the field's rule, else while it is enabled and shown), or
// every marked one (not while taken: greyed or not, the case keeps none of
// their texts), in the order of the widget tree.
QVector<SUnstoredValue> MarkedFrisaFields(const QWidget &root, const QString &owner = QString(),
                                          bool whileTaken = true);
