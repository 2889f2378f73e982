// The restart files and the display-state export of the running main
// window: written through the File menu's commands on real files and read
// back into a window that has changed in between.
#include "gui/mainwindow/CMainWindow.h"

#include "analysis/framework/items/CAnalyzeItem.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/tables/CTableItem.h"
#include "gui/mainwindow/IAnalyzeItemViewer.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/mainwindow/CRestartFileReader.h"
#include "gui/mainwindow/CRestartFileWriter.h"
#include "support/WaitUntil.h"
#include "support/core/CTestModule.h"
#include "support/core/OpenTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/view/CGLViewFixture.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QDataStream>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSplitter>
#include <QTemporaryDir>
#include <QWindow>

#include <memory>

namespace
{
// Runs a real main window per test. Menu commands are triggered by their text, the scripted prompt
// service answers the dialogs they open, and the test module notes the data it is asked to
// restore, so a test can compare files, panes and simulations before and after an import.
class RestartFilesWindowTest : public CGLViewFixture
{
protected:
    // The module is registered once for the whole suite, so its object outlives the single test
    // and carries its records from one to the next unless they are cleared.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    void SetUp() override
    {
        CGLViewFixture::SetUp();
        // A skip in the base class does not end this function, so it has to return here before a
        // window is built. TearDown still runs then and finds an empty window pointer.
        if (IsSkipped())
            return;
        m_pModule = dynamic_cast<CTestModule *>(FindModuleByType(GetModuleRegistry(), TestModule::kModuleType));
        ASSERT_NE(m_pModule, nullptr);
        // Leftovers of the previous test would otherwise count as restores of this one.
        m_pModule->m_Restored.clear();
        m_pModule->m_UnrestorableData.clear();
        m_pWindow = std::make_unique<CMainWindow>();
        m_pWindow->resize(1280, 900);
        m_pWindow->show();
        // Pane and splitter sizes are read from the live window, so a test starts after it is on
        // screen.
        ASSERT_TRUE(WaitUntil([this] { return m_pWindow->windowHandle()->isExposed(); }));
    }
    void TearDown() override
    {
        // The window goes before the base class takes down what it set up in SetUp.
        m_pWindow.reset();
        CGLViewFixture::TearDown();
    }

