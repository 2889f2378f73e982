// The display files of a structured simulation: the data files they name,
// the data-file step of a simulation without data, the chooser and the
// view display they apply.
#include "modules/structured/model/CPlot3DSimulation.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "modules/structured/model/Plot3DFileSets.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CPlot3DTestDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace
{
constexpr qint64 kViewId = 1;

// Fixture with a recording main window, two grid files and a Q file. Tests write display files
// into a folder and load them into simulations shown in the view that the window reports as
// active.
class CPlot3DDisplayFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saving asks for a window with a viewer, so both fields are set before the window is
        // registered. Tests that need a refusal switch the viewer off again.
        m_Window.m_nActiveViewId = kViewId;
        m_Window.m_bHasViewer = true;
        CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
        CPlot3DWriter::SOptions grid;
        m_Grid = m_Files.Write("wing.x", grid, CPlot3DWriter::MakeBlocks({{5, 4, 3}, {3, 3, 2}}, grid));
        m_Second = m_Files.Write("tail.x", grid, CPlot3DWriter::MakeBlocks({{2, 2, 2}}, grid));
        CPlot3DWriter::SOptions q;
        // The dimensions repeat those of wing.x block by block, so the Q file is accepted for that
        // grid.
        q.kind = CPlot3DWriter::KindQ;
        m_Q = m_Files.Write("wing.q", q, CPlot3DWriter::MakeBlocks({{5, 4, 3}, {3, 3, 2}}, q));
    }
    void TearDown() override
    {
        // The simulations are closed while the window is still alive; it is a member and goes away
        // after TearDown.
        CWidgetManager::Instance()->CloseAllSimulations(false);
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
    }

    CPlot3DSimulation *NewSimulation()
    {
        auto *simulation = new CPlot3DSimulation();
        CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
        return simulation;
    }

    // The grid's blocks of the indices and, when given, the q file.
    static void Load(CPlot3DSimulation &simulation, const QString &grid, const QVector<qint64> &indices,
                     const QString &q, bool add)
    {
        CDataPack gridSet = ProbeFileSet(grid, FileSetRole_e::Grid);
        gridSet.SetIntList("FileIndexList", indices, {});
        // An empty path gives an empty pack, which means loading without a Q file. The series is
        // not read in these tests, so each path stands for one file.
        const CDataPack qSet = q.isEmpty() ? CDataPack() : ProbeFileSet(q, FileSetRole_e::Q);
        simulation.LoadDataSet(gridSet, qSet, {}, false, add);
    }

    // The one display file written into the folder.
    static QString WrittenFile(const QString &folder)
    {
        const QStringList files = QDir(folder).entryList({"*~analyze.disp"}, QDir::Files);
        // No match and several matches both give an empty path, so a test that uses the result
        // fails instead of reading the wrong file. This is why a folder must hold just one saved
        // display file.
        return files.size() == 1 ? QDir(folder).filePath(files.first()) : QString();
    }

    static QJsonObject Read(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened gives an empty object, and later look-ups of keys then fail
        // their checks without a crash.
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

    static bool Write(const QString &path, const QJsonObject &document)
    {
        QFile file(path);
        // The file object closes when it goes out of scope, so the text is on disk when the caller
        // goes on to load it.
        return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(document).toJson()) > 0;
    }

    int Count(const CPlot3DSimulation &simulation, qint64 mask) const
    {
        return CSelectableManager::Instance()
            ->GetSelectablesByMask(kViewId, simulation.GetSimulationId(), mask, false)
            .size();
    }

    CRecordingMainWindow m_Window;
    CPlot3DTestDir m_Files;
    // wing.x has two blocks (5 x 4 x 3 and 3 x 3 x 2), tail.x has one (2 x 2 x 2), and wing.q fits
    // wing.x.
    QString m_Grid;
    QString m_Second;
    QString m_Q;
};
} // namespace

