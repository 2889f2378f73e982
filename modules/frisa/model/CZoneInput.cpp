/*
 * Writes a zone's part of the solver input: its definition, then its options, once for the zone or
 * once per crop piece. Options are compared with the simulation's settings and mostly written only
 * where they differ, with one reserved value per option meaning that the simulation's choice
 * applies. BC and envelope lines come from WriteBCLines and WriteEnvelopeLines, with the same crop
 * index so that their ranges fit the piece. Text stored by the user goes into single lines, and
 * FindMultiLineInputKey finds a value that would not fit one.
 */
#include "modules/frisa/model/CZone.h"

#include "foundation/CDebugLog.h"
#include "modules/frisa/files/FrisaInputFile.h"
#include "modules/frisa/model/CFrisaSimulation.h"
#include "modules/frisa/model/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/FrisaPreferences.h"
#include "modules/frisa/model/FrisaTurbulenceVocabulary.h"
#include "modules/frisa/model/ZoneInputSettings.h"

#include <QTextStream>

#include <algorithm>
#include <map>

namespace
{
constexpr double kUnset = 999999.0;
constexpr qint64 kBodyType = 1;
const QString kGridPath = QStringLiteral("Grid.AbsoluteFileName");
const QString kChimeraTolerance = QStringLiteral("1D.ChimeraTolerance");
const QString kFkValue = QStringLiteral("1D.FkValue");

// Callers ask for 10 digits where the default 6 would round the value too much to match what was
// stored.
QString G(double value, int digits = 6) { return QString::number(value, 'g', digits); }

// The keyword of the stored value, or false with a log line when the value
// lies outside the table, so that no line is written for it.
bool Keyword(const QStringList &table, qint64 value, const CZone &zone, const char *option, QString &keyword)
{
    if (value >= 0 && value < table.size()) {
        keyword = table.at(int(value));
        return true;
    }
    DebugLog(QStringLiteral("Zone %1: \"%2\" %3 names no solver keyword and is not written")
                 .arg(zone.GetSolverName(-1), QLatin1String(option))
                 .arg(value),
             1);
    return false;
}

bool InBody(const CZone &zone, const ISimulation &simulation)
{
    const CItem *parent = simulation.FindItem(zone.GetParentId(), -1);
    return parent && parent->GetItemType() == kBodyType;
}

// The "2D" list of item ids with their stored "Data" values, in list order.
QVector<std::pair<qint64, qint64>> ValueList(const CZone &zone, const QString &list)
{
    // An id without a stored value gets the unset marker 999999, which callers can tell from a
    // real choice.
    QVector<std::pair<qint64, qint64>> entries;
    for (const qint64 id : zone.GetChildIds(list))
        entries.append({id, zone.GetInt(QStringLiteral("%1.%2.Data").arg(list).arg(id), qint64(kUnset))});
    return entries;
}
} // namespace

bool CZone::IsRightHandedGrid() const { return GetBool(QStringLiteral("Grid.IsRHS"), true); }

// Looks at the three stored texts that go into the input as they are, where a line break would
// start a new solver line. The result is the first such key, or an empty string when there is
// none.
QString CZone::FindMultiLineInputKey() const
{
    for (const QString &key : {kGridPath, kChimeraTolerance, kFkValue}) {
        if (!IsOneLineText(GetString(key, QString())))
            return key;
    }
    return QString();
}

void CZone::GetPiece(qint64 cropIndex, IVector3D &first, IVector3D &last) const
{
    // An index outside the crop pieces, such as -1, means the whole zone. Both crop lists need an
    // entry for each index below GetCropCount().
    if (cropIndex >= 0 && cropIndex < GetCropCount()) {
        first = m_CropStarts.at(int(cropIndex));
        last = m_CropEnds.at(int(cropIndex));
    } else {
        first = IVector3D{1, 1, 1};
        last = GetDimensions();
    }
}

