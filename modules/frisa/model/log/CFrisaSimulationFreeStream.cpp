// Stabilising tricks, the free stream and the gas chemistry as the global
// log echoes them under "### Tricks", "## Far Field Conditions " and
// "### Multi-Component Gas (MCG)".
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/log/GlobalLogFields.h"
#include "modules/frisa/model/log/LogTextPieces.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"

#include <QPointF>

namespace
{
// Copies three separate log sections into the solver: numerical factors and cutoffs, far field
// values with the gas composition, and the chemistry and transport models. Each reader walks its
// section line by line, splits a line into label and value, and stores only what it can match and
// parse; it reports success even for an empty section. The gas readers share the solver's "Vrek."
// settings, and ReadTransportModel and ReadMultiComponentGasSection can both set the Cantera
// database file, so there the order of the log lines matters.
constexpr double kUnset = 999999.0;
const QString kEndMarker = QStringLiteral("#############");

// Label and value piece of a line without its "#" signs.
SLogEntry Entry(const QString &line)
{
    SLogEntry entry = SplitLogEntry(line);
    entry.label = entry.label.trimmed();
    return entry;
}

// A cutoff line ("p > 0.5", "T < 3000", "0.1 < r < 10"): false when it is none.
bool ReadCutoff(const QString &line, int &variable, QPointF &bounds)
{
    const int below = line.count(QLatin1Char('<'));
    const int above = line.count(QLatin1Char('>'));
    // The signs count as words, which fixes the positions below: in "p > 0.5" the number is word
    // 2, and in "0.1 < r < 10" the name is word 2 with the bounds at 0 and 4.
    const QStringList words = LogWords(line);
    QString name = words.value(0);
    int lowerWord = -1;
    int upperWord = -1;
    if (above == 1 && below == 0) {
        lowerWord = 2;
    } else if (below == 1 && above == 0) {
        upperWord = 2;
    } else if (below == 2 && above == 0) {
        name = words.value(2);
        lowerWord = 0;
        upperWord = 4;
    } else {
        return false;
    }
    variable = -1;
    for (const int value : FrisaDeltaQVariableValues()) {
        if (FrisaDeltaQVariableKeywords().value(value) == name)
            variable = value;
    }
    // A side without a bound stays at kUnset: "p > 0.5" gives (0.5, 999999), "T < 3000" gives
    // (999999, 3000).
    double x = kUnset;
    double y = kUnset;
    if (variable < 0 || (lowerWord >= 0 && !ReadLogDouble(words.value(lowerWord), x)) ||
        (upperWord >= 0 && !ReadLogDouble(words.value(upperWord), y)))
        return false;
    // Reached only when the name is known and each bound present is a number. On false the bounds
    // keep their old value, but variable may already have changed.
    bounds = QPointF(x, y);
    return true;
}

// The bracket part of a value: piece 2 at "(" without any ")".
QString BracketPart(const QString &value)
{
    // A value without "(" gives an empty text, which callers use to tell that nothing was named in
    // brackets.
    QString part = LogPiece(value, QStringLiteral("("), 2);
    part.remove(QLatin1Char(')'));
    return part;
}
} // namespace

namespace
{
void ReadComposition(CSolver &solver, const QStringList &names, const QStringList &fractions)
{
    // Names and fractions belong together by position, so lists of different length cannot be
    // paired and change nothing.
    if (names.size() != fractions.size())
        return;
    QVector<qint64> components;
    QVector<double> values;
    qint64 dominant = -1;
    // All entries are checked before the solver is touched. One unknown name or unreadable
    // fraction leaves the former composition complete.
    for (int k = 0; k < names.size(); ++k) {
        QString name = names[k];
        name.remove(QLatin1Char('*'));
        const qint64 component = FrisaComponentNames().indexOf(name);
        double fraction = 0.0;
        if (component < 0 || !ReadLogDouble(fractions[k], fraction))
            return;
        // A "*" marks the dominant component; if several have one, the last counts. With both
        // names known, "N2* O2" over "78 22" makes N2 dominant with 78.
        if (names[k].contains(QLatin1Char('*')))
            dominant = component;
        components.append(component);
        values.append(fraction);
    }
    // The old active components go first, or those of an earlier composition would remain active
    // beside the new ones.
    solver.RemoveChild(QStringLiteral("Vrek.Active"));
    solver.SetInt(QStringLiteral("Vrek.DominantComponent"), -1, 0);
    for (int k = 0; k < components.size(); ++k) {
        solver.SetComponentActive(components[k], true);
        const bool oxygen = FrisaComponentNames().value(components[k]) == QLatin1String("O2");
        solver.SetDouble(QStringLiteral("Vrek.ComponentFraction.%1.data").arg(components[k]), values[k],
                         oxygen ? 22.0 : 1e-5);
    }
    // Without a "*" the first component listed becomes dominant. Two empty lists reach this point
    // as well and leave -1 in place.
    if (dominant < 0 && !components.isEmpty())
        dominant = components.first();
    if (dominant >= 0)
        solver.SetInt(QStringLiteral("Vrek.DominantComponent"), dominant, 0);
}
} // namespace

