// The chimera options of the global log: the simulation-wide options, then
// per zone its own options, kill and revive boxes and partner-zone lists.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/log/CLogItemNames.h"
#include "modules/frisa/model/log/GlobalLogFields.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"

namespace
{
// Selects how StoreOption turns the text after the colon into a stored value.
enum class EOptionKind { Flag, Integer, Word, Number };

// One row ties a label of the log to a data key. The key has no prefix here, because the same row
// serves the simulation-wide options ("Chimera.") and those of a zone ("1D."). The default is held
// as a double for every kind: StoreOption tests it against 0 for flags and casts it to an integer
// for integers and words.
struct SChimeraOption {
    const char *label;
    const char *key;
    EOptionKind kind;
    double defaultValue;
};

// Labels are compared for equality with text whose blanks and "#" signs are gone, so a label with
// a blank in it would not match. A new option needs only a new row, unless an earlier branch of
// ReadChimeraSection already takes its label.
const SChimeraOption kOptions[] = {
    {"minimum", "MinInterpPoints", EOptionKind::Integer, 0},
    {"layers", "Layers", EOptionKind::Integer, 0},
    {"allow.1st", "AllowSingleLayer", EOptionKind::Flag, 0},
    {"allow.inner.interpolation", "AllowInnerInterp", EOptionKind::Flag, 0},
    {"allow.freestream.interpolation", "AllowFSInterp", EOptionKind::Flag, 0},
    {"allow.unhandled.interpolation", "AllowUnhandledInterpolation", EOptionKind::Flag, 0},
    {"disable.interpolation", "DisableInterpolation", EOptionKind::Flag, 0},
    {"interpolationtype", "Interpolation", EOptionKind::Word, 0},
    {"surface.cut", "SurfaceCut", EOptionKind::Word, 1},
    {"auto.overlap.minimization", "AutoOverlap", EOptionKind::Flag, 0},
    {"auto.leaf.size", "LeafSize", EOptionKind::Integer, 3},
    {"auto.length.tolerance", "SurfaceDistanceTolerance", EOptionKind::Number, 999999},
    {"auto.angle.tolerance.deg", "SurfaceAngleTolerance", EOptionKind::Number, 999999},
    {"auto.suitability.distance", "SuitabilityValue0", EOptionKind::Number, 0},
    {"auto.suitability.volume", "SuitabilityValue1", EOptionKind::Number, 0},
    {"auto.suitability.max.diag", "SuitabilityValue2", EOptionKind::Number, 1},
    {"auto.suitability.min.diag", "SuitabilityValue3", EOptionKind::Number, 0},
    {"auto.suitability.live", "SuitabilityValue4", EOptionKind::Number, 0},
    {"auto.suitability.constant", "SuitabilityValue5", EOptionKind::Number, 0},
    {"forceoverlap", "SurfacePriority", EOptionKind::Word, 0},
    {"detect", "BCDetect", EOptionKind::Flag, 0},
};

// The words of the interpolation weights, surface cuts and automatic force
// choices with their values, in this order; any word-kind option takes any.
QVector<QPair<QString, int>> ChimeraWords()
{
    // StoreOption takes the first match, so if two of these vocabularies share a word, the value
    // of the one appended earlier counts. The words are lowered here, and the comparison is
    // case-sensitive.
    QVector<QPair<QString, int>> words;
    for (const int v : FrisaInterpolationWeightValues())
        words.append({FrisaInterpolationWeightNames().value(v).toLower(), v});
    for (const int v : FrisaSurfaceCutValues())
        words.append({FrisaSurfaceCutKeywords().value(v).toLower(), v});
    for (const int v : FrisaAutoForceValues())
        words.append({QStringLiteral("auto.force.%1").arg(FrisaAutoForceNames().value(v).toLower()), v});
    return words;
}

// A value that can't be read as the option's kind stores nothing, so the target keeps what it had.
void StoreOption(CDataPack &target, const QString &key, const SChimeraOption &option, const QString &value,
                 const QVector<QPair<QString, int>> &words)
{
    switch (option.kind) {
    case EOptionKind::Flag:
        // Any text other than "no" switches the flag on, not just "yes".
        target.SetBool(key, value != QLatin1String("no"), option.defaultValue != 0);
        return;
    case EOptionKind::Integer: {
        bool ok = true;
        // "no" stands for 0 and leaves ok true. "12" stores 12, while "3.5" fails the conversion
        // and is dropped.
        const int number = value == QLatin1String("no") ? 0 : value.toInt(&ok, 10);
        if (ok)
            target.SetInt(key, number, static_cast<qint64>(option.defaultValue));
        return;
    }
    case EOptionKind::Word:
        for (const auto &word : words) {
            if (word.first == value) {
                target.SetInt(key, word.second, static_cast<qint64>(option.defaultValue));
                return;
            }
        }
        return;
    case EOptionKind::Number: {
        double number = 0.0;
        if (ReadLogDouble(value, number))
            target.SetDouble(key, number, option.defaultValue);
        return;
    }
    }
}

// Stores the value on the zone for each listed zone of the log.
void StorePartnerZones(CZone &zone, const QString &group, const QString &list, qint64 value, const CLogItemNames &zones)
{
    // The partner's id becomes part of the group: for group "2D.SurfaceCut" and a partner with id
    // 12, the value goes to "Data" in "2D.SurfaceCut.12". Names that match no zone are passed
    // over.
    for (const QString &name : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (const CItem *partner = zones.Find(name))
            zone.SetGroupInt64(QStringLiteral("%1.%2").arg(group).arg(partner->GetId()), QStringLiteral("Data"), value,
                               999999);
    }
}
} // namespace

