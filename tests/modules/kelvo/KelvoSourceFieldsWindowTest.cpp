// A Kelvo run folder analysed in the real main window, its CGNS file with
// flow and structural zones and a vertex field "Pressure": when the field
// is stored again in another file (HDF5 external storage), File > Open of
// the saved simulation and "Refresh Simulation" read the case, leave the
// field out and name it once in the gesture's warning.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "gui/panels/CItemPanel.h"
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"
#include "modules/kelvo/model/sources/KelvoImportBrowser.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CHostileCgnsStorage.h"
#include "support/io/CTextTestDir.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace
{
using Writer = CUnstructuredCgnsWriter;

// Compared as a whole by ExpectFieldToldOnce, which adds the heading before it and the full stop
// after it. The zone and base names must match the grid AnalyzeRun writes.
const QString kReason = QStringLiteral("Pressure of zone 'Box' in base 'Base' is stored in another file (HDF5 "
                                       "external storage), which the program does not read");

// Each test first analyses a run folder whose field can be read, then changes something behind the
// program's back or in the dock, and last compares the message boxes of one gesture. The tests
// note how many prompts there were before the gesture, so that earlier ones do not count.
class KelvoSourceFieldsWindowTest : public CModuleWindowFixture
{
protected:
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        // The replacement fills in the run folder without showing a dialog. It captures this
        // fixture, so it must not stay installed after the test; the browser it replaces is kept
        // for TearDown.
        m_Previous = SetKelvoImportBrowser([this](const QString &, bool, SKelvoSourceSelection &selection) {
            selection.folder = m_Dir.Path("run");
            selection.caseText = selection.folder;
            return true;
        });
    }
    void TearDown() override
    {
        // Put back before the base class takes down the window, in the reverse order of SetUp.
        SetKelvoImportBrowser(m_Previous);
        CModuleWindowFixture::TearDown();
    }

    // The run folder analysed through "Analyze...", "Kelvo": its field
    // read, nothing told.
    CKelvoSimulation *AnalyzeRun(CScriptedPromptService &prompts)
    {
        // The folder must exist before the grid is written into it. EXPECT is used here because
        // ASSERT needs a function that returns void.
        EXPECT_FALSE(m_Dir.MakeFolder("run").isEmpty());
        // Box is the flow zone and becomes the only block; STRUCT_Wing makes the same file a
        // structural source as well. The tests check both after the case has been read again.
        EXPECT_TRUE(Writer::WriteZones(Source(), {Writer::WithField(Writer::FlowZone("Box", {"Wall", "inflow"}),
                                                                    "Pressure", 2),
                                                  Writer::PointZone("STRUCT_Wing", {{0, 0, 0}, {1, 1, 1}})}));
        auto *analysed = dynamic_cast<CKelvoSimulation *>(AnalyzeThrough("Kelvo"));
        EXPECT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
        if (!analysed)
            return nullptr;
        // The starting point for the tests: no prompt at all and the variable found. Without it, a
        // later -1 from FindByName could mean that the field had never been read.
        EXPECT_TRUE(prompts.Prompts().isEmpty()) << prompts.Titles().join(", ").toStdString();
        EXPECT_NE(CVariableManager::Instance()->FindByName(analysed->GetSimulationId(), "Pressure", 1), -1);
        return analysed;
    }

    QString Source() const { return m_Dir.Path("run/wing.cgns"); }

    // The source's field stored again in external storage of a text file.
    void StoreFieldElsewhere() const
    {
        // Any plain file can serve as external storage; this one is 4096 bytes of the letter x.
        const QString notes = m_Dir.Write("run/notes.txt", QByteArray(4096, 'x'));
        ASSERT_FALSE(notes.isEmpty());
        // The path follows the names given in AnalyzeRun, base, zone, solution and field, and has
        // to change with them. encodeName turns the file name into the bytes the file system
        // expects.
        ASSERT_TRUE(CHostileCgnsStorage::StoreExternally(Source(), "/Base/Box/FlowSolution/Pressure",
                                                         QFile::encodeName(notes)));
    }

    // "kind title: text" of the message boxes after the first `from`
    // prompts.
    static QStringList Boxes(const CScriptedPromptService &prompts, int from)
    {
        QStringList boxes;
        // With one prompt before the gesture and three after it, `from` is 1 and the prompts at 1
        // and 2 are looked at. File dialogs and questions are passed over, since only boxes that
        // tell something count.
        for (int n = from; n < prompts.Prompts().size(); ++n) {
            const CScriptedPromptService::SPrompt &prompt = prompts.Prompts()[n];
            if (prompt.kind == "information" || prompt.kind == "warning" || prompt.kind == "critical")
                boxes.append(prompt.kind + " " + prompt.title + ": " + prompt.text);
        }
        return boxes;
    }

    static void ExpectFieldToldOnce(const QStringList &boxes, const QString &title)
    {
        // Has to be an ASSERT: first() on an empty list is not allowed.
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_EQ(boxes.first(), "warning " + title + ": These fields are not read:\n" + kReason + ".");
    }

    CTextTestDir m_Dir;
    // What SetKelvoImportBrowser returned in SetUp, to be installed again by TearDown.
    KelvoImportBrowser m_Previous;
};

