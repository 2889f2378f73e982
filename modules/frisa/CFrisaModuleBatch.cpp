// The Frisa module's batch operation: "Frisa <code> <arguments>" on the
// command line.
#include "modules/frisa/CFrisaModule.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CTerminalPromptService.h"
#include "core/startup/CWidgetManager.h"
#include "gui/mainwindow/CMainWindow.h"
#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/files/FrisaInputFile.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/FrisaZoneFingerprint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace
{
// Compared exactly in operation 4. A double holds 999999 without rounding, so the argument
// "999999" always matches.
constexpr double kNotSet = 999999.0;

// The least argument count of each code (argument 0 included), and whether
// it must be exact.
struct SArgumentCount {
    // Counts the program name, "Frisa" and the code as well, so 5 leaves two arguments for the
    // operation itself.
    int count;
    bool exact;
};
// Indexed by the code, so it needs one entry for each code from 0 to 9 that RunBatch lets through.
// Code 4 asks for 8: the three leading arguments, a file and four numbers. A ninth, the group, may
// follow because the count is not exact.
const SArgumentCount kArgumentCounts[] = {{5, false}, {4, false}, {5, false}, {4, false}, {8, false},
                                          {5, true},  {3, false}, {3, false}, {3, false}, {5, true}};

// Text that is no integer, or one too large for an int, gives 0 instead of an error. An unreadable
// code argument therefore counts as code 0.
int DecimalOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// Unreadable text gives 0.0 and not kNotSet, so in operation 4 it is stored as a value of 0.
double NumberOrZero(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

void Print(const QString &text)
{
    // Flushed at once because stdout is buffered when it goes to a pipe or a file, and the reader
    // would otherwise wait for the text.
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// Each operation finishes saving, exporting or printing from its simulation before it calls this.
void CloseAll()
{
    CWidgetManager::Instance()->CloseAllSimulations(false);
}

// The 16 numbers of a joining list's matrix line, split at single blanks.
bool ReadMatrixLine(const QString &line, DMatrix4x4 &matrix)
{
    // Empty parts are kept, so a doubled or trailing blank gives a 17th entry and the line is
    // refused. An empty line gives one entry and is refused too.
    const QStringList entries = line.split(QLatin1Char(' '));
    if (entries.size() != 16)
        return false;
    for (int n = 0; n < 16; ++n) {
        bool ok = false;
        // Entries go into m in the order of the text. A bad entry leaves the matrix partly filled,
        // so callers may use it only after a true result.
        matrix.m[n] = entries.at(n).toDouble(&ok);
        if (!ok)
            return false;
    }
    return true;
}
} // namespace

// The result is the exit status of the process, 1 for refused arguments or a failure. Codes 0, 1
// and 5 show widgets and stay in the event loop; the others go to RunBatchOperation and return
// when it is done.
int CFrisaModule::RunBatch(QApplication *, int argc, char **argv)
{
    if (argc < 3 || !argv)
        return 1;
    QStringList arguments;
    // Paths in the file system's own encoding.
    for (int n = 0; n < argc; ++n)
        arguments.append(QFile::decodeName(argv[n]));
    if (arguments.at(1) != QLatin1String("Frisa"))
        return 1;
    const int code = DecimalOrZero(arguments.at(2));
    if (code < 0 || code > 9)
        return 1;
    // The count is settled before any operation reads its arguments, since QStringList::at() must
    // not be given a position past the end.
    const SArgumentCount needed = kArgumentCounts[code];
    // Code 9 runs with exactly 5 arguments and refuses a sixth; code 2 takes 5 and may carry the
    // group as a sixth.
    if (needed.exact ? argc != needed.count : argc < needed.count)
        return 1;
    // value() gives an empty string for a missing position, which at() would not allow.
    const auto optional = [&arguments](int position) { return arguments.value(position); };

    switch (code) {
    case 0: {
        auto window = std::make_unique<CMainWindow>();
        window->ShowWithSavedState();
        window->SlotOpenSimulation(arguments.at(3));
        CSimulationManager *simulations = CSimulationManager::Instance();
        // SlotOpenSimulation hands back no id here, so the name and group go to every simulation
        // the manager lists. With none open the loop does nothing and the window still runs.
        for (const qint64 id : simulations->GetSimulationIds()) {
            ISimulation *simulation = simulations->FindSimulation(id);
            simulation->SetName(arguments.at(4));
            simulation->SetOSGroup(optional(5));
        }
        return QApplication::exec();
    }
    case 1: {
        const qint64 id = OpenSimulationFile(arguments.at(3), -1, 1, optional(4));
        if (!FindOwnSimulation(id) || !m_pSolverDock)
            return 1;
        m_pSolverDock->show();
        m_pSolverDock->SetViewAndSimulation(-1, id);
        m_pSolverDock->PrepareBatchMode();
        return QApplication::exec();
    }
    case 5: {
        auto window = std::make_unique<CMainWindow>();
        window->ShowWithSavedState();
        // AnalyzeResults gives -1 when the directory cannot be analysed; the check on the
        // looked-up simulation then ends the process with 1.
        const qint64 id = AnalyzeResults(arguments.at(3), -1);
        ISimulation *simulation = FindOwnSimulation(id);
        if (!simulation)
            return 1;
        simulation->SetName(arguments.at(4));
        // The manager must know the active simulation first, because the window's slot is told no
        // id.
        CSimulationManager::Instance()->SetActiveSimulation(GetActiveViewId(), id);
        window->SlotActiveSimulationChanged();
        return QApplication::exec();
    }
    default: {
        // Nobody is there to answer: messages go to the terminal.
        CTerminalPromptService prompts;
        // Runs while prompts is in scope, so the error messages of OpenSimulationFile and
        // ImportSimulationItems are covered too.
        return RunBatchOperation(code, arguments);
    }
    }
}

int CFrisaModule::RunBatchOperation(int code, const QStringList &arguments)
{
    // The operating-system group, where an operation takes one; optional.
    switch (code) {
    case 2: {
        CFrisaSimulation *simulation =
            FindOwnSimulation(OpenSimulationFile(arguments.at(3), -1, 1, arguments.value(5)));
        if (!simulation)
            return 1;
        // The file is named "input" and lies beside the simulation file: /runs/a/case.morva gives
        // /runs/a/input.
        const QString path = QFileInfo(arguments.at(3)).absoluteDir().absoluteFilePath(QStringLiteral("input"));
        const bool written = ExportFrisaInputFile(*simulation, path, DecimalOrZero(arguments.at(4)), {}, false, false);
        CloseAll();
        return written ? 0 : 1;
    }
    case 3: {
        CFrisaSimulation *simulation = FindOwnSimulation(CreateSimulation());
        if (!simulation)
            return 1;
        simulation->SetOSGroup(arguments.value(4));
        // CreateSimulation is given no batch flag, so it is set here; OpenSimulationFile sets it
        // from its argument.
        simulation->SetBatchFlag(1);
        const bool saved = SaveSimulation(arguments.at(3), simulation->GetSimulationId());
        CloseAll();
        return saved ? 0 : 1;
    }
    case 4: {
        const double values[] = {NumberOrZero(arguments.at(4)), NumberOrZero(arguments.at(5)),
                                 NumberOrZero(arguments.at(6)), NumberOrZero(arguments.at(7))};
        CFrisaSimulation *simulation =
            FindOwnSimulation(OpenSimulationFile(arguments.at(3), -1, 1, arguments.value(8)));
        if (!simulation)
            return 1;
        CSolver &solver = simulation->GetSolver();
        // Parallel to values and defaults: position n means the same setting in each, and position
        // 3, the height, is used again below.
        const char *const keys[] = {"Flow.Alpha", "Flow.Beta", "Flow.Mach", "Flow.Height"};
        const double defaults[] = {0.0, 0.0, 0.4, 0.0};
        for (int n = 0; n < 4; ++n) {
            // With "2 999999 0.8 999999" the angle Alpha becomes 2 and Mach 0.8, while Beta and
            // Height keep what the file had.
            if (values[n] != kNotSet)
                solver.SetDouble(QLatin1String(keys[n]), values[n], defaults[n]);
        }
        if (values[3] != kNotSet)
            solver.SetBool(QStringLiteral("Flow.UseISA"), true, false);
        // Kept in the file it came from; nothing of it would remain otherwise.
        const bool saved = SaveSimulation(arguments.at(3), simulation->GetSimulationId());
        CloseAll();
        return saved ? 0 : 1;
    }
    case 8: {
        // Three arguments are enough for this code, so the path may be missing and is read with
        // value().
        const CFrisaSimulation *simulation =
            FindOwnSimulation(OpenSimulationFile(arguments.value(3), -1, 1, QString()));
        if (!simulation)
            return 1;
        Print(QString::fromLatin1(FrisaZoneFingerprint(*simulation).toHex()) + QLatin1Char('\n'));
        CloseAll();
        return 0;
    }
    case 9: {
        CFrisaSimulation *simulation = FindOwnSimulation(CreateSimulation());
        if (!simulation)
            return 1;
        simulation->SetBatchFlag(1);
        const qint64 id = simulation->GetSimulationId();
        QFile list(arguments.at(4));
        // The simulation already exists at this point, so a list that cannot be opened still has
        // to close it.
        if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
            Print(QStringLiteral("Failed to open file %1\n").arg(arguments.at(4)));
            CloseAll();
            return 1;
        }
        QTextStream in(&list);
        // The list holds pairs of lines: a simulation file, then the matrix that places its zones.
        while (!in.atEnd()) {
            const QString path = in.readLine();
            // A last path without a matrix line gets an empty one, which ReadMatrixLine refuses,
            // so the entry is reported and skipped.
            const QString matrixLine = in.atEnd() ? QString() : in.readLine();
            DMatrix4x4 matrix;
            if (ReadMatrixLine(matrixLine, matrix))
                ImportSimulationItems(id, path, false, matrix);
            else
                Print(QStringLiteral("Invalid matrix for simulation %1. Skipping file\n").arg(path));
        }
        // The exit status follows this save alone; skipped entries show up as messages.
        const bool saved = SaveSimulation(arguments.at(3), id);
        CloseAll();
        Print(QStringLiteral("MORVA finished joining simulations\n"));
        return saved ? 0 : 1;
    }
    default:
        // Operations 6 and 7 do nothing.
        return 0;
    }
}
