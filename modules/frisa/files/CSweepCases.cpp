/*
 * Writes a parameter sweep by taking the one live simulation through each case in turn: set the
 * parameter, save into the case folder, prepare the run directory. Write drives the loop and
 * WriteCase does a single case. Since no copy of the simulation is made, Write records its state
 * before the first change and puts it back after the last case.
 */
#include "modules/frisa/files/CSweepCases.h"

#include "core/modules/IModuleInterface.h"
#include "foundation/IPromptService.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include <QDir>
#include <QFileInfo>

namespace
{
const QString kSimulationFile = QStringLiteral("simulation.morva");

QString SimulationFile(const QString &folder)
{
    return QStringLiteral("%1%2%3").arg(folder, QDir::separator(), kSimulationFile);
}
} // namespace

// Both ends are included, so count must be at least 2. From 0 to 10 with count 5, index 1 gives 1
// * 10 / 4 + 0 = 2.5 and index 4 gives 10.
double CSweepCases::CaseValue(double minimum, double maximum, int count, int index)
{
    return index * (maximum - minimum) / (count - 1) + minimum;
}

// Folder numbers start at 1: index 0 is case1.
QString CSweepCases::CaseFolder(const QString &base, int index)
{
    return QStringLiteral("%1%2case%3").arg(base, QDir::separator()).arg(index + 1);
}

QStringList CSweepCases::ExistingCases(const QString &base, int count)
{
    QStringList existing;
    for (int k = 0; k < count; ++k) {
        const QString folder = CaseFolder(base, k);
        if (QFileInfo::exists(SimulationFile(folder)))
            existing.append(folder);
    }
    return existing;
}

bool CSweepCases::WriteCase(const SSweepParameter &parameter, double value, const QString &folder, QWidget *parent)
{
    m_Simulation.GetSolver().SetDouble(parameter.key, value, parameter.defaultValue);
    // A case folder that exists is used again. mkdir creates a single level, so base itself must
    // already exist.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
        IPromptService::Instance().Warning(parent, QStringLiteral("Create Directory"),
                                           QStringLiteral("Failed to create directory %1").arg(folder));
        return false;
    }
    // The save and the preparation say why they fail.
    return m_Module.SaveSimulation(SimulationFile(folder), m_Simulation.GetSimulationId()) &&
           m_Simulation.PrepareRunDirectory(false);
}

QStringList CSweepCases::Write(const SSweepParameter &parameter, double minimum, double maximum, int count,
                               const QString &base, QWidget *parent)
{
    CSolver &solver = m_Simulation.GetSolver();
    // Everything read here is restored after the loop, so a setting that a case newly changes must
    // be added in both places.
    const QByteArray solverBytes = solver.Save();
    const QString workingDirectory = m_Simulation.GetString(QStringLiteral("Run.WorkingDirectory"), QString());
    const QString filePath = m_Simulation.GetFilePath();
    const QByteArray savedData = m_Simulation.GetSavedData();
    const QByteArray savedDisplay = m_Simulation.GetSavedDisplay();

    // Mode 2 leaves the stored switch alone; 1 stores true and 0 stores false.
    if (parameter.isaMode != 2)
        solver.SetBool(QStringLiteral("Flow.UseISA"), parameter.isaMode == 1, false);
    if (parameter.flowEntry != -1)
        solver.SetInt(QStringLiteral("Flow.Entry"), parameter.flowEntry, 0);
    // Each case runs in its own folder, whatever folder the simulation runs in.
    m_Simulation.SetWorkingDirectory(QString());
    QStringList failed;
    // A failed case is recorded and the loop goes on with the next one.
    for (int k = 0; k < count; ++k) {
        const QString folder = CaseFolder(base, k);
        if (!WriteCase(parameter, CaseValue(minimum, maximum, count, k), folder, parent))
            failed.append(folder);
    }

    // There is no return between the snapshot and this point, so the state is also put back when
    // cases fail.
    solver.Load(solverBytes, -1);
    m_Simulation.SetWorkingDirectory(workingDirectory);
    m_Simulation.SetFilePath(filePath);
    m_Simulation.SetSavedData(savedData);
    m_Simulation.SetSavedDisplay(savedDisplay);
    return failed;
}