TEST_F(CPlot3DDisplayFileTest, TheDataFilesGoIntoTheEditableSettings)
{
    const struct
    {
        const char *name;
        bool secondGrid;
        // Listed in alphabetical order, because QJsonObject returns its keys sorted and the lists
        // are compared as they are.
        QStringList keys;
    } cases[] = {
        {"one grid", false, {"dataFiles.gridFile", "dataFiles.gridFileIndexList", "dataFiles.qFile"}},
        {"two grids", true,
         {"dataFiles.gridFile", "dataFiles.gridFileIndexList", "dataFiles.gridFiles", "dataFiles.qFile"}},
    };
    for (const auto &c : cases) {
        // A new folder for each case; a second saved file in the same folder would make
        // WrittenFile return an empty path.
        QTemporaryDir folder;
        CPlot3DSimulation *simulation = NewSimulation();
        simulation->SetString("Directory", folder.path(), QString());
        Load(*simulation, m_Grid, {0, 1}, m_Q, false);
        if (c.secondGrid)
            Load(*simulation, m_Second, {0}, QString(), true);
        ASSERT_TRUE(simulation->SaveDisplayFile(kViewId)) << c.name;
        const QString written = WrittenFile(folder.path());
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        const QByteArray text = file.readAll();
        // Compared as raw text, since parsing would lose the order and the indentation that a
        // person editing the file sees.
        EXPECT_TRUE(text.startsWith("{\n    \"userCustomSettings\": {")) << c.name;
        const QJsonObject settings = QJsonDocument::fromJson(text).object()["userCustomSettings"].toObject();
        QStringList dataKeys;
        for (const QString &key : settings.keys()) {
            if (key.startsWith("dataFiles."))
                dataKeys.append(key);
        }
        EXPECT_EQ(dataKeys, c.keys) << c.name;
        // With two grids this is still the first file. The second one shows up as the extra
        // "dataFiles.gridFiles" key.
        EXPECT_EQ(settings["dataFiles.gridFile"].toString(), m_Grid) << c.name;
        EXPECT_EQ(settings["dataFiles.qFile"].toString(), m_Q) << c.name;
        // Closed before the next case, so that its simulation is the only one in the view.
        CSimulationManager::Instance()->CloseSimulationInView(simulation->GetSimulationId(), kViewId);
    }
}

// Two separate reasons for refusing to save: first a viewer but no folder, then a folder but no
// viewer. The last check makes sure that neither attempt left a file behind.
TEST_F(CPlot3DDisplayFileTest, AnEmptyDataFolderWritesNoFile)
{
    CPlot3DSimulation *simulation = NewSimulation();
    simulation->SetString("Directory", QString(), QString());
    EXPECT_FALSE(simulation->SaveDisplayFile(kViewId));
    m_Window.m_bHasViewer = false;
    simulation->SetString("Directory", m_Files.Path(""), QString());
    EXPECT_FALSE(simulation->SaveDisplayFile(kViewId));
    EXPECT_TRUE(QDir(m_Files.Path("")).entryList({"*.disp"}, QDir::Files).isEmpty());
}

