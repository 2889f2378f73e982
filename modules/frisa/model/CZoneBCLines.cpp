/*
 * Writes the solver input lines for one boundary condition or one envelope of a zone, for the
 * whole zone or one crop piece. Both methods clip the stored index range to the piece, renumber it
 * from the piece's first plane and mirror i on a left-handed grid, to match the cnv.i line that
 * WriteZoneDefinition writes. A range that misses the piece writes nothing. WriteBCLines goes on
 * with the parameter lines belonging to its BC, so their order in the stream matters.
 */
#include "modules/frisa/model/CZone.h"

#include "core/items/BoundaryConditionKeys.h"
#include "foundation/NameLists.h"
#include "modules/frisa/model/CFrisaSimulation.h"
#include "modules/frisa/model/FrisaBCVocabulary.h"
#include "modules/frisa/model/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/FrisaGasVocabulary.h"
#include "modules/frisa/model/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/FrisaTurbulenceVocabulary.h"
#include "modules/frisa/model/ZoneInputSettings.h"

#include <QTextStream>

#include <algorithm>

namespace
{
constexpr double kUnset = 999999.0;
constexpr qint64 kMCG = 4;
const char *const kFarfieldWords[] = {"riemann",       "turkel",       "fixed",         "extrap",
                                      "riemann.inlet", "riemann.outlet", "turkel.inlet", "turkel.outlet",
                                      "inout",         "inlet",        "outlet"};

QString G(double value) { return QString::number(value, 'g', 6); }

// Whether the flow variable is left out of the BC's parameter lines.
bool LeftOut(const QString &name, double value, bool wall, bool farfield, bool viscous, bool gas, bool vapour,
             qint64 model, qint64 equations, double useFlux, double useVibFlux)
{
    // UseFlux picks one of three wall heat inputs: 0 keeps Temperature, 1 keeps Flux and 2 keeps
    // Emissivity, the last only on a viscous wall and within 0 to 1. UseVibFlux chooses between
    // the two vibrational inputs in the same way.
    if (name == QLatin1String("Temperature"))
        return useFlux != 0;
    if (name == QLatin1String("Flux"))
        return useFlux != 1;
    if (name == QLatin1String("Emissivity"))
        return useFlux != 2 || !viscous || value < 0 || value > 1;
    if (name == QLatin1String("VibTemperature"))
        return model != kMCG || useVibFlux != 0;
    if (name == QLatin1String("VibFlux"))
        return model != kMCG || useVibFlux != 1;
    if (name == QLatin1String("TurbIntensity"))
        return equations != 2;
    if (name == QLatin1String("RhoQ"))
        return !viscous;
    if (name == QLatin1String("MuT"))
        return !(farfield && equations == 2);
    if (name == QLatin1String("GasFraction"))
        return !gas;
    if (name == QLatin1String("VaporFraction"))
        return !vapour;
    (void)wall;
    // A name without a rule above is kept; the caller still drops it if it has no keyword.
    return false;
}
} // namespace

