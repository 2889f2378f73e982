// The numerical scheme the solver ran with, as the global log echoes it
// under "## Scheme".
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/log/CLogItemNames.h"
#include "modules/frisa/model/log/GlobalLogFields.h"
#include "modules/frisa/model/log/LogTextPieces.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"

namespace
{
// Default passed to the setters of real-valued settings, and the start value of the axisymmetric
// angle.
constexpr double kUnset = 999999.0;

// The value whose lower-cased entry equals the word; -1 when none does.
int LowerCasedEntry(const QString &word, const QStringList &entries, const QVector<int> &values)
{
    // The values are indices into entries, tried in their own order. Only the entry is lower-cased
    // here, so the word must arrive in lower case to match.
    for (const int value : values) {
        if (entries.value(value).toLower() == word)
            return value;
    }
    return -1;
}

// The first value whose non-empty keyword (with the prefix) the text contains.
int ContainedKeyword(const QString &text, const QStringList &keywords, const QVector<int> &values,
                     const QString &prefix = QString())
{
    // When the text contains several keywords, the order of values decides and not their position
    // in the text. Empty keywords are left out because every string contains the empty one.
    for (const int value : values) {
        const QString keyword = keywords.value(value);
        if (!keyword.isEmpty() && text.contains(prefix + keyword))
            return value;
    }
    return -1;
}

// A lookup that failed with -1 writes nothing, so the setting keeps what it held before.
void SetFound(CDataPack &pack, const QString &key, int value, qint64 defaultValue)
{
    if (value >= 0)
        pack.SetInt(key, value, defaultValue);
}

// Word 1 of a flux or Jacobian value, lower-cased, in its table, then the
// "delta <number>" pairs.
void ReadFluxLine(CDataPack &solver, const QString &value, const QStringList &keywords, const QVector<int> &values,
                  const QString &key)
{
    // In "= name delta 0.2" the first word is looked up, and words 1 and 2 form a pair stored
    // under the key with "Delta" appended. A last word without a partner is not read.
    QString text = value;
    text.remove(QLatin1Char('='));
    const QStringList words = LogWords(text.trimmed());
    SetFound(solver, key, LowerCasedEntry(words.value(0).toLower(), keywords, values), 0);
    for (int n = 1; n + 1 < words.size(); n += 2) {
        double delta = 0.0;
        if (words[n].toLower() == QLatin1String("delta") && ReadLogDouble(words[n + 1], delta))
            solver.SetDouble(key + QStringLiteral("Delta"), delta, kUnset);
    }
}

// The sweep order of "i", "j", "k" as digits 1 to 3; 0 when malformed.
qint64 SweepOrder(const QString &text)
{
    // "kij" builds 3, then 31, then 312. A foreign letter gives digit 0 and a repeated one is
    // found in seen; both return 0, which no valid order can equal.
    if (text.size() != 3)
        return 0;
    qint64 order = 0;
    QString seen;
    for (const QChar c : text) {
        const int digit = QStringLiteral("ijk").indexOf(c) + 1;
        if (digit == 0 || seen.contains(c))
            return 0;
        seen.append(c);
        order = order * 10 + digit;
    }
    return order;
}
// The first spatial order and reconstruction keywords the text names
// (-1: none), blanks aside.
void ReadSpatialOrder(const QString &text, int &spatial, int &subType)
{
    // Blanks go first so that a keyword split by them still matches. The reconstruction keyword
    // must follow a dot, which keeps it apart from the same letters elsewhere in the text.
    const QString order = RemoveBlanks(text);
    spatial = ContainedKeyword(order, FrisaSpatialOrderKeywords(), FrisaSpatialOrderValues());
    subType = ContainedKeyword(order, FrisaSpatialOrderSubTypeKeywords(), FrisaSpatialOrderSubTypeValues(), ".");
}
} // namespace