// Makes one pass over the section, with the current zone as its state. Zone lines, boxes and
// partner lists are handled first, then options with a branch of their own, and last the rows of
// kOptions. The zones have to exist already, since this method looks them up and creates none.
bool CFrisaSimulation::ReadChimeraSection()
{
    // Stored on each read, whatever the section contains.
    m_Solver.SetInt(QStringLiteral("Chimera.MinimizationPriority"), 5, 2);
    const QStringList lines =
        GetGlobalLogSection(QStringLiteral("## Chimera"), QStringLiteral("#############"), QString());
    const CLogItemNames zones(*this, CZone::kItemType);
    const QVector<QPair<QString, int>> words = ChimeraWords();
    QStringList surfaceCutLabels;
    // The position in this list is later stored as the cut value for the partner zones, so the
    // labels have to stay in keyword order.
    for (int c = 0; c < 4; ++c)
        surfaceCutLabels.append(QStringLiteral("surface.cut.%1").arg(FrisaSurfaceCutKeywords()[c]));

    // Together these two tell three states apart: before the first zone line (no zone, false),
    // inside a known zone (zone set, true) and inside a block whose zone was not found (no zone,
    // true). Without the flag, the table options of an unknown zone would be taken for
    // simulation-wide ones.
    CZone *zone = nullptr;
    bool inZoneBlock = false;
    // 0 means neither enclave rule was seen, 1 match, 2 differ and 3 both.
    int enclave = 0;
    for (const QString &line : lines) {
        QString compact = RemoveBlanks(line);
        compact.remove(QLatin1Char('#'));
        const QStringList fields = compact.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        // value() returns an empty string for a missing field, so blank lines pass the comparisons
        // below without an index error.
        const QString f1 = fields.value(0);
        const QString f2 = fields.value(1);
        if (f1 == QLatin1String("zone")) {
            // The name is cut from the original line, because it ends at the first blank: "zone:
            // wing 3 blocks" gives "wing", where the compact text would give "wing3blocks".
            QString text = line;
            text.remove(QLatin1Char('#'));
            const QString name = text.split(QLatin1Char(':'), Qt::SkipEmptyParts)
                                     .value(1)
                                     .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                     .value(0)
                                     .trimmed();
            // The cast holds because the lookup is limited to CZone::kItemType. An unknown name
            // gives null, which also ends the previous zone's block.
            zone = static_cast<CZone *>(zones.Find(name));
            inZoneBlock = true;
            continue;
        }
        if (zone && (f1 == QLatin1String("kill") || f1 == QLatin1String("revive"))) {
            IVector3D start;
            IVector3D end;
            QString box = f2;
            box.remove(QLatin1Char('['));
            box.remove(QLatin1Char(']'));
            if (ReadLogIndexBox(box, zone->GetDimensions(), Qt::SkipEmptyParts, start, end)) {
                // A box that already has an envelope reuses it, and -1 means there is none yet. If
                // a "kill" and then a "revive" line name the same box, one envelope remains, with
                // usage 2 from the later line.
                qint64 envelopeId = zone->FindEnvelopeByRange(start, end);
                if (envelopeId == -1)
                    envelopeId = zone->AddEnvelope(start, end, false);
                zone->SetInt(QStringLiteral("Envelope.%1.Usage").arg(envelopeId), f1 == QLatin1String("kill") ? 1 : 2,
                             999999);
            }
            continue;
        }
        const int cut = surfaceCutLabels.indexOf(f1);
        if (zone && cut >= 0) {
            StorePartnerZones(*zone, QStringLiteral("2D.SurfaceCut"), f2, cut, zones);
            continue;
        }
        if (zone && f1 == QLatin1String("do.not.interpolate.from")) {
            StorePartnerZones(*zone, QStringLiteral("2D.InterpolationPriority"), f2, 0, zones);
            continue;
        }
        // From here on only plain "label: value" lines count; headings and lines with further
        // colons are skipped.
        if (fields.size() != 2)
            continue;
        const bool yes = f2 == QLatin1String("yes");
        // The branches from here to the enclave rules write to the solver or to the enclave state
        // even inside a zone block; only the table options below depend on the zone.
        if ((f1 == QLatin1String("tri.linear") || f1 == QLatin1String("tri.linear.or.logical")) && yes) {
            m_Solver.SetInt(QStringLiteral("Chimera.Trilinear"), FrisaTrilinearKeywords().indexOf(f1), 0);
        } else if (f1 == QLatin1String("autoalgorithm")) {
            // An unknown algorithm word leaves the stored choice as it was.
            const int algorithm = FrisaCuttingAlgorithmKeywords().indexOf(f2);
            if (algorithm >= 0)
                m_Solver.SetInt(QStringLiteral("Chimera.CuttingAlgorithm"), algorithm, 2);
        } else if (f1 == QLatin1String("walldistance")) {
            m_Solver.SetBool(QStringLiteral("Chimera.ExactWallDistance"), f2.contains(QLatin1String("exact")), false);
        } else if (f1 == QLatin1String("auto.logical.interpolation")) {
            m_Solver.SetBool(QStringLiteral("Chimera.AutoLogi"), f2 != QLatin1String("no"), false);
        } else if (f1 == QLatin1String("auto.force.overlapping")) {
            m_Solver.SetBool(QStringLiteral("Chimera.AutoForce"), f2 != QLatin1String("no"), false);
        } else if (f1 == QLatin1String("auto.enclave.match") && yes) {
            // The two rules combine: match followed by differ goes from 0 to 1 to 3, and differ
            // followed by match from 0 to 2 to 3.
            enclave = enclave == 2 ? 3 : 1;
        } else if (f1 == QLatin1String("auto.enclave.differ") && yes) {
            enclave = enclave == 1 ? 3 : 2;
        } else if (!inZoneBlock || zone) {
            CDataPack &target = zone ? static_cast<CDataPack &>(*zone) : m_Solver;
            for (const SChimeraOption &option : kOptions) {
                if (f1 == QLatin1String(option.label)) {
                    // "layers: 2" is stored as "1D.Layers" inside a zone block and as
                    // "Chimera.Layers" before the first one.
                    StoreOption(
                        target,
                        QStringLiteral("%1.%2").arg(QLatin1String(zone ? "1D" : "Chimera"), QLatin1String(option.key)),
                        option, f2, words);
                    break;
                }
            }
        }
    }

    // This has to wait until all lines are read, since it compares each zone's final value with
    // the simulation-wide one. With 2 on the solver, a zone that also has 2 is set to 4, the value
    // used here for a zone without its own entry, while a zone with 1 keeps it.
    const qint64 surfaceCut = m_Solver.GetInt(QStringLiteral("Chimera.SurfaceCut"), 1);
    for (CItem *item : GetItemList(CZone::kItemType)) {
        // Items with ids up to the offset are not from this import and keep their values.
        if (item->GetId() <= GetIdOffset())
            continue;
        if (item->GetGroupInt(QStringLiteral("1D"), QStringLiteral("SurfaceCut"), 4) == surfaceCut)
            item->SetGroupInt64(QStringLiteral("1D"), QStringLiteral("SurfaceCut"), 4, 4);
    }
    m_Solver.SetInt(QStringLiteral("Chimera.AutoEnclave"), enclave, 0);
    return true;
}
