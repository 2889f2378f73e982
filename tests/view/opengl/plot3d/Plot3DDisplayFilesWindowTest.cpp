// The display files that PLOT3D data sets leave in their folder, in the
// running main window: each data set keeps one file of its own there, which
// its next close replaces and which is offered to it alone; a close writes
// one only when the display changed since the open or the last write;
// closing a pane asks only about the simulations that close with it.
#include "gui/mainwindow/CMainWindow.h"

#include "core/simulation/CSimulationManager.h"
#include "gui/widgets/CTabWidget.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/CapturedMessages.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/view/CPlot3DWindowFixture.h"
#include "support/view/ViewInput.h"
#include "support/gui/ChooseCommand.h"
#include "view/annotations/CAnnotation.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

namespace
{
class Plot3DDisplayFilesWindowTest : public CPlot3DWindowFixture
{
protected:
    void SetUp() override
    {
        CPlot3DWindowFixture::SetUp();
        if (SetUpStopped())
            return;
        ASSERT_TRUE(m_Scene.WriteWing(m_Root.path()));
        m_Folder = QFileInfo(m_Scene.grid).absolutePath();
        m_Wing = {m_Scene.grid, m_Scene.q};
        // A second data set of the folder: the same blocks under other names.
        m_Tail = {QDir(m_Folder).filePath("tail.x"), QDir(m_Folder).filePath("tail.q")};
        ASSERT_TRUE(QFile::copy(m_Wing.first, m_Tail.first));
        ASSERT_TRUE(QFile::copy(m_Wing.second, m_Tail.second));
    }

    // Opens the data set into the active view through "Analyze...",
    // answering the display-file offer, if one comes, with the row given, or
    // "Skip".
    CPlot3DSimulation *Open(const QPair<QString, QString> &files, CScriptedPromptService &prompts,
                            const QVariant &offer = QVariant())
    {
        m_Scene.grid = files.first;
        m_Scene.q = files.second;
        if (!m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts, {offer}))
            return nullptr;
        return dynamic_cast<CPlot3DSimulation *>(
            CSimulationManager::Instance()->FindViewSimulation(m_Window->GetActiveViewer()->m_nViewId));
    }
    // The display-file offers among the prompts, each with its rows.
    static QList<QStringList> Offers(const CScriptedPromptService &prompts)
    {
        QList<QStringList> offers;
        for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts()) {
            if (prompt.title == "Select Display File")
                offers.append(prompt.options);
        }
        return offers;
    }
    // Closes the active view's simulation by its tab, answering "Close".
    void CloseTab() { EXPECT_EQ(CloseActiveTab(), QStringList{"Close Simulation"}); }
    // A turn of the wheel over the pane's view: the camera zooms in.
    static void ChangeView(COglViewer &pane)
    {
        SendWheel(pane.m_pDrawer, pane.m_pDrawer->rect().center(), 1);
        QCoreApplication::processEvents();
    }
    void ChangeView() { ChangeView(*m_Window->GetActiveViewer()); }
    QStringList DisplayFiles() const
    {
        return QDir(m_Folder).entryList({"*~analyze.disp"}, QDir::Files, QDir::Name);
    }
    // Until the clock shows another second, so that a new display file
    // gets a name of its own.
    static bool NextSecond()
    {
        const QString stamp = QDateTime::currentDateTime().toString("hh:mm:ss");
        return WaitUntil([&stamp] { return QDateTime::currentDateTime().toString("hh:mm:ss") != stamp; });
    }
    static QString GridFileOf(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QJsonDocument::fromJson(file.readAll())
            .object()
            .value("userCustomSettings")
            .toObject()
            .value("dataFiles.gridFile")
            .toString();
    }

    QString m_Folder;
    QPair<QString, QString> m_Wing;
    QPair<QString, QString> m_Tail;
};
} // namespace

