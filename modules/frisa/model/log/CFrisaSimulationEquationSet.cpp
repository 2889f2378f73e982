// The physics the solver ran with, as the global log echoes it under
// "## Equation Set".
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/log/CLogItemNames.h"
#include "modules/frisa/model/log/GlobalLogFields.h"
#include "modules/frisa/model/log/LogTextPieces.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"

namespace
{
// Fills the solver and the zones from the log's equation set section, line by line in log order.
// ReadEquationSetSection recognises gas and time stepping lines by their text and most others by
// the label before the first ":". Solver-wide lines go to m_Solver, while a line labelled "Zone"
// goes to ReadZoneEquationLine, which stores the fk and SGS length choices only where they differ
// from what the solver holds at that moment. Once the loop is done, each zone's shield values are
// matched against the solver's final ones.
constexpr double kUnset = 999999.0;
const QString kGroup = QStringLiteral("1D");

// The first value whose keyword the text contains; empty keywords match
// unless skipped. -1 when none does.
int FirstContained(const QString &text, const QStringList &keywords, const QVector<int> &values, bool skipEmpty)
{
    // The order of values decides when several keywords occur in the text. QString::contains is
    // true for an empty string, so without skipEmpty a value with an empty keyword, or one outside
    // the keyword list, ends the search and the values behind it are not reached.
    for (const int value : values) {
        const QString keyword = keywords.value(value);
        if (skipEmpty && keyword.isEmpty())
            continue;
        if (text.contains(keyword))
            return value;
    }
    return -1;
}

void StoreNumber(CDataPack &pack, const QString &key, const QString &text, double defaultValue)
{
    double value = 0.0;
    // Text that is no number leaves the pack as it was, so a value set earlier stays.
    if (ReadLogDouble(text, value))
        pack.SetDouble(key, value, defaultValue);
}

// The fk method the text names (3: none) and, behind its keyword, the value.
int ReadFk(const QString &text, QString &fkValue)
{
    const int method = FirstContained(text, FrisaFkMethodKeywords(), FrisaFkMethodValues(), false);
    // Without a match method is -1, for which QStringList::value gives an empty string. fkValue
    // then comes back empty, which callers take as the sign that there is no number to read.
    const QString keyword = FrisaFkMethodKeywords().value(method);
    fkValue = keyword.isEmpty() ? QString() : RemoveBlanks(TextAfterMarker(text, keyword));
    return method;
}

// Blend function and central order of a "<blend>.<order>" text.
bool ReadBlend(const QString &text, int &blend, int &order)
{
    // The pairs are built in turn and compared whole, so extra text on either side makes the match
    // fail. blend and order are written only on a match.
    for (const int v : FrisaHybridBlendFunctionValues()) {
        for (const int c : FrisaHybridCentralOrderValues()) {
            if (text == FrisaHybridBlendFunctionKeywords().value(v) + QLatin1Char('.') +
                            FrisaHybridCentralOrderNames().value(c)) {
                blend = v;
                order = c;
                return true;
            }
        }
    }
    return false;
}

QString Sigma(const QString &line)
{
    return LogPiece(TextAfterMarker(line, QStringLiteral("sigma_0:")), QStringLiteral(" "), 1);
}

int ShieldOf(const QString &line)
{
    // Empty keywords are skipped, so -1 is a possible answer and callers store a shield only from
    // 0 up.
    return FirstContained(line, FrisaGISShieldKeywords(), FrisaGISShieldValues(), true);
}
} // namespace

