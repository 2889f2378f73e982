/*
 * Imports chosen STL files as geometry items and checks whether their size and position suit the
 * simulation. The command asks for the files, measures what the view shows, has a task read the
 * files, and only then opens one edit in which the items are created. Reading yields plain results
 * without touching the simulation, so all work on items stays in the calling function. Problems
 * from reading, creation and the plausibility check gather in one message list shown after the
 * edit is closed. A static initialiser hands the command to the unstructured modules.
 */
#include "io/stl/StlGeometryImport.h"

#include "core/modules/CUnstructuredModule.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/IDrawableRegistry.h"
#include "data/task/CTask.h"
#include "foundation/IPromptService.h"
#include "foundation/ShortenedList.h"
#include "io/stl/CStlGeometryItem.h"
#include "io/stl/StlReader.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

namespace
{
const char *const kTitle = "Import STL Geometry";

// Reads the chosen files on a pool thread into results the importer keeps.
class CStlReadTask : public CTask
{
public:
    CStlReadTask(QStringList paths, std::shared_ptr<QVector<StlGeometryImport::Result>> results)
        : CTask(nullptr), m_Paths(std::move(paths)), m_pResults(std::move(results))
    {
    }

protected:
    // Writes only into the shared vector. The shared pointer keeps that vector alive for the
    // caller, however long the task object itself lives.
    TaskStatus_e Run() override
    {
        *m_pResults = StlGeometryImport::ReadFiles(m_Paths);
        return TaskStatus_Succeeded;
    }

private:
    QStringList m_Paths;
    std::shared_ptr<QVector<StlGeometryImport::Result>> m_pResults;
};

QVector<StlGeometryImport::Result> ReadBehindBusyDialog(const QStringList &paths)
{
    auto results = std::make_shared<QVector<StlGeometryImport::Result>>();
    auto *task = new CStlReadTask(paths, results);
    task->ShowProgressDialog();
    task->SetLabelText(QStringLiteral("Reading STL geometry..."));
    task->SetCancelButtonText(QString());
    // Has to be set before the start: the results are read directly after Start returns, which
    // would race with Run if the call did not wait.
    task->SetWaitForFinish(true);
    task->Start();
    return *results;
}

double Span(const DVector3D &minimum, const DVector3D &maximum)
{
    // The longest edge of the box, for example 5 for a box from (0, 0, 0) to (2, 5, 1). The
    // leading 0.0 turns an inverted box into span 0 instead of a negative one.
    return std::max({0.0, maximum.x - minimum.x, maximum.y - minimum.y, maximum.z - minimum.z});
}

// General notation with 4 significant digits, ties rounded to even (1000.5
// reads 1000), independent of the locale.
QString Number(double value)
{
    // Ample for four digits with sign, point and exponent, as in -1.235e-308. No terminating zero
    // is written, so the length comes from the end pointer.
    char text[32];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 4);
    return QString::fromLatin1(text, int(end.ptr - text));
}

} // namespace

namespace StlGeometryImport
{
QVector<Result> ReadFiles(const QStringList &paths)
{
    QVector<Result> results;
    results.reserve(paths.size());
    for (const QString &path : paths) {
        Result result;
        result.Path = path;
        StlReadResult read;
        if (ReadStl(read, path)) {
            result.Mesh = read.Mesh;
            result.Read = true;
        } else {
            // A failed file still gets its result, which keeps the list parallel to the paths and
            // lets the import go on with the others.
            result.Error = read.Error;
        }
        results.append(result);
    }
    return results;
}
} // namespace StlGeometryImport