TEST_F(Plot3DDisplayFilesWindowTest, EachDataSetKeepsOneDisplayFileOfItsOwnThatOnlyItIsOffered)
{
    CScriptedPromptService prompts;
    ASSERT_NE(Open(m_Wing, prompts), nullptr);
    EXPECT_TRUE(Offers(prompts).isEmpty());
    ChangeView();
    CloseTab();
    const QStringList wingFiles = DisplayFiles();
    ASSERT_EQ(wingFiles.size(), 1);
    EXPECT_EQ(GridFileOf(QDir(m_Folder).filePath(wingFiles.first())), m_Wing.first);

    // The other data set of the folder is not offered the wing's file.
    ASSERT_TRUE(NextSecond());
    CScriptedPromptService tailPrompts;
    ASSERT_NE(Open(m_Tail, tailPrompts), nullptr);
    EXPECT_TRUE(Offers(tailPrompts).isEmpty()) << Offers(tailPrompts).value(0).join(", ").toStdString();
    ChangeView();
    CloseTab();
    const QStringList both = DisplayFiles();
    ASSERT_EQ(both.size(), 2);
    const QString tailFile = both.at(both.at(0) == wingFiles.first() ? 1 : 0);
    EXPECT_EQ(GridFileOf(QDir(m_Folder).filePath(tailFile)), m_Tail.first);

    // Each close of a data set shown from its file replaces that file,
    // however often it is opened: the wing is offered its own file only.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const QStringList before = DisplayFiles();
        ASSERT_TRUE(NextSecond());
        CScriptedPromptService again;
        ASSERT_NE(Open(m_Wing, again, 0), nullptr);
        QStringList ownBefore = before;
        ownBefore.removeOne(tailFile);
        EXPECT_EQ(Offers(again), QList<QStringList>{ownBefore});
        ChangeView();
        CloseTab();
        const QStringList after = DisplayFiles();
        ASSERT_EQ(after.size(), 2) << after.join(", ").toStdString();
        EXPECT_TRUE(after.contains(tailFile));
        EXPECT_FALSE(after.contains(ownBefore.value(0)));
    }
    m_pView->makeCurrent();
}

