#pragma once

#include <QString>

#include <functional>

class CLineEdit;
class QLineEdit;
class QWidget;

// What a number field of the solver, boundary-condition and block docks
// takes. Every kind takes only finite numbers.
enum class EFieldRange {
    Finite,
    // Temperatures, pressures, densities, gas constants, CFL numbers, grid scales.
    Positive,
    // Tolerances, Mach numbers and what the solver takes from 0 on.
    NotNegative,
    // Heat-capacity ratios.
    AboveOne,
    // Emissivities: from 0 to 1.
    UnitInterval,
    // A whole number of any sign.
    Integer,
};

// Sets the field's number kind and bounds, so that it turns red on a text
// outside the range.
void SetFieldRange(CLineEdit &field, EFieldRange range);
// Every single-number field of the dock takes finite numbers only.
void SetNumberFieldsFinite(QWidget &dock);
// What is wrong with the field's text, as "the field "Pressure" holds "0",
// which must be above 0" (the field named by its accessible name, else by
// its label, then by the owner when given: "the field "Pressure" of
// boundary condition 'Wall' holds ..."); empty when the text can be stored
// (an empty text is left to the field's handler).
QString FieldFault(const CLineEdit &field, const QString &owner = QString());
// True for a field that is no CLineEdit or whose text can be stored.
bool FieldStorable(const QLineEdit *field);
// Keeps the marks of the dock's single-number fields: whenever a field's text
// changes it is marked, with its fault, for the simulation the function
// gives, or its mark is cleared. The owner function, when given, names what
// the dock's fields belong to.
void TrackFieldMarks(QWidget &dock, std::function<qint64()> simulationId,
                     std::function<QString()> owner = nullptr);