void CZone::WriteBCLines(qint64 bcId, QTextStream &out, qint64 cropIndex)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(FindSimulation());
    if (!simulation)
        return;
    const QString bc = QStringLiteral("BC.%1.").arg(bcId);
    const auto key = [&bc](const char *name) { return bc + QLatin1String(name); };
    const IVector3D dims = GetDimensions();
    IVector3D ps;
    IVector3D pe;
    GetPiece(cropIndex, ps, pe);
    const IVector3D pn = pe.Sub(ps).Add(IVector3D{1, 1, 1});
    // Indexed by face number, low and high per direction. A crop piece touches a zone face only
    // where its own limit is the zone's limit.
    const bool onBoundary[6] = {ps.i == 1, pe.i == dims.i, ps.j == 1, pe.j == dims.j, ps.k == 1, pe.k == dims.k};

    const qint64 face = GetInt(key("FaceIndex"), 0);
    const qint64 type = GetInt(key("BCType"), 0);
    // A BC on a face this piece does not reach belongs to another piece, so nothing is written for
    // it here.
    if (face < 0 || face > 5 || !onBoundary[face] || type < 0 || type >= FrisaBCTypeNames().size() || type == 8)
        return;
    // Type 4 needs the opposite face in the piece too: face 2 looks at 3, and face 3 looks at 2. A
    // piece cut in that direction gets no line.
    if (type == 4 && !onBoundary[face % 2 == 0 ? face + 1 : face - 1])
        return;
    const bool rightHanded = IsRightHandedGrid();
    const int a = int(face / 2);
    // Mirroring i swaps the two i faces, so 0 is written under the name of 1 and the reverse. The
    // boundary tests above need the stored face number.
    const qint64 written = !rightHanded && a == 0 ? (face == 0 ? 1 : 0) : face;
    const QString faceWord = StructuredFaceNames().at(int(written)).toLower();
    const QString typeWord = FrisaBCTypeNames().at(int(type)).toLower();

    IVector3D s = GetBCStart(bcId);
    IVector3D e = GetBCEnd(bcId);
    const int axes[2] = {(a + 1) % 3, (a + 2) % 3};
    for (int d : axes) {
        // Sharing a single plane is no overlap: for a piece from 11 to 20, a BC from 1 to 11 is
        // left out. A direction in which the piece has one plane is exempt, as the strict
        // comparison could not hold there.
        if (!(s.At(d) < pe.At(d) && ps.At(d) < e.At(d)) && ps.At(d) != pe.At(d))
            return;
        s.At(d) = std::max(s.At(d), ps.At(d));
        e.At(d) = std::min(e.At(d), pe.At(d));
    }
    // Piece indices start at 1: in a piece from 11 to 20, the range 13 to 20 becomes 3 to 10.
    s = s.Sub(ps).Add(IVector3D{1, 1, 1});
    e = e.Sub(ps).Add(IVector3D{1, 1, 1});
    if (!rightHanded) {
        // The mirrored start comes from the old end and the other way round, so the old start has
        // to be saved first. With 10 planes, 3 to 10 becomes 1 to 8.
        const qint64 oldStart = s.i;
        s.i = pn.i - e.i + 1;
        e.i = pn.i - oldStart + 1;
    }
    QString range;
    for (int d : axes) {
        // A direction covered from end to end is not written, so a BC over the piece's whole face
        // has no range at all.
        if (s.At(d) == 1 && e.At(d) == pn.At(d))
            continue;
        if (!range.isEmpty())
            range += QLatin1Char(',');
        range += QStringLiteral(" %1 = %2,%3").arg(QLatin1Char("ijk"[d])).arg(s.At(d)).arg(e.At(d));
    }

    const SZoneInputSettings solver = simulation->GetZoneInputSettings();
    const qint64 sub = GetInt(key("BCSubType"), -1);
    switch (type) {
    case 0: {
        qint64 wallFunction = GetInt(key("WallFunc"), 2);
        // 2 stands for the simulation's wall function.
        if (wallFunction == 2)
            wallFunction = solver.wallFunction;
        // Subtype 0 is impermeable and 2 follows the simulation's detection and equation settings;
        // other subtypes, the fallback -1 included, are noslip.
        const bool noslip = sub != 0 && (sub != 2 || (solver.bcDetect != 2 && solver.equationSet != 0));
        const qint64 distance = GetInt(key("IsDistance"), 2);
        out << "-bc " << faceWord << ' '
            << (noslip ? QStringLiteral("noslip") + FrisaWallFunctionKeywords().value(int(wallFunction))
                       : QStringLiteral("impermeable"))
            << (GetBool(key("IsForce"), true) ? "" : " not.force") << (GetBool(key("IsEntity"), true) ? "" : " not.entity")
            << (distance == 2 ? "" : distance == 1 ? " distance" : " not.distance") << range << '\n';
        break;
    }
    case 1:
        // These are the bounds of kFarfieldWords, which has 11 entries. Leaving here also keeps
        // parameter lines from following a BC line that was not written.
        if (sub < 0 || sub > 10)
            return;
        out << "-bc " << faceWord << ' ' << kFarfieldWords[sub] << range << '\n';
        break;
    case 2:
    case 3:
    case 7:
        out << "-bc " << faceWord << ' ' << typeWord << range << '\n';
        break;
    case 4:
    case 5:
        // These types apply to a whole direction, so the line names i, j or k instead of a face
        // and carries no range.
        out << "-bc " << "ijk"[a] << "dim " << typeWord << '\n';
        break;
    case 6:
        out << "-bc " << faceWord << ' ' << FrisaBCSubTypeNames(6, unsigned(face)).value(int(sub)).toLower() << range
            << '\n';
        break;
    default:
        return;
    }
    // Type 2 takes no parameter or composition lines.
    if (type == 2)
        return;

    const bool wall = type == 0;
    // A stored equation set outside the known values counts as the first known one.
    const qint64 equations =
        FrisaEquationSetValues().contains(int(solver.equationSet)) ? solver.equationSet : FrisaEquationSetValues().first();
    const bool viscous = wall && (sub == 1 || solver.bcDetect == 1 || solver.equationSet != 0);
    const QStringList names = GetDoubleNames(QStringLiteral("BC.%1.Parameter").arg(bcId));
    const double useFlux = GetBCParameter(*this, bcId, QStringLiteral("UseFlux"));
    const double useVibFlux = GetBCParameter(*this, bcId, QStringLiteral("UseVibFlux"));
    for (const QString &name : names) {
        const double x = GetBCParameter(*this, bcId, name);
        // The parameter holds an item id stored as a double. A cropped zone gives one line per
        // piece, and an id that finds no item gives none.
        if (name == QLatin1String("LogiInterpZone")) {
            if (wall) {
                for (const QString &piece : PieceNames(simulation->FindItem(qint64(x), -1)))
                    out << "\tauto.logical.interpolation.from.zone " << piece << '\n';
            }
        } else if (name == QLatin1String("SurfaceAngleTolerance")) {
            if (wall && solver.autoForce)
                out << "\tauto.angle.tolerance.deg " << G(x) << '\n';
        } else if (name == QLatin1String("SurfaceDistanceTolerance")) {
            if (wall && solver.autoForce)
                out << "\tauto.length.tolerance " << G(x) << '\n';
        } else if (name == QLatin1String("SurfacePriority")) {
            const QStringList &forces = FrisaAutoForceNames();
            // 4 writes nothing, and the range test guards the table lookup.
            if (wall && x != 4 && (solver.autoLogi || solver.autoForce) && x >= 0 && x < forces.size())
                out << "\tauto.force." << forces.at(int(x)).toLower() << '\n';
        } else if (!LeftOut(name, x, wall, type == 1, viscous, solver.solveGas, solver.solveVapor,
                            solver.physicalModel, equations, useFlux, useVibFlux)) {
            const QString keyword = FrisaBCVariableKeywordFromName(name);
            if (!keyword.isEmpty())
                out << '\t' << keyword << " = " << G(x) << '\n';
        }
    }

    if (GetBool(key("UseComponents"), false) && solver.physicalModel == kMCG) {
        const qint64 dominant = solver.dominantComponent;
        const QStringList &components = FrisaComponentNames();
        QString text;
        // Position n links activeComponents with componentFractions, while k is the component's
        // number in the name table and in the key.
        for (int n = 0; n < solver.activeComponents.size(); ++n) {
            const qint64 k = solver.activeComponents.at(n);
            // The dominant component is left to the end of the list, where it is written with the
            // value 0.
            if (k == dominant)
                continue;
            const double y = GetDouble(QStringLiteral("BCComp.%1.%2.Data").arg(bcId).arg(k), kUnset);
            QString entry = components.value(int(k));
            // A fraction equal to the simulation's is given by the component's name alone.
            if (y != solver.componentFractions.at(n))
                entry += QStringLiteral(" = %1").arg(G(y));
            text = text.isEmpty() ? QStringLiteral("\tcomposition = {%1").arg(entry)
                                  : QStringLiteral("%1, %2").arg(text, entry);
        }
        out << text << ", " << components.value(int(dominant)) << " = 0} composition.end\n";
    }
}