namespace
{
void ReadTurbulenceModelLine(CSolver &solver, const QString &line, const QString &value)
{
    solver.SetBool(QStringLiteral("Turb.CompressCorrection"),
                   line.contains(QStringLiteral("compressibility.correction")), false);
    const QString token = RemoveBlanks(LogPiece(value, QStringLiteral(" "), 1));
    bool found = false;
    // The token is the model keyword, then "." and the hybrid keyword unless hybrid is 0, then the
    // order keyword with no separator of its own. It is therefore not cut into parts but compared
    // with each combination the vocabulary allows.
    for (const int model : FrisaTurbModelValues()) {
        for (const int hybrid : FrisaHybridModelValues(model)) {
            for (const int order : FrisaTurbOrderValues()) {
                const QString hybridText =
                    hybrid == 0 ? QString() : QLatin1Char('.') + FrisaHybridModelKeywords().value(hybrid);
                // The loops run on after a match, so found keeps a later combination from
                // overwriting the first one. If none fits, the three settings stay untouched.
                if (found ||
                    token != FrisaTurbModelKeywords().value(model) + hybridText + FrisaTurbOrderKeywords().value(order))
                    continue;
                found = true;
                solver.SetInt(QStringLiteral("Turb.TurbModel"), model, FrisaTurbModelValues().first());
                solver.SetInt(QStringLiteral("Turb.HybridModel"), hybrid, 0);
                solver.SetInt(QStringLiteral("Turb.TurbOrder"), order, 0);
            }
        }
    }
    // Looks for "mlc" as a whole word, unlike the keyword searches around it, which accept a part
    // of a word.
    solver.SetBool(QStringLiteral("Turb.MixLayerCorrection"), LogWords(value).contains(QStringLiteral("mlc")), false);
    solver.SetInt(QStringLiteral("Turb.SGSLength"),
                  FirstContained(value, FrisaSGSLengthKeywords(), FrisaSGSLengthValues(), false), 1);
    QString fkValue;
    // ReadFk fills fkValue while the argument is evaluated, so the text can be tested only after
    // this call.
    solver.SetInt(QStringLiteral("Turb.FkMethod"), ReadFk(value, fkValue), 1);
    if (!fkValue.isEmpty())
        StoreNumber(solver, QStringLiteral("Turb.FkValue"), fkValue, kUnset);
}
} // namespace

namespace
{
void ReadZoneEquationLine(CSolver &solver, CDataPack &zone, const QString &line)
{
    // The line starts with the zone's name, so each setting is found by its marker inside the
    // line. Only the first marker that fits is handled, in the order of these branches.
    if (line.contains(QStringLiteral("Hybrid Blend:"))) {
        const QString blendText =
            LogPiece(TextAfterMarker(line, QStringLiteral("Hybrid Blend:")), QStringLiteral(";"), 1).trimmed();
        int blend = 0;
        int order = 0;
        // Blend and order are stored as a pair or not at all; sigma is read on its own and does
        // not depend on them.
        if (ReadBlend(blendText, blend, order)) {
            zone.SetGroupInt64(kGroup, QStringLiteral("HybridBlendFunction"), blend, 6);
            zone.SetGroupInt64(kGroup, QStringLiteral("HybridCentralOrder"), order, 0);
        }
        double sigma = 0.0;
        if (ReadLogDouble(Sigma(line), sigma))
            zone.SetGroupDouble(kGroup, QStringLiteral("HybridSigma0"), sigma, kUnset);
    } else if (line.contains(QStringLiteral("Hybrid Shield"))) {
        // Set for every shield line of a zone, even when the distance that follows is no number.
        // The shield kind, in contrast, is stored only together with a readable distance.
        zone.SetGroupBool(kGroup, QStringLiteral("GISWallDistanceShield"), true, true);
        double distance = 0.0;
        if (ReadLogDouble(LogPiece(TextAfterMarker(line, QStringLiteral("Hybrid Shield:")), QStringLiteral(";"), 1),
                          distance)) {
            zone.SetGroupDouble(kGroup, QStringLiteral("GISWallDistanceValue"), distance, kUnset);
            const int shield = ShieldOf(line);
            if (shield >= 0)
                zone.SetGroupInt64(kGroup, QStringLiteral("GISShield"), shield, 4);
        }
    } else if (line.contains(QStringLiteral("Turbulence Model:"))) {
        const QString text = TextAfterMarker(line, QStringLiteral("Turbulence Model:"));
        QString fkText;
        const int fk = ReadFk(text, fkText);
        // Compares with the solver as filled so far. The solver's own "Turbulence Model" line has
        // to come before the zone lines, or zones are compared with an older value or the default
        // 1.
        if (fk != solver.GetInt(QStringLiteral("Turb.FkMethod"), 1))
            zone.SetGroupInt64(kGroup, QStringLiteral("FkMethod"), fk, 3);
        double fkValue = 0.0;
        if (!fkText.isEmpty() && ReadLogDouble(fkText, fkValue) &&
            fkValue != solver.GetDouble(QStringLiteral("Turb.FkValue"), kUnset))
            zone.SetString(QStringLiteral("1D.FkValue"), QString::number(fkValue), QString());
        const int length = FirstContained(text, FrisaSGSLengthKeywords(), FrisaSGSLengthValues(), false);
        if (length != solver.GetInt(QStringLiteral("Turb.SGSLength"), 1))
            zone.SetGroupInt64(kGroup, QStringLiteral("SGSLength"), length, 5);
        // Empty keywords are skipped here, so a line that names no scale gives -1 and stores
        // nothing.
        const int scale = FirstContained(line, FrisaGridLengthScaleKeywords(), FrisaGridLengthScaleValues(), true);
        if (scale >= 0)
            zone.SetGroupInt64(kGroup, QStringLiteral("GridLengthScale"), scale, 2);
    }
}
} // namespace