namespace
{
// Takes the lines that ReadSchemeSection did not claim. The line is passed by value because the
// epsilon marker is rewritten in it before the value is cut out.
void ReadSchemeOtherLine(CSolver &solver, QString line, const QString &label, const CLogItemNames &zones)
{
    // Only the first two keywords are tried, and the index of the match is the stored value. There
    // is no return, so the tests below still see the line.
    if (label == QLatin1String("Turbulent Jacs")) {
        const QStringList &words = FrisaTurbConvectionJacobianKeywords();
        for (int n = 0; n < 2; ++n) {
            if (!words.value(n).isEmpty() && line.contains(words.value(n))) {
                solver.SetInt(QStringLiteral("Turb.ConvectionJacobian"), n, 1);
                break;
            }
        }
    }
    // Recognised by its text, not its label. One index serves all three arrays: "thin.layer" is 1
    // and gives LHS 1 and RHS 0. An unknown ending changes neither setting, but the line counts as
    // handled.
    if (line.contains(QStringLiteral("Diffusion Central-Differencing"))) {
        static const QStringList endings{"metrics", "thin.layer", "thin.metrics"};
        static const int lhs[] = {1, 1, 0};
        static const int rhs[] = {1, 0, 1};
        const int n = endings.indexOf(LogWord(line, 0));
        if (n >= 0) {
            solver.SetInt(QStringLiteral("Turb.TurbLHS"), lhs[n], 0);
            solver.SetInt(QStringLiteral("Turb.TurbRHS"), rhs[n], 1);
        }
        return;
    }
    const QString marker = QStringLiteral("epsilon = ");
    const bool hasEpsilon = line.contains(marker);
    if (hasEpsilon) {
        // Turning the marker into a single "#" makes the number the first word of the second "#"
        // piece. This relies on the line having no other hash, which is why the caller strips
        // them.
        line.replace(marker, QStringLiteral("#"));
        double epsilon = 0.0;
        if (ReadLogDouble(RemoveBlanks(LogWord(LogPiece(line, QStringLiteral("#"), 2), 1)), epsilon))
            solver.SetSpatialOrderEpsilon(epsilon);
    }
    // Cut out only after the epsilon step, so an "Order" line that also carries an epsilon
    // supplies both settings.
    const QString value = LogPiece(line, QStringLiteral(":"), 2);
    if (label == QLatin1String("Order")) {
        int spatial = -1;
        int subType = -1;
        ReadSpatialOrder(value, spatial, subType);
        SetFound(solver, QStringLiteral("Numerical.SpatialOrder"), spatial, 2);
        SetFound(solver, QStringLiteral("Numerical.SpatialOrderSubType"), subType, 2);
    } else if (label == QLatin1String("Limiter")) {
        // The name and the " eps=" parameter are independent: either is stored when the other is
        // missing or unreadable.
        SetFound(solver, QStringLiteral("Numerical.Limiter"),
                 LowerCasedEntry(LogWord(value, 1), FrisaLimiterNames(), FrisaLimiterValues()), 4);
        if (line.contains(QStringLiteral(" eps="))) {
            double parameter = 0.0;
            if (ReadLogDouble(RemoveBlanks(LogWord(TextAfterMarker(line, QStringLiteral(" eps=")), 1)), parameter))
                solver.SetDouble(QStringLiteral("Numerical.LimiterParameter"), parameter, kUnset);
        }
    } else if (label == QLatin1String("Limiter for turbulence")) {
        SetFound(solver, QStringLiteral("Turb.TurbLimiter"),
                 LowerCasedEntry(LogWord(value, 1), FrisaTurbLimiterNames(), FrisaTurbLimiterValues()), 0);
    } else if (label == QLatin1String("Limiter for neq")) {
        SetFound(solver, QStringLiteral("Vrek.NeqLimiter"),
                 LowerCasedEntry(LogWord(value, 1), FrisaNeqLimiterNames(), FrisaNeqLimiterValues()), 4);
    } else if (label == QLatin1String("Zone") && line.contains(QStringLiteral("Order:"))) {
        // In "Zone: Z1; Order: ..." the second ":" piece is " Z1; Order", whose part before ";" is
        // the zone name. The static cast relies on the names having been collected for
        // CZone::kItemType; a name without a zone is passed over.
        if (auto *zone =
                static_cast<CZone *>(zones.Find(LogPiece(value.trimmed(), QStringLiteral(";"), 1).trimmed()))) {
            int spatial = -1;
            int subType = -1;
            ReadSpatialOrder(TextAfterMarker(line, QStringLiteral("Order:")), spatial, subType);
            // A keyword that was not recognised leaves the zone's own value in place.
            if (spatial >= 0)
                zone->SetZoneSpatialOrder(spatial);
            if (subType >= 0)
                zone->SetZoneSpatialOrderSubType(subType);
        }
    }
}
} // namespace

