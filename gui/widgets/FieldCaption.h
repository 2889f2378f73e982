#pragma once

#include <QString>

class QLineEdit;

// What the user sees as the field's name: its accessible name, else the
// caption of the label of its dock or dialog named after the field
// ("m_pPressureT" for "m_pPressureE"), else its name without the affixes.
QString FieldCaption(const QLineEdit &field);
