/*
 * Writes a zone's block of the solver input: definition, solver options, BCs, item lists and
 * envelopes. WriteInput reads the zone once into an SZoneBlockData and produces either one block
 * or one per crop piece, all from that same data. Lines are gathered in a CInputTextBuffer and
 * flushed before the base class writes to the same stream, which keeps the output in order.
 * Options are mostly compared with the simulation's settings and written when they differ. The
 * remaining writers give out single parts of the block for one piece or one BC or envelope.
 */
#include "modules/frisa/model/zones/CZone.h"

#include "foundation/CDebugLog.h"
#include "modules/frisa/files/CInputTextBuffer.h"
#include "modules/frisa/files/FrisaInputFile.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"
#include "modules/frisa/model/zones/ZoneBlockData.h"

#include <QTextStream>

#include <algorithm>

namespace
{
// Marks a number the zone does not set itself; the simulation's value then applies.
constexpr double kUnset = 999999.0;
constexpr qint64 kBodyType = 1;
const QString kGridPath = QStringLiteral("Grid.AbsoluteFileName");

QString G(double value, int digits = 6)
{
    return QString::number(value, 'g', digits);
}

// The keyword of the stored value, or false with a log line when the value
// lies outside the table, so that no line is written for it.
bool Keyword(const QStringList &table, qint64 value, const SZoneBlockData &data, const char *option, QString &keyword)
{
    if (value >= 0 && value < table.size()) {
        keyword = table.at(int(value));
        return true;
    }
    DebugLog(QStringLiteral("Zone %1: \"%2\" %3 names no solver keyword and is not written")
                 .arg(data.solverName, QLatin1String(option))
                 .arg(value),
             1);
    return false;
}

void WriteDefinition(CInputTextBuffer &out, const SZoneBlockData &data, CFrisaSimulation &simulation, qint64 cropIndex)
{
    const CZone &zone = *data.zone;
    const QString &name = data.displayName;
    out << "# Zone: " << name;
    // Crop indices count from 0 and are printed from 1; -1 stands for the whole zone.
    if (cropIndex != -1)
        out << " Crop: #" << cropIndex + 1;
    out << " (" << simulation.NextItemOrdinal(0) << ")\n";
    // For a cropped zone the body line is left out here, because WriteInput writes one multiblock
    // body ahead of all pieces.
    if (cropIndex == -1 && !data.inBody) {
        out << "# AutoBody: " << name << " (" << simulation.NextItemOrdinal(1) << ")\n";
        out << "-body new body_" << data.solverName << " external\n";
    }
    // The stored block index counts from 0 and the solver line from 1.
    out << "-zone newp3d " << data.gridPath << ' ' << data.fileIndex + 1 << ' ' << data.PieceName(cropIndex) << '\n';
    // The whole zone, index -1, looks at board entry 0; an empty board list writes no line.
    const int board = int(std::max<qint64>(cropIndex, 0));
    if (board < zone.GetCropBoards().size() && zone.GetCropBoards().at(board) != -1)
        out << "-zone board " << zone.GetCropBoards().at(board) << '\n';
    qint64 points = data.dims.i * data.dims.j * data.dims.k;
    if (cropIndex != -1) {
        IVector3D s;
        IVector3D e;
        data.Piece(cropIndex, s, e);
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
    out << data.transformLines;
    if (!data.rightHanded)
        out << "-zone cnv.i\n";
}

// Several options have a value that means "as the simulation", such as 3 for the order, 6 for the
// blend function and 4 for the shield. It is first replaced by the simulation's value, and the
// line is then written if the result still differs.
void WriteSolverOptions(CInputTextBuffer &out, const SZoneBlockData &data)
{
    const SZoneInputSettings &solver = data.solver;
    QString word;
    const double tolerance = data.Double(QStringLiteral("Tolerance"), kUnset);
    if (tolerance != kUnset && tolerance != solver.detectTolerance)
        out << "-zone detect.tolerance " << G(tolerance) << '\n';
    // Values 1 and 2 switch detection on and name the BC to use, 3 switches it off, and any other
    // value writes nothing.
    switch (data.Int(QStringLiteral("BCDetect"), 0)) {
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
    const qint64 layers = data.Int(QStringLiteral("Layers"), 2);
    if (layers != solver.layers)
        out << "-zone chimera layers " << layers << '\n';

    // A zone is never given a higher order than the simulation.
    qint64 order = data.Int(QStringLiteral("SpatialOrder"), 3);
    if (order == 3)
        order = solver.spatialOrder;
    qint64 subType = data.Int(QStringLiteral("SpatialOrderSubType"), 3);
    if (subType == 3)
        subType = solver.spatialOrderSubType;
    // Order values are table positions and not sorted by accuracy, so the comparison goes through
    // this number table.
    const QVector<qint64> &numbers = FrisaSpatialOrderNumbers();
    const bool weno = order >= 4 && order <= 6;
    // The subtype counts only for orders 4 to 6; for others a differing subtype alone writes no
    // line.
    if (order != solver.spatialOrder || (weno && subType != solver.spatialOrderSubType)) {
        QString sub;
        if (Keyword(FrisaSpatialOrderKeywords(), order, data, "SpatialOrder", word) &&
            numbers.value(int(order)) <= numbers.value(int(solver.spatialOrder), -1) &&
            (!weno || Keyword(FrisaSpatialOrderSubTypeKeywords(), subType, data, "SpatialOrderSubType", sub)))
            out << "-zone order " << word << (weno ? QLatin1String(".") + sub : QString()) << '\n';
    }

    qint64 blend = data.Int(QStringLiteral("HybridBlendFunction"), 6);
    qint64 central = solver.centralOrder;
    double sigma = solver.sigma0;
    // Value 6 takes blend, central order and sigma together from the simulation. With its own
    // blend function the zone also uses its own central order, and sigma falls back alone when
    // unset.
    if (blend == 6) {
        blend = solver.blendFunction;
    } else {
        central = data.Int(QStringLiteral("HybridCentralOrder"), 0);
        sigma = data.Double(QStringLiteral("HybridSigma0"), kUnset);
        if (sigma == kUnset)
            sigma = solver.sigma0;
    }
    if (blend != solver.blendFunction || central != solver.centralOrder || sigma != solver.sigma0) {
        QString centralWord;
        // Blend function 0 is written as a bare keyword, so its central order is not looked up and
        // cannot cause a log line.
        if (Keyword(FrisaHybridBlendFunctionKeywords(), blend, data, "HybridBlendFunction", word) &&
            (blend == 0 || Keyword(FrisaHybridCentralOrderNames(), central, data, "HybridCentralOrder", centralWord))) {
            out << "-zone hybrid.central.upwind " << word;
            if (blend != 0)
                out << '.' << centralWord;
            // Sigma can still be unset here when the simulation has none either.
            if (sigma != kUnset && blend != 0)
                out << ' ' << G(sigma, 10);
            out << '\n';
        }
    }

    const qint64 hybrid = solver.hybridModel;
    if (solver.equationSet == 2 && hybrid != 0) {
        qint64 shield = data.Int(QStringLiteral("GISShield"), 4);
        if (shield == 4)
            shield = solver.gisShield;
        double distance = data.Double(QStringLiteral("GISWallDistanceValue"), kUnset);
        // A switched-off wall distance or shield 0 forces the distance to 0, whatever distance is
        // stored.
        if (!data.Bool(QStringLiteral("GISWallDistanceShield"), true) || shield == 0)
            distance = 0.0;
        else if (distance == kUnset)
            distance = solver.gisWallDistance;
        if ((shield != solver.gisShield || distance != solver.gisWallDistance) &&
            Keyword(FrisaGISShieldKeywords(), shield, data, "GISShield", word))
            out << "-zone hybrid.shield " << G(distance, 10) << ' ' << word << '\n';

        const qint64 model = solver.turbModel;
        // The length and Fk settings are collected first because they share one line, which is
        // written only when at least one of them is present.
        QString parts;
        const qint64 sgs = data.Int(QStringLiteral("SGSLength"), 5);
        if (sgs != 5 && Keyword(FrisaSGSLengthKeywords(), sgs, data, "SGSLength", word))
            parts += QLatin1Char(' ') + word;
        const qint64 scale = data.Int(QStringLiteral("GridLengthScale"), 2);
        if (scale != 2 && Keyword(FrisaGridLengthScaleKeywords(), scale, data, "GridLengthScale", word))
            parts += QLatin1Char(' ') + word;
        const qint64 zoneFk = data.Int(QStringLiteral("FkMethod"), 3);
        const qint64 fk = zoneFk == 3 ? solver.fkMethod : zoneFk;
        const QString fkValue = data.String(QStringLiteral("FkValue"));
        // A zone that picks neither a method nor a value adds nothing. With method 3 and its own
        // value, the simulation's method keyword is written in front of that value.
        if (hybrid == 4 && model == 2 && !(zoneFk == 3 && fkValue.isEmpty()) &&
            Keyword(FrisaFkMethodKeywords(), fk, data, "FkMethod", word))
            parts += QStringLiteral(" %1 %2").arg(word, fkValue);
        QString modelWord;
        QString hybridWord;
        // The line exists for model 0 with hybrid 1 and for model 2 with hybrids 2 to 4. These
        // tests come before the keyword lookups, so a combination without a line logs nothing.
        if (!parts.isEmpty() && ((model == 0 && hybrid == 1) || (model == 2 && hybrid >= 2 && hybrid <= 4)) &&
            Keyword(FrisaTurbModelKeywords(), model, data, "Turb.TurbModel", modelWord) &&
            Keyword(FrisaHybridModelKeywords(), hybrid, data, "Turb.HybridModel", hybridWord))
            out << "-zone " << modelWord << '.' << hybridWord << parts << '\n';
    }

    qint64 levels = solver.multigridLevel;
    const qint64 zoneLevels = data.Int(QStringLiteral("MultigridLevel"), 0);
    // The zone can lower the level count but not raise it: with 3 in the simulation, a zone value
    // of 5 gives 3 and 2 gives 2.
    if (zoneLevels != 0)
        levels = std::min(zoneLevels, levels);
    // The readers refuse more; a value set otherwise writes no endless block.
    levels = std::min(levels, kMostMultigridLevels);
    if (levels > 1) {
        qint64 damp = data.Int(QStringLiteral("MultigridDamp"), 2);
        // Value 2 follows the simulation; if that does not damp, the 2 stays and no word is
        // written.
        if (damp == 2 && solver.multigridDamp)
            damp = 1;
        out << "-zone multigrid " << levels << (damp == 1 ? " damp" : "");
        // Level numbers run from 1 to levels - 1, so 3 levels allow lines for 1 and 2. The
        // continuation lines open with their own line break, and the break after the loop closes
        // the whole block.
        for (qint64 level = 1; level < levels; ++level) {
            for (int d = 0; d < 3; ++d) {
                if (!data.Bool(QStringLiteral("MultigridCoarse%1_%2").arg(d).arg(level), true))
                    out << "\n\tlevel " << level << " do.no.coarse.in."
                        << "ijk"[d];
            }
        }
        out << '\n';
    }

    // This and the next three switches are written only when the simulation has them off; a zone
    // can add a permission but writes no line to withdraw one.
    if (data.Bool(QStringLiteral("AllowInnerInterp"), false) && !solver.allowInnerInterp)
        out << "-zone chimera allow.inner.interpolation\n";
    if (data.Bool(QStringLiteral("AllowFSInterp"), false) && !solver.allowFSInterp)
        out << "-zone chimera allow.freestream.interpolation\n";
    if (data.Bool(QStringLiteral("AllowUnhandledInterpolation"), false) && !solver.allowUnhandledInterp)
        out << "-zone chimera allow.unhandled.interpolation\n";
    if (data.Bool(QStringLiteral("DisableInterpolation"), false) && !solver.disableInterp)
        out << "-zone chimera disable.interpolation\n";

    const qint64 priority = data.Int(QStringLiteral("MinimizationPriority"), 6);
    // Priority 6 follows the simulation. Priority 5 means the zone's own weights and is written
    // even if the simulation also uses 5, since the weights may differ.
    if (solver.autoOverlap && priority != 6 && (priority == 5 || priority != solver.minimizationPriority)) {
        const QStringList &keywords = FrisaSuitabilityKeywords();
        for (int j = 0; j < 6 && j < keywords.size(); ++j) {
            // Unset weights of the zone are 1 for the third keyword and 0 for the others.
            const double weight = priority == 5
                                      ? data.Double(QStringLiteral("SuitabilityValue%1").arg(j), j == 2 ? 1.0 : 0.0)
                                      : FrisaDefaultParameterValue(priority, j);
            out << "-zone chimera " << keywords.at(j) << ' ' << G(weight) << '\n';
        }
    }

    const double cflFactor = data.Double(QStringLiteral("CFLFactor"), 1.0);
    if (solver.timeMarching != 2 && cflFactor != 1.0)
        out << "-zone cfl.factor " << G(cflFactor) << '\n';
}

// Hole cutting, refused donors and surface cuts against other items.
void WriteItemLists(CInputTextBuffer &out, const SZoneBlockData &data, const QVector<qint64> &excludedIds)
{
    const ISimulation &simulation = *data.simulation;
    // The line for all bodies makes the single ones needless, so the list is then skipped.
    if (!data.Bool(QStringLiteral("CutByBodies"), true)) {
        out << "-zone chimera do.not.cut.me.with all.bodies\n";
    } else {
        for (const qint64 id : data.exclusiveBodies) {
            // The body the zone itself belongs to gets no line, nor do items excluded from this
            // export.
            if (excludedIds.contains(id) || id == data.zone->GetParentId())
                continue;
            const auto *body = dynamic_cast<const CFrisaItem *>(simulation.FindItem(id, -1));
            if (body && body->GetItemType() == kBodyType)
                out << "-zone chimera do.not.cut.me.with " << body->GetSolverName(-1) << '\n';
        }
        // The blank line depends on the stored list, so it appears even when all of its entries
        // were skipped.
        if (!data.exclusiveBodies.isEmpty())
            out << '\n';
    }

    QVector<qint64> refused;
    QVector<std::pair<qint64, qint64>> ordered;
    for (const auto &donor : data.donors) {
        if (excludedIds.contains(donor.first) || donor.second == qint64(kUnset))
            continue;
        // Donors with value 0 go first, in stored order, and the others follow by rising value.
        // For A = 2, B = 0, C = 1, D = 2 the result is B, C, D, A.
        if (donor.second == 0) {
            refused.append(donor.first);
            continue;
        }
        // In front of the first entry that is not smaller: equal values
        // come latest first.
        const auto at = std::find_if(ordered.begin(), ordered.end(),
                                     [&donor](const auto &entry) { return entry.second >= donor.second; });
        ordered.insert(at, donor);
    }
    for (const auto &donor : std::as_const(ordered))
        refused.append(donor.first);
    for (const qint64 id : std::as_const(refused)) {
        const CItem *item = simulation.FindItem(id, -1);
        // Items that no longer exist or are not zones are passed over.
        if (!item || item->GetItemType() != CZone::kItemType)
            continue;
        // A donor can have several names in the input, and each needs its own line.
        for (const QString &name : FrisaPieceNames(item))
            out << "-zone chimera do.not.interpolate.from " << name << '\n';
    }
    if (!data.donors.isEmpty())
        out << '\n';

    QString word;
    qint64 surfaceCut = data.Int(QStringLiteral("SurfaceCut"), 4);
    if (surfaceCut == 4)
        surfaceCut = data.solver.surfaceCut;
    const QStringList &cutKeywords = FrisaSurfaceCutKeywords();
    if (surfaceCut != data.solver.surfaceCut && Keyword(cutKeywords, surfaceCut, data, "SurfaceCut", word))
        out << "-zone chimera surface.cut " << word << '\n';
    // The outer loop runs over the cut values, so lines come out grouped by keyword and not in
    // stored order.
    for (qint64 k = 0; k < 4 && k < cutKeywords.size(); ++k) {
        // Items set to the zone's own effective value need no line of their own.
        if (k == surfaceCut)
            continue;
        for (const auto &cut : data.surfaceCuts) {
            if (cut.second != k || excludedIds.contains(cut.first))
                continue;
            const CItem *item = simulation.FindItem(cut.first, -1);
            if (!item || item->GetItemType() != CZone::kItemType)
                continue;
            for (const QString &name : FrisaPieceNames(item))
                out << "-zone chimera surface.cut." << cutKeywords.at(int(k)) << ' ' << name << '\n';
        }
    }
    if (!data.surfaceCuts.isEmpty())
        out << '\n';

    const qint64 mode = data.Int(QStringLiteral("ChimeraMode"), 2);
    // Value 2 writes nothing. The test against the known values stands before the lookup, so an
    // unknown mode is skipped without a log line.
    if (FrisaChimeraModeValues().contains(int(mode)) && mode != 2 &&
        Keyword(FrisaChimeraModeKeywords(), mode, data, "ChimeraMode", word))
        out << "-zone chimera " << word << '\n';
    const QString chimeraTolerance = data.String(QStringLiteral("ChimeraTolerance"));
    // The tolerance is kept as text and written unchanged, which is why FindMultiLineInputKey has
    // to check it for line breaks.
    if (!chimeraTolerance.isEmpty())
        out << "-zone chimera.tolerance " << chimeraTolerance << '\n';
    const qint64 zonal = data.Int(QStringLiteral("ZonalTurbulence"), 3);
    if (FrisaZonalTurbulenceValues().contains(int(zonal)) && zonal != 3 &&
        Keyword(FrisaZonalTurbulenceKeywords(), zonal, data, "ZonalTurbulence", word))
        out << "-zone tu " << word << '\n';
}

// The options, BCs, lists and envelopes of the piece.
void WriteOptions(CInputTextBuffer &out, const SZoneBlockData &data, const QVector<qint64> &excludedIds,
                  qint64 cropIndex)
{
    // The option and list lines do not depend on the piece, so they are made once and kept in the
    // data for the pieces that follow. Callers must therefore pass the same excluded ids for as
    // long as they reuse the data.
    if (!data.optionLinesMade) {
        CInputTextBuffer lines;
        WriteSolverOptions(lines, data);
        data.solverOptionLines = lines.TakeText();
        // The same buffer is used again, so TakeText has to leave it empty for the two texts to
        // stay apart.
        WriteItemLists(lines, data, excludedIds);
        data.itemListLines = lines.TakeText();
        data.optionLinesMade = true;
    }
    out << data.solverOptionLines;
    // BC and envelope lines depend on the piece's range and are made anew each time; the kept
    // texts are placed around the BC lines.
    for (const SZoneBCRecord &bc : data.bcs)
        WriteZoneBCLines(out, data, bc, cropIndex);
    out << data.itemListLines;
    for (const SZoneEnvelopeRecord &envelope : data.envelopes)
        WriteZoneEnvelopeLines(out, data, envelope, excludedIds, cropIndex);
}
} // namespace

void CZone::SetZoneSpatialOrder(qint64 order)
{
    SetInt(QStringLiteral("1D.SpatialOrder"), order, 3);
}

void CZone::SetZoneSpatialOrderSubType(qint64 subType)
{
    SetInt(QStringLiteral("1D.SpatialOrderSubType"), subType, 3);
}

bool CZone::IsRightHandedGrid() const
{
    return GetBool(QStringLiteral("Grid.IsRHS"), true);
}

// Returns the key of the first text that would break the input format. These texts go into single
// lines unquoted, so a line break inside one would start a new line in the file. An empty result
// means that all of them fit.
QString CZone::FindMultiLineInputKey() const
{
    if (!IsOneLineText(GetGridAbsoluteFileName()))
        return kGridPath;
    // Through the option pack: this runs for every zone of every export.
    const int at = IndexOfChild(QStringLiteral("1D"));
    const CDataPack *options = at < 0 ? nullptr : &Children.at(at);
    for (const char *name : {"ChimeraTolerance", "FkValue"}) {
        if (options && !IsOneLineText(options->GetString(QLatin1String(name), QString())))
            return QStringLiteral("1D.") + QLatin1String(name);
    }
    return QString();
}

bool CZone::WriteInput(QTextStream &out, const QVector<qint64> &excludedIds)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(FindSimulation());
    if (!simulation)
        return false;
    // One read serves all pieces, which also lets WriteOptions reuse its kept lines.
    const SZoneBlockData data = SZoneBlockData::Read(*this, *simulation, simulation->GetZoneInputSettings());
    CInputTextBuffer text;
    if (!IsCropped()) {
        WriteDefinition(text, data, *simulation, -1);
        WriteOptions(text, data, excludedIds, -1);
        // The base class writes directly to the stream, so the buffered text has to go out first.
        text.FlushTo(out);
        return CFrisaItem::WriteInput(out, excludedIds);
    }
    // A cropped zone starts with a header and, if it is in no body, one body for all pieces; the
    // piece definitions come after them.
    text << "# Zone: " << data.displayName << '\n';
    if (!data.inBody) {
        text << "# AutoBody: " << data.displayName << " (" << simulation->NextItemOrdinal(1) << ")\n";
        text << "-body new body_" << data.solverName << " external multiblock\n";
    }
    for (qint64 piece = 0; piece < GetCropCount(); ++piece) {
        WriteDefinition(text, data, *simulation, piece);
        WriteOptions(text, data, excludedIds, piece);
        text.FlushTo(out);
        // A failure ends the export at this piece, with the earlier pieces already in the stream.
        if (!CFrisaItem::WriteInput(out, excludedIds))
            return false;
    }
    return true;
}

bool CZone::WriteZoneDefinition(QTextStream &out, qint64 cropIndex)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(FindSimulation());
    if (!simulation)
        return false;
    CInputTextBuffer text;
    // No check is made that the piece exists; -1 asks for the definition of the uncropped zone.
    WriteDefinition(text, SZoneBlockData::Read(*this, *simulation, simulation->GetZoneInputSettings()), *simulation,
                    cropIndex);
    text.FlushTo(out);
    return true;
}

