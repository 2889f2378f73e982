// The zones of a run as its global log lists them: names, sizes and grid
// files with the grid check, then per-zone tolerances.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/memory/CMemoryBudget.h"
#include "foundation/IPromptService.h"
#include "io/detection/GridFileDetection.h"
#include "modules/frisa/model/log/CLogItemNames.h"
#include "modules/frisa/model/log/GlobalLogFields.h"
#include "modules/frisa/model/log/SFrisaTopologyCost.h"
#include "modules/frisa/model/simulation/FrisaPreferences.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace
{
const QString kEndMarker = QStringLiteral("#############");
const QString kZoneHeader = QStringLiteral("# zone");
const QString kZoneSize = QStringLiteral("# zone size:");
const QString kGridFile = QStringLiteral("# grid file:");

// A size line begins with the same "# zone" as a header, so it has to be excluded, or it would
// open a zone named after its size.
bool IsZoneHeader(const QString &line)
{
    return line.startsWith(kZoneHeader) && !line.startsWith(kZoneSize);
}

// Cuts the prefix by length without testing for it, so the line must have passed IsZoneHeader. "#
// zone wing@left" gives "wing@left".
QString ZoneHeaderName(const QString &line)
{
    return line.mid(kZoneHeader.size()).trimmed();
}

// Used both to extract the section and to find its position in the log; line numbers in the
// messages are right only while both use the same text.
const QString kTopologyHeader = QStringLiteral("boundary conditions and grid topology");

// The node counts after the last ":" as I x J x K; false unless three
// whole numbers.
bool ReadZoneSize(const QString &line, IVector3D &dims)
{
    // "# zone size: 65 x 33 x 17" gives 65, 33, 17. On failure dims may already hold the first
    // axes, so callers must not use it then.
    const QStringList parts = line.split(QLatin1Char(':')).last().split(QLatin1Char('x'));
    if (parts.size() != 3)
        return false;
    for (int axis = 0; axis < 3; ++axis) {
        bool ok = false;
        dims.At(axis) = parts[axis].trimmed().toLongLong(&ok);
        if (!ok)
            return false;
    }
    return true;
}

// Compares the grid block, counted from 0, with the size the log gives. The status becomes -1 on a
// match and 1 on a mismatch, and a block that matches is also registered with the grid manager for
// this zone.
void CheckZoneGrid(CZone &zone, const QString &path, qint64 block, const IVector3D &dims)
{
    const IVector3D found = GetGridDimensions(path, block);
    // All zeros is taken as no dimensions found: the status keeps its value, which is 0 for a new
    // zone.
    if (found == IVector3D{0, 0, 0})
        return;
    if (found != dims) {
        zone.SetGridStatus(1);
        return;
    }
    zone.SetGridStatus(-1);
    CGridManager::Instance().AddStructuredGrid(zone.GetSimulationId(), zone.GetId(), zone.GetSubId(), path, block, -1.0,
                                               dims, IVector3D{1, 1, 1});
}
} // namespace

