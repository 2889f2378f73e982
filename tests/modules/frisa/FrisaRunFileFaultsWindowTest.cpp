// Run folders that a dying solver, a full disk or a hostile folder leave,
// analysed through the real window ("Analyze..." -> "Frisa"): a global log
// or force file that is a FIFO, a log line longer than the memory limit
// allows, more zones than it holds, a multigrid level count no grid can
// have and a residual log whose table would outgrow its text are refused by
// name with their reason; a
// residual log of tens of thousands of dash columns and a force polygon of
// 200,000 points are read.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "data/memory/CMemoryManager.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/log/CLogItem.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/sets/CPolygonPackSelectable.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CFrisaRunWriter.h"
#include "support/io/CPlot3DWriter.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "view/drawables/packs/CPolygonPackDrawable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <sys/stat.h>

namespace
{
// 8 MiB, or 8388608 bytes. The expected texts depend on it: a quarter, 2097152, is the longest log
// line in characters, and 8.0 MB is quoted for the zones.
constexpr qint64 kMemoryLimit = qint64(8) << 20;

// Writes small run folders by hand and analyses them through the window. Run builds the log lines,
// WriteRun puts them beside a grid, and the other helpers make the residual log and the force
// record. The first test lowers the process-wide memory limit and walks a table of folders that
// must be refused; the second reads large but valid files at the limit it finds. TearDown undoes
// the change, so the next test starts from the old limit.
class FrisaRunFileFaultsWindowTest : public CModuleWindowFixture
{
protected:
    void TearDown() override
    {
        // The manager is a singleton that outlives the fixture. Restoring here also covers a test
        // left early by a failed ASSERT.
        CMemoryManager::Instance().SetMemoryLimit(m_nLimit);
        CModuleWindowFixture::TearDown();
    }

    // The run of zone "z1" on a grid in the folder, with the residual log
    // "res" and the further sections.
    static QStringList Run(const QString &folder, const QVector<QPair<QString, QStringList>> &sections = {})
    {
        CFrisaRunWriter run;
        run.Zone("z1", {3, 3, 3}, folder + "/grid.x", 1).Line("# Kmin; i=1,3; noslip");
        // Naming the log res makes the reader look for res.log in the folder. A case may leave
        // that file out: the force file case does and still expects no prompt about it.
        run.Section("###### Out ######", {"# log: res; per.step", "# items: default@z1"});
        for (const auto &section : sections)
            run.Section(section.first, section.second);
        return run.Run();
    }

    static bool WriteRun(const QString &folder, const QStringList &lines)
    {
        return CFrisaRunWriter::WriteGrid(folder + "/grid.x", {{3, 3, 3}}) &&
               CFrisaRunWriter::WriteLog(folder + "/global.log", {lines});
    }

    static bool WriteFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // A short write counts as failure. The file is closed, and its buffer written, when it
        // goes out of scope.
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // A residual log of the columns, one dash each, over rows numbered in
    // the first.
    static QByteArray DashColumnsLog(int columns, int rows)
    {
        // For 2 columns and 1 row this gives the lines "#! log", "# t", "#", "#", "# - -" and "
        // 1". A row fills only its first column, so the text stays far smaller than the table.
        QByteArray dashes("#");
        for (int c = 0; c < columns; ++c)
            dashes += " -";
        QByteArray log = "#! log\n# t\n#\n#\n" + dashes + '\n';
        for (int r = 1; r <= rows; ++r)
            log += "  " + QByteArray::number(r) + '\n';
        return log;
    }

    // A binary force record of one convex polygon of the points.
    static QByteArray CircleForces(int points)
    {
        QVector<std::array<double, 3>> circle;
        // The angle stops one step short of a full turn, so the first point is not repeated. Four
        // points give (1, 0), (0, 1), (-1, 0) and (0, -1), up to rounding.
        for (int n = 0; n < points; ++n) {
            const double angle = 2.0 * M_PI * n / points;
            circle.append({std::cos(angle), std::sin(angle), 0.0});
        }
        return CFrisaRunWriter::ForceRecord(2, {1, 1, 1}, 1, 0.5, 2.0, {CFrisaRunWriter::ForcePolygon(circle)});
    }

