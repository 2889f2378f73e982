// The data-set import with a FieldView restart chosen in the dialog: the
// display made from it goes into the data folder, or the user is told
// that it could not be written.
#include "modules/structured/model/CPlot3DSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/model/Plot3DFileSets.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CPlot3DTestDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
// Runs the real import dialog on a simulation loaded from a small grid file, with a timer pressing
// the buttons while the import waits for the dialog. Import returns what the simulation reports,
// and the test compares that with the file on disk and the prompts recorded. Writable and
// unwritable folders are crossed with reading and not reading data.
constexpr qint64 kViewId = 1;

class CPlot3DImportTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
    }

    // A simulation of the grid's two blocks with its data folder.
    CPlot3DSimulation *Loaded(const QString &directory)
    {
        CPlot3DWriter::SOptions options;
        const QString grid =
            m_Files.Write("wing.x", options, CPlot3DWriter::MakeBlocks({{3, 3, 2}, {2, 2, 2}}, options));
        auto *simulation = new CPlot3DSimulation();
        CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
        simulation->SetString("Directory", directory, QString());
        CDataPack set = ProbeFileSet(grid, FileSetRole_e::Grid);
        // Both blocks of the file are picked by index, which gives the two items counted at the
        // end of each row.
        set.SetIntList("FileIndexList", {0, 1}, {});
        simulation->LoadDataSet(set, CDataPack(), {}, false, false);
        return simulation;
    }

    // The import with a restart file chosen and "No Data Read" as given.
    static bool Import(CPlot3DSimulation &simulation, bool noDataRead)
    {
        bool driven = false;
        QTimer driver;
        driver.setInterval(10);
        // ImportDataSet does not return until the dialog closes, so the dialog has to be worked
        // from inside its event loop. Until it is the active modal widget, a tick does nothing and
        // the next one tries again.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<CPlot3DDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before the click, so that a further tick cannot work the dialog twice.
            driver.stop();
            driven = true;
            // The restart is an empty object passed along with its name; the test creates no file
            // at that path.
            dialog->SetFieldViewRestart("/data/run.fvrst", CFieldViewRestart());
            for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
                if (box->text() == "No Data Read")
                    box->setChecked(noDataRead);
            }
            dialog->GetOKButton()->click();
            // If OK did not close the dialog, rejecting it ends the wait and the test fails
            // instead of hanging.
            if (dialog->isVisible())
                dialog->reject();
        });
        driver.start();
        const bool imported = simulation.ImportDataSet();
        // Without this check, an import that returned before showing the dialog could pass for a
        // real result.
        EXPECT_TRUE(driven);
        return imported;
    }

    CPlot3DTestDir m_Files;
};
} // namespace

TEST_F(CPlot3DImportTest, TheRestartDisplayGoesIntoTheDataFolderOrTheUserIsTold)
{
    const QString unwritable = "/nonexistent-folder/for/restart";
    // A failed write makes the import fail when no data is read, since the display was then its
    // sole product. With the data read, the import still succeeds and the user is told of the
    // failure.
    const struct
    {
        const char *name;
        bool noDataRead;
        bool writable;
        bool result;
    } cases[] = {
        {"no data read", true, true, true},
        {"no data read, unwritable", true, false, false},
        {"with the data, unwritable", false, false, true},
        {"with the data", false, true, true},
    };
    for (const auto &c : cases) {
        const QString folder = c.writable ? m_Files.Path("") : unwritable;
        CPlot3DSimulation *simulation = Loaded(QDir::cleanPath(folder));
        // cleanPath drops a trailing slash, so the path matches the one in the message character
        // by character.
        const QString written = QDir::cleanPath(folder) + QDir::separator() + "fieldview-import~analyze.disp";
        // The writable rows share a folder; a file left by the first would make the last pass
        // without writing.
        QFile::remove(written);
        // A new service for each row, in place before the import starts, so that the prompts
        // checked belong to this row.
        CScriptedPromptService prompts;
        EXPECT_EQ(Import(*simulation, c.noDataRead), c.result) << c.name;
        EXPECT_EQ(QFileInfo::exists(written), c.writable) << c.name;
        if (c.writable) {
            EXPECT_TRUE(prompts.Prompts().isEmpty()) << c.name;
        } else {
            ASSERT_EQ(prompts.Titles(), QStringList{"FieldView Restart"}) << c.name;
            EXPECT_EQ(prompts.Prompts()[0].text, "Failed to save display file:\n" + written) << c.name;
        }
        EXPECT_EQ(simulation->GetItemList(0).size(), 2) << c.name;
        // The next row puts its own simulation into the same view.
        CSimulationManager::Instance()->DiscardSimulation(simulation->GetSimulationId());
    }
}
