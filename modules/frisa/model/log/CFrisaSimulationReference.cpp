// The solver's global reference values as the global log echoes them.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/log/GlobalLogFields.h"

// Matches each line's label against a fixed table and stores the value under the solver key beside
// it. Labels outside the table are ignored, and a reference value the log does not give is left as
// it was.
bool CFrisaSimulation::ReadReferenceValuesSection()
{
    static const struct {
        const char *label;
        const char *key;
        // Selects the setter: 1 stores a double, 3 a vector. It is also the count demanded of
        // ReadLogNumbers.
        int components;
    } values[] = {
        {"Longitudinal length", "Reference.ReynoldsLength", 1},
        {"Area", "Reference.RefArea", 1},
        {"Velocity", "Reference.DynamicPressureVelocity", 3},
        {"Moments Ref. Length", "Reference.MomentsLength", 3},
        {"Moments About", "Reference.RefPoint", 3},
        {"Turbulence Velocity", "Reference.TurbVelocity", 1},
        {"Free-Stream Pressure", "Reference.ForceSummationPressure", 1},
    };
    constexpr double kUnset = 999999.0;
    for (const QString &line : GetGlobalLogSection(QStringLiteral("## Global Reference Values"),
                                                   QStringLiteral("#############"), QString())) {
        const SLogEntry entry = SplitLogEntry(line);
        const QString label = entry.label.trimmed();
        for (const auto &value : values) {
            if (label != QLatin1String(value.label))
                continue;
            QString text = entry.value.trimmed();
            // "(1, 0, 0)" becomes "1 0 0"; the blanks that remain separate the components.
            text.remove(QLatin1Char('('));
            text.remove(QLatin1Char(')'));
            text.remove(QLatin1Char(','));
            QVector<double> numbers;
            // If the numbers cannot be read, the field is not touched, so no vector is stored in
            // part.
            if (!ReadLogNumbers(text.split(QLatin1Char(' '), Qt::SkipEmptyParts), value.components, numbers))
                break;
            if (value.components == 1)
                m_Solver.SetDouble(QLatin1String(value.key), numbers[0], kUnset);
            else
                m_Solver.SetDVector3D(QLatin1String(value.key), DVector3D{numbers[0], numbers[1], numbers[2]},
                                      DVector3D{kUnset, kUnset, kUnset});
            break;
        }
    }
    return true;
}