    // Read when the fixture is built, before a test body can change the limit.
    qint64 m_nLimit = CMemoryManager::Instance().GetMemoryLimit();
    QTemporaryDir m_Folder;
};

// One folder to refuse, with the prompt it must raise. The text is built from the folder, since
// the messages quote the path, and is compared with the end of the prompt.
struct SRefusalCase
{
    const char *name;
    // Writes the run into the folder; false on failure.
    std::function<bool(const QString &)> write;
    // The prompt that names the file, after the folder question.
    QString title;
    std::function<QString(const QString &)> text;
    // Whether the analysis still ends in a simulation.
    bool analysed;
};

TEST_F(FrisaRunFileFaultsWindowTest, RunFilesThatCannotBeReadAreRefusedByNameWithTheirReason)
{
    // With the # this is 2097152 + 10 + 1 = 2097163 characters, 11 over the longest line allowed.
    const QString longLine = "#" + QString(int(kMemoryLimit / 4) + 10, 'x');
    const SRefusalCase cases[] = {
        {"global log that is a FIFO",
         [](const QString &folder) { return ::mkfifo(QFile::encodeName(folder + "/global.log").constData(), 0600) == 0; },
         "Read File", [](const QString &folder) { return folder + "/global.log is not a regular file but a FIFO"; },
         false},
        {"global log with a line beyond the memory limit",
         [&](const QString &folder) { return WriteRun(folder, Run(folder) << longLine); }, "Read File",
         [&](const QString &folder) {
             // The long line is appended after the run, so its number is one more than the run's
             // line count.
             return QString("File %1/global.log is not read: line %2 is longer than %3 characters")
                 .arg(folder)
                 .arg(Run(folder).size() + 1)
                 .arg(kMemoryLimit / 4);
         },
         false},
        {"multigrid levels no grid can have",
         [](const QString &folder) {
             return WriteRun(folder, Run(folder, {{"## Multigrid", {"# Levels: 2147483647"}}}));
         },
         "Read File",
         [](const QString &folder) {
             return QString("File %1/global.log is not read: its multigrid section gives 2147483647 levels, more "
                            "than 62 or fewer than 1")
                 .arg(folder);
         },
         false},
        {"more zones than the memory limit holds",
         [](const QString &folder) {
             CFrisaRunWriter run;
             // Each zone carries one boundary condition, hence 1000 of each in the message. They
             // share a single 3 x 3 x 3 block, so the folder stays small.
             for (int zone = 1; zone <= 1000; ++zone)
                 run.Zone(QString("z%1").arg(zone), {3, 3, 3}, folder + "/grid.x", 1).Line("# Kmin; i=1,3; noslip");
             return CFrisaRunWriter::WriteGrid(folder + "/grid.x", {{3, 3, 3}}) &&
                    CFrisaRunWriter::WriteLog(folder + "/global.log", {run.Run()});
         },
         "Analyze Error",
         [](const QString &folder) {
             return QString("File %1/global.log is not read: its 1000 zones and 1000 boundary conditions cannot be "
                            "held: they take 20.5 MB, more than the 8.0 MB the Memory Limit leaves")
                 .arg(folder);
         },
         false},
        {"residual log of more cells than its text holds",
         [](const QString &folder) {
             // 100 rows of 40000 columns are 4000000 cells, while the text is 80509 bytes: 15 for
             // the first four lines, 80002 for the dashes and 492 for the rows.
             return WriteRun(folder, Run(folder)) && WriteFile(folder + "/res.log", DashColumnsLog(40000, 100));
         },
         "Analyze Error",
         [](const QString &folder) {
             return QString("File %1/res.log is not read: its 100 rows of 40000 columns exceed what its %2 bytes "
                            "can hold")
                 .arg(folder)
                 .arg(DashColumnsLog(40000, 100).size());
         },
         true},
        {"force file that is a FIFO",
         [](const QString &folder) {
             return WriteRun(folder, Run(folder)) &&
                    ::mkfifo(QFile::encodeName(folder + "/z1.force").constData(), 0600) == 0;
         },
         "Read File", [](const QString &folder) { return folder + "/z1.force is not a regular file but a FIFO"; },
         true},
    };
    CMemoryManager::Instance().SetMemoryLimit(kMemoryLimit);
    int n = 0;
    for (const SRefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own keeps the files of one case, such as res.log, from the next.
        const QString folder = m_Folder.filePath(QString("run%1").arg(n++));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(c.write(folder));
        // Counted afresh for each case, since earlier cases may have added simulations.
        const int simulations = CSimulationManager::Instance()->GetSimulationIds().size();
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{folder});
        ASSERT_TRUE(TriggerEntry(FindToolButtonEntry(*m_Window, "Analyze...", "Frisa")));
        // Guards the index 1 below; prompt 0 is the folder question. The exact count is checked
        // later, so an extra prompt does not hide the text comparison.
        ASSERT_GE(prompts.Prompts().size(), 2) << prompts.Titles().join(", ").toStdString();
        EXPECT_EQ(prompts.Prompts()[1].title, c.title);
        EXPECT_TRUE(prompts.Prompts()[1].text.endsWith(c.text(folder)))
            << prompts.Prompts()[1].text.toStdString() << "\n" << c.text(folder).toStdString();
        EXPECT_EQ(prompts.Prompts().size(), 2) << prompts.Titles().join(", ").toStdString();
        EXPECT_EQ(CSimulationManager::Instance()->GetSimulationIds().size(), simulations + (c.analysed ? 1 : 0));
    }
}

