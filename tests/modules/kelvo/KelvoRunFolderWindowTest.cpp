// A Kelvo run folder analysed through the real window's Analyze... ->
// Kelvo with the import browser answering the solver case: the echo file
// names the plot and log files and the walls; the wall face is drawn, the
// far field is not, each log file becomes an item. Closing the view leaves a
// display file in the run folder, which the next analysis offers first and
// which brings the coordinate surface back. A frame written later into a
// moving-grid run is added through the reload button with its own grid.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "gui/widgets/CTabWidget.h"
#include "modules/kelvo/model/sources/KelvoImportBrowser.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CSelectable.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/ReloadGestures.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CTextTestDir.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/modules/kelvo/shared/UnsBlockFaces.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace
{
using Writer = CUnstructuredCgnsWriter;

const QByteArray kEcho = "Kelvo 2.75\n"
                         "--plot\n"
                         "    -prefix ./plot/flow\n"
                         "--log\n"
                         "    -prefix ./log/forces\n"
                         "--bc\n"
                         "    -name skin\n"
                         "    -type NoSlipWall\n"
                         "--bc\n"
                         "    -name far\n"
                         "    -type farfield\n";

const QByteArray kForces = "# -----  ------------\n"
                           "# Iter   CL\n"
                           "# -----  ------------\n"
                           "      1  0.25\n"
                           "      2  0.5\n";

class KelvoRunFolderWindowTest : public CModuleWindowFixture
{
protected:
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        m_Previous = SetKelvoImportBrowser([this](const QString &, bool offerCase, SKelvoSourceSelection &selection) {
            m_OfferedCase = offerCase;
            selection.folder = m_Dir.Root();
            // The solver case, or the family of files chosen instead.
            if (m_Family.isEmpty())
                selection.caseText = QDir::toNativeSeparators(m_Dir.Root());
            selection.frames = m_Family;
            return true;
        });
    }
    void TearDown() override
    {
        SetKelvoImportBrowser(m_Previous);
        CModuleWindowFixture::TearDown();
    }

    void WriteRunFolder()
    {
        ASSERT_FALSE(m_Dir.Write("input/case.echo", kEcho).isEmpty());
        ASSERT_FALSE(m_Dir.MakeFolder("plot").isEmpty());
        ASSERT_TRUE(Writer::WriteZones(m_Dir.Path("plot/flow.cgns"),
                                       {Writer::WithField(Writer::FlowZone("wing", {"skin", "far"}), "Density", 2)}));
        ASSERT_FALSE(m_Dir.Write("log/forces_1.dat", kForces).isEmpty());
        ASSERT_FALSE(m_Dir.Write("log/forces_2.dat", kForces).isEmpty());
    }

    CKelvoSimulation *Analyze() { return dynamic_cast<CKelvoSimulation *>(AnalyzeThrough("Kelvo")); }

    CSelectable *Face(const CKelvoSimulation &simulation, const QString &name) const
    {
        return FindBCFace(simulation, m_nViewId, name);
    }

    QVector<ISelectable *> CoordinateSurfaces(const CKelvoSimulation &simulation) const
    {
        return CSelectableManager::Instance()->GetSelectablesByMask(m_nViewId, simulation.GetSimulationId(), 4, false);
    }

    CTextTestDir m_Dir;
    KelvoImportBrowser m_Previous;
    bool m_OfferedCase = false;
    KelvoFrameMap m_Family;
};

