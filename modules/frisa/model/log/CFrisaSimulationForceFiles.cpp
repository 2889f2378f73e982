// The force polygons a run writes per zone ("<zone>.force", else
// "<zone>.force.fmt"), kept hidden in every view until shown.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "data/memory/CMemoryBudget.h"
#include "io/text/RegularFile.h"
#include "foundation/IPromptService.h"
#include "modules/frisa/model/log/ForceFileReader.h"
#include "modules/frisa/model/log/SafeRunFileName.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/selectables/sets/CPolygonPackSelectable.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace
{
constexpr qint64 kForceMask = 0x20000;
}

bool CFrisaSimulation::ImportForceFiles(const QString &logPath)
{
    const QVector<qint64> views = CSimulationManager::Instance()->GetViewIds(GetSimulationId());
    const QString directory = QFileInfo(logPath).absolutePath();
    for (const CItem *zone : GetItemList(CZone::kItemType)) {
        const QString binary =
            RunFilePath(directory, static_cast<const CFrisaItem *>(zone)->GetAnalyzeName(), QStringLiteral(".force"));
        if (binary.isEmpty())
            continue;
        const bool isBinary = QFileInfo::exists(binary);
        const QString path = isBinary ? binary : binary + QStringLiteral(".fmt");
        QFile file(path);
        if (!file.exists())
            continue;
        // A FIFO or a device is named, never opened for a read that waits.
        if (const QString refusal = RegularFileRefusal(path); !refusal.isEmpty()) {
            IPromptService::Instance().Critical(nullptr, QStringLiteral("Read File"), refusal);
            continue;
        }
        if (!OpenRegularFile(file, nullptr, isBinary ? 0 : int(QIODevice::Text))) {
            IPromptService::Instance().Critical(
                nullptr, QStringLiteral("Read File"),
                QStringLiteral("Failed to open file %1 for reading").arg(path));
            continue;
        }
        const qint64 bytesEach = isBinary ? kBinaryForceBytesPerFileByte : kTextForceBytesPerFileByte;
        if (const CMemoryBudget budget; !budget.Fits(file.size(), bytesEach)) {
            IPromptService::Instance().Critical(
                nullptr, QStringLiteral("Read File"),
                QStringLiteral("File %1 of %2 bytes is not read: its polygons cannot be held: %3")
                    .arg(path)
                    .arg(file.size())
                    .arg(budget.Refusal(file.size(), bytesEach)));
            continue;
        }
        // Parsed from memory: the reader asks for the bytes left before each
        // polygon, a size query of a file. A text file's line ends are
        // already translated.
        QBuffer bytes;
        bytes.setData(file.readAll());
        file.close();
        bytes.open(QIODevice::ReadOnly);
        const SForcePolygons forces = isBinary ? ReadBinaryForces(bytes) : ReadTextForces(bytes);
        if (forces.IsEmpty())
            continue;
        for (const qint64 viewId : views) {
            auto *pack = new CPolygonPackSelectable(kForceMask, GetSimulationId(), viewId, zone->GetId(),
                                                    forces.polygons, forces.triangles, forces.labels);
            pack->SetVisible(false, false);
        }
    }
    return true;
}