    // Compares the whole text, which keeps "Complete" apart from "Complete (Data and Display)".
    // The first match is triggered; an unknown text fails the test but does not stop it. Answers
    // to the dialogs must be queued before the call, because the command asks for them while it
    // runs.
    void Trigger(const QString &text)
    {
        for (QAction *action : m_pWindow->GetWindowActions()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no action " << text.toStdString();
    }
    // A test simulation of the restart key and display state in the view.
    CTestSimulation *Open(qint64 viewId, const QByteArray &key)
    {
        CTestSimulation *simulation = nullptr;
        OpenTestSimulation(viewId, &simulation);
        simulation->m_RestartKey = key;
        // Key and view make the state recognisable: "wing" in view 1 gives "wing in view 1", so a
        // state restored to the wrong simulation or view shows up in Shown.
        simulation->m_DisplayStates[viewId] = key + " in view " + QByteArray::number(viewId);
        // The simulation opened last becomes the active one of its view.
        CSimulationManager::Instance()->SetActiveSimulation(viewId, simulation->GetSimulationId());
        return simulation;
    }
    // The restart keys and display states of the view's simulations.
    static QStringList Shown(qint64 viewId)
    {
        CSimulationManager *simulations = CSimulationManager::Instance();
        QStringList shown;
        // The strings follow the manager's order of ids, so comparing the list also checks the
        // order in which simulations joined the view.
        for (qint64 id : simulations->GetSimulationIdsOfView(viewId)) {
            // The view must hold test simulations, as the result of the cast is used without a
            // check.
            const auto *simulation = dynamic_cast<CTestSimulation *>(simulations->FindSimulation(id));
            shown.append(QString::fromUtf8(simulation->m_RestartKey + ": " + simulation->SaveDisplayState(viewId)));
        }
        return shown;
    }
    // Gives the camera and the rotation point a value that can be told apart per pane. The
    // rotation adds to the matrix the pane already has, while the rotation point is replaced:
    // turning by 30 and then by 50 leaves 80 degrees in the matrix and 50 in the point.
    void Turn(COglViewer *pane, float degrees)
    {
        SViewCamera camera = pane->GetCamera();
        camera.viewMatrix.rotate(degrees, 0.0f, 0.0f, 1.0f);
        pane->SetCamera(camera, -1);
        pane->m_pDrawer->SetRotationPoint(DVector3D{degrees, 0.0, 1.0});
    }
    // Values copied out of a pane, so they stay comparable after an import has rebuilt the panes.
    struct SPaneLook
    {
        qint64 paneId;
        qint64 viewId;
        qint64 paneNumber;
        QMatrix4x4 viewMatrix;
        DVector3D rotationPoint;
    };
    // The order is that of GetViewers, and ExpectSameLooks pairs two lists by position.
    QVector<SPaneLook> Looks() const
    {
        QVector<SPaneLook> looks;
        for (const COglViewer *pane : m_pWindow->GetViewers())
            looks.append({pane->m_nViewIndex, pane->m_nViewId, pane->m_nPaneNumber, pane->GetCamera().viewMatrix,
                          pane->m_pDrawer->m_RotationPoint});
        return looks;
    }
    static void ExpectSameLooks(const QVector<SPaneLook> &read, const QVector<SPaneLook> &written)
    {
        // Ends this helper when the counts differ, so the loop does not index past the shorter
        // list; the calling test goes on.
        ASSERT_EQ(read.size(), written.size());
        for (int n = 0; n < read.size(); ++n) {
            EXPECT_EQ(read[n].paneId, written[n].paneId) << n;
            EXPECT_EQ(read[n].viewId, written[n].viewId) << n;
            EXPECT_EQ(read[n].paneNumber, written[n].paneNumber) << n;
            // The matrices are compared with a tolerance, as rotations leave rounded
            // floating-point values.
            EXPECT_TRUE(qFuzzyCompare(read[n].viewMatrix, written[n].viewMatrix)) << n;
            // Comparing x is enough, because Turn varies x and sets the same y and z for each
            // pane.
            EXPECT_EQ(read[n].rotationPoint.x, written[n].rotationPoint.x) << n;
        }
    }
    // Waits until every pane is laid out, so that the splitters' sizes hold.
    void Settle()
    {
        EXPECT_TRUE(WaitUntil([this] {
            for (const COglViewer *pane : m_pWindow->GetViewers()) {
                // A pane that is visible but still without width or height counts as not laid out.
                if (!pane->isVisible() || pane->width() == 0 || pane->height() == 0)
                    return false;
            }
            return true;
        }));
    }
    QString Path(const QString &name) const { return m_Folder.filePath(name); }
    // The bytes as the whole file of the name in the test's folder.
    bool WriteFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(Path(name));
        // A short write counts as a failure too. The file closes when the function returns, so a
        // command can read it right after.
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    // Declared before the window and so created earlier and destroyed later than it.
    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    QTemporaryDir m_Folder;
    // Answers for the length of the test. A test may create another service in an inner scope;
    // that one takes the dialogs while it lives, and its titles do not appear here.
    CScriptedPromptService m_Prompts;
    CTestModule *m_pModule = nullptr;
    std::unique_ptr<CMainWindow> m_pWindow;
};

// The expected bytes of a splitter with a single pane. The casts fix the width of each number,
// since QDataStream writes as many bytes as the type has: 8 + 4 + 4 + 5 * 8 = 56. The 32-bit 1 is
// the number of sizes that follow, as the 2 is in the record of a split.
QByteArray LeafRecord(qint32 size, qint64 paneId, qint64 viewId, qint64 paneNumber)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint64(1) << qint32(1) << size << qint64(1) << qint64(0) << paneId << viewId << paneNumber;
    return bytes;
}
} // namespace