TEST_F(FrisaRunFileFaultsWindowTest, ResidualLogOfManyDashColumnsAndALargeForcePolygonAreRead)
{
    const QString folder = m_Folder.filePath("run");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(WriteRun(folder, Run(folder)));
    // Tens of thousands of columns: the header is split in place.
    ASSERT_TRUE(WriteFile(folder + "/res.log", DashColumnsLog(40000, 3)));
    ASSERT_TRUE(CPlot3DWriter::WriteFile(folder + "/z1.force", CircleForces(200000)));

    CScriptedPromptService prompts;
    prompts.Answer(QStringList{folder});
    ASSERT_TRUE(TriggerEntry(FindToolButtonEntry(*m_Window, "Analyze...", "Frisa")));
    auto *simulation = dynamic_cast<CFrisaSimulation *>(ActiveSimulation());
    ASSERT_NE(simulation, nullptr) << prompts.Titles().join(", ").toStdString();
    // The folder question alone: a refused file would have added a second prompt.
    EXPECT_EQ(prompts.Prompts().size(), 1) << prompts.Titles().join(", ").toStdString();

    const QVector<CItem *> logs = simulation->GetItemList(CLogItem::kItemType);
    ASSERT_EQ(logs.size(), 1);
    // The rows have one value for 40000 columns, yet all columns are kept. Here 3 rows make 120000
    // cells, against the 4000000 refused above.
    EXPECT_EQ(logs[0]->GetHistoryColumnNames().size(), 40000);
    EXPECT_EQ(logs[0]->GetHistoryColumnNames().value(0), QString("t"));
    EXPECT_EQ(logs[0]->GetHistoryRowCount(), 3);

    QVector<CPolygonPackSelectable *> packs;
    for (ISelectable *selectable :
         CSelectableManager::Instance()->GetSelectableList(m_nViewId, simulation->GetSimulationId())) {
        if (auto *pack = dynamic_cast<CPolygonPackSelectable *>(selectable))
            packs.append(pack);
    }
    ASSERT_EQ(packs.size(), 1);
    ASSERT_EQ(packs[0]->GetPack()->GetPolygons().size(), 1);
    // The points arrive in one polygon, neither split nor thinned.
    EXPECT_EQ(packs[0]->GetPack()->GetPolygons()[0].size(), 200000);
}
} // namespace