TEST_F(KelvoRunFolderWindowTest, ARunFolderIsAnalysedByItsEchoFileAndItsClosedViewIsOfferedNextTime)
{
    WriteRunFolder();
    CScriptedPromptService prompts;
    const QString before = QDir::currentPath();
    CKelvoSimulation *analysed = Analyze();
    ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
    EXPECT_TRUE(m_OfferedCase);
    EXPECT_TRUE(prompts.Prompts().isEmpty()) << prompts.Titles().join(", ").toStdString();
    EXPECT_EQ(analysed->GetName(), QFileInfo(m_Dir.Root()).fileName() + "-Kelvo");
    // The run folder is current after the analysis, not the plot folder.
    EXPECT_EQ(QDir::currentPath(), QDir(m_Dir.Root()).absolutePath());
    QDir::setCurrent(before);

    // The wall is drawn, the far field is not.
    CSelectable *skin = Face(*analysed, "skin");
    CSelectable *far = Face(*analysed, "far");
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(far, nullptr);
    EXPECT_TRUE(skin->IsVisible(false));
    EXPECT_FALSE(far->IsVisible(false));
    // Looked at obliquely, so that the cube's side faces show.
    LookAtUnitCubeObliquely(*m_Window->findChild<COglViewer *>()->m_pDrawer);
    ASSERT_TRUE(WaitUntil([this] { return ScenePixels() > 0; }));
    const QImage shown = SceneImage();
    skin->SetVisible(false, false);
    const QImage withoutSkin = SceneImage();
    EXPECT_GT(ChangedPixels(shown, withoutSkin), 0);
    // The far field would draw.
    far->SetVisible(true, false);
    EXPECT_GT(ChangedPixels(withoutSkin, SceneImage()), 0);
    far->SetVisible(false, false);
    skin->SetVisible(true, false);
    EXPECT_EQ(ChangedPixels(shown, SceneImage()), 0);

    // One log item per log file beginning with the echoed prefix.
    QStringList logs;
    for (const CItem *item : analysed->GetItemList(CKelvoSimulation::LogItemType)) {
        logs.append(item->GetName(0));
        EXPECT_EQ(item->GetHistoryRowCount(), 2) << item->GetName(0).toStdString();
    }
    std::sort(logs.begin(), logs.end());
    EXPECT_EQ(logs, (QStringList{"forces_1", "forces_2"}));

    // A coordinate surface, then the view closed.
    QAction *create = ShownMenuAction("Coordinate Surface");
    ASSERT_NE(create, nullptr);
    create->trigger();
    QCoreApplication::processEvents();
    const QVector<ISelectable *> surfaces = CoordinateSurfaces(*analysed);
    ASSERT_EQ(surfaces.size(), 1);
    auto *surface = dynamic_cast<CCoordinateSurfaceSelectable *>(surfaces.first());
    ASSERT_NE(surface, nullptr);
    surface->GetIntersector()->SetPlane(DVector3D{0.0, 1.0, 0.0}, 0.4);
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    // Its data is not saved: Yes, then "Close" for the display file.
    prompts.Answer(int(QMessageBox::Yes));
    prompts.Answer(1);
    emit tabs->tabCloseRequested(0);
    QCoreApplication::processEvents();
    ASSERT_EQ(ActiveSimulation(), nullptr);
    const QStringList written = QDir(m_Dir.Root()).entryList({"*~analyze.disp"}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    const QByteArray content = CTextTestDir::Read(QDir(m_Dir.Root()).filePath(written.first()));
    EXPECT_TRUE(content.trimmed().startsWith("{\n    \"userCustomSettings\""));
    const QJsonObject display = QJsonDocument::fromJson(content).object().value("viewportDisp").toObject();
    EXPECT_EQ(display.value("coordinateSurfaces").toArray().size(), 1);
    EXPECT_EQ(
        display.value("meshBlocks").toArray().first().toObject().value("disp").toObject().value("bcs").toArray().size(),
        2);

    // Analysed again: the file is offered first and brings the surface back.
    const int asked = prompts.Prompts().size();
    prompts.Answer(0);
    CKelvoSimulation *again = Analyze();
    ASSERT_NE(again, nullptr);
    QDir::setCurrent(before);
    ASSERT_EQ(prompts.Prompts().size(), asked + 1) << prompts.Titles().join(", ").toStdString();
    const CScriptedPromptService::SPrompt &offer = prompts.Prompts().last();
    EXPECT_EQ(offer.title, "Select Display File");
    EXPECT_EQ(offer.options.value(0), written.first());
    EXPECT_EQ(again->GetDisplayFile(), QDir(m_Dir.Root()).filePath(written.first()));
    const QVector<ISelectable *> restored = CoordinateSurfaces(*again);
    ASSERT_EQ(restored.size(), 1);
    const auto *back = dynamic_cast<const CCoordinateSurfaceSelectable *>(restored.first());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetIntersector()->GetNormal(), (DVector3D{0.0, 1.0, 0.0}));
    EXPECT_DOUBLE_EQ(back->GetIntersector()->GetValue(), 0.4);
    EXPECT_TRUE(Face(*again, "skin")->IsVisible(false));
    EXPECT_FALSE(Face(*again, "far")->IsVisible(false));
}