void ImportStlGeometry(ISimulation *simulation, qint64 itemType, qint64 viewId)
{
    if (!simulation)
        return;
    // The id is kept because the pointer may no longer be valid once the dialogs have run; the
    // simulation is looked up by it again.
    const qint64 simulationId = simulation->GetSimulationId();
    CPreferences &preferences = CPreferences::Instance();
    const QStringList paths = IPromptService::Instance().GetOpenFileNames(
        nullptr, QString::fromLatin1(kTitle), preferences.GetRecentDirectory(),
        QCoreApplication::translate("ImportStlGeometry", "STL Geometry (*.stl *.stl2d);;All Files (*)"));
    if (paths.isEmpty())
        return;
    // Remembered as soon as files are chosen, so it also holds when none of them can be read.
    preferences.SetRecentDirectory(QFileInfo(paths.first()).absolutePath());

    // An inverted box, so that the first real box replaces both corners: the minimum of big and
    // lo.x is lo.x.
    const double big = std::numeric_limits<double>::max();
    DVector3D domainMin{big, big, big};
    DVector3D domainMax{-big, -big, -big};
    // Measured before any item is created, so that the imported geometry is compared with what was
    // there and not with itself.
    const bool haveDomain = ComputeViewDomainBounds(viewId, simulationId, domainMin, domainMax);

    const QVector<StlGeometryImport::Result> results = ReadBehindBusyDialog(paths);
    // The simulation may have been closed while the files were read.
    simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (!simulation)
        return;

    QStringList messages;
    bool created = false;
    // Must be paired with the EndEdit below. The loop therefore leaves an iteration only by
    // continue and never returns.
    simulation->BeginEdit();
    for (const StlGeometryImport::Result &result : results) {
        const QString fileName = QFileInfo(result.Path).fileName();
        if (!result.Read) {
            messages.append(fileName + QStringLiteral(": ") + result.Error);
            continue;
        }
        CStlGeometryItem *item = CStlGeometryItem::CreateIn(*simulation, itemType);
        if (!item) {
            messages.append(fileName + QStringLiteral(": failed to create geometry item."));
            continue;
        }
        item->SetStlFileAndMesh(result.Path, result.Mesh);
        // Without a contributing box the domain is still inverted and the comparison would mean
        // nothing. Every file is checked against the same domain, not against files imported
        // before it.
        if (haveDomain)
            messages += CheckStlPlausibility(result.Mesh.BoundsMin, result.Mesh.BoundsMax, domainMin,
                                             domainMax, fileName);
        item->CreateSelectables(-1);
        created = true;
    }
    simulation->EndEdit(false);

    // Shown only after the edit is closed, so the edit is not held open while the user reads the
    // warning.
    if (!messages.isEmpty())
        IPromptService::Instance().Warning(nullptr, QString::fromLatin1(kTitle),
                                           ShortenedList(messages, QStringLiteral("\n")));
    if (!created)
        return;
    simulation->RedrawAllViews();
    // Panels and docks show the new items.
    CWidgetManager::Instance()->ActiveSimulationChanged();
    // The views show the whole of the new geometry.
    CWidgetManager::Instance()->FitSimulationViews(simulation->GetSimulationId());
}

bool ComputeViewDomainBounds(qint64 viewId, qint64 simulationId, DVector3D &minimum,
                             DVector3D &maximum)
{
    bool found = false;
    const IDrawableRegistry *drawables = IDrawableRegistry::Current();
    if (!drawables)
        return false;
    // The caller's box is widened, not replaced, so it must come in initialised; it stays as it
    // was when nothing contributes.
    for (const auto &[lo, hi] : drawables->GetBoundingBoxes(viewId, simulationId)) {
        // A box whose corners coincide has no extent and would only drag the domain towards its
        // single point.
        if (lo.Equals(hi))
            continue;
        minimum = DVector3D{std::min(minimum.x, lo.x), std::min(minimum.y, lo.y), std::min(minimum.z, lo.z)};
        maximum = DVector3D{std::max(maximum.x, hi.x), std::max(maximum.y, hi.y), std::max(maximum.z, hi.z)};
        found = true;
    }
    return found;
}

QStringList CheckStlPlausibility(const DVector3D &fileMinimum, const DVector3D &fileMaximum,
                                 const DVector3D &domainMinimum, const DVector3D &domainMaximum,
                                 const QString &fileName)
{
    QStringList warnings;
    const double fileSpan = Span(fileMinimum, fileMaximum);
    const double domainSpan = Span(domainMinimum, domainMaximum);
    // Written as a negation so that a NaN span also ends the check. Without a domain extent there
    // is nothing to compare with.
    if (!(domainSpan > 0.0))
        return warnings;
    if (fileSpan > 0.0) {
        // Larger over smaller, so the factor is at least 1 in both directions: 5000 against 2
        // gives 2500, and 0.002 against 2.5 gives 1250. A file without extent skips this test, as
        // it would divide by zero.
        const double factor = fileSpan > domainSpan ? fileSpan / domainSpan : domainSpan / fileSpan;
        if (factor > 1000.0)
            warnings.append(QStringLiteral("%1: bounding box span (%2) differs from the simulation (%3) by a "
                                           "factor of %4. The file may be in different units. Use the scale "
                                           "control to correct it.")
                                .arg(fileName, Number(fileSpan), Number(domainSpan), Number(factor)));
    }
    const double fileLo[3] = {fileMinimum.x, fileMinimum.y, fileMinimum.z};
    const double fileHi[3] = {fileMaximum.x, fileMaximum.y, fileMaximum.z};
    const double domainLo[3] = {domainMinimum.x, domainMinimum.y, domainMinimum.z};
    const double domainHi[3] = {domainMaximum.x, domainMaximum.y, domainMaximum.z};
    for (int axis = 0; axis < 3; ++axis) {
        // Boxes are apart as soon as one axis separates them. The comparisons are strict, so boxes
        // that merely touch count as overlapping.
        if (domainLo[axis] > fileHi[axis] || fileLo[axis] > domainHi[axis]) {
            warnings.append(QStringLiteral("%1: bounding box does not overlap the simulation domain. The file "
                                           "may be in wrong coordinates or units.")
                                .arg(fileName));
            // Further separated axes would only repeat the same line.
            break;
        }
    }
    return warnings;
}

namespace
{
// The unstructured modules' "STL Geometry..." action runs this command.
const bool kStlGeometryImporterInstalled =
    (CUnstructuredModule::InstallStlGeometryImporter(&ImportStlGeometry), true);
} // namespace