TEST_F(RestartFilesWindowTest, AFreshWindowWritesOneLeafAndAHorizontalSplitTwoNestedOnes)
{
    QSplitter *root = m_pWindow->GetViewSplitter();
    // The size depends on the window and its style, so it is taken from the live splitter instead
    // of being written down.
    EXPECT_EQ(m_pWindow->SaveSplitterLayout(root), LeafRecord(root->sizes().value(0), 1, 1, 1));

    m_pWindow->SlotViewerSplit(1, Qt::Horizontal, ViewSplitEmpty, 0);
    // After a split the root holds two inner splitters, one for each pane, and no longer a pane
    // directly.
    ASSERT_EQ(root->count(), 2);
    const auto *first = qobject_cast<QSplitter *>(root->widget(0));
    const auto *second = qobject_cast<QSplitter *>(root->widget(1));
    QByteArray expected;
    QDataStream stream(&expected, QIODevice::WriteOnly);
    // Streaming a QByteArray puts its 32-bit length before the bytes, so each inner record takes 4
    // + 56. With the 28 bytes ahead of them the whole record is 28 + 2 * 60 = 148 bytes.
    stream << qint64(1) << qint32(2) << qint32(root->sizes().value(0)) << qint32(root->sizes().value(1))
           << qint64(2) << LeafRecord(first->sizes().value(0), 1, 1, 1)
           << LeafRecord(second->sizes().value(0), 2, 2, 2);
    EXPECT_EQ(m_pWindow->SaveSplitterLayout(root), expected);
}