// Walks the section once, each line going to the first branch that fits it. Settings that depend
// on several lines are gathered in locals and stored after the loop, because the lines may come in
// any order.
bool CFrisaSimulation::ReadSchemeSection()
{
    const QStringList lines =
        GetGlobalLogSection(QStringLiteral("## Scheme"), QStringLiteral("#############"), QString());
    const CLogItemNames zones(*this, CZone::kItemType);
    // Assumed until a line denies it. It matters only for the implicit method, which is raised
    // from 1 to 2 at the end.
    bool b2 = true;
    bool axisymmetric = false;
    bool uniformDt = false;
    double angle = kUnset;
    for (const QString &raw : lines) {
        QString line = WithoutHashes(raw);
        const QString label = LogPiece(line, QStringLiteral(":"), 1).trimmed();
        const QString value = LogPiece(line, QStringLiteral(":"), 2);
        if (line.contains(QStringLiteral("Not using b2 scheme"))) {
            b2 = false;
        } else if (line.contains(QStringLiteral("No virtual time step calculation in:"))) {
            // The direction becomes the key's suffix, counted from zero: "j" sets
            // ExcludedTimeStepCalculation1.
            const int direction = QStringList{"i", "j", "k"}.indexOf(LogWord(value.trimmed(), 1));
            if (direction >= 0)
                m_Solver.SetBool(QStringLiteral("Numerical.ExcludedTimeStepCalculation%1").arg(direction), true, false);
        } else if (label == QLatin1String("Dimensions")) {
            axisymmetric = line.contains(QStringLiteral("axisymmetric"));
            uniformDt = line.contains(QStringLiteral("uniform.dt"));
            if (line.contains(QStringLiteral("angle.deg"))) {
                QString copy = line;
                copy.replace(QLatin1Char('='), QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char(' '));
                // The 9 is the length of "angle.deg". From "angle.deg=5.0, ..." the copy has
                // blanks for "=" and ",", so the first word behind the keyword is "5.0".
                const QString after = copy.mid(copy.indexOf(QStringLiteral("angle.deg")) + 9).trimmed();
                ReadLogDouble(LogWord(after, 1), angle);
            }
        } else if (label == QLatin1String("Sweeps")) {
            QString sweep = value;
            // " k; i; j" is reduced to "kij" and stored as 312. SweepOrder gives 0 for a malformed
            // order, which leaves the setting alone.
            sweep.remove(QLatin1Char(';')).remove(QLatin1Char(' '));
            const qint64 order = SweepOrder(sweep);
            if (order > 0)
                m_Solver.SetInt(QStringLiteral("Numerical.SweepOrder"), order, 123);
        } else if (label == QLatin1String("MF/NS Scheme")) {
            const QString word = LogWord(value, 1);
            // The same word is looked up in both tables, and an implicit match takes precedence
            // over an explicit one.
            const int implicit = LowerCasedEntry(word, FrisaImplicitSchemeNames(), FrisaImplicitSchemeValues());
            const int explicitScheme = LowerCasedEntry(word, FrisaExplicitSchemeNames(), FrisaExplicitSchemeValues());
            if (implicit >= 0) {
                m_Solver.SetInt(QStringLiteral("Numerical.ImplicitNumericalScheme"), implicit, 1);
                m_Solver.SetInt(QStringLiteral("Numerical.Method"), 1, 1);
            } else if (explicitScheme >= 0) {
                m_Solver.SetInt(QStringLiteral("Numerical.ExplicitNumericalScheme"), explicitScheme, 0);
                m_Solver.SetInt(QStringLiteral("Numerical.Method"), 0, 1);
            }
            qint64 subIterations = 0;
            // Reads back the stored settings rather than the local results, so with an unknown
            // scheme word the values already in the solver decide. Only implicit scheme 4 takes a
            // sub-iteration count, from the third word.
            if (m_Solver.GetInt(QStringLiteral("Numerical.Method"), 1) == 1 &&
                m_Solver.GetInt(QStringLiteral("Numerical.ImplicitNumericalScheme"), 1) == 4 &&
                ReadLogInteger(LogWord(value, 3), subIterations))
                m_Solver.SetSubIterAmount(subIterations);
        } else if (label == QLatin1String("Realizability")) {
            SetFound(m_Solver, QStringLiteral("Turb.RealizeRSM"),
                     LowerCasedEntry(value.trimmed(), FrisaRealizeRSMNames(), FrisaRealizeRSMValues()), 0);
        } else if (label == QLatin1String("Turbulence Scheme")) {
            if (line.contains(QStringLiteral("follows MF/NS scheme"))) {
                m_Solver.SetTurbScheme(0);
                continue;
            }
            const int scheme = LowerCasedEntry(LogWord(value, 1), FrisaTurbSchemeNames(), FrisaTurbSchemeValues());
            SetFound(m_Solver, QStringLiteral("Turb.TurbScheme"), scheme, 0);
            qint64 subIterations = 0;
            // Writes the same sub-iteration amount as the "MF/NS Scheme" branch; if both lines
            // give one, the later line wins.
            if (scheme == 4 && ReadLogInteger(LogWord(value, 3), subIterations))
                m_Solver.SetSubIterAmount(subIterations);
        } else if (label == QLatin1String("Convection RHS")) {
            ReadFluxLine(m_Solver, value, FrisaConvectionFluxKeywords(), FrisaConvectionFluxValues(),
                         QStringLiteral("Numerical.ConvectionFlux"));
        } else if (label == QLatin1String("Convection Jacs")) {
            ReadFluxLine(m_Solver, value, FrisaConvectionJacobianKeywords(), FrisaConvectionJacobianValues(),
                         QStringLiteral("Numerical.ConvectionJacobian"));
        } else {
            ReadSchemeOtherLine(m_Solver, line, label, zones);
        }
    }
    // Written even when the "Dimensions" line is missing, so nothing survives from earlier
    // settings. UniformDT needs this most: its default is true, and a log without "uniform.dt"
    // stores false.
    m_Solver.SetBool(QStringLiteral("Numerical.AxisymmetricMode"), axisymmetric, false);
    m_Solver.SetBool(QStringLiteral("Numerical.UniformDT"), uniformDt, true);
    m_Solver.SetDouble(QStringLiteral("Numerical.AxisymmetricAngleDeg"), angle, kUnset);
    // Must wait for the end of the loop, since the scheme line and the "Not using b2 scheme" line
    // can come in either order.
    if (m_Solver.GetMethod() == 1 && b2)
        m_Solver.SetMethod(2);
    // Taken after the loop so that zones are given the solver's final orders, also when their own
    // lines came before the "Order" line.
    const qint64 order = m_Solver.GetInt(QStringLiteral("Numerical.SpatialOrder"), 2);
    const qint64 subType = m_Solver.GetInt(QStringLiteral("Numerical.SpatialOrderSubType"), 2);
    for (CItem *item : zones.Items()) {
        FollowSolverValue(*item, QStringLiteral("SpatialOrder"), 3, order);
        FollowSolverValue(*item, QStringLiteral("SpatialOrderSubType"), 3, subType);
    }
    return true;
}