// Other entries refer to a zone by these names, so a cropped zone must be named piece by piece. A
// null item or one of another class gives an empty list, which lets callers pass a failed lookup
// straight in.
QStringList CZone::PieceNames(const CItem *item)
{
    const auto *frisaItem = dynamic_cast<const CFrisaItem *>(item);
    if (!frisaItem)
        return {};
    const auto *zone = dynamic_cast<const CZone *>(item);
    if (!zone || !zone->IsCropped())
        return {frisaItem->GetSolverName(-1)};
    QStringList names;
    for (qint64 n = 0; n < zone->GetCropCount(); ++n)
        names.append(zone->GetSolverName(n));
    return names;
}

bool CZone::WriteInput(QTextStream &out, const QVector<qint64> &excludedIds)
{
    ISimulation *simulation = FindSimulation();
    auto *frisa = dynamic_cast<CFrisaSimulation *>(simulation);
    if (!frisa)
        return false;
    if (!IsCropped()) {
        const bool defined = WriteZoneDefinition(out, -1);
        // The options are written even if the definition failed; the result then is still false.
        // With crop pieces, the first failure ends the writing.
        return WriteZoneOptions(out, excludedIds, -1) && defined;
    }
    const QString name = OneLineText(GetDisplayName());
    out << "# Zone: " << name << '\n';
    // All pieces share one multiblock body, so it is written here once, ahead of them.
    // WriteZoneDefinition writes a body of its own only for the index -1.
    if (!InBody(*this, *simulation)) {
        out << "# AutoBody: " << name << " (" << frisa->NextItemOrdinal(1) << ")\n";
        out << "-body new body_" << GetSolverName(-1) << " external multiblock\n";
    }
    for (qint64 piece = 0; piece < GetCropCount(); ++piece) {
        if (!WriteZoneDefinition(out, piece) || !WriteZoneOptions(out, excludedIds, piece))
            return false;
    }
    return true;
}

bool CZone::WriteZoneDefinition(QTextStream &out, qint64 cropIndex)
{
    ISimulation *simulation = FindSimulation();
    auto *frisa = dynamic_cast<CFrisaSimulation *>(simulation);
    if (!frisa)
        return false;
    const QString name = OneLineText(GetDisplayName());
    out << "# Zone: " << name;
    if (cropIndex != -1)
        out << " Crop: #" << cropIndex + 1;
    out << " (" << frisa->NextItemOrdinal(0) << ")\n";
    if (cropIndex == -1 && !InBody(*this, *simulation)) {
        out << "# AutoBody: " << name << " (" << frisa->NextItemOrdinal(1) << ")\n";
        out << "-body new body_" << GetSolverName(-1) << " external\n";
    }
    QString path = LocalToRemotePath(GetString(kGridPath, QString()));
    // Spaces separate the fields of the newp3d line, so one inside the path would split it.
    path.replace(QLatin1Char(' '), QLatin1Char('?'));
    // The grid index is stored from 0 and written from 1.
    out << "-zone newp3d " << path << ' ' << GetGridFileIndex() + 1 << ' ' << GetSolverName(cropIndex) << '\n';
    // An uncropped zone uses the first board entry. A missing entry or -1 writes no board line.
    const int board = int(std::max<qint64>(cropIndex, 0));
    if (board < m_CropBoards.size() && m_CropBoards.at(board) != -1)
        out << "-zone board " << m_CropBoards.at(board) << '\n';
    const IVector3D dims = GetDimensions();
    qint64 points = dims.i * dims.j * dims.k;
    if (cropIndex != -1) {
        IVector3D s;
        IVector3D e;
        GetPiece(cropIndex, s, e);
        // The count is taken again from the crop range after its widening: 11 by 21 by 1 points,
        // with k at plane 1, count as 11 * 21 * 2 = 462.
        points = 1;
        for (int d = 0; d < 3; ++d) {
            // A one-plane direction is declared two planes wide.
            if (e.At(d) == s.At(d) && e.At(d) == 1)
                e.At(d) = 2;
            points *= e.At(d) - s.At(d) + 1;
        }
        out << "-zone crop " << s.i << ' ' << e.i << ' ' << s.j << ' ' << e.j << ' ' << s.k << ' ' << e.k << '\n';
    }
    out << "# ZonePointCount: " << points << '\n';
    const DMatrix4x4 transform = GetTransform();
    if (!transform.IsIdentity())
        out << FormatZoneTransform(transform);
    // Tells the solver to reverse i. The BC and envelope writers mirror their i ranges under the
    // same condition, so the three have to change together.
    if (!IsRightHandedGrid())
        out << "-zone cnv.i\n";
    return true;
}