TEST_F(RestartFilesWindowTest, ACompleteRestartRebuildsTheSameTreeCamerasAndSimulations)
{
    // Builds three panes on two views: pane 1 shows "wing" in view 1, and panes 2 and 3 both show
    // "tail" in view 2, because the second split makes an instance.
    Open(1, "wing");
    m_pWindow->SlotViewerSplit(1, Qt::Vertical, ViewSplitEmpty, 0);
    Open(2, "tail");
    m_pWindow->SlotViewerSplit(2, Qt::Horizontal, ViewSplitInstance, 0);
    ASSERT_EQ(m_pWindow->GetViewers().size(), 3);
    // The layout bytes contain the splitter sizes, so they are taken after the panes have got
    // theirs.
    Settle();
    // Turns the panes by 10, 20 and 30 degrees, so cameras given back to the wrong pane would be
    // noticed.
    for (COglViewer *pane : m_pWindow->GetViewers())
        Turn(pane, 10.0f * float(pane->m_nViewIndex));
    const QByteArray layout = m_pWindow->SaveSplitterLayout(m_pWindow->GetViewSplitter());
    const QVector<SPaneLook> looks = Looks();

    // The name has no suffix; the file is then looked for under the added ".crst".
    m_Prompts.Answer(QStringList{Path("state")});
    Trigger("Complete");
    QFile file(Path("state.crst"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SCompleteRestart written;
    ASSERT_EQ(CRestartFileReader::ReadCompleteRestart(file.readAll(), written), CRestartFileReader::Result_e::Read);
    // The instance split's two panes share one view record.
    EXPECT_EQ(written.viewIds, QVector<qint64>({1, 2}));
    // Panes are recorded one by one even where two share a view.
    EXPECT_EQ(written.paneStates.size(), 3);

    // The window changes: a pane closes, the views' simulations go, a camera turns.
    m_pWindow->SlotViewerClose(3);
    // Takes "tail" away with its view, so the import has to bring back both the view and its
    // simulation.
    CSimulationManager::Instance()->RemoveView(2);
    Open(1, "fin");
    Turn(m_pWindow->GetViewers().first(), 77.0f);
    // From here on the list holds just what the imports below restore.
    m_pModule->m_Restored.clear();

    const QByteArray changedLayout = m_pWindow->SaveSplitterLayout(m_pWindow->GetViewSplitter());
    {
        // This service takes over the dialogs until the end of the block. Cancelling the first
        // question must end the import, which is why a single "Close Simulation" is expected
        // although two simulations are open.
        CScriptedPromptService refused;
        refused.Answer(QStringList{Path("state.crst")});
        refused.Answer(int(QMessageBox::Cancel));
        Trigger("Complete (Data and Display)");
        EXPECT_EQ(refused.Titles(), QStringList({"Complete Restart File", "Close Simulation"}));
        // Nothing may have been rebuilt before the user agreed to close the simulations.
        EXPECT_EQ(m_pWindow->SaveSplitterLayout(m_pWindow->GetViewSplitter()), changedLayout);
        EXPECT_EQ(Shown(1), QStringList({"wing: wing in view 1", "fin: fin in view 1"}));
    }

    m_Prompts.Answer(QStringList{Path("state.crst")});
    m_Prompts.Answer(1); // "Close" for each open simulation
    m_Prompts.Answer(1);
    Trigger("Complete (Data and Display)");

    // The first title belongs to the save, the second to the import. The two questions are for
    // "wing" and "fin", both in view 1, since view 2 was removed.
    EXPECT_EQ(m_Prompts.Titles(), QStringList({"Complete Restart File", "Complete Restart File",
                                               "Close Simulation", "Close Simulation"}));
    // The sizes take hold once the new splitters are laid out.
    const auto currentLayout = [this] { return m_pWindow->SaveSplitterLayout(m_pWindow->GetViewSplitter()); };
    // The result is not tested here: if the wait runs out, the comparison below fails and prints
    // both layouts as hex.
    WaitUntil([&] { return currentLayout() == layout; });
    EXPECT_EQ(currentLayout().toHex().toStdString(), layout.toHex().toStdString());
    ExpectSameLooks(Looks(), looks);
    // Pane ids run to 3 after the import, and the next one continues from the restored panes
    // instead of starting over.
    EXPECT_EQ(m_pWindow->GetNextViewIndex(), 4);
    // The simulations come back in the order of the views in the file, and "fin", which was never
    // saved, is not among them.
    EXPECT_EQ(m_pModule->m_Restored, QVector<QByteArray>({"wing", "tail"}));
    EXPECT_EQ(Shown(1), QStringList{"wing: wing in view 1"});
    EXPECT_EQ(Shown(2), QStringList{"tail: tail in view 2"});
    EXPECT_EQ(m_pWindow->GetActiveViewIndex(), 1);
    // The restored simulation has also become the active one of its view.
    EXPECT_EQ(m_pWindow->GetSimulationIdOfView(1), CSimulationManager::Instance()->GetSimulationIdsOfView(1).value(0));
}

TEST_F(RestartFilesWindowTest, ADamagedCompleteFileIsRefusedBeforeAnySimulationCloses)
{
    Open(1, "wing");
    m_pWindow->SlotViewerSplit(1, Qt::Horizontal, ViewSplitEmpty, 0);
    m_Prompts.Answer(QStringList{Path("good")});
    Trigger("Complete");
    QFile file(Path("good.crst"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    // Leaves one pane where the file has two, so a damaged file that was applied in part would
    // change the layout.
    m_pWindow->SlotViewerClose(2);
    const QByteArray layout = m_pWindow->SaveSplitterLayout(m_pWindow->GetViewSplitter());

    const struct
    {
        // Names the case in the failure message, as the loop runs the same checks for each.
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"cut inside the version", good.left(5)},
        {"cut inside the layout", good.left(40)},
        {"cut before the pane states", good.left(good.size() - 20)},
        {"cut by one byte", good.left(good.size() - 1)},
        {"padded by one byte", good + '\0'},
    };
    // The format has to match to the byte: one byte missing is refused just like one byte too
    // many.
    for (const auto &c : cases) {
        QFile damaged(Path("damaged.crst"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(c.bytes);
        // Closing writes out the buffered bytes before the command opens the same file.
        damaged.close();
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{Path("damaged.crst")});
        Trigger("Complete (Display only)");
        // The file dialog and the warning share a title. No "Close Simulation" comes between them,
        // so the refusal happens before anything is asked or closed.
        EXPECT_EQ(prompts.Titles(), QStringList({"Complete Restart File", "Complete Restart File"})) << c.name;
        // With value() a missing second prompt gives an empty string and a failed check instead of
        // an index out of range.
        EXPECT_EQ(prompts.Kinds().value(1), "warning") << c.name;
        EXPECT_EQ(m_pWindow->SaveSplitterLayout(m_pWindow->GetViewSplitter()), layout) << c.name;
        EXPECT_EQ(Shown(1), QStringList{"wing: wing in view 1"}) << c.name;
    }
}

TEST_F(RestartFilesWindowTest, ASimulationRestartRebuildsTheSimulationAndTheSuffixIsAddedCaseSensitively)
{
    CTestSimulation *wing = Open(1, "wing");
    COglViewer *pane = m_pWindow->GetViewers().first();
    Turn(pane, 30.0f);
    const QVector<SPaneLook> looks = Looks();
    const struct
    {
        const char *answer;
        // The suffix is added unless the name already ends in exactly ".srst": "run1.SRST" becomes
        // "run1.SRST.srst", while "run2.srst" stays as it is.
        const char *written;
    } names[] = {{"run1", "run1.srst"}, {"run1.SRST", "run1.SRST.srst"}, {"run2.srst", "run2.srst"}};
    for (const auto &name : names) {
        m_Prompts.Answer(QStringList{Path(name.answer)});
        Trigger("Simulation");
        EXPECT_TRUE(QFile::exists(Path(name.written))) << name.written;
    }
    EXPECT_FALSE(QFile::exists(Path("run2.srst.srst")));

    // Moves the camera and display state away from what was saved, so equal values after the
    // import must come from the file.
    Turn(pane, 50.0f);
    wing->m_DisplayStates[1] = "changed";
    m_Prompts.Answer(QStringList{Path("run1.srst")});
    Trigger("Simulation (Data and Display)");
    // The command "Simulation" wrote the data of the active simulation, and the import hands it to
    // the module once.
    EXPECT_EQ(m_pModule->m_Restored, QVector<QByteArray>{"wing"});
    ExpectSameLooks(Looks(), looks);
    const qint64 activeId = m_pWindow->GetSimulationIdOfView(1);
    // The import opens a new simulation with its own id and makes it active; the old one is not
    // replaced.
    EXPECT_NE(activeId, wing->GetSimulationId());
    // No simulation is closed here, unlike with a complete restart: the old "wing" keeps its
    // changed display state and the restored one joins behind it.
    EXPECT_EQ(Shown(1), QStringList({"wing: changed", "wing: wing in view 1"}));
}

TEST_F(RestartFilesWindowTest, ADisplayOnlyImportNeedsTheActiveSimulationsModuleAndANewerFileIsSkipped)
{
    CTestSimulation *wing = Open(1, "wing");
    m_Prompts.Answer(QStringList{Path("run")});
    Trigger("Simulation");
    wing->m_DisplayStates[1] = "changed";

    m_Prompts.Answer(QStringList{Path("run.srst")});
    Trigger("Simulation (Display only)");
    // Display only writes the saved state into the simulation that is already open, so the view
    // still has a single entry.
    EXPECT_EQ(Shown(1), QStringList{"wing: wing in view 1"});

    wing->m_DisplayStates[1] = "changed";
    // The file keeps the old module type, so the active simulation no longer fits it.
    wing->SetModuleType(TestModule::kModuleType + 1);
    CScriptedPromptService other;
    other.Answer(QStringList{Path("run.srst")});
    Trigger("Simulation (Display only)");
    // Stops the test when the second prompt is missing, since the next check indexes it.
    ASSERT_EQ(other.Titles(), QStringList({"Simulation Restart File", "Invalid Simulation"}));
    EXPECT_EQ(other.Prompts().at(1).text,
              "The selected file contains a simulation of a different module than the current active simulation");
    EXPECT_EQ(Shown(1), QStringList{"wing: changed"});

    // The original type returns before the damaged files are tried, so a refusal there is due to
    // their length.
    wing->SetModuleType(TestModule::kModuleType);
    QFile good(Path("run.srst"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    for (const QByteArray &damaged : {bytes.left(bytes.size() - 1), bytes + '\0'}) {
        QFile file(Path("damaged.srst"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();
        CScriptedPromptService refused;
        refused.Answer(QStringList{Path("damaged.srst")});
        Trigger("Simulation (Data and Display)");
        EXPECT_EQ(refused.Titles(), QStringList({"Simulation Restart File", "Simulation Restart File"}));
        EXPECT_EQ(refused.Kinds().value(1), "warning");
    }
    // Neither the display-only import nor the refused files reached the module's restore.
    EXPECT_TRUE(m_pModule->m_Restored.isEmpty());

    SSimulationRestart newer;
    // Otherwise the record is filled in like a usual one, with a known module and the view state
    // of a live pane, so the version sets it apart.
    newer.version = 2.0;
    newer.moduleType = TestModule::kModuleType;
    newer.viewState = m_pWindow->GetViewers().first()->SaveViewState();
    ASSERT_TRUE(WriteFile("newer.srst", CRestartFileWriter::WriteSimulationRestart(newer)));
    CScriptedPromptService skipped;
    skipped.Answer(QStringList{Path("newer.srst")});
    Trigger("Simulation (Data and Display)");
    // A newer file ends after the file dialog without a message, whereas a damaged one brings a
    // warning.
    EXPECT_EQ(skipped.Titles(), QStringList{"Simulation Restart File"});
    EXPECT_TRUE(m_pModule->m_Restored.isEmpty());
    EXPECT_EQ(Shown(1), QStringList{"wing: changed"});
}

TEST_F(RestartFilesWindowTest, TheDisplayStateFileHoldsItsFourKeysUnderADispSuffix)
{
    CTestSimulation *wing = Open(1, "wing");
    // Two settings are given values that can be found again in the exported file.
    SMirrorSettings mirror;
    mirror.mirrorY = true;
    mirror.offsetY = 2.5;
    CSimulationManager::Instance()->SetMirrorSettings(1, m_pWindow->GetSimulationIdOfView(1), mirror);
    const struct
    {
        const char *answer;
        // Here the suffix is matched without regard to case, unlike ".srst": "state.DISP" stays as
        // it is, while "state.txt" gets ".disp" behind its own ending.
        const char *written;
        const char *directory;
    } names[] = {{"state.txt", "state.txt.disp", ""}, {"state.DISP", "state.DISP", "/runs/wing"},
                 {"plain", "plain.disp", ""}};
    for (const auto &name : names) {
        wing->SetString("Directory", name.directory, QString());
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{Path(name.answer)});
        Trigger("Display State");
        // The file dialog and the message about the finished export carry the same title; the loop
        // reads the start path from the first and the written path from the second.
        ASSERT_EQ(prompts.Titles(), QStringList({"Export Display State", "Export Display State"})) << name.answer;
        // The default name: in the simulation's folder, or alone without one.
        const QString start = prompts.Prompts().at(0).directory;
        EXPECT_TRUE(start.endsWith("~display.disp")) << start.toStdString();
        EXPECT_TRUE(*name.directory ? start.startsWith("/runs/wing/2") : start.startsWith("2")) << start.toStdString();
        // The message names the file as written, including a suffix that was added to the answer.
        EXPECT_EQ(prompts.Prompts().at(1).text,
                  QString("Display state exported successfully to %1").arg(Path(name.written)));
        QFile file(Path(name.written));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.written;
        const QJsonObject state = QJsonDocument::fromJson(file.readAll()).object();
        // QJsonObject returns its keys sorted, so the expected list is alphabetical and says
        // nothing about the order of writing.
        EXPECT_EQ(state.keys(), QStringList({"userCustomSettings", "version", "viewer", "viewportDisp"}));
        EXPECT_EQ(state.value("version").toDouble(), 1.0);
        EXPECT_EQ(state.value("viewer").toObject().keys(), QStringList({"camera", "rotationPoint"}));
        const QJsonObject settings = state.value("userCustomSettings").toObject();
        // Comparing with a QJsonValue checks the type as well: a true written as the number 1
        // would fail.
        EXPECT_EQ(settings.value("mirror.Y"), QJsonValue(true));
        EXPECT_EQ(settings.value("mirror.offsetY"), QJsonValue(2.5));
        // The test does not set this value, so the export also contains settings that were left
        // alone.
        EXPECT_EQ(settings.value("periodicMirror.sectorX"), QJsonValue(4.0));
    }
}

TEST_F(RestartFilesWindowTest, AViewRecordTakesAnOpenSimulationSkipsUnknownModulesAndMakesTheFirstActive)
{
    // The one simulation open beforehand; its key is also the last entry of the record below.
    CTestSimulation *wing = Open(1, "wing");
    const QByteArray record = CRestartFileWriter::WriteViewSimulations(
        {{TestModule::kModuleType + 7, "lost", "lost shown"},
         {TestModule::kModuleType, "tail", "tail shown"},
         {TestModule::kModuleType, "gone", "gone shown"},
         {TestModule::kModuleType, "wing", "wing shown again"}});
    // Makes the module fail for this data, although it knows the module type.
    m_pModule->m_UnrestorableData = {"gone"};

    ASSERT_TRUE(m_pWindow->RestoreViewSimulations(1, record, 1.7));
    // The module was asked for "tail" and "gone". The unknown type never reaches it, and "wing" is
    // not reopened because a simulation with that key is already in the view.
    EXPECT_EQ(m_pModule->m_Restored, QVector<QByteArray>({"tail", "gone"}));
    // The open "wing" takes the saved display state and stays first, although its entry is the
    // last one; "tail" is added behind it.
    EXPECT_EQ(Shown(1), QStringList({"wing: wing shown again", "tail: tail shown"}));
    // The first simulation of the view becomes active, not the one restored last.
    EXPECT_EQ(m_pWindow->GetSimulationIdOfView(1), wing->GetSimulationId());
    EXPECT_FALSE(m_pWindow->RestoreViewSimulations(1, record.left(record.size() - 2), 1.7));
    // The shortened record was refused before any of its entries was restored, so the count has
    // not moved.
    EXPECT_EQ(m_pModule->m_Restored.size(), 2);

    // An empty record leaves a view without simulations.
    ASSERT_TRUE(m_pWindow->RestoreViewSimulations(3, CRestartFileWriter::WriteViewSimulations({}), 1.7));
    EXPECT_TRUE(Shown(3).isEmpty());
    // -1 stands for a view without an active simulation.
    EXPECT_EQ(m_pWindow->GetSimulationIdOfView(3), -1);
}

TEST_F(RestartFilesWindowTest, EntriesThatBringBackNoSimulationAreToldOnceAfterTheImportAndCountedPastTen)
{
    Open(1, "wing");
    m_Prompts.Answer(QStringList{Path("state")});
    Trigger("Complete");
    QFile file(Path("state.crst"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SCompleteRestart restart;
    ASSERT_EQ(CRestartFileReader::ReadCompleteRestart(file.readAll(), restart), CRestartFileReader::Result_e::Read);
    // The entries below are added to the list of the first view, which must exist.
    ASSERT_EQ(restart.viewSimulations.size(), 1);
    // Entries of a module the program lacks, and one its module fails to reopen.
    for (int n = 0; n < 11; ++n)
        restart.viewSimulations[0].append({TestModule::kModuleType + 7, "lost", "lost shown"});
    // The view now has 13 entries: "wing", eleven of an unknown type and this one. Twelve of them
    // bring back nothing.
    restart.viewSimulations[0].append({TestModule::kModuleType, "gone", "gone shown"});
    m_pModule->m_UnrestorableData = {"gone"};
    ASSERT_TRUE(WriteFile("lacking.crst", CRestartFileWriter::WriteCompleteRestart(restart)));

    CScriptedPromptService prompts;
    prompts.Answer(QStringList{Path("lacking.crst")});
    prompts.Answer(1); // "Close" for the open simulation
    Trigger("Complete (Display only)");
    QStringList lines;
    // Ten failures are written out; the other 12 - 10 = 2 are merged into the last line.
    for (int n = 0; n < 10; ++n)
        lines.append(QString("a simulation of module type %1: this program has no such module")
                         .arg(TestModule::kModuleType + 7));
    lines.append(QString::fromUtf8("\u2026 and 2 more"));
    // The message comes last and once, after the question about closing, so the import is not
    // interrupted for each entry.
    ASSERT_EQ(prompts.Titles(), QStringList({"Complete Restart File", "Close Simulation", "Complete Restart File"}));
    EXPECT_EQ(prompts.Kinds().value(2), "warning");
    EXPECT_EQ(prompts.Prompts().at(2).text.toStdString(),
              QString("These simulations of the complete restart file %1 did not come back, and the panes were "
                      "rebuilt without them:\n%2")
                  .arg(Path("lacking.crst"), lines.join('\n'))
                  .toStdString());
    // The module saw "gone" as well and could not reopen it, which is why that name is here but
    // not in the view.
    EXPECT_EQ(m_pModule->m_Restored, QVector<QByteArray>({"wing", "gone"}));
    EXPECT_EQ(Shown(1), QStringList{"wing: wing in view 1"});

    // The last entry is the one listed when it is among the first ten.
    restart.viewSimulations[0].remove(1, 10);
    // Ten of the unknown entries are removed, leaving "wing", one unknown and "gone". Two failures
    // fit the list, so no line with a count follows.
    ASSERT_TRUE(WriteFile("lacking.crst", CRestartFileWriter::WriteCompleteRestart(restart)));
    CScriptedPromptService again;
    again.Answer(QStringList{Path("lacking.crst")});
    again.Answer(1);
    Trigger("Complete (Data and Display)");
    ASSERT_EQ(again.Prompts().size(), 3);
    // The two reasons read differently: an unknown type can be given by its number alone, a known
    // one by the name of its module.
    EXPECT_TRUE(again.Prompts().at(2).text.endsWith(
        QString(":\na simulation of module type %1: this program has no such module\n"
                "a TestModule simulation: it could not be reopened")
            .arg(TestModule::kModuleType + 7)))
        << again.Prompts().at(2).text.toStdString();
}

TEST_F(RestartFilesWindowTest, AnAnalysisPaneComesBackWithTheItemOfItsSavedKeyFromTheSavedItemState)
{
    Open(1, "wing");
    m_pWindow->SlotViewerSplit(1, Qt::Horizontal, ViewSplitPlotter, 0);
    ASSERT_EQ(m_pWindow->GetAnalysisViewers().size(), 1);
    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    // The manager is shared by the whole program, so items left from elsewhere are removed first.
    items->DeleteAllAnalyzeItems();
    auto *saved = new CTableItem(true);
    m_pWindow->GetAnalysisViewers().first()->m_nAnalyzeItemId = saved->GetId();
    // The key is taken while the item exists. It is what finds the item again after the import,
    // when ids may differ.
    const QByteArray key = saved->IdentityKey();
    m_Prompts.Answer(QStringList{Path("analysis")});
    Trigger("Complete");
    // The item goes; the file's item state brings it back.
    items->DeleteAllAnalyzeItems();
    // Proves that the key finds nothing now, so an item found later came from the file.
    ASSERT_EQ(items->FindAnalyzeItemByIdentityKey(key), nullptr);

    m_Prompts.Answer(QStringList{Path("analysis.crst")});
    m_Prompts.Answer(1);
    Trigger("Complete (Data and Display)");
    ASSERT_EQ(m_pWindow->GetAnalysisViewers().size(), 1);
    const IAnalyzeItemViewer *pane = m_pWindow->GetAnalysisViewers().first();
    EXPECT_EQ(pane->m_nViewIndex, 2);
    const CAnalyzeItem *item = items->FindAnalyzeItemByIdentityKey(key);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetType(), saved->GetType());
    // The pane points to the id of the item found by key, not simply to the number it had when
    // saved.
    EXPECT_EQ(pane->m_nAnalyzeItemId, item->GetId());
    // The leaves are listed in the order of the splitter, so this checks that the analysis pane is
    // back on its old side.
    EXPECT_EQ(CMainWindow::CollectLeafWidgets(m_pWindow->GetViewSplitter()),
              (QList<QWidget *>{m_pWindow->GetViewers().first(), m_pWindow->GetAnalysisViewers().first()}));
    // Leaves the shared manager empty for the tests that follow.
    CAnalyzeItemManager::Instance()->DeleteAllAnalyzeItems();
}