bool CZone::WriteZoneOptions(QTextStream &out, const QVector<qint64> &excludedIds, qint64 cropIndex)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(FindSimulation());
    if (!simulation)
        return false;
    CInputTextBuffer text;
    WriteOptions(text, SZoneBlockData::Read(*this, *simulation, simulation->GetZoneInputSettings()), excludedIds,
                 cropIndex);
    text.FlushTo(out);
    // The base class part belongs to the options, so a caller that writes definition and options
    // separately gets it once per piece, as in WriteInput.
    return CFrisaItem::WriteInput(out, excludedIds);
}

void CZone::WriteBCLines(qint64 bcId, QTextStream &out, qint64 cropIndex)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(FindSimulation());
    if (!simulation)
        return;
    const SZoneBlockData data = SZoneBlockData::Read(*this, *simulation, simulation->GetZoneInputSettings());
    CInputTextBuffer text;
    for (const SZoneBCRecord &bc : data.bcs) {
        // An id that matches no BC writes nothing and reports no error.
        if (bc.id == bcId)
            WriteZoneBCLines(text, data, bc, cropIndex);
    }
    text.FlushTo(out);
}

void CZone::WriteEnvelopeLines(qint64 envelopeId, QTextStream &out, const QVector<qint64> &excludedIds,
                               qint64 cropIndex)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(FindSimulation());
    const int at = EnvelopeIndex(envelopeId);
    if (!simulation || at < 0)
        return;
    const SZoneBlockData data = SZoneBlockData::Read(*this, *simulation, simulation->GetZoneInputSettings());
    CInputTextBuffer text;
    // The index comes from the zone and is used on the records read from it, which must therefore
    // be in the same order; the test keeps it inside the list.
    if (at < data.envelopes.size())
        WriteZoneEnvelopeLines(text, data, data.envelopes.at(at), excludedIds, cropIndex);
    text.FlushTo(out);
}
