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
    // Point counts, iteration limits: a whole number from 1.
    Count,
};

// Sets the field's number kind and bounds, so that it turns red on a text
// outside the range. A point field keeps its kind of three numbers, each of
// them in the range.
void SetFieldRange(CLineEdit &field, EFieldRange range);
// Every number field of the dock, the point fields too, takes finite
// numbers only. A field takes the empty text exactly when its form shows a
// placeholder there ("Default", "Not Set"), which tells what the empty field
// stands for; any other empty field is marked as a number that does not read.
void SetNumberFieldsFinite(QWidget &dock);
// What is wrong with the field's text, as "the field "Pressure" holds "0",
// which must be above 0" or "the field "Pressure" is empty, but must hold a
// number above 0" (the field named by its accessible name, else by its
// label, then by the owner when given: "the field "Pressure" of boundary
// condition 'Wall' holds ..."); empty when the text can be stored.
QString FieldFault(const CLineEdit &field, const QString &owner = QString());
// True for a field that is no CLineEdit or whose text can be stored.
bool FieldStorable(const QLineEdit *field);
// Keeps the marks of the dock's number fields: whenever a field's text
// changes it is marked, with its fault, for the simulation the function
// gives, or its mark is cleared. A mark refuses the input file only while
// the file takes its field: as the field's written rule says, else while the
// field is in use (enabled, not hidden). The owner function, when
// given, names what the dock's fields belong to.
void TrackFieldMarks(QWidget &dock, std::function<qint64()> simulationId,
                     std::function<QString()> owner = nullptr);
// As the dock drops the texts of its marked fields (it closes, or shows
// another target): tells once, with the title, which values were not
// stored, and forgets their marks, which refuse nothing afterwards.
void TellDroppedFieldValues(QWidget &dock, const QString &title);