TEST_F(KelvoRunFolderWindowTest, TheFramesAddedToAMovingGridRunShowTheirOwnGrid)
{
    ASSERT_FALSE(m_Dir.Write("input/case.echo", kEcho).isEmpty());
    ASSERT_FALSE(m_Dir.MakeFolder("plot").isEmpty());
    const auto writeFrame = [this](int frame) {
        ASSERT_TRUE(Writer::WriteZones(m_Dir.Path(QString("plot/flow-t%1.cgns").arg(frame)),
                                       {Writer::WithField(Writer::FlowZone("wing", {"skin", "far"}), "Density", 2)}));
    };
    writeFrame(1);
    writeFrame(2);
    CScriptedPromptService prompts;
    prompts.Answer(int(QMessageBox::Yes));
    CKelvoSimulation *analysed = Analyze();
    ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
    ASSERT_EQ(SimulationTimes(*analysed), (QVector<double>{1, 2}));

    // The solver wrote frame 3; the reload button's first entry adds it.
    writeFrame(3);
    prompts.Answer(0);
    ASSERT_TRUE(ClickReloadButton(*m_Window, m_nViewId, analysed->GetSimulationId()));
    EXPECT_EQ(prompts.Prompts().last().options,
              (QStringList{"Load additional transient data", "Reload all simulations' data"}));
    EXPECT_EQ(SimulationTimes(*analysed), (QVector<double>{1, 2, 3}));
    const QVector<CItem *> blocks = analysed->GetItemList(CUnsBlock::kItemType);
    ASSERT_EQ(blocks.size(), 1);
    QStringList grids;
    for (const QString &file :
         CGridManager::Instance().GetGridFileNames(analysed->GetSimulationId(), blocks.first()->GetId()))
        grids.append(QFileInfo(file).fileName());
    // The new frame is shown on the grid it was written with, and the frames
    // loaded before keep theirs.
    grids.sort();
    EXPECT_EQ(grids.join(", ").toStdString(), "flow-t1.cgns, flow-t2.cgns, flow-t3.cgns");
}

TEST_F(KelvoRunFolderWindowTest, AGridImportedForARunKeepsItsDisplayFileBesideTheGrid)
{
    ASSERT_FALSE(m_Dir.MakeFolder("grids").isEmpty());
    const QString grid = m_Dir.Path("grids/wing.cgns");
    ASSERT_TRUE(Writer::WriteZones(grid, {Writer::FlowZone("wing", {"skin", "far"})}));
    auto *simulation = dynamic_cast<CKelvoSimulation *>(NewSimulation("Kelvo"));
    ASSERT_NE(simulation, nullptr);
    CScriptedPromptService prompts;
    prompts.Answer(grid);
    QAction *import = ShownMenuAction("CGNS...");
    ASSERT_NE(import, nullptr);
    import->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.Titles().value(0), "Select CGNS File");
    EXPECT_EQ(simulation->GetDirectory(), grid);
    ASSERT_EQ(simulation->GetItemList(CUnsBlock::kItemType).size(), 1);
    EXPECT_NE(Face(*simulation, "far"), nullptr);

    // A grid has no frames to add.
    EXPECT_FALSE(simulation->LoadAdditionalTransientData());
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    // Its data is not saved: Yes, then "Close" for the display file.
    prompts.Answer(int(QMessageBox::Yes));
    prompts.Answer(1);
    emit tabs->tabCloseRequested(0);
    QCoreApplication::processEvents();
    ASSERT_EQ(ActiveSimulation(), nullptr);
    const QStringList first = QDir(m_Dir.Path("grids")).entryList({"*~analyze.disp"}, QDir::Files);
    EXPECT_EQ(first.size(), 1);

    // Set up again on the same grid, a second later, and closed with
    // "Close": the new set-up was not shown from the earlier display file,
    // so its file is added beside that one, which keeps what it holds. A
    // set-up on another grid of the folder adds a file of its own.
    const QString second = m_Dir.Path("grids/tail.cgns");
    ASSERT_TRUE(Writer::WriteZones(second, {Writer::FlowZone("tail", {"skin", "far"})}));
    const struct
    {
        QString grid;
        int files; // display files in the folder afterwards
    } rounds[] = {{grid, 2}, {second, 3}, {grid, 4}};
    for (const auto &round : rounds) {
        const QString stamp = QDateTime::currentDateTime().toString("hh:mm:ss");
        ASSERT_TRUE(WaitUntil([&stamp] { return QDateTime::currentDateTime().toString("hh:mm:ss") != stamp; }));
        ASSERT_NE(NewSimulation("Kelvo"), nullptr);
        CScriptedPromptService again;
        again.Answer(round.grid);
        ShownMenuAction("CGNS...")->trigger();
        QCoreApplication::processEvents();
        // Its data is not saved: Yes, then "Close" for the display file.
        again.Answer(int(QMessageBox::Yes));
        again.Answer(1);
        emit tabs->tabCloseRequested(0);
        QCoreApplication::processEvents();
        ASSERT_EQ(ActiveSimulation(), nullptr) << again.Titles().join(", ").toStdString();
        const QStringList written = QDir(m_Dir.Path("grids")).entryList({"*~analyze.disp"}, QDir::Files);
        EXPECT_EQ(written.size(), round.files) << round.grid.toStdString() << ": " << written.join(", ").toStdString();
        EXPECT_TRUE(written.contains(first.value(0))) << round.grid.toStdString();
    }
}
} // namespace