TEST_F(Plot3DDisplayFilesWindowTest, ClosingAPaneAsksOnlyAboutTheSimulationsThatCloseWithIt)
{
    CScriptedPromptService prompts;
    CPlot3DSimulation *wing = Open(m_Wing, prompts);
    ASSERT_NE(wing, nullptr);
    const qint64 wingId = wing->GetSimulationId();
    // A copy of the pane shows the wing too; the tail is opened there.
    COglViewer *first = m_Window->GetActiveViewer();
    QAction *copy = first->findChild<QAction *>("actionHCopy");
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    COglViewer *second = m_Window->GetActiveViewer();
    ASSERT_NE(second, first);
    ASSERT_NE(second->m_nViewId, first->m_nViewId);
    CScriptedPromptService tailPrompts;
    CPlot3DSimulation *tail = Open(m_Tail, tailPrompts);
    ASSERT_NE(tail, nullptr);
    ASSERT_NE(tail, wing);
    const qint64 tailId = tail->GetSimulationId();
    const QString tailName = tail->GetName();
    CSimulationManager *simulations = CSimulationManager::Instance();
    ASSERT_EQ(simulations->GetSimulationIdsOfView(second->m_nViewId), (QVector<qint64>{wingId, tailId}));

    // Only the tail closes with the pane; its display file is saved under
    // the name chosen for it.
    const QString chosen = QDir(m_Root.path()).filePath("tail-view.disp");
    CScriptedPromptService closing;
    closing.Answer(0); // "Save As..."
    closing.Answer(QStringList{chosen});
    QTest::mouseClick(second->findChild<QPushButton *>("m_pCloseViewB"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(closing.Prompts().size(), 2) << closing.Titles().join(", ").toStdString();
    EXPECT_EQ(closing.Prompts().at(0).text,
              QString("Would you like to save '%1' display file with a different name?").arg(tailName));
    EXPECT_EQ(closing.Prompts().at(1).title, "Save Display File");
    EXPECT_EQ(simulations->FindSimulation(tailId), nullptr);
    EXPECT_NE(simulations->FindSimulation(wingId), nullptr);
    EXPECT_EQ(GridFileOf(chosen), m_Tail.first);
    m_pView->makeCurrent();
}

// Reopened with "Skip" to the offer, the data set is not shown from its
// earlier file, which stays as it was: a close after a change (a zoom, or
// blocks hidden) adds a file beside it, one without a change writes
// nothing, so that the next open offers first the file of the last changed
// display.
TEST_F(Plot3DDisplayFilesWindowTest, AFileSkippedAtTheOpenStaysAndOnlyAChangedDisplayAddsOne)
{
    enum class Change_e { None, Zoomed, Hidden };
    const struct
    {
        const char *name;
        Change_e change;
    } cases[] = {{"unchanged", Change_e::None}, {"zoomed", Change_e::Zoomed}, {"hidden", Change_e::Hidden}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        for (const QString &file : DisplayFiles())
            ASSERT_TRUE(QFile::remove(QDir(m_Folder).filePath(file)));
        CScriptedPromptService prompts;
        ASSERT_NE(Open(m_Wing, prompts), nullptr);
        ChangeView();
        CloseTab();
        const QStringList first = DisplayFiles();
        ASSERT_EQ(first.size(), 1);
        QFile earlier(QDir(m_Folder).filePath(first.first()));
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        const QByteArray saved = earlier.readAll();
        earlier.close();

        ASSERT_TRUE(NextSecond());
        CScriptedPromptService again;
        ASSERT_NE(Open(m_Wing, again), nullptr);
        EXPECT_EQ(Offers(again), QList<QStringList>{first});
        if (test.change == Change_e::Zoomed) {
            ChangeView();
        } else if (test.change == Change_e::Hidden) {
            for (const char *caption : {"Select All", "Hide"}) {
                QAction *action = FindWindowCommand(*m_Window, caption);
                ASSERT_TRUE(action && action->isEnabled()) << caption;
                action->trigger();
                QCoreApplication::processEvents();
            }
        }
        CloseTab();
        const QStringList after = DisplayFiles();
        ASSERT_EQ(after.size(), test.change == Change_e::None ? 1 : 2) << after.join(", ").toStdString();
        EXPECT_TRUE(after.contains(first.first()));
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), saved);
        earlier.close();

        // The next open offers the newest file first.
        ASSERT_TRUE(NextSecond());
        CScriptedPromptService third;
        ASSERT_NE(Open(m_Wing, third), nullptr);
        const QList<QStringList> offers = Offers(third);
        ASSERT_EQ(offers.size(), 1);
        EXPECT_EQ(offers.first().value(0), after.last());
        CloseTab();
        EXPECT_EQ(DisplayFiles(), after);
    }
    m_pView->makeCurrent();
}

// The window's close writes the changed display's file, then the
// simulation's own close finds it written: the log tells the write and never
// that none was written.
TEST_F(Plot3DDisplayFilesWindowTest, AWindowCloseThatWroteTheDisplayFileNeverLogsThatItWroteNone)
{
    for (const QString &file : DisplayFiles())
        ASSERT_TRUE(QFile::remove(QDir(m_Folder).filePath(file)));
    CScriptedPromptService prompts;
    ASSERT_NE(Open(m_Wing, prompts), nullptr);
    ChangeView();
    CCapturedMessages log;
    {
        CScriptedPromptService closing;
        closing.Answer(1); // "Close"
        m_Window->close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(closing.Titles().contains("Close Simulation")) << closing.Titles().join(", ").toStdString();
    }
    ASSERT_EQ(DisplayFiles().size(), 1);
    CloseTab();
    EXPECT_EQ(DisplayFiles().size(), 1);
    EXPECT_FALSE(log.AnyContains("No display file written")) << log.Warnings().join("\n").toStdString();
    m_pView->makeCurrent();
}