bool CFrisaSimulation::ReadEquationSetSection()
{
    const QStringList lines =
        GetGlobalLogSection(QStringLiteral("## Equation Set"), QStringLiteral("#############"), QString());
    const CLogItemNames zones(*this, CZone::kItemType);
    // Preconditioning counts as on until the log denies it, so a section without that line, even
    // an empty one, ends with true.
    bool lowMach = true;
    // Runs by index because an unsteady line has its time step on the line after it.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QStringLiteral("No Low-Mach preconditioning"))) {
            lowMach = false;
            continue;
        }
        const QString line = WithoutHashes(lines[i]);
        const QStringList words = LogWords(line);
        if (line.contains(QStringLiteral("Gas Gamma")) || line.contains(QStringLiteral("Gas Constant"))) {
            const bool gamma = line.contains(QStringLiteral("Gas Gamma"));
            StoreNumber(m_Solver, gamma ? QStringLiteral("Flow.Gamma") : QStringLiteral("Flow.R"), LogWord(line, 0),
                        gamma ? 1.4 : 287.22);
            continue;
        }
        if (line.contains(QStringLiteral("Steady state"))) {
            m_Solver.SetInt(QStringLiteral("Numerical.TimeMarching"), 0, FrisaTimeMarchingValues().first());
            continue;
        }
        int dualOrder = -1;
        // The first order that fits is kept. The word " stepping" right behind the keyword
        // prevents a keyword from matching the beginning of a longer one.
        for (const int order : FrisaTemporalOrderValues()) {
            if (dualOrder < 0 &&
                line.contains(QStringLiteral("dualtime%1 stepping").arg(FrisaTemporalOrderKeywords().value(order))))
                dualOrder = order;
        }
        if (dualOrder >= 0 || line.contains(QStringLiteral("Unsteady physical delta time is"))) {
            // Dual time stepping is stored as 1 and other unsteady runs as 2; steady runs were
            // stored as 0 above.
            m_Solver.SetInt(QStringLiteral("Numerical.TimeMarching"), dualOrder >= 0 ? 1 : 2,
                            FrisaTimeMarchingValues().first());
            if (dualOrder >= 0)
                m_Solver.SetInt(QStringLiteral("Numerical.TemporalOrder"), dualOrder, 0);
            // QStringList::value gives an empty string behind the last line, so an unsteady line
            // at the very end stores no time step. From "dt [0.002] s" the inner cut leaves "dt
            // [0.002" and the outer one "0.002".
            const QString next = lines.value(i + 1);
            StoreNumber(m_Solver, QStringLiteral("Steps.TimeStep"),
                        LogPiece(LogPiece(next, QStringLiteral("]"), 1), QStringLiteral("["), 2), 0.001);
            continue;
        }
        if (words.value(0) == QLatin1String("Set:")) {
            const QString set = words.value(1);
            const char *const sets[] = {"inviscid", "laminar", "turbulent"};
            // The position in sets is the number stored: a word containing "laminar" gives 1, one
            // containing "turbulent" gives 2.
            for (int n = 0; n < 3; ++n) {
                if (set.contains(QLatin1String(sets[n])))
                    m_Solver.SetInt(QStringLiteral("Numerical.EquationSet"), n, FrisaEquationSetValues().last());
            }
            const int model = FirstContained(set, FrisaPhysicalModelKeywords(), FrisaPhysicalModelValues(), false);
            m_Solver.SetInt(QStringLiteral("Numerical.PhysicalModel"), model < 0 ? 0 : model,
                            FrisaPhysicalModelValues().first());
        }
        // Both pieces end at a ":", so "Zone: wing; Hybrid Blend: x" gives the label "Zone" and
        // the value " wing; Hybrid Blend". The zone's name is then the part before ";", and the
        // zone reader needs the whole line.
        const QString label = LogPiece(line, QStringLiteral(":"), 1).trimmed();
        const QString value = LogPiece(line, QStringLiteral(":"), 2);
        if (label == QLatin1String("Turbulence Model")) {
            ReadTurbulenceModelLine(m_Solver, line, value);
        } else if (label == QLatin1String("Hybrid Shield")) {
            double distance = 0.0;
            // The distance decides: if it is no number, neither the shield switch nor the shield
            // kind is stored.
            if (ReadLogDouble(LogPiece(value, QStringLiteral(";"), 1), distance)) {
                m_Solver.SetBool(QStringLiteral("Turb.GISWallDistanceShield"), true, false);
                m_Solver.SetDouble(QStringLiteral("Turb.GISWallDistanceValue"), distance, kUnset);
                const int shield = ShieldOf(line);
                if (shield >= 0)
                    m_Solver.SetInt(QStringLiteral("Turb.GISShield"), shield, 0);
            }
        } else if (label == QLatin1String("Hybrid Blend")) {
            int blend = 0;
            int order = 0;
            if (ReadBlend(LogPiece(value, QStringLiteral(";"), 1).trimmed(), blend, order)) {
                m_Solver.SetInt(QStringLiteral("Numerical.HybridBlendFunction"), blend, 0);
                m_Solver.SetInt(QStringLiteral("Numerical.HybridCentralOrder"), order, 0);
            }
            // Sigma gets the whole line because value stops at the next ":", which is the one
            // behind "sigma_0".
            StoreNumber(m_Solver, QStringLiteral("Numerical.HybridSigma0"), Sigma(line), kUnset);
        } else if (label == QLatin1String("Zone")) {
            // Lines of a zone that the item list does not know are passed over.
            if (CItem *zone = zones.Find(LogPiece(value, QStringLiteral(";"), 1).trimmed()))
                ReadZoneEquationLine(m_Solver, *zone, line);
        }
    }
    // Read only after the loop, since the solver's shield line may stand behind zone lines.
    const double distance = m_Solver.GetDouble(QStringLiteral("Turb.GISWallDistanceValue"), kUnset);
    const qint64 shield = m_Solver.GetInt(QStringLiteral("Turb.GISShield"), 0);
    for (CItem *item : zones.Items()) {
        // A zone that repeats the solver's distance goes back to unset: with 0.02 in both, the
        // zone ends at 999999. Exact comparison works because both numbers came from log text
        // through the same reader.
        if (item->GetGroupDouble(kGroup, QStringLiteral("GISWallDistanceValue"), kUnset) == distance)
            item->SetGroupDouble(kGroup, QStringLiteral("GISWallDistanceValue"), kUnset, kUnset);
        FollowSolverValue(*item, QStringLiteral("GISShield"), 4, shield);
    }
    m_Solver.SetBool(QStringLiteral("Numerical.LowMachPreconditioning"), lowMach, false);
    return true;
}