// Works in passes over one section: count and ask the budget, find zones with damaged sizes,
// create zones, then read their BC lines. Zone tolerances follow from a section of their own. BC
// lines come after creation because they are read into existing zones. It returns false when the
// section is missing, the budget refuses or a zone cannot be created; damaged lines go to
// m_ZoneRefusals and do not stop the read. With skipSplitZones, names containing "~" are left out.
bool CFrisaSimulation::ReadBoundaryConditions(bool skipSplitZones)
{
    const QStringList section = GetGlobalLogSection(kTopologyHeader, kEndMarker, QString());
    if (section.isEmpty()) {
        IPromptService::Instance().Critical(
            nullptr, QCoreApplication::translate("CFrisaSimulation", "Analyze Error"),
            QStringLiteral("The global.log file found inside the solution directory is not valid since it does not "
                           "contain any information regarding the boundary conditions"));
        return false;
    }
    // The zones and BC lines the log declares are asked of the memory
    // budget, at what they were measured to take, before any is made.
    SFrisaTopologyCost cost;
    // BC lines ahead of the first zone are not counted, as they are left out later. Repeated
    // headers and split zones are counted even when no zone is made for them, so the estimate does
    // not fall below the zones created.
    bool zoneMet = false;
    for (const QString &line : section) {
        if (IsZoneHeader(line)) {
            zoneMet = true;
            ++cost.zones;
        } else if (zoneMet && IsBCLine(line)) {
            ++cost.bcs;
        }
    }
    // At least one view is charged, so a simulation without views does not make the cost come out
    // too low.
    cost.views = std::max<qint64>(1, CSimulationManager::Instance()->GetViewIds(GetSimulationId()).size());
    if (const CMemoryBudget budget; !budget.Fits(cost.Bytes(), 1)) {
        IPromptService::Instance().Critical(
            nullptr, QCoreApplication::translate("CFrisaSimulation", "Analyze Error"),
            QStringLiteral("File %1/global.log is not read: its %2 zones and %3 boundary conditions cannot be held: %4")
                .arg(m_GlobalLog.Folder())
                .arg(cost.zones)
                .arg(cost.bcs)
                .arg(budget.Refusal(cost.Bytes(), 1)));
        return false;
    }
    // A zone whose size lines are all damaged is left out, by its first
    // one; the others are read.
    m_ZoneRefusals.clear();
    // The section's line numbers are looked up once, when a first line is
    // named.
    int headerPosition = -2;
    const auto lineNumber = [&](int n) {
        // -2 means not looked up yet. It differs from the result of a failed search, which would
        // otherwise be repeated for every message.
        if (headerPosition == -2)
            headerPosition = m_GlobalLog.HeaderPosition(kTopologyHeader);
        return m_GlobalLog.SectionLineNumberAt(headerPosition, n);
    };
    QSet<QString> refused;
    QString header;
    int damagedLine = -1;
    bool sized = false;
    // Judges the zone whose lines have just ended. It is refused when it had a damaged size line
    // and no readable one; a zone with no size line at all is not refused. The set keeps a
    // repeated name from being reported twice.
    const auto settle = [&] {
        if (!header.isEmpty() && !sized && damagedLine >= 0 && !refused.contains(header)) {
            refused.insert(header);
            m_ZoneRefusals.append(QStringLiteral("Zone %1 is not read: its size on line %2, \"%3\", is not three "
                                                 "whole numbers")
                                      .arg(header)
                                      .arg(lineNumber(damagedLine))
                                      .arg(ShownLogText(section[damagedLine])));
        }
    };
    for (int n = 0; n < section.size(); ++n) {
        IVector3D dims;
        if (IsZoneHeader(section[n])) {
            settle();
            header = ZoneHeaderName(section[n]);
            damagedLine = -1;
            sized = false;
        } else if (section[n].startsWith(kZoneSize)) {
            // One readable size line is enough for the zone, before or after a damaged one.
            if (ReadZoneSize(section[n], dims))
                sized = true;
            else if (damagedLine < 0)
                damagedLine = n;
        }
    }
    // No header follows the last zone, so it is judged here.
    settle();
    CLogItemNames created;
    CZone *zone = nullptr;
    QString gridPath;
    qint64 gridBlock = -1;
    // Holds for the lines up to the next header: grid file lines of a split zone are ignored.
    bool split = false;
    for (const QString &line : section) {
        if (IsZoneHeader(line)) {
            const QString name = ZoneHeaderName(line);
            split = name.contains(QLatin1Char('~'));
            if ((skipSplitZones && split) || refused.contains(name)) {
                zone = nullptr;
                continue;
            }
            // A header that comes again continues the zone made for it earlier instead of creating
            // a second one.
            zone = static_cast<CZone *>(created.Find(name));
            if (zone)
                continue;
            zone = static_cast<CZone *>(FindItem(CreateItem(CZone::kItemType, -1, false, -1, -1, 0), -1));
            if (!zone)
                return false;
            zone->SetGridStatus(0);
            zone->SetAnalyzeName(name);
            // "wing@left" gives the name wing and the position left; without "@" the position is
            // empty. The full text stays as the analyze name.
            const QStringList parts = name.split(QLatin1Char('@'), Qt::SkipEmptyParts);
            zone->SetName(parts.isEmpty() ? QString() : parts.first().trimmed(), 0);
            zone->SetPositionName(parts.size() > 1 ? parts.last().trimmed() : QString());
            created.Append(zone, name);
            // Cleared so that a new zone's size is not checked against the grid file of the zone
            // before it.
            gridPath.clear();
            gridBlock = -1;
        } else if (!zone) {
            continue;
        } else if (line.startsWith(kZoneSize)) {
            IVector3D dims;
            if (!ReadZoneSize(line, dims))
                continue;
            zone->SetDimensions(dims);
            zone->SetDescription(QStringLiteral("(%1 x %2 x %3)").arg(dims.i).arg(dims.j).arg(dims.k));
            // Size and grid file may come in either order. If the file line came first, its check
            // ran before this size was known and is repeated here.
            if (!gridPath.isEmpty())
                CheckZoneGrid(*zone, gridPath, gridBlock, dims);
        } else if (line.startsWith(kGridFile) && !split) {
            // Only the last part is the block number; the rest is joined again because a path can
            // hold a colon itself. "C:/run/wing.grd:3" gives the path C:/run/wing.grd and block
            // index 2.
            QStringList parts = line.mid(kGridFile.size()).split(QLatin1Char(':'));
            if (parts.size() < 2)
                continue;
            const QString number = parts.takeLast();
            gridPath = QFileInfo(TranslatePathPrefix(parts.join(QLatin1Char(':')).trimmed())).absoluteFilePath();
            bool ok = false;
            gridBlock = number.toLongLong(&ok, 10) - 1;
            if (!ok) {
                gridBlock = -1;
                continue;
            }
            zone->SetGridAbsoluteFileName(gridPath);
            zone->SetGridFileIndex(gridBlock);
            CheckZoneGrid(*zone, gridPath, gridBlock, zone->GetDimensions());
        }
    }

    // What a BC line leaves out is named with the line, as is a BC line
    // before any zone; the other lines are read.
    const CLogItemNames zones(*this, CZone::kItemType);
    zone = nullptr;
    // Set by any header, even one whose zone was left out. The BC lines of such a zone are then
    // passed over quietly and not reported as standing before any zone.
    bool inZone = false;
    for (int n = 0; n < section.size(); ++n) {
        const QString &line = section[n];
        if (!inZone && !IsZoneHeader(line) && IsBCLine(line)) {
            m_ZoneRefusals.append(QStringLiteral("Line %1, \"%2\": the boundary condition is left out, it stands "
                                                 "before any zone")
                                      .arg(QString::number(lineNumber(n)), ShownLogText(line)));
        } else if (IsZoneHeader(line)) {
            inZone = true;
            header = ZoneHeaderName(line);
            zone = skipSplitZones && header.contains(QLatin1Char('~')) ? nullptr
                                                                       : static_cast<CZone *>(zones.Find(header));
        } else if (zone && !line.startsWith(kZoneSize) && !line.startsWith(kGridFile)) {
            // Each fault the line returns becomes its own entry, so one line can appear several
            // times.
            for (const QString &fault : ReadBCLine(*zone, line))
                m_ZoneRefusals.append(QStringLiteral("Zone %1, line %2, \"%3\": %4")
                                          .arg(header, QString::number(lineNumber(n)), ShownLogText(line), fault));
        }
    }

    // Solver-wide tolerances to compare with, so they have to be in m_Solver before this method
    // runs. A zone whose value equals them gets no setting of its own.
    const double detect = m_Solver.GetDouble(QStringLiteral("Exec.DetectTolerance"), 1e-8);
    const double chimera = m_Solver.GetDouble(QStringLiteral("Exec.ChimeraTolerance"), 999999.0);
    for (QString line : GetGlobalLogSection(QStringLiteral("######## Tolerances #######"), kEndMarker, QString())) {
        line.remove(QLatin1Char('#'));
        line = line.trimmed();
        const QStringList parts = line.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        QString name;
        // For "zone: wing; detect tolerance: 1e-6" the second part between colons is " wing;
        // detect tolerance", and its text before ";" is the name.
        if (parts.size() > 1 && parts[0].trimmed() == QLatin1String("zone")) {
            const QStringList pieces = parts[1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
            if (!pieces.isEmpty())
                name = RemoveBlanks(pieces[0]);
        }
        CItem *target = name.isEmpty() ? nullptr : zones.Find(name);
        if (!target)
            continue;
        const QStringList pieces = line.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Hands out the text of piece n, where piece 0 is the zone. Both the position and the
        // label must fit, so a tolerance in another place is not read.
        const auto tolerance = [&pieces](int n, const char *label, QString &text) {
            if (n >= pieces.size())
                return false;
            const QStringList pair = pieces[n].split(QLatin1Char(':'), Qt::SkipEmptyParts);
            if (pair.size() != 2 || pair[0].trimmed() != QLatin1String(label))
                return false;
            text = pair[1];
            return true;
        };
        QString text;
        double value = 0.0;
        if (tolerance(1, "detect tolerance", text) && ReadLogDouble(text, value) && value != detect)
            target->SetGroupDouble(QStringLiteral("1D"), QStringLiteral("Tolerance"), value, 999999.0);
        // Stored as the text from the log, which keeps its digits; the number serves for the
        // validity test and the comparison.
        if (tolerance(2, "chimera tolerance", text) && ReadLogDouble(text, value) && value != chimera)
            target->SetString(QStringLiteral("%1.%2").arg(QStringLiteral("1D"), QStringLiteral("ChimeraTolerance")),
                              text, QString());
    }
    return true;
}