TEST_F(KelvoSourceFieldsWindowTest, TheSavedCaseOpensWithItsFieldInAnotherFileLeftOutAndNamedOnce)
{
    CScriptedPromptService prompts;
    CKelvoSimulation *analysed = AnalyzeRun(prompts);
    ASSERT_NE(analysed, nullptr);
    prompts.Answer(QStringList{m_Dir.Path("case")});
    QAction *saveAs = ShownMenuAction("Save As...");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(QFileInfo::exists(m_Dir.Path("case.morva"))) << prompts.Titles().join(", ").toStdString();
    // The simulation is taken away before its source changes, so that the opened one is built from
    // the saved file and the altered grid. `analysed` must not be used after this.
    Discard(analysed->GetSimulationId());
    StoreFieldElsewhere();

    // The prompts already hold the save dialog at this point, so counting starts behind it.
    const int before = prompts.Prompts().size();
    auto *opened = dynamic_cast<CKelvoSimulation *>(OpenThroughMenu(prompts, m_Dir.Path("case.morva")));
    ASSERT_NE(opened, nullptr) << Boxes(prompts, before).join('\n').toStdString();
    ExpectFieldToldOnce(Boxes(prompts, before), "Open Simulation");
    EXPECT_EQ(opened->GetStringList("StructuralSourceFiles", {}), QStringList{Source()});
    // One block shows that only the field was left out: its zone is still read.
    EXPECT_EQ(opened->GetItemList(CKelvoSimulation::BlockItemType).size(), 1);
    EXPECT_EQ(CVariableManager::Instance()->FindByName(opened->GetSimulationId(), "Pressure", 1), -1);
}

TEST_F(KelvoSourceFieldsWindowTest, ARefreshReadsTheCaseWithItsFieldInAnotherFileLeftOutAndNamedOnce)
{
    CScriptedPromptService prompts;
    CKelvoSimulation *analysed = AnalyzeRun(prompts);
    ASSERT_NE(analysed, nullptr);
    // Unlike in the test above, the simulation stays open while its source changes under it.
    StoreFieldElsewhere();

    auto *panel = dynamic_cast<CItemPanel *>(
        CSimulationManager::Instance()->FindViewObject(m_nViewId, analysed->GetSimulationId()));
    ASSERT_NE(panel, nullptr);
    auto *refresh = panel->findChild<QAbstractButton *>("m_pRefreshSimulationB");
    ASSERT_NE(refresh, nullptr);
    ASSERT_TRUE(refresh->isVisible());
    const int before = prompts.Prompts().size();
    refresh->click();
    QCoreApplication::processEvents();
    ExpectFieldToldOnce(Boxes(prompts, before), "Refresh Simulation");
    // The refresh must keep the same object under the same id. Only the addresses are compared,
    // and the assertion comes first because the next lines use `analysed` again.
    ASSERT_EQ(CSimulationManager::Instance()->FindSimulation(analysed->GetSimulationId()), analysed);
    EXPECT_EQ(analysed->GetItemList(CKelvoSimulation::BlockItemType).size(), 1);
    EXPECT_EQ(CVariableManager::Instance()->FindByName(analysed->GetSimulationId(), "Pressure", 1), -1);
}
// A refresh, whose docks show the case's values again, says once that the
// marked text of its solver dock was not stored.
TEST_F(KelvoSourceFieldsWindowTest, ARefreshThatDropsAMarkedTextSaysItWasNotStored)
{
    CScriptedPromptService prompts;
    CKelvoSimulation *analysed = AnalyzeRun(prompts);
    ASSERT_NE(analysed, nullptr);
    QAction *solver = ShownMenuAction("Solver...");
    ASSERT_NE(solver, nullptr);
    solver->trigger();
    QCoreApplication::processEvents();
    CKelvoSolverDataDock *dock = nullptr;
    // The window may hold more than one solver dock; the last visible one is taken, and the
    // pointer stays null when none is shown.
    for (CKelvoSolverDataDock *shown : m_Window->findChildren<CKelvoSolverDataDock *>())
        dock = shown->isVisible() ? shown : dock;
    ASSERT_NE(dock, nullptr);
    QString before;
    // "abc" is no number, so the field keeps it as marked text that has not reached the
    // simulation. That is the text the refresh is about to drop.
    QLineEdit *mach = TypeMarkedText(*dock, "m_pMachE", "abc", before);
    ASSERT_NE(mach, nullptr);
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, analysed->GetSimulationId());
    auto *refresh = panel ? panel->findChild<QAbstractButton *>("m_pRefreshSimulationB") : nullptr;
    ASSERT_TRUE(refresh && refresh->isVisible());
    // Counted after the typing, so that only boxes of the refresh itself are compared.
    const int from = prompts.Prompts().size();
    refresh->click();
    QCoreApplication::processEvents();
    // Comparing the whole list checks the wording and, at once, that there is exactly one box.
    EXPECT_EQ(Boxes(prompts, from),
              QStringList{"warning " + DroppedValueWarning("Refresh Simulation",
                                                           "The field \"Mach\" holds \"abc\", which is no finite number.",
                                                           analysed->GetName())});
    // The warning alone would not show that the text is gone; the field must also have been filled
    // again.
    EXPECT_NE(mach->text(), "abc");
}
} // namespace