TEST_F(CPlot3DDisplayFileTest, ASimulationWithoutDataLoadsTheFilesTheDisplayNames)
{
    QTemporaryDir folder;
    CPlot3DSimulation *source = NewSimulation();
    source->SetString("Directory", folder.path(), QString());
    // Just the second block is loaded, so the saved index list must be [1]. Once that list is
    // removed below, the effect can be seen in the number of blocks.
    Load(*source, m_Grid, {1}, m_Q, false);
    ASSERT_TRUE(source->SaveDisplayFile(kViewId));
    QJsonObject document = Read(WrittenFile(folder.path()));
    CSimulationManager::Instance()->CloseSimulationInView(source->GetSimulationId(), kViewId);

    // The data files and the display file move together; the display names
    // no blocks any more.
    QTemporaryDir moved;
    for (const QString &file : {m_Grid, m_Q})
        ASSERT_TRUE(QFile::copy(file, QDir(moved.path()).filePath(QFileInfo(file).fileName())));
    // With the originals gone, the paths stored in the display file lead nowhere. The loader has
    // to find files of the same names next to the display file.
    QFile::remove(m_Grid);
    QFile::remove(m_Q);
    QJsonObject settings = document["userCustomSettings"].toObject();
    EXPECT_EQ(settings["dataFiles.gridFileIndexList"].toArray(), QJsonArray{1});
    // Without the index list the whole grid file is loaded: two blocks below, although the source
    // simulation had one.
    settings.remove("dataFiles.gridFileIndexList");
    document["userCustomSettings"] = settings;
    const QString display = QDir(moved.path()).filePath("moved.disp");
    ASSERT_TRUE(Write(display, document));

    CPlot3DSimulation *empty = NewSimulation();
    ASSERT_TRUE(empty->LoadDisplayFile(display, kViewId));
    EXPECT_EQ(empty->GetGridFile(), QDir(moved.path()).filePath("wing.x"));
    EXPECT_EQ(empty->GetQFile(), QDir(moved.path()).filePath("wing.q"));
    EXPECT_EQ(empty->GetItemList(0).size(), 2);
    EXPECT_EQ(empty->GetDisplayFile(), display);

    // Loaded data stays: the keys are not read.
    CPlot3DSimulation *loaded = NewSimulation();
    // This simulation already holds tail.x. The display names wing.x, but it must be applied
    // without replacing the loaded data.
    Load(*loaded, m_Second, {0}, QString(), false);
    ASSERT_TRUE(loaded->LoadDisplayFile(display, kViewId));
    EXPECT_EQ(loaded->GetGridFile(), m_Second);
    EXPECT_EQ(loaded->GetItemList(0).size(), 1);
}

TEST_F(CPlot3DDisplayFileTest, TheChooserIsSkippedOnceAfterADisplayWasApplied)
{
    CPlot3DSimulation *simulation = NewSimulation();
    simulation->SetString("Directory", m_Files.Path(""), QString());
    Load(*simulation, m_Grid, {0, 1}, QString(), false);
    // Puts one display file into the data folder, so the chooser has something to offer.
    ASSERT_TRUE(simulation->SaveDisplayFile(kViewId));
    CScriptedPromptService prompts;
    // The flag holds for one call. The first call returns false without a prompt, and the second
    // one asks again.
    simulation->SetSkipNextDisplayChoice(true);
    EXPECT_FALSE(simulation->ChooseDisplayFile(kViewId));
    EXPECT_TRUE(prompts.Prompts().isEmpty());
    // The answer is set before the call, because the prompt is answered while ChooseDisplayFile
    // runs. Answer 0 picks the first entry, here the file saved above.
    prompts.Answer(0);
    EXPECT_TRUE(simulation->ChooseDisplayFile(kViewId));
    ASSERT_EQ(prompts.Titles(), QStringList{"Select Display File"});
    EXPECT_EQ(prompts.Prompts()[0].text, "Available Display Files");
    EXPECT_EQ(simulation->GetDisplayFile(), WrittenFile(m_Files.Path("")));
}

TEST_F(CPlot3DDisplayFileTest, TheViewDisplayDecidesTheDerivedObjects)
{
    CPlot3DSimulation *simulation = NewSimulation();
    Load(*simulation, m_Grid, {0, 1}, QString(), false);
    // Gives the view objects that the document below does not mention, to see what applying the
    // display does with them.
    simulation->CreateStreamline(kViewId, false);
    simulation->CreateItem(1, -1, false, -1, -1, 0);
    // The cut has an id and nothing else. Its subjects are left out on purpose, so that the loader
    // has to fill them in.
    const QJsonObject cut{{"selectable", QJsonObject{{"persistentId", QUuid::createUuid().toString()}}}};
    // The field names are case-sensitive: "mirror.x" is unknown and gets reported, while
    // "mirror.Y" is valid and must still be applied.
    const QJsonObject document{
        {"userCustomSettings", QJsonObject{{"mirror.x", true}, {"mirror.Y", true}}},
        {"viewportDisp", QJsonObject{{"coordinateSurfaces", QJsonArray{cut}}}},
    };
    const QString path = m_Files.Path("cut.disp");
    ASSERT_TRUE(Write(path, document));
    CScriptedPromptService prompts;
    // An unknown setting is reported but does not make the load fail; the rest of the document
    // takes effect.
    ASSERT_TRUE(simulation->LoadDisplayFile(path, kViewId));
    EXPECT_EQ(prompts.Titles(), QStringList{"Display Override Errors"});
    EXPECT_EQ(prompts.Prompts().value(0).text, "Unknown mirror field: 'mirror.x'");
    EXPECT_TRUE(CSimulationManager::Instance()->GetMirrorSettings(kViewId, simulation->GetSimulationId()).mirrorY);

    // The selectables of this mask are not named by the document and are gone from the view, while
    // the item of type 1 stays in the simulation.
    EXPECT_EQ(Count(*simulation, 64), 0);
    EXPECT_EQ(simulation->GetItemList(1).size(), 1);
    const QVector<ISelectable *> cuts =
        CSelectableManager::Instance()->GetSelectablesByMask(kViewId, simulation->GetSimulationId(), 2, false);
    ASSERT_EQ(cuts.size(), 1);
    auto *surface = dynamic_cast<CCoordinateSurfaceSelectable *>(cuts.first());
    ASSERT_NE(surface, nullptr);
    // A cut without subjects takes the main selectables of the blocks in this view. The check for
    // two serials below makes sure that this does not compare two empty lists.
    EXPECT_EQ(surface->GetIntersector()->GetSubjects(), simulation->GetBlockMainSerials(kViewId));
    EXPECT_EQ(simulation->GetBlockMainSerials(kViewId).size(), 2);
}

