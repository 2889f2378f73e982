// The run settings, the run directory and the solver start of the Frisa
// simulation.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/runs/ISolverProcess.h"
#include "foundation/IPromptService.h"
#include "modules/frisa/files/FrisaInputFile.h"
#include "modules/frisa/files/FrisaSolverSections.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>

namespace
{
const QString kBoardCount = QStringLiteral("Run.BoardCount");
const QString kCorePerBoardCount = QStringLiteral("Run.CorePerBoardCount");
const QString kSolverPath = QStringLiteral("Run.SolverPath");
const QString kDirectory = QStringLiteral("Directory");
const char *const kInvalidPathTitle = "Invalid Path";

// The folder, made when it is missing; false, with the path named, when it
// cannot be made.
bool EnsureFolder(const QString &path)
{
    // mkpath also makes missing parents, so the run directory itself comes into being with its
    // first subfolder. A plain file of that name makes the call fail.
    if (QFileInfo(path).isDir() || QDir().mkpath(path))
        return true;
    IPromptService::Instance().Critical(nullptr, "Run Directory",
                                        QStringLiteral("Failed to create the folder %1").arg(path));
    return false;
}
} // namespace

qint64 CFrisaSimulation::GetBoardCount() const
{
    // Reads as 1 until a count is stored. SetBoardCount passes the same fallback, so the two have
    // to change together.
    return GetInt(kBoardCount, 1);
}

void CFrisaSimulation::SetBoardCount(qint64 count)
{
    SetInt(kBoardCount, count, 1);
}

qint64 CFrisaSimulation::GetCorePerBoardCount() const
{
    return GetInt(kCorePerBoardCount, 1);
}

void CFrisaSimulation::SetCorePerBoardCount(qint64 count)
{
    SetInt(kCorePerBoardCount, count, 1);
}

// RestoreRestartData reads these four values back in the same order, so a change of order or type
// here needs the same change there.
QByteArray CFrisaSimulation::SaveRestartData() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << GetModuleType() << GetFilePath() << GetString(kDirectory, QString()) << m_nAnalysisKind;
    return bytes;
}

// The steps stop at the first failure, and folders made up to then remain. The process learns the
// directory only after the input file is written, and only when the caller asks for it.
bool CFrisaSimulation::PrepareRunDirectory(bool giveToProcess)
{
    const QString directory = QDir(GetWorkingDirectory()).absolutePath();
    const QString separator = QDir::separator();
    if (!EnsureFolder(QStringLiteral("%1%2restart").arg(directory, separator)) ||
        !EnsureFolder(QStringLiteral("%1%2backup").arg(directory, separator)))
        return false;
    if (!ExportFrisaInputFile(*this, QStringLiteral("%1%2input_file").arg(directory, separator), kFrisaWholeInput, {},
                              true, false))
        return false;
    ISolverProcess *process = GetProcess();
    if (giveToProcess && process)
        process->SetWorkingDirectory(directory);
    return true;
}

// The first word is the program and keeps its place even when the path is empty, because
// StartSolver takes it off the front. input_file and ./restart/ are relative, so they need the run
// directory as the working directory. With 2 boards and 8 cores the line ends in -parallel 2 8.
QStringList CFrisaSimulation::SolverCommandLine() const
{
    QStringList words{GetString(kSolverPath, QString()), QStringLiteral("-f"), QStringLiteral("input_file")};
    if (m_bContinueRun)
        words << QStringLiteral("-sim") << QStringLiteral("load") << QStringLiteral("./restart/");
    words << QStringLiteral("-parallel") << QString::number(GetBoardCount()) << QString::number(GetCorePerBoardCount());
    return words;
}

// False means the run was refused before anything was started. The checks on the settings come
// first, the files are written next, and the old output is cleared only once the run directory is
// ready, so a failed preparation leaves that output in place.
bool CFrisaSimulation::StartSolver()
{
    ISolverProcess *process = GetProcess();
    if (!process)
        return false;
    // A process that is already there counts as success, and no second one is started.
    if (HasProcess())
        return true;
    if (GetFilePath().isEmpty())
        return false;
    process->SetServerId(-1);
    const QString solverPath = GetString(kSolverPath, QString());
    if (solverPath.isEmpty()) {
        IPromptService::Instance().Critical(nullptr, kInvalidPathTitle, "Please enter the FRISA solver path");
        return false;
    }
    // isFile follows links, so a link to the solver file passes while a folder does not.
    if (!QFileInfo(solverPath).isFile()) {
        IPromptService::Instance().Critical(nullptr, kInvalidPathTitle,
                                            QStringLiteral("The FRISA solver %1 does not exist").arg(solverPath));
        return false;
    }
    // The path stays one word on every platform's command line.
    if (solverPath.contains(QLatin1Char(' '))) {
        IPromptService::Instance().Critical(nullptr, kInvalidPathTitle,
                                            "The entered FRISA solver path should not contain any spaces");
        return false;
    }
    // Refused before the run directory is touched.
    if (RefuseFrisaInputFile(*this, kFrisaWholeInput, QStringLiteral("Start Run")) || !PrepareRunDirectory(true))
        return false;
    // A continued run appends to the output of the one before.
    if (!m_bContinueRun)
        CSimulationManager::Instance()->ClearProcessOutput(GetSimulationId());
    QStringList arguments = SolverCommandLine();
    // takeFirst also shortens the list, which keeps the program from being passed to itself as an
    // argument.
    const QString program = arguments.takeFirst();
    // Program and arguments as they are: nothing splits or interprets them.
    process->Start(program, arguments);
    return true;
}
