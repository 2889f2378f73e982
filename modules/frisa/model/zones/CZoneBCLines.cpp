#include "modules/frisa/model/zones/ZoneBlockData.h"

#include "modules/frisa/files/CInputTextBuffer.h"
#include "modules/frisa/model/zones/CZone.h"

#include "core/simulation/ISimulation.h"
#include "foundation/NameLists.h"
#include "modules/frisa/model/vocabulary/FrisaBCVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"

#include <QTextStream>

#include <algorithm>

namespace
{
constexpr double kUnset = 999999.0;
constexpr qint64 kMCG = 4;
// Indexed by the farfield sub-type, so the order is fixed and the check for 0 to 10 in
// WriteZoneBCLines has to follow the length.
const char *const kFarfieldWords[] = {"riemann",       "turkel",         "fixed",        "extrap",
                                      "riemann.inlet", "riemann.outlet", "turkel.inlet", "turkel.outlet",
                                      "inout",         "inlet",          "outlet"};

QString G(double value)
{
    // Six significant digits: 1234567 is written as 1.23457e+06.
    return QString::number(value, 'g', 6);
}

double Parameter(const SZoneBCRecord &bc, const QString &name)
{
    const int at = bc.parameterNames.indexOf(name);
    // A missing parameter matches none of the switch values 0, 1 and 2. A BC without "UseFlux"
    // therefore writes neither temperature, flux nor emissivity.
    return at < 0 ? kUnset : bc.parameterValues.value(at, kUnset);
}

// Whether the flow variable is left out of the BC's parameter lines.
bool LeftOut(const QString &name, double value, qint64 type, bool viscous, const SZoneInputSettings &solver,
             double useFlux, double useVibFlux)
{
    // "UseFlux" selects one of three: 0 keeps the temperature, 1 the flux and 2 the emissivity,
    // the last only on a viscous wall and within 0 to 1.
    if (name == QLatin1String("Temperature"))
        return useFlux != 0;
    if (name == QLatin1String("Flux"))
        return useFlux != 1;
    if (name == QLatin1String("Emissivity"))
        return useFlux != 2 || !viscous || value < 0 || value > 1;
    if (name == QLatin1String("VibTemperature"))
        return !solver.WritesVibration() || useVibFlux != 0;
    if (name == QLatin1String("VibFlux"))
        return !solver.WritesVibration() || useVibFlux != 1;
    if (name == QLatin1String("TurbIntensity"))
        return !solver.WritesTurbIntensity();
    if (name == QLatin1String("RhoQ"))
        return !viscous;
    if (name == QLatin1String("MuT"))
        return !solver.WritesMuT(type);
    if (name == QLatin1String("GasFraction"))
        return !solver.WritesGasFraction();
    if (name == QLatin1String("VaporFraction"))
        return !solver.WritesVaporFraction();
    // Names not listed above are kept here; whether they produce a line then depends on their
    // having a keyword.
    return false;
}
// The tab-indented parameter and composition lines of a BC that writes them.
void WriteParameterLines(CInputTextBuffer &out, const SZoneBlockData &data, const SZoneBCRecord &bc)
{
    const SZoneInputSettings &solver = data.solver;
    const qint64 type = bc.type;
    const qint64 sub = bc.subType;
    const bool wall = type == 0;
    const bool viscous = solver.IsViscousWall(type, sub);
    const double useFlux = Parameter(bc, QStringLiteral("UseFlux"));
    const double useVibFlux = Parameter(bc, QStringLiteral("UseVibFlux"));
    for (int n = 0; n < bc.parameterNames.size(); ++n) {
        const QString &name = bc.parameterNames.at(n);
        const double x = bc.parameterValues.value(n, kUnset);
        if (name == QLatin1String("LogiInterpZone")) {
            if (wall) {
                // The parameter holds an item id as a number, and each of the item's pieces gets a
                // line of its own.
                for (const QString &piece : FrisaPieceNames(data.simulation->FindItem(qint64(x), -1)))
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
            // The value 4 writes no line, and the bounds keep the index within the caption list.
            if (wall && x != 4 && (solver.autoLogi || solver.autoForce) && x >= 0 && x < forces.size())
                out << "\tauto.force." << forces.at(int(x)).toLower() << '\n';
        } else if (!LeftOut(name, x, type, viscous, solver, useFlux, useVibFlux)) {
            const QString keyword = FrisaBCVariableKeywordFromName(name);
            if (!keyword.isEmpty())
                out << '\t' << keyword << " = " << G(x) << '\n';
        }
    }

    if (bc.useComponents && solver.physicalModel == kMCG) {
        const qint64 dominant = solver.dominantComponent;
        const QStringList &components = FrisaComponentNames();
        QString text;
        for (int n = 0; n < solver.activeComponents.size(); ++n) {
            const qint64 k = solver.activeComponents.at(n);
            if (k == dominant)
                continue;
            // The values run parallel to the active components, so they are indexed by n and not
            // by the component number k.
            const double y = bc.componentValues.value(n, kUnset);
            QString entry = components.value(int(k));
            // A fraction equal to the solver's is written as the bare name. With A = 0.2 changed,
            // B unchanged and C dominant the line reads composition = {A = 0.2, B, C = 0}
            // composition.end.
            if (y != solver.componentFractions.value(n))
                entry += QStringLiteral(" = %1").arg(G(y));
            text = text.isEmpty() ? QStringLiteral("\tcomposition = {%1").arg(entry)
                                  : QStringLiteral("%1, %2").arg(text, entry);
        }
        out << text << ", " << components.value(int(dominant)) << " = 0} composition.end\n";
    }
}
} // namespace

void WriteZoneBCLines(CInputTextBuffer &out, const SZoneBlockData &data, const SZoneBCRecord &bc, qint64 cropIndex)
{
    const IVector3D dims = data.dims;
    IVector3D ps;
    IVector3D pe;
    data.Piece(cropIndex, ps, pe);
    // Both corners are inclusive, hence the added one: a piece from 33 to 65 has 33 nodes.
    const IVector3D pn = pe.Sub(ps).Add(IVector3D{1, 1, 1});
    // The order matches the face numbers: an even face is the low end of axis face / 2, an odd one
    // the high end.
    const bool onBoundary[6] = {ps.i == 1, pe.i == dims.i, ps.j == 1, pe.j == dims.j, ps.k == 1, pe.k == dims.k};

    const qint64 face = bc.face;
    const qint64 type = bc.type;
    // A piece cut from the inside of the zone does not touch the face and gets no line for it.
    if (face < 0 || face > 5 || !onBoundary[face] || type < 0 || type >= FrisaBCTypeNames().size() || type == 8)
        return;
    // Type 4 also needs the opposite face in the same piece, so a cut across that direction drops
    // it.
    if (type == 4 && !onBoundary[face % 2 == 0 ? face + 1 : face - 1])
        return;
    const bool rightHanded = data.rightHanded;
    const int a = int(face / 2);
    const qint64 written = !rightHanded && a == 0 ? (face == 0 ? 1 : 0) : face;
    static const QStringList faceWords = [] {
        QStringList words;
        for (const QString &name : StructuredFaceNames())
            words.append(name.toLower());
        return words;
    }();
    static const QStringList typeWords = [] {
        QStringList words;
        for (const QString &name : FrisaBCTypeNames())
            words.append(name.toLower().replace(QLatin1Char(' '), QLatin1Char('.')));
        return words;
    }();
    static const QStringList wallFunctionWords = FrisaWallFunctionKeywords();
    const QString &faceWord = faceWords.at(int(written));
    const QString &typeWord = typeWords.at(int(type));

    IVector3D s = bc.start;
    IVector3D e = bc.end;
    // The two directions lying in the face; for a J face they are K and then I, which is also the
    // order written. The normal direction is never clipped or written.
    const int axes[2] = {(a + 1) % 3, (a + 2) % 3};
    for (int d : axes) {
        // Touching in a single node plane is no overlap: a BC over 1 to 33 writes nothing in a
        // piece over 33 to 65. A piece one node thick is exempt, since the strict test would
        // reject even its full range 1 to 1.
        if (!(s.At(d) < pe.At(d) && ps.At(d) < e.At(d)) && ps.At(d) != pe.At(d))
            return;
        s.At(d) = std::max(s.At(d), ps.At(d));
        e.At(d) = std::min(e.At(d), pe.At(d));
    }
    // In a piece over 33 to 65, a BC over 40 to 60 becomes 8 to 28.
    s = s.Sub(ps).Add(IVector3D{1, 1, 1});
    e = e.Sub(ps).Add(IVector3D{1, 1, 1});
    if (!rightHanded) {
        // The start is saved because the next line overwrites it. With 33 nodes, 8 to 28 turns
        // into 6 to 26, start still before end.
        const qint64 oldStart = s.i;
        s.i = pn.i - e.i + 1;
        e.i = pn.i - oldStart + 1;
    }
    QString range;
    for (int d : axes) {
        // A direction covered in full is left out, so a BC over the whole face of the piece has no
        // range text.
        if (s.At(d) == 1 && e.At(d) == pn.At(d))
            continue;
        if (!range.isEmpty())
            range += QLatin1Char(',');
        range += QStringLiteral(" %1 = %2,%3").arg(QLatin1Char("ijk"[d])).arg(s.At(d)).arg(e.At(d));
    }

    const SZoneInputSettings &solver = data.solver;
    const qint64 sub = bc.subType;
    switch (type) {
    case 0: {
        const qint64 wallFunction = bc.wallFunction == 2 ? solver.wallFunction : bc.wallFunction;
        // Sub-type 0 is impermeable and 2 depends on the solver settings; every other sub-type is
        // noslip.
        const bool noslip = sub != 0 && (sub != 2 || (solver.bcDetect != 2 && solver.equationSet != 0));
        out << "-bc " << faceWord << ' '
            << (noslip ? QStringLiteral("noslip") + wallFunctionWords.value(int(wallFunction))
                       : QStringLiteral("impermeable"))
            << (bc.force ? "" : " not.force") << (bc.entity ? "" : " not.entity")
            << (bc.distance == 2   ? ""
                : bc.distance == 1 ? " distance"
                                   : " not.distance")
            << range << '\n';
        break;
    }
    case 1:
        if (sub < 0 || sub > 10)
            return;
        out << "-bc " << faceWord << ' ' << kFarfieldWords[sub] << range << '\n';
        break;
    case 2:
    case 3:
    case 7:
    case 9:
        out << "-bc " << faceWord << ' ' << typeWord << range << '\n';
        break;
    case 4:
    case 5:
        // These types name only the direction, such as "jdim" for faces 2 and 3, so the clipped
        // range is not written.
        out << "-bc "
            << "ijk"[a] << "dim " << typeWord << '\n';
        break;
    case 6:
        out << "-bc " << faceWord << ' ' << FrisaBCSubTypeNames(6, unsigned(face)).value(int(sub)).toLower() << range
            << '\n';
        break;
    default:
        return;
    }
    if (type == 2)
        return;

    // Made by the first piece that gets this far; later pieces reuse the text.
    if (!bc.parameterLinesMade) {
        CInputTextBuffer lines;
        WriteParameterLines(lines, data, bc);
        bc.parameterLines = lines.TakeText();
        bc.parameterLinesMade = true;
    }
    out << bc.parameterLines;
}

void WriteZoneEnvelopeLines(CInputTextBuffer &out, const SZoneBlockData &data, const SZoneEnvelopeRecord &envelope,
                            const QVector<qint64> &excludedIds, qint64 cropIndex)
{
    IVector3D ps;
    IVector3D pe;
    data.Piece(cropIndex, ps, pe);
    const IVector3D pn = pe.Sub(ps).Add(IVector3D{1, 1, 1});
    IVector3D s = envelope.start;
    IVector3D e = envelope.end;
    for (int d = 0; d < 3; ++d) {
        // All three directions must overlap here, as an envelope is a box and not part of a face.
        if (!(s.At(d) < pe.At(d) && ps.At(d) < e.At(d)) && ps.At(d) != pe.At(d))
            return;
        s.At(d) = std::max(s.At(d), ps.At(d)) - ps.At(d) + 1;
        e.At(d) = std::min(e.At(d), pe.At(d)) - ps.At(d) + 1;
    }
    if (!data.rightHanded) {
        const qint64 oldStart = s.i;
        s.i = pn.i - e.i + 1;
        e.i = pn.i - oldStart + 1;
    }
    // Has to follow the mirroring, which would turn an end of 2 in a one-node direction into a
    // start of 0.
    for (int d = 0; d < 3; ++d) {
        if (pn.At(d) == 1)
            e.At(d) = 2;
    }
    // Independent of the subject list, so an envelope may write this line, the envelope block
    // below, or both.
    if (envelope.usage == 1 || envelope.usage == 2) {
        out << (envelope.usage == 1 ? "-zone chimera kill " : "-zone chimera revive ")
            << QStringLiteral("i = %1,%2 , j = %3,%4 , k = %5,%6").arg(s.i).arg(e.i).arg(s.j).arg(e.j).arg(s.k).arg(e.k)
            << '\n';
    }
    QStringList names;
    for (const qint64 id : envelope.subjectIds) {
        // The zone never cuts itself, and excluded items are not named.
        if (id == data.zone->GetId() || excludedIds.contains(id))
            continue;
        names += FrisaPieceNames(data.simulation->FindItem(id, -1));
    }
    // Without a name left, the envelope line would have no items to act on, so it is not written.
    if (names.isEmpty())
        return;
    out << QStringLiteral("-zone chimera envelope i > %1 , i < %2 , j > %3 , j < %4 , k > %5 , k < %6\n")
               .arg(s.i)
               .arg(e.i)
               .arg(s.j)
               .arg(e.j)
               .arg(s.k)
               .arg(e.k);
    for (const QString &name : std::as_const(names))
        out << name << '\n';
}