TEST_F(CPlot3DDisplayFileTest, AFileThatCannotBeUsedIsRefused)
{
    CPlot3DSimulation *simulation = NewSimulation();
    const QString notJson = m_Files.Path("broken.disp");
    QFile file(notJson);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    // Closed before it is loaded, so that the text has reached the disk.
    file.close();
    const QString binary = m_Files.Path("short.disp");
    QFile shortFile(binary);
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    // Two bytes that do not begin a JSON object. They must lead to another message than the broken
    // JSON text, which starts with a brace.
    shortFile.write("\x3f\xf0");
    shortFile.close();
    const struct
    {
        QString path;
        QString text;
    } cases[] = {
        {m_Files.Path("missing.disp"), "Could not open display file:\n" + m_Files.Path("missing.disp")},
        {notJson, "Invalid display file format:\n" + notJson},
        {binary, "Failed to load display data from:\n" + binary},
    };
    for (const auto &c : cases) {
        // A new service for each case, so that exactly one message per refused file can be
        // expected.
        CScriptedPromptService prompts;
        EXPECT_FALSE(simulation->LoadDisplayFile(c.path, kViewId)) << qPrintable(c.path);
        ASSERT_EQ(prompts.Titles(), QStringList{"Display File"}) << qPrintable(c.path);
        EXPECT_EQ(prompts.Prompts()[0].text, c.text);
        // A refused file must not be remembered as the current display file.
        EXPECT_TRUE(simulation->GetDisplayFile().isEmpty());
    }
}

TEST_F(CPlot3DDisplayFileTest, SaveAsWritesTheSameDocumentToTheChosenPath)
{
    CPlot3DSimulation *simulation = NewSimulation();
    Load(*simulation, m_Grid, {0, 1}, m_Q, false);
    const QString path = m_Files.Path("chosen.disp");
    // The path is given in full, and the test sets no data folder of its own.
    ASSERT_TRUE(simulation->SaveDisplayFileAs(kViewId, path));
    const QJsonObject document = Read(path);
    EXPECT_EQ(document["userCustomSettings"].toObject()["dataFiles.gridFile"].toString(), m_Grid);
    // One mesh entry for each of the two loaded blocks.
    EXPECT_EQ(document["viewportDisp"].toObject()["meshBlocks"].toArray().size(), 2);
    // The written file must also be accepted when read back into the same simulation.
    EXPECT_TRUE(simulation->LoadDisplayFile(path, kViewId));
    m_Window.m_bHasViewer = false;
    // Without a viewer the save is refused before a file is made; the check below confirms that
    // the path stays unused.
    EXPECT_FALSE(simulation->SaveDisplayFileAs(kViewId, m_Files.Path("no-pane.disp")));
    EXPECT_FALSE(QFileInfo::exists(m_Files.Path("no-pane.disp")));
}