namespace
{
void ReadTransportModel(CSolver &solver, const QString &value)
{
    const QString word = LogWord(value, 1);
    int model = -1;
    for (const int index : FrisaTransportModelValues()) {
        // The word must equal "trns." plus a keyword in full, and the first match is kept.
        if (model < 0 && QStringLiteral("trns.%1").arg(FrisaTransportModelKeywords().value(index)) == word)
            model = index;
    }
    if (model < 0)
        return;
    solver.SetInt(QStringLiteral("Vrek.TransportModel"), model, 1);
    const QString bracket = BracketPart(value);
    // What the bracket means depends on the model: for 2 it is the Cantera database file, for 1 a
    // viscous model written as "vis." plus its keyword. For other models it is ignored.
    if (model == 2 && !bracket.isEmpty()) {
        solver.SetCanteraDBFile(bracket);
    } else if (model == 1) {
        for (const int viscous : FrisaViscousModelValues()) {
            if (QStringLiteral("vis.%1").arg(FrisaViscousModelKeywords().value(viscous)) == bracket)
                solver.SetInt(QStringLiteral("Vrek.ViscousModel"), viscous, 0);
        }
    }
}
} // namespace

bool CFrisaSimulation::ReadTricksSection()
{
    // thirdWord tells where the number stands: in the third word of the line for the "sor." keys,
    // otherwise in the piece behind the first ":".
    static const struct {
        const char *key;
        const char *solverKey;
        double defaultValue;
        bool thirdWord;
    } factors[] = {
        {"sor.mf", "Numerical.MFSOR", kUnset, true},
        {"sor.tu", "Numerical.TurbSOR", kUnset, true},
        {"sor.neq", "Numerical.NEQSOR", kUnset, true},
        {"dq.mss.factor", "Numerical.DeltaQMass", 1.0, false},
        {"dq.mom.factor", "Numerical.DeltaQMom", 1.0, false},
        {"dq.trb.factor", "Numerical.DeltaQTurb", 1.0, false},
        {"dq.nrg.factor", "Numerical.DeltaQEnergy", 1.0, false},
        {"dq.phi.factor", "Numerical.DeltaQPhi", 1.0, false},
    };
    for (const QString &raw : GetGlobalLogSection(QStringLiteral("### Tricks"), kEndMarker, QString())) {
        const QString line = WithoutHashes(raw);
        const QString key = RemoveBlanks(LogPiece(line, QStringLiteral(":"), 1));
        bool factorLine = false;
        for (const auto &factor : factors) {
            if (key != QLatin1String(factor.key))
                continue;
            // Set before the number is parsed, so a factor line with an unreadable number is not
            // tried as a cutoff afterwards.
            factorLine = true;
            const QString text =
                factor.thirdWord ? LogWord(line, 3) : RemoveBlanks(LogPiece(line, QStringLiteral(":"), 2));
            double value = 0.0;
            if (ReadLogDouble(text, value))
                m_Solver.SetDouble(QLatin1String(factor.solverKey), value, factor.defaultValue);
        }
        int variable = 0;
        QPointF bounds;
        // The variable's number is part of the key, so each variable holds one pair of bounds and
        // a later line for the same variable replaces the earlier pair.
        if (!factorLine && ReadCutoff(line, variable, bounds))
            m_Solver.SetPointF(QStringLiteral("Cutoff.%1").arg(variable), bounds, QPointF(kUnset, kUnset));
    }
    return true;
}

bool CFrisaSimulation::ReadFarFieldSection()
{
    // Labels are compared in full and by case, which keeps "p" apart from "pg" and "pv", and "T"
    // apart from "Tv". Quantities the log does not list keep the value the solver has.
    static const struct {
        const char *label;
        const char *key;
        double defaultValue;
    } values[] = {
        {"q", "Flow.DynamicPressure", kUnset},
        {"p", "Flow.Pressure", 101325.0},
        {"T", "Flow.Temperature", 288.0},
        {"u", "Flow.UVW0", 0.0},
        {"v", "Flow.UVW1", 0.0},
        {"w", "Flow.UVW2", 0.0},
        {"mach", "Flow.Mach", 0.4},
        {"pg", "Flow.GasFraction", 0.0},
        {"pv", "Flow.VaporFraction", 0.0},
        {"Tv", "Vrek.VibTemperature", kUnset},
        {"mt", "Turb.TurbViscousity", kUnset},
        {"ti", "Turb.TurbIntensity", kUnset},
    };
    const QStringList lines = GetGlobalLogSection(QStringLiteral("## Far Field Conditions "), kEndMarker, QString());
    // Leaves before "Flow.Entry" is set, so a log without this section does not alter the solver.
    if (lines.isEmpty())
        return true;
    m_Solver.SetInt(QStringLiteral("Flow.Entry"), 0, 0);
    for (int i = 0; i < lines.size(); ++i) {
        const SLogEntry entry = Entry(lines[i]);
        if (entry.label == QLatin1String("cY")) {
            // The fractions stand on the line below the names, in percent. At the end of the
            // section value gives an empty text, whose word count then does not fit the names.
            QString fractions = lines.value(i + 1);
            fractions.remove(QLatin1Char('#')).remove(QLatin1Char('%'));
            ReadComposition(m_Solver, LogWords(entry.value.trimmed()), LogWords(fractions));
            continue;
        }
        for (const auto &value : values) {
            double number = 0.0;
            if (entry.label == QLatin1String(value.label) && ReadLogDouble(LogWord(entry.value, 1), number))
                m_Solver.SetDouble(QLatin1String(value.key), number, value.defaultValue);
        }
    }
    return true;
}

