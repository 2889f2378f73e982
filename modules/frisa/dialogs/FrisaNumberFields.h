#pragma once

#include "modules/frisa/model/simulation/FrisaQuantityRanges.h"

#include <QString>

class CLineEdit;
class QLineEdit;
class QWidget;

// The number fields of the Frisa docks and dialogs. A field set up here
// reads one real number of its quantity: other text turns it red (as every
// CLineEdit does) and is not stored; the caption names it when an export
// is refused for it. A field of kind 3 reads three numbers, each of the quantity.
void SetFrisaNumberField(CLineEdit *field, FrisaQuantity_e quantity, const QString &caption, int kind = 2);

// Whether the field's text may be stored: a CLineEdit's text must be valid
// for its kind and range; any other field's text is left to its handler.
bool IsStorableFieldText(const QLineEdit &field);

// The first number field under the root, neither hidden nor disabled,
// whose text is marked, as a refusal that names its caption, its text and
// the rule; empty when there is none. The owner, when given, follows the
// caption: "U [m/sec] of boundary condition 'duct Pressure Inlet'".
QString MarkedFrisaField(const QWidget &root, const QString &owner = QString());