// Writes up to two entries from one clipped range: a kill or revive line, depending on the usage,
// and an envelope line followed by the names of the zones it applies to.
void CZone::WriteEnvelopeLines(qint64 envelopeId, QTextStream &out, const QVector<qint64> &excludedIds,
                               qint64 cropIndex)
{
    const ISimulation *simulation = FindSimulation();
    if (!simulation)
        return;
    IVector3D ps;
    IVector3D pe;
    GetPiece(cropIndex, ps, pe);
    const IVector3D pn = pe.Sub(ps).Add(IVector3D{1, 1, 1});
    IVector3D s = GetEnvelopeStart(envelopeId);
    IVector3D e = GetEnvelopeEnd(envelopeId);
    for (int d = 0; d < 3; ++d) {
        if (!(s.At(d) < pe.At(d) && ps.At(d) < e.At(d)) && ps.At(d) != pe.At(d))
            return;
        // Clips and renumbers in one step: an envelope from 10 to 40 in a piece from 21 to 60
        // becomes 1 to 20.
        s.At(d) = std::max(s.At(d), ps.At(d)) - ps.At(d) + 1;
        e.At(d) = std::min(e.At(d), pe.At(d)) - ps.At(d) + 1;
    }
    if (!IsRightHandedGrid()) {
        const qint64 oldStart = s.i;
        s.i = pn.i - e.i + 1;
        e.i = pn.i - oldStart + 1;
    }
    for (int d = 0; d < 3; ++d) {
        // A one-plane direction is written as 1 to 2. This has to follow the mirroring, which
        // would otherwise turn the end 2 into the start 0.
        if (pn.At(d) == 1)
            e.At(d) = 2;
    }
    const QString kill = QStringLiteral("i = %1,%2 , j = %3,%4 , k = %5,%6")
                             .arg(s.i).arg(e.i).arg(s.j).arg(e.j).arg(s.k).arg(e.k);
    const qint64 usage = GetInt(QStringLiteral("Envelope.%1.Usage").arg(envelopeId), 0);
    if (usage == 1)
        out << "-zone chimera kill " << kill << '\n';
    else if (usage == 2)
        out << "-zone chimera revive " << kill << '\n';
    QStringList names;
    for (const qint64 id : GetChildIds(QStringLiteral("Envelope.%1.SubjectIdList").arg(envelopeId))) {
        // The zone itself and excluded items are not subjects of the envelope. If no name is left,
        // the envelope line is dropped too, since the names are its list.
        if (id == GetId() || excludedIds.contains(id))
            continue;
        names += PieceNames(simulation->FindItem(id, -1));
    }
    if (names.isEmpty())
        return;
    out << QStringLiteral("-zone chimera envelope i > %1 , i < %2 , j > %3 , j < %4 , k > %5 , k < %6\n")
               .arg(s.i).arg(e.i).arg(s.j).arg(e.j).arg(s.k).arg(e.k);
    for (const QString &name : std::as_const(names))
        out << name << '\n';
}