// A folder whose CGNS files do not read names each with its reason: a file
// of its bytes swapped in pairs (as a wrong-ended copy leaves it), an empty
// one and one of text; nothing is added.
TEST_F(KelvoRunFolderWindowTest, AFolderOfUnreadableCgnsFilesNamesEachWithItsReason)
{
    const QString swapped = m_Dir.Path("swapped.cgns");
    ASSERT_TRUE(Writer::WriteZones(swapped, {Writer::WithField(Writer::FlowZone("wing", {"skin"}), "Density", 2)}));
    QFile file(swapped);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    for (int at = 0; at + 1 < bytes.size(); at += 2) {
        const char first = bytes.at(at);
        bytes[at] = bytes.at(at + 1);
        bytes[at + 1] = first;
    }
    ASSERT_TRUE(file.seek(0) && file.write(bytes) == bytes.size());
    file.close();
    ASSERT_FALSE(m_Dir.Write("empty.cgns", QByteArray()).isEmpty());
    ASSERT_FALSE(m_Dir.Write("notes.cgns", "flow solution of the wing\n").isEmpty());
    CScriptedPromptService prompts;
    EXPECT_EQ(Analyze(), nullptr);
    ASSERT_EQ(prompts.Prompts().size(), 1) << prompts.Titles().join(", ").toStdString();
    const QStringList lines = prompts.Prompts().first().text.split('\n');
    ASSERT_EQ(lines.size(), 4) << prompts.Prompts().first().text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Failed to analyze simulation. No fvlayout files found and no CGNS files with "
                                       "non-empty Flow Solution in '%1'; these CGNS files cannot be read:")
                            .arg(m_Dir.Root()));
    int n = 0;
    for (const char *name : {"empty.cgns", "notes.cgns", "swapped.cgns"}) {
        const QString named = QStringLiteral("'%1' - ").arg(QLatin1String(name));
        const QString line = lines[++n];
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(line.startsWith(named));
        EXPECT_GT(line.size(), named.size() + 8);
    }
    EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_nViewId).isEmpty());
}


// A layout family chosen in the browser has the boundary names of each of
// its files read before its first file is checked: a file declaring 10^9
// vertices its coordinates do not store, with conditions of vertices, is
// refused naming the count before the conditions are indexed by it.
TEST_F(KelvoRunFolderWindowTest, ALayoutFileDeclaringMoreVerticesThanItStoresIsRefusedNamingIt)
{
    ASSERT_FALSE(m_Dir.MakeFolder("plot").isEmpty());
    ASSERT_TRUE(Writer::WriteZones(m_Dir.Path("plot/flow.cgns"),
                                   {Writer::WithField(Writer::FlowZone("wing", {"skin", "far"}), "Density", 2)}));
    const QString part = m_Dir.Path("plot/part.cgns");
    ASSERT_TRUE(CForeignCgnsFiles::WriteBox(part, CForeignCgnsFiles::EBoundaries::VertexLists) &&
                CCgnsNodeEditor::WriteLongs(part, "/Base/Box", {1, 3}, {1000000000, 2, 0}));
    const QString layout = m_Dir.Write("plot/flow.fvlayout", "flow.cgns\npart.cgns\n");
    ASSERT_FALSE(layout.isEmpty());
    m_Family = {{0, layout}};
    CScriptedPromptService prompts;
    EXPECT_EQ(Analyze(), nullptr);
    ASSERT_EQ(prompts.Prompts().size(), 1) << prompts.Titles().join(", ").toStdString();
    EXPECT_EQ(prompts.Prompts().first().title, "Analyze Error");
    EXPECT_EQ(prompts.Prompts().first().text.toStdString(),
              "Could not read 'flow.cgns' - zone 'wing' cannot be read: failed to read vertices coordinates from CGNS "
              "file: zone 'Box' in base 'Base' declares 1000000000 vertices, more than its CoordinateX holds.");
    EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_nViewId).isEmpty());
}
