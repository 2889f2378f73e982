/*
 * Writes a phantom as a block of solver input text. WriteInput drives it: the header, the shape's
 * vertices, then one command for each role in use, where the shape class supplies the command and
 * vertices and the helpers here supply names, keywords and subject lines. The kind doubles as the
 * subject list number, as KillKind is 0 and ReviveKind is 1. A phantom outside a simulation writes
 * nothing and returns false.
 */
#include "modules/frisa/model/phantoms/CPhantom.h"

#include "foundation/CDebugLog.h"
#include "modules/frisa/files/FrisaInputFile.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/vocabulary/FrisaBCVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QTextStream>

#include <utility>

namespace
{
constexpr int kPhantomOrdinal = 3;
} // namespace

QString CPhantom::CommandWord(int kind)
{
    // Kill and revive share one keyword; what tells them apart is the "-revive" line that
    // EndCommand adds.
    return kind == ShapeKind ? QStringLiteral("-shape") : QStringLiteral("-phantom");
}

QString CPhantom::ShapeLabel(int kind) const
{
    // Indexed by Kind_e, so the words must stay in the enum's order and kind must lie in 0 to 2.
    // The prefix gives one phantom a different label per role, such as "kill_P1" and "revive_P1".
    static const char *const words[] = {"kill", "revive", "shape"};
    return QStringLiteral("%1_%2").arg(QLatin1String(words[kind]), GetSolverName(-1));
}

QString CPhantom::SideWord(bool external)
{
    return external ? QStringLiteral("outside") : QStringLiteral("inside");
}

void CPhantom::EndCommand(QTextStream &out, int kind)
{
    if (kind == ReviveKind)
        out << "-revive\n";
}

void CPhantom::WriteVertexLine(QTextStream &out, const QString &name, const DVector3D &point, const QString &indent)
{
    out << indent
        << QStringLiteral("-vertex %1 %2 %3 %4\n")
               .arg(name, QString::number(point.x, 'g', 15), QString::number(point.y, 'g', 15),
                    QString::number(point.z, 'g', 15));
}

QString CPhantom::InitLine() const
{
    QStringList names{QStringLiteral("Vx"), QStringLiteral("Vy"), QStringLiteral("Vz"), QStringLiteral("Pressure"),
                      QStringLiteral("Temperature")};
    // The gas and vapor fractions take part only while the solver setting for each is on; a value
    // stored earlier stays in the pack but is not written.
    if (const auto *simulation = dynamic_cast<const CFrisaSimulation *>(FindSimulation())) {
        if (simulation->GetSolver().GetBool(QStringLiteral("Flow.SolveGas"), false))
            names.append(QStringLiteral("GasFraction"));
        if (simulation->GetSolver().GetBool(QStringLiteral("Flow.SolveVapor"), false))
            names.append(QStringLiteral("VaporFraction"));
    }
    QString line;
    for (const QString &name : std::as_const(names)) {
        const double value = GetDouble(QStringLiteral("Parameter.%1").arg(name), kNotSet);
        const QString keyword = FrisaBCVariableKeywordFromName(name);
        // The exact comparison works because an absent parameter returns kNotSet itself. Names
        // without a keyword are skipped too.
        if (value == kNotSet || keyword.isEmpty())
            continue;
        const QString item = QStringLiteral("%1 = %2").arg(keyword, QString::number(value, 'g', 6));
        // The first item opens the line and later ones are joined by commas, as in "-init A = 1, B
        // = 2.5".
        line = line.isEmpty() ? QStringLiteral("-init %1").arg(item) : QStringLiteral("%1, %2").arg(line, item);
    }
    return line;
}

bool CPhantom::WriteSubjectLines(QTextStream &out, int list, const QVector<qint64> &excludedIds)
{
    const ISimulation *simulation = FindSimulation();
    if (!simulation)
        return false;
    // This line covers all items and must come first; the lines after it name the subjects that
    // are cut.
    out << "-chimera do.not.cut.holes.in all\n";
    for (const qint64 id : WrittenSubjects(list, excludedIds)) {
        const auto *subject = dynamic_cast<const CFrisaItem *>(simulation->FindItem(id, -1));
        // A subject id that no longer finds a Frisa item is passed over and does not fail the
        // block.
        if (!subject)
            continue;
        if (subject->GetSolverName(-1) == QLatin1String("NONAME")) {
            DebugLog(QStringLiteral("%1 (item type %2)").arg(subject->GetDisplayName()).arg(subject->GetItemType()));
            DebugLog(QStringLiteral("AAA %1").arg(subject->GetDisplayName()));
        }
        const auto *zone = dynamic_cast<const CZone *>(subject);
        // A zone with three crop pieces gives three lines, with the names for pieces 0 to 2.
        // Uncropped zones and other items give one line, with the name for -1.
        const qint64 pieces = zone ? zone->GetCropCount() : 0;
        if (pieces > 0) {
            for (qint64 piece = 0; piece < pieces; ++piece)
                out << QStringLiteral("\t-chimera cut.holes.in %1\n").arg(subject->GetSolverName(piece));
        } else {
            out << QStringLiteral("\t-chimera cut.holes.in %1\n").arg(subject->GetSolverName(-1));
        }
    }
    return true;
}

bool CPhantom::WriteHeader(QTextStream &out)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(FindSimulation());
    if (!simulation)
        return false;
    out << QStringLiteral("# Phantom: %1 (%2)\n")
               .arg(OneLineText(GetDisplayName()))
               .arg(simulation->NextItemOrdinal(kPhantomOrdinal));
    return true;
}

bool CPhantom::WriteInput(QTextStream &out, const QVector<qint64> &excludedIds)
{
    // The header goes first, so a false return here means that nothing has been written.
    if (!WriteHeader(out))
        return false;
    bool ok = true;
    bool started = false;
    // The vertices come once, before the first command of the block.
    const auto start = [&] {
        if (!started) {
            started = true;
            ok = ok && WriteShapeVertices(out);
        }
    };
    const auto role = [&](int kind) {
        start();
        // Once ok is false, the short-circuit skips the remaining shape commands and subject
        // lines.
        ok = ok && WriteShapeCommand(out, kind);
        ok = ok && WriteSubjectLines(out, kind, excludedIds);
    };
    // Emptiness is tested after exclusion, so a role whose subjects are all excluded gets no
    // command of its own.
    if (!WrittenSubjects(KillKind, excludedIds).isEmpty())
        role(KillKind);
    if (!WrittenSubjects(ReviveKind, excludedIds).isEmpty())
        role(ReviveKind);
    const QString init = InitLine();
    if (!init.isEmpty()) {
        start();
        // Initial values use the shape command without subject lines. With one revive subject and
        // Vx set, the block is header, vertices, revive command, its subject lines, shape command,
        // "-init" line.
        ok = ok && WriteShapeCommand(out, ShapeKind);
        out << init << "\n";
    }
    // With no subjects and no initial values the phantom is still declared, as a kill command
    // followed only by the "do.not.cut.holes.in all" line.
    if (!started)
        role(KillKind);
    return ok;
}