bool CFrisaSimulation::ReadMultiComponentGasSection()
{
    const QStringList lines =
        GetGlobalLogSection(QStringLiteral("### Multi-Component Gas (MCG)"), kEndMarker, QString());
    if (lines.isEmpty())
        return true;
    // Comes ahead of the loop because a "Cantera (db)" line may choose preset 6 or 7; the other
    // way round, 0 would replace that choice.
    m_Solver.SetMCGPreset(0);
    for (const QString &raw : lines) {
        const SLogEntry entry = Entry(raw);
        const QString &value = entry.value;
        if (entry.label == QLatin1String("Chem. mode (db)")) {
            // Both sides are lower-cased, so the mode is matched regardless of case.
            const QString mode = LogWord(value, 1).trimmed().toLower();
            int kinetics = -1;
            for (const int index : FrisaChemicalKineticsValues()) {
                if (kinetics < 0 && FrisaChemicalKineticsNames().value(index).toLower() == mode)
                    kinetics = index;
            }
            // An unknown mode skips its database too, since the mode decides which setting the
            // file name belongs to.
            if (kinetics < 0)
                continue;
            m_Solver.SetInt(QStringLiteral("Vrek.ChemicalKinetics"), kinetics, 0);
            QString database = LogWord(value, 2).trimmed();
            // The name stands in brackets: "(air.db)" is stored as "air.db".
            database.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
            if (kinetics == 0)
                m_Solver.SetString(QStringLiteral("Vrek.TovanDBPath"), database, QString());
            else if (kinetics == 1 && database != QLatin1String("cantera"))
                m_Solver.SetString(QStringLiteral("Vrek.ReactionFile"), database, QString());
        } else if (entry.label == QLatin1String("Eq. constants")) {
            // The position in this list is the number stored, so "Park 90'" gives 1 and "Gupta"
            // gives 3. Other texts change nothing.
            const int model =
                QStringList{"Arrhenius", "Park 90'", "Gibbs (analytic)", "Gupta"}.indexOf(value.trimmed());
            if (model >= 0)
                m_Solver.SetInt(QStringLiteral("Vrek.ChemicalEquillibrium"), model, 0);
        } else if (entry.label == QLatin1String("Thermal mode")) {
            // Any first word other than "equilibrium" counts as relaxation and gives 1.
            m_Solver.SetInt(QStringLiteral("Vrek.ThermalRelaxation"),
                            LogWord(value, 1) == QLatin1String("equilibrium") ? 0 : 1, 0);
        } else if (entry.label == QLatin1String("Transport (db)")) {
            ReadTransportModel(m_Solver, value);
        } else if (entry.label == QLatin1String("Mass diffusion")) {
            if (value.contains(QStringLiteral("constant Schmidt")))
                m_Solver.SetMassDiffusion(1);
            else if (value.contains(QStringLiteral("constant Lewis")))
                m_Solver.SetMassDiffusion(0);
            else if (value.contains(QStringLiteral("multi-component")))
                m_Solver.SetMassDiffusion(2);
            // The number in brackets is stored whichever kind was recognised: "constant Lewis
            // (0.9)" sets kind 0 and the value 0.9.
            double number = 0.0;
            if (ReadLogDouble(BracketPart(value), number))
                m_Solver.SetDouble(QStringLiteral("Vrek.MassDiffusionValue"), number, kUnset);
        } else if (entry.label == QLatin1String("Cantera (db)")) {
            // A value with neither word keeps the preset 0 set above, though its bracket may still
            // name a database.
            if (value.contains(QStringLiteral("cantera.reac")))
                m_Solver.SetMCGPreset(6);
            else if (value.contains(QStringLiteral("cantera.split")))
                m_Solver.SetMCGPreset(7);
            if (!BracketPart(value).isEmpty())
                m_Solver.SetCanteraDBFile(BracketPart(value));
        } else if (WithoutHashes(raw).trimmed() == QLatin1String("No chemical kinetics")) {
            // Recognised by the whole line, as this entry is a plain sentence and not a label with
            // a value.
            m_Solver.SetBool(QStringLiteral("Vrek.DisableChemicalKinetics"), true, false);
        }
    }
    return true;
}