bool CZone::WriteZoneOptions(QTextStream &out, const QVector<qint64> &excludedIds, qint64 cropIndex)
{
    ISimulation *simulation = FindSimulation();
    auto *frisa = dynamic_cast<CFrisaSimulation *>(simulation);
    if (!frisa)
        return false;
    const SZoneInputSettings solver = frisa->GetZoneInputSettings();
    // The three readers add the "1D." prefix. The fallback passed for a missing setting is in most
    // places the value that stands for the simulation's choice.
    const auto zoneInt = [this](const char *name, qint64 fallback) {
        return GetInt(QStringLiteral("1D.") + QLatin1String(name), fallback);
    };
    const auto zoneDouble = [this](const char *name, double fallback) {
        return GetDouble(QStringLiteral("1D.") + QLatin1String(name), fallback);
    };
    const auto zoneBool = [this](const char *name, bool fallback) {
        return GetBool(QStringLiteral("1D.") + QLatin1String(name), fallback);
    };
    QString word;

    const double tolerance = zoneDouble("Tolerance", kUnset);
    // 999999 means not set. A tolerance equal to the simulation's needs no line either.
    if (tolerance != kUnset && tolerance != solver.detectTolerance)
        out << "-zone detect.tolerance " << G(tolerance) << '\n';
    switch (zoneInt("BCDetect", 0)) {
    case 1:
        out << "-zone detect yes\n-zone bc noslip\n";
        break;
    case 2:
        out << "-zone detect yes\n-zone bc impermeable\n";
        break;
    case 3:
        out << "-zone detect no\n";
        break;
    default:
        break;
    }
    const qint64 layers = zoneInt("Layers", 2);
    if (layers != solver.layers)
        out << "-zone chimera layers " << layers << '\n';

    // A zone is never given a higher order than the simulation.
    qint64 order = zoneInt("SpatialOrder", 3);
    // 3 stands for the simulation's order, and for its subtype below.
    if (order == 3)
        order = solver.spatialOrder;
    qint64 subType = zoneInt("SpatialOrderSubType", 3);
    if (subType == 3)
        subType = solver.spatialOrderSubType;
    const QVector<qint64> &numbers = FrisaSpatialOrderNumbers();
    // Orders 4 to 6 have a subtype. With the same order as the simulation, a different subtype
    // alone is enough for a line; for other orders the subtype is ignored.
    const bool weno = order >= 4 && order <= 6;
    // Keyword comes first, so an order outside the table is logged and ends the test. The
    // comparison uses the table's numbers, not the stored indices, which need not rise with
    // accuracy.
    if (Keyword(FrisaSpatialOrderKeywords(), order, *this, "SpatialOrder", word) &&
        numbers.value(int(order)) <= numbers.value(int(solver.spatialOrder), -1) &&
        (order != solver.spatialOrder || (weno && subType != solver.spatialOrderSubType))) {
        QString sub;
        if (!weno || Keyword(FrisaSpatialOrderSubTypeKeywords(), subType, *this, "SpatialOrderSubType", sub))
            out << "-zone order " << word << (weno ? QLatin1String(".") + sub : QString()) << '\n';
    }

    qint64 blend = zoneInt("HybridBlendFunction", 6);
    qint64 central = solver.centralOrder;
    double sigma = solver.sigma0;
    // 6 takes blend, central order and sigma together from the simulation. A blend of the zone's
    // own also brings its own central order, while an unset sigma still comes from the simulation.
    if (blend == 6) {
        blend = solver.blendFunction;
    } else {
        central = zoneInt("HybridCentralOrder", 0);
        sigma = zoneDouble("HybridSigma0", kUnset);
        if (sigma == kUnset)
            sigma = solver.sigma0;
    }
    if (blend != solver.blendFunction || central != solver.centralOrder || sigma != solver.sigma0) {
        QString centralWord;
        // Blend 0 is written as a bare word, so its central order is not looked up and can't stop
        // the line.
        if (Keyword(FrisaHybridBlendFunctionKeywords(), blend, *this, "HybridBlendFunction", word) &&
            (blend == 0 || Keyword(FrisaHybridCentralOrderNames(), central, *this, "HybridCentralOrder", centralWord))) {
            out << "-zone hybrid.central.upwind " << word;
            if (blend != 0)
                out << '.' << centralWord;
            if (sigma != kUnset && blend != 0)
                out << ' ' << G(sigma, 10);
            out << '\n';
        }
    }

    const qint64 hybrid = solver.hybridModel;
    // The shield, length scale and Fk settings matter only for equation set 2 with a hybrid model
    // switched on.
    if (solver.equationSet == 2 && hybrid != 0) {
        qint64 shield = zoneInt("GISShield", 4);
        if (shield == 4)
            shield = solver.gisShield;
        double distance = zoneDouble("GISWallDistanceValue", kUnset);
        // A shield switched off counts as distance 0, whatever is stored. If the simulation has
        // another distance, that 0 differs and gets written.
        if (!zoneBool("GISWallDistanceShield", true) || shield == 0)
            distance = 0.0;
        else if (distance == kUnset)
            distance = solver.gisWallDistance;
        if ((shield != solver.gisShield || distance != solver.gisWallDistance) &&
            Keyword(FrisaGISShieldKeywords(), shield, *this, "GISShield", word))
            out << "-zone hybrid.shield " << G(distance, 10) << ' ' << word << '\n';

        const qint64 model = solver.turbModel;
        QString parts;
        const qint64 sgs = zoneInt("SGSLength", 5);
        if (sgs != 5 && Keyword(FrisaSGSLengthKeywords(), sgs, *this, "SGSLength", word))
            parts += QLatin1Char(' ') + word;
        const qint64 scale = zoneInt("GridLengthScale", 2);
        if (scale != 2 && Keyword(FrisaGridLengthScaleKeywords(), scale, *this, "GridLengthScale", word))
            parts += QLatin1Char(' ') + word;
        const qint64 zoneFk = zoneInt("FkMethod", 3);
        const qint64 fk = zoneFk == 3 ? solver.fkMethod : zoneFk;
        const QString fkValue = GetString(kFkValue, QString());
        // A method left to the simulation still gives an entry when the zone has its own Fk value:
        // the simulation's keyword with the zone's text. With neither, nothing is added.
        if (hybrid == 4 && model == 2 && !(zoneFk == 3 && fkValue.isEmpty()) &&
            Keyword(FrisaFkMethodKeywords(), fk, *this, "FkMethod", word))
            parts += QStringLiteral(" %1 %2").arg(word, fkValue);
        QString modelWord;
        QString hybridWord;
        // The parts are arguments of one line that starts with the model pair. Without a part, or
        // for a pair outside model 0 with hybrid 1 and model 2 with hybrid 2 to 4, the line is
        // left out.
        if (!parts.isEmpty() && ((model == 0 && hybrid == 1) || (model == 2 && hybrid >= 2 && hybrid <= 4)) &&
            Keyword(FrisaTurbModelKeywords(), model, *this, "Turb.TurbModel", modelWord) &&
            Keyword(FrisaHybridModelKeywords(), hybrid, *this, "Turb.HybridModel", hybridWord))
            out << "-zone " << modelWord << '.' << hybridWord << parts << '\n';
    }

    qint64 levels = solver.multigridLevel;
    // 0 takes the simulation's level count, and a larger one is cut to it: a zone asking for 4
    // under a simulation with 3 gets 3.
    const qint64 zoneLevels = zoneInt("MultigridLevel", 0);
    if (zoneLevels != 0)
        levels = std::min(zoneLevels, levels);
    if (levels > 1) {
        qint64 damp = zoneInt("MultigridDamp", 2);
        // 2 follows the simulation; if that has no damping, the value stays 2 and no word is
        // written.
        if (damp == 2 && solver.multigridDamp)
            damp = 1;
        out << "-zone multigrid " << levels << (damp == 1 ? " damp" : "");
        // There is one coarsening step less than levels. Each line break comes before its
        // sub-line, so the whole entry is closed by the single break after the loop. With
        // MultigridCoarse2_1 false, the entry gains "level 1 do.no.coarse.in.k".
        for (qint64 level = 1; level < levels; ++level) {
            for (int d = 0; d < 3; ++d) {
                if (!GetBool(QStringLiteral("1D.MultigridCoarse%1_%2").arg(d).arg(level), true))
                    out << "\n\tlevel " << level << " do.no.coarse.in." << "ijk"[d];
            }
        }
        out << '\n';
    }

    // These four switches work one way: a zone can turn something on that the simulation leaves
    // off, but a false here writes nothing and can't turn it off.
    if (zoneBool("AllowInnerInterp", false) && !solver.allowInnerInterp)
        out << "-zone chimera allow.inner.interpolation\n";
    if (zoneBool("AllowFSInterp", false) && !solver.allowFSInterp)
        out << "-zone chimera allow.freestream.interpolation\n";
    if (zoneBool("AllowUnhandledInterpolation", false) && !solver.allowUnhandledInterp)
        out << "-zone chimera allow.unhandled.interpolation\n";
    if (zoneBool("DisableInterpolation", false) && !solver.disableInterp)
        out << "-zone chimera disable.interpolation\n";

    const qint64 priority = zoneInt("MinimizationPriority", 6);
    // 6 stands for the simulation's priority. 5 uses the zone's own weights and is written even if
    // the simulation has 5 as well, since the weights may differ.
    if (solver.autoOverlap && priority != 6 && (priority == 5 || priority != solver.minimizationPriority)) {
        const QStringList &keywords = FrisaSuitabilityKeywords();
        for (int j = 0; j < 6 && j < keywords.size(); ++j) {
            // Own weights that are not stored count as 0, except the one at index 2, which counts
            // as 1.
            const double weight = priority == 5
                                      ? GetDouble(QStringLiteral("1D.SuitabilityValue%1").arg(j), j == 2 ? 1.0 : 0.0)
                                      : FrisaDefaultParameterValue(priority, j);
            out << "-zone chimera " << keywords.at(j) << ' ' << G(weight) << '\n';
        }
    }

    const double cflFactor = zoneDouble("CFLFactor", 1.0);
    // Time marching 2 takes no factor, and 1 changes nothing.
    if (solver.timeMarching != 2 && cflFactor != 1.0)
        out << "-zone cfl.factor " << G(cflFactor) << '\n';

    // BCs in ascending priority, each priority in list order.
    std::multimap<qint64, qint64> byPriority;
    // std::multimap puts an equal key behind those already there, which keeps list order. A
    // std::map would lose BCs that share a priority.
    for (const qint64 id : GetBCIds())
        byPriority.emplace(GetInt(QStringLiteral("BC.%1.Priority").arg(id), 0), id);
    for (const auto &entry : byPriority)
        WriteBCLines(entry.second, out, cropIndex);

    // The switch covers all bodies with one line, so the zone's own list is then not looked at.
    if (!zoneBool("CutByBodies", true)) {
        out << "-zone chimera do.not.cut.me.with all.bodies\n";
    } else {
        const QVector<qint64> bodies = GetChildIds(QStringLiteral("2D.ExclusiveBodies"));
        for (const qint64 id : bodies) {
            // The zone's own parent body is left out along with excluded items.
            if (excludedIds.contains(id) || id == GetParentId())
                continue;
            const auto *body = dynamic_cast<const CFrisaItem *>(simulation->FindItem(id, -1));
            if (body && body->GetItemType() == kBodyType)
                out << "-zone chimera do.not.cut.me.with " << body->GetSolverName(-1) << '\n';
        }
        // The blank line depends on the stored list, not on what was written, so it appears even
        // if each body was skipped.
        if (!bodies.isEmpty())
            out << '\n';
    }

    const QVector<std::pair<qint64, qint64>> donors = ValueList(*this, QStringLiteral("2D.InterpolationPriority"));
    QVector<qint64> refused;
    QVector<std::pair<qint64, qint64>> ordered;
    for (const auto &donor : donors) {
        // An entry without a stored value says nothing about its donor and is dropped.
        if (excludedIds.contains(donor.first) || donor.second == qint64(kUnset))
            continue;
        // Zero goes straight to the front of the final list, ahead of the ranked donors, in list
        // order.
        if (donor.second == 0) {
            refused.append(donor.first);
            continue;
        }
        // In front of the first entry that is not smaller: equal values
        // come latest first.
        const auto at = std::find_if(ordered.begin(), ordered.end(),
                                     [&donor](const auto &entry) { return entry.second >= donor.second; });
        // For A = 2, B = 0, C = 1, D = 2 the ranked list grows as A, then C A, then C D A. With B
        // in front, the lines come out as B, C, D, A.
        ordered.insert(at, donor);
    }
    for (const auto &donor : std::as_const(ordered))
        refused.append(donor.first);
    for (const qint64 id : std::as_const(refused)) {
        // The item may be gone or may not be a zone; neither gets a line.
        const CItem *item = simulation->FindItem(id, -1);
        if (!item || item->GetItemType() != kItemType)
            continue;
        for (const QString &name : PieceNames(item))
            out << "-zone chimera do.not.interpolate.from " << name << '\n';
    }
    if (!donors.isEmpty())
        out << '\n';

    qint64 surfaceCut = zoneInt("SurfaceCut", 4);
    // 4 stands for the simulation's surface cut. The resolved value is also needed below, where it
    // decides which list entries are redundant.
    if (surfaceCut == 4)
        surfaceCut = solver.surfaceCut;
    const QStringList &cutKeywords = FrisaSurfaceCutKeywords();
    if (surfaceCut != solver.surfaceCut && Keyword(cutKeywords, surfaceCut, *this, "SurfaceCut", word))
        out << "-zone chimera surface.cut " << word << '\n';
    const QVector<std::pair<qint64, qint64>> cuts = ValueList(*this, QStringLiteral("2D.SurfaceCut"));
    // Entries are grouped by cut kind, in list order within a kind. The kind the zone already uses
    // is skipped, since naming it again adds nothing, and the unset marker matches no kind.
    for (qint64 k = 0; k < 4 && k < cutKeywords.size(); ++k) {
        if (k == surfaceCut)
            continue;
        for (const auto &cut : cuts) {
            if (cut.second != k || excludedIds.contains(cut.first))
                continue;
            const CItem *item = simulation->FindItem(cut.first, -1);
            if (!item || item->GetItemType() != kItemType)
                continue;
            for (const QString &name : PieceNames(item))
                out << "-zone chimera surface.cut." << cutKeywords.at(int(k)) << ' ' << name << '\n';
        }
    }
    if (!cuts.isEmpty())
        out << '\n';

    const qint64 mode = zoneInt("ChimeraMode", 2);
    // 2 writes nothing. Another mode must be both a known value and in the keyword table.
    if (FrisaChimeraModeValues().contains(int(mode)) && mode != 2 &&
        Keyword(FrisaChimeraModeKeywords(), mode, *this, "ChimeraMode", word))
        out << "-zone chimera " << word << '\n';
    const QString chimeraTolerance = GetString(kChimeraTolerance, QString());
    // The text is written as stored, without conversion to a number, so it has to be a single
    // line.
    if (!chimeraTolerance.isEmpty())
        out << "-zone chimera.tolerance " << chimeraTolerance << '\n';
    const qint64 zonal = zoneInt("ZonalTurbulence", 3);
    if (FrisaZonalTurbulenceValues().contains(int(zonal)) && zonal != 3 &&
        Keyword(FrisaZonalTurbulenceKeywords(), zonal, *this, "ZonalTurbulence", word))
        out << "-zone tu " << word << '\n';

    // Envelopes come after the zone's own options, and a piece outside an envelope writes nothing
    // for it.
    for (const qint64 id : GetEnvelopeIds())
        WriteEnvelopeLines(id, out, excludedIds, cropIndex);
    // The base class writes last, and its result decides the return value, since the steps above
    // do not report failure.
    return CFrisaItem::WriteInput(out, excludedIds);
}