// The window's close finds a display unchanged since the analysis, or since
// its display file was offered, and writes none; the simulation's own close
// after it says so no more: the log says it once per simulation.
TEST_F(Plot3DDisplayFilesWindowTest, AnExitOfAnUnchangedDisplayLogsOnceThatItWroteNone)
{
    CScriptedPromptService first;
    ASSERT_NE(Open(m_Wing, first), nullptr);
    ChangeView();
    CloseTab();
    ASSERT_EQ(DisplayFiles().size(), 1);
    const struct
    {
        const char *what;
        QVariant offer;
    } cases[] = {{"skipped", QVariant()}, {"its display file chosen", QVariant(0)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CScriptedPromptService prompts;
        CPlot3DSimulation *simulation = Open(m_Wing, prompts, c.offer);
        ASSERT_NE(simulation, nullptr);
        ASSERT_EQ(Offers(prompts).size(), 1);
        const QString name = simulation->GetName();
        CCapturedMessages log;
        {
            CScriptedPromptService closing;
            closing.Answer(1); // "Close"
            m_Window->close();
            QCoreApplication::processEvents();
        }
        CloseTab();
        EXPECT_EQ(log.Warnings().filter("No display file written for '" + name + "'").size(), 1)
            << log.Warnings().join("\n").toStdString();
        EXPECT_EQ(DisplayFiles().size(), 1);
        m_Window->show();
    }
    m_pView->makeCurrent();
}

// A legend dragged to another place is a change of the display: the close
// writes the data set's display file anew.
TEST_F(Plot3DDisplayFilesWindowTest, ALegendDraggedElsewhereMakesTheCloseWriteADisplayFile)
{
    for (const QString &file : DisplayFiles())
        ASSERT_TRUE(QFile::remove(QDir(m_Folder).filePath(file)));
    ASSERT_NE(OpenWingShadedBy("R"), nullptr);
    ASSERT_TRUE(ChooseCommand(*m_Window, "Show / Hide Legend"));
    m_pView->grabFramebuffer();
    CloseTab();
    const QStringList first = DisplayFiles();
    ASSERT_EQ(first.size(), 1);

    ASSERT_TRUE(NextSecond());
    CScriptedPromptService again;
    ASSERT_NE(Open(m_Wing, again, 0), nullptr);
    COpenGLDrawer *view = m_Window->GetActiveViewer()->m_pDrawer;
    view->grabFramebuffer();
    ASSERT_FALSE(view->GetShownLegends().isEmpty());
    const QRect legend = (*view->GetShownLegends().begin())->GetRect();
    const QPoint from = legend.center();
    const QPoint to = from + QPoint(40, 30);
    SendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_EQ((*view->GetShownLegends().begin())->GetRect().topLeft(), legend.topLeft() + QPoint(40, 30));
    CloseTab();
    // The data set's file is replaced by the newer one.
    const QStringList after = DisplayFiles();
    ASSERT_EQ(after.size(), 1);
    EXPECT_NE(after, first);
    m_pView->makeCurrent();
}

// The same for a saved simulation opened again with "Open...": "Skip" to
// the offer, then "Close", keeps the display file its first close wrote
// and adds none.
TEST_F(Plot3DDisplayFilesWindowTest, ASavedSimulationReopenedWithSkipKeepsItsEarlierDisplayFile)
{
    CScriptedPromptService prompts;
    ASSERT_NE(Open(m_Wing, prompts), nullptr);
    const QString saved = QDir(m_Root.path()).filePath("wing-case");
    {
        CScriptedPromptService saving;
        saving.Answer(QStringList{saved});
        QAction *saveAs = MenuAction("Save As...");
        ASSERT_NE(saveAs, nullptr);
        saveAs->trigger();
    }
    ASSERT_TRUE(QFileInfo::exists(saved + ".morva"));
    ChangeView();
    CloseTab();
    const QStringList first = DisplayFiles();
    ASSERT_EQ(first.size(), 1);

    ASSERT_TRUE(NextSecond());
    CScriptedPromptService opening;
    opening.Answer(QStringList{saved + ".morva"});
    opening.Answer(QVariant()); // "Skip"
    QAction *open = MenuAction("Open...");
    ASSERT_NE(open, nullptr);
    open->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(CSimulationManager::Instance()->FindViewSimulation(m_Window->GetActiveViewer()->m_nViewId), nullptr);
    EXPECT_EQ(Offers(opening), QList<QStringList>{first});
    // Nothing changed since the open: the close writes no file.
    CloseTab();
    EXPECT_EQ(DisplayFiles(), first);
    m_pView->makeCurrent();
}

// "Close" and "Save As..." mean the same for a tab and for a pane: "Close"
// writes the display file in the data set's folder, "Save As..." under the
// name typed, with ".disp" added when it has no such suffix, and no other.
TEST_F(Plot3DDisplayFilesWindowTest, APaneAndATabClosedWithTheSameAnswerWriteTheSameFiles)
{
    CScriptedPromptService wingPrompts;
    ASSERT_NE(Open(m_Wing, wingPrompts), nullptr);
    const QString typed = QDir(m_Root.path()).filePath("tail-view");
    struct SCase
    {
        const char *name;
        bool pane;
        QString saveAs; // empty: "Close"
    };
    const SCase cases[] = {
        {"tab, Close", false, QString()},
        {"pane, Close", true, QString()},
        {"tab, Save As", false, typed},
        {"pane, Save As", true, typed},
        {"pane, Save As with the suffix", true, typed + ".disp"},
    };
    CSimulationManager *simulations = CSimulationManager::Instance();
    for (const SCase &test : cases) {
        SCOPED_TRACE(test.name);
        for (const QString &file : DisplayFiles())
            ASSERT_TRUE(QFile::remove(QDir(m_Folder).filePath(file)));
        QFile::remove(typed + ".disp");
        COglViewer *first = m_Window->GetActiveViewer();
        COglViewer *pane = first;
        if (test.pane) {
            QAction *copy = first->findChild<QAction *>("actionHCopy");
            ASSERT_NE(copy, nullptr);
            copy->trigger();
            pane = m_Window->GetActiveViewer();
            ASSERT_NE(pane, first);
        }
        CScriptedPromptService tailPrompts;
        CPlot3DSimulation *tail = Open(m_Tail, tailPrompts);
        ASSERT_NE(tail, nullptr);
        const qint64 tailId = tail->GetSimulationId();
        ChangeView(*pane);

        CScriptedPromptService closing;
        closing.Answer(test.saveAs.isEmpty() ? 1 : 0);
        if (!test.saveAs.isEmpty())
            closing.Answer(QStringList{test.saveAs});
        if (test.pane) {
            QTest::mouseClick(pane->findChild<QPushButton *>("m_pCloseViewB"), Qt::LeftButton);
        } else {
            auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
            ASSERT_NE(tabs, nullptr);
            emit tabs->tabCloseRequested(tabs->currentIndex());
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(simulations->FindSimulation(tailId), nullptr) << closing.Titles().join(", ").toStdString();
        const QStringList asked = closing.Titles();
        EXPECT_EQ(asked, test.saveAs.isEmpty() ? QStringList{"Close Simulation"}
                                               : (QStringList{"Close Simulation", "Save Display File"}));
        if (!test.saveAs.isEmpty()) {
            const CScriptedPromptService::SPrompt &dialog = closing.Prompts().at(1);
            EXPECT_EQ(dialog.options, (QStringList{"Display Files (*.disp)", "disp"}));
            EXPECT_EQ(GridFileOf(typed + ".disp"), m_Tail.first);
            EXPECT_FALSE(QFile::exists(typed));
        }
        // The named file holds the display: the close adds none beside it.
        const QStringList written = DisplayFiles();
        ASSERT_EQ(written.size(), test.saveAs.isEmpty() ? 1 : 0) << written.join(", ").toStdString();
        if (test.saveAs.isEmpty()) {
            EXPECT_EQ(GridFileOf(QDir(m_Folder).filePath(written.first())), m_Tail.first);
        }
    }
    m_pView->makeCurrent();
}
