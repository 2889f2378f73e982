/*
 * Checks the import of STL files from the parts up to the whole command: the unit and placement
 * check, the domain box gathered from a view's drawables, the reading of several files, and then
 * ImportStlGeometry itself. The command asks for files, reads them behind a busy dialog, adds an
 * item for each readable file in one undo step and gathers its messages into a single warning.
 * Preferences, simulations and drawables live in shared managers, so the fixture puts back what it
 * changes. Scripted prompts and progress must be set up before the command runs, with answers
 * queued in the order the dialogs open.
 */
#include "io/stl/StlGeometryImport.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "io/stl/CStlGeometryItem.h"
#include "view/drawables/CDrawableManager.h"

#include "support/core/CStlTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/data/CScriptedTaskProgress.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CStlTestFiles.h"
#include "support/view/CTestDrawable.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using TestModule::kStlType;
constexpr qint64 kView = 1;

// A drawable with a fixed box (none when hasBox is false), registered for
// its lifetime.
class CBoxDrawable : public CTestDrawable
{
public:
    CBoxDrawable(qint64 viewId, qint64 simulationId, const DVector3D &lo, const DVector3D &hi,
                 bool hasBox = true)
        : CTestDrawable(viewId, simulationId)
    {
        // Skipping the call leaves the drawable with no box at all, which is a different case from
        // a box of zero size.
        if (hasBox)
            SetBoundingBox(lo, hi);
    }
};

TEST(StlPlausibilityTest, WarnsAboutUnitsAndPlacement)
{
    // The placeholders take the file's span, the domain's span and the factor between them, in
    // that order.
    const QString span = QStringLiteral("wing.stl: bounding box span (%1) differs from the simulation (%2) by a "
                                        "factor of %3. The file may be in different units. Use the scale control "
                                        "to correct it.");
    const QString overlap = QStringLiteral("wing.stl: bounding box does not overlap the simulation domain. The "
                                           "file may be in wrong coordinates or units.");
    const DVector3D origin{0, 0, 0};
    // The span is the longest side of a box, not its diagonal: {3000, 3000, 0} counts as 3000. A
    // factor of exactly 1000 is still accepted and 1000.5 is not, in either direction. Boxes that
    // only touch, as at x = 2, count as overlapping. A domain without extent gives no factor to
    // compare, so even a span of 1e6 passes.
    const struct
    {
        const char *what;
        DVector3D fileMin, fileMax, domainMin, domainMax;
        // Order matters, the span warning comes first. A file from 5000 to 9000 against a domain
        // from 0 to 1 has a span of 4000 and also lies outside, so it gets both.
        QStringList expected;
    } cases[] = {
        {"a thousand times larger", origin, {1000, 1, 1}, origin, {1, 1, 1}, {}},
        {"1000.5 times larger", origin, {1000.5, 1, 1}, origin, {1, 1, 1},
         {span.arg(QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("1000"))}},
        {"1000.5 times smaller", origin, {1, 1, 1}, origin, {1000.5, 2, 2},
         {span.arg(QStringLiteral("1"), QStringLiteral("1000"), QStringLiteral("1000"))}},
        {"beyond the domain along two axes", {5, 5, 0}, {6, 6, 1}, origin, {2, 2, 2}, {overlap}},
        {"touching the domain", {2, 0, 0}, {3, 1, 1}, origin, {2, 2, 2}, {}},
        {"flat file spanning too much", origin, {3000, 3000, 0}, origin, {1, 1, 1},
         {span.arg(QStringLiteral("3000"), QStringLiteral("1"), QStringLiteral("3000"))}},
        {"degenerate file outside", {9, 9, 9}, {9, 9, 9}, origin, {1, 1, 1}, {overlap}},
        {"both warnings, span first", {5000, 0, 0}, {9000, 1, 1}, origin, {1, 1, 1},
         {span.arg(QStringLiteral("4000"), QStringLiteral("1"), QStringLiteral("4000")), overlap}},
        {"no domain extent", origin, {1e6, 1, 1}, {1, 1, 1}, {1, 1, 1}, {}},
    };
    for (const auto &c : cases) {
        const QStringList warnings =
            CheckStlPlausibility(c.fileMin, c.fileMax, c.domainMin, c.domainMax, QStringLiteral("wing.stl"));
        EXPECT_EQ(warnings, c.expected) << c.what << ": " << warnings.join(QLatin1Char('|')).toStdString();
    }
}

TEST(StlDomainBoundsTest, TakesTheBoxesOfTheViewsDrawablesOfTheSimulation)
{
    const CBoxDrawable wide(kView, 5, {-1, 0, 0}, {1, 2, 3});
    const CBoxDrawable high(kView, 5, {0, 0, 0}, {0.5, 0.5, 9});
    // A box without extent is left out; if it counted, the lower corner would drop to -50.
    const CBoxDrawable flat(kView, 5, {-50, -50, -50}, {-50, -50, -50});
    const CBoxDrawable none(kView, 5, {}, {}, false);
    const CBoxDrawable otherSimulation(kView, 6, {-100, 0, 0}, {0, 0, 0});
    const CBoxDrawable otherView(kView + 1, 5, {-100, 0, 0}, {0, 1, 0});
    // The starting values are inverted extremes, so a component the function failed to set would
    // stand out as 1e300.
    DVector3D lo{1e300, 1e300, 1e300};
    DVector3D hi{-1e300, -1e300, -1e300};
    ASSERT_TRUE(ComputeViewDomainBounds(kView, 5, lo, hi));
    EXPECT_EQ(lo, (DVector3D{-1, 0, 0}));
    // The union is taken per axis: x and y come from the first box (1 and 2), z from the second
    // (9).
    EXPECT_EQ(hi, (DVector3D{1, 2, 9}));

    DVector3D emptyLo;
    DVector3D emptyHi;
    // No drawable belongs to simulation 7, and the return value is what tells the caller that
    // there is no domain.
    EXPECT_FALSE(ComputeViewDomainBounds(kView, 7, emptyLo, emptyHi));
}

TEST(StlReadFilesTest, OneResultPerPathInOrder)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.stl"));
    ASSERT_TRUE(CStlTestFiles::Write(good, CStlTestFiles::Ascii(CStlTestFiles::Cube())));
    const QString missing = dir.filePath(QStringLiteral("missing.stl"));
    // The failing path comes first, so an error that stopped the reading or shifted the results
    // would show in the second one.
    const QVector<StlGeometryImport::Result> results = StlGeometryImport::ReadFiles({missing, good});
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results.at(0).Path, missing);
    EXPECT_FALSE(results.at(0).Read);
    EXPECT_EQ(results.at(0).Error, QStringLiteral("File does not exist: ") + missing);
    EXPECT_TRUE(results.at(0).Mesh.Indices.isEmpty());
    EXPECT_TRUE(results.at(1).Read);
    EXPECT_TRUE(results.at(1).Error.isEmpty());
    EXPECT_EQ(results.at(1).Mesh.GetTriangleCount(), 12);
}

// The command on a simulation shown in one view, with the file dialog and
// the busy dialog scripted.
class StlImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        // The preferences are shared by the whole test program, so the folder found here is put
        // back in TearDown.
        m_SavedDirectory = CPreferences::Instance().GetRecentDirectory();
        CPreferences::Instance().SetRecentDirectory(m_Dir.path());
        m_pSimulation = new CStlTestSimulation();
        // The manager takes the simulation over, and the fixture never deletes it. The id is kept
        // because it stays usable for a lookup after the simulation is closed.
        m_nSimulationId = CSimulationManager::Instance()->AddSimulation(m_pSimulation, kView);
    }

    void TearDown() override
    {
        // This clears the simulation added in SetUp, so that the next test starts with an empty
        // manager.
        ResetSimulationManager();
        CPreferences::Instance().SetRecentDirectory(m_SavedDirectory);
    }

    QString Write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = m_Dir.filePath(name);
        EXPECT_TRUE(CStlTestFiles::Write(path, bytes));
        return path;
    }

    QVector<CStlGeometryItem *> Items() const
    {
        QVector<CStlGeometryItem *> items;
        for (CItem *item : m_pSimulation->GetItemList(kStlType))
            items.append(dynamic_cast<CStlGeometryItem *>(item));
        return items;
    }

    QTemporaryDir m_Dir;
    QString m_SavedDirectory;
    // Not owned. The test that closes the simulation goes by m_nSimulationId afterwards and leaves
    // this pointer alone.
    CStlTestSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulationId = -1;
};

TEST_F(StlImportTest, ThreeFilesWithOneBadGiveTwoItemsInOneUndoStep)
{
    const QString wing = Write(QStringLiteral("wing.stl"), CStlTestFiles::Binary(CStlTestFiles::Cube()));
    // The text ends right after a facet has been opened, which gives an error that is easy to tell
    // from a missing file.
    const QString bad = Write(QStringLiteral("bad.stl"), "solid x\nfacet normal 0 0 1\n");
    const QString tail = Write(QStringLiteral("tail.stl"), CStlTestFiles::Ascii(CStlTestFiles::SharedEdgePair()));
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{wing, bad, tail});
    CScriptedProgressScope progress;

    ImportStlGeometry(m_pSimulation, kStlType, kView);

    // The good files cause no message, and the bad one does not stop tail.stl, which comes after
    // it.
    ASSERT_EQ(prompts.Kinds(), (QStringList{QStringLiteral("open files"), QStringLiteral("warning")}));
    EXPECT_EQ(prompts.Prompts().at(0).title, QStringLiteral("Import STL Geometry"));
    EXPECT_EQ(prompts.Prompts().at(0).filter, QStringLiteral("STL Geometry (*.stl *.stl2d);;All Files (*)"));
    EXPECT_EQ(prompts.Prompts().at(1).title, QStringLiteral("Import STL Geometry"));
    EXPECT_EQ(prompts.Prompts().at(1).text, QStringLiteral("bad.stl: File ended inside a facet block"));
    EXPECT_EQ(progress.Log().label, QStringLiteral("Reading STL geometry..."));
    EXPECT_TRUE(progress.Log().cancelText.isEmpty());
    // One busy dialog covers all three files.
    EXPECT_EQ(progress.Log().opened, 1);

    const QVector<CStlGeometryItem *> items = Items();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0)->GetName(0), QStringLiteral("wing"));
    EXPECT_EQ(items.at(0)->GetMesh().GetTriangleCount(), 12);
    EXPECT_EQ(items.at(1)->GetStlFile(), tail);
    EXPECT_NE(items.at(0)->GetMainSelectable(kView), nullptr);
    // Both items share one undo step, so the single Undo below has to remove the two together.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
    EXPECT_EQ(CPreferences::Instance().GetRecentDirectory(), QFileInfo(wing).absolutePath());

    ASSERT_TRUE(m_pSimulation->Undo());
    EXPECT_TRUE(Items().isEmpty());
    ASSERT_TRUE(m_pSimulation->Redo());
    // The list is fetched again, since undo and redo replace the item objects and the earlier
    // pointers no longer apply.
    ASSERT_EQ(Items().size(), 2);
    // Items rebuilt from the redo state show their geometry again.
    EXPECT_EQ(Items().at(0)->GetMesh().GetTriangleCount(), 12);
    EXPECT_EQ(Items().at(1)->GetMesh().GetTriangleCount(), 2);
}

TEST_F(StlImportTest, CancelledDialogChangesNothing)
{
    CPreferences::Instance().SetRecentDirectory(QStringLiteral("/kept/folder"));
    CScriptedPromptService prompts;
    // An empty list stands for a cancelled file dialog.
    prompts.Answer(QStringList());
    CScriptedProgressScope progress;
    ImportStlGeometry(m_pSimulation, kStlType, kView);
    EXPECT_EQ(prompts.Prompts().at(0).directory, QStringLiteral("/kept/folder"));
    EXPECT_EQ(prompts.Kinds(), QStringList{QStringLiteral("open files")});
    // The busy dialog is not even created when there is nothing to read.
    EXPECT_EQ(progress.Log().created, 0);
    EXPECT_EQ(CPreferences::Instance().GetRecentDirectory(), QStringLiteral("/kept/folder"));
    EXPECT_EQ(m_pSimulation->GetItemCount(), 0);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 0);

    // With a null simulation the command returns before it opens a dialog, so the count of prompts
    // stays at one.
    ImportStlGeometry(nullptr, kStlType, kView);
    EXPECT_EQ(prompts.Prompts().size(), 1);
}

// The first dialog of a run with no stored folder opens in the current
// directory; later ones in the folder of the last import's first file.
TEST_F(StlImportTest, DialogStartsWhereTheLastImportWas)
{
    const QString wing = Write(QStringLiteral("wing.stl"), CStlTestFiles::Binary(CStlTestFiles::Cube()));
    CPreferences::Instance().SetRecentDirectory(QString());
    // The flag is static and thus shared between tests, so a file dialog opened earlier in the run
    // may have used it up already.
    IPromptService::SetFirstFileDialogPending(true);
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{wing});
    // Cancelling the second dialog is enough, as only the folder it opened in is of interest.
    prompts.Answer(QStringList());
    CScriptedProgressScope progress;
    ImportStlGeometry(m_pSimulation, kStlType, kView);
    ImportStlGeometry(m_pSimulation, kStlType, kView);
    ASSERT_EQ(prompts.Prompts().size(), 2);
    EXPECT_EQ(prompts.Prompts().at(0).directory, QDir::currentPath());
    EXPECT_EQ(prompts.Prompts().at(1).directory, QFileInfo(wing).absolutePath());
}

TEST_F(StlImportTest, SimulationClosedWhileReadingDropsTheResults)
{
    const QString wing = Write(QStringLiteral("wing.stl"), CStlTestFiles::Binary(CStlTestFiles::Cube()));
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{wing, wing});
    // Closed while the files are read.
    CScriptedProgressScope progress(
        [this](CScriptedTaskProgress &) {
            // This runs inside ImportStlGeometry, between the choice of files and the creation of
            // items. The command was given a pointer to this simulation and must notice that it is
            // gone before using it again.
            CSimulationManager::Instance()->CloseSimulationInView(m_nSimulationId, kView);
        },
        EScriptTime::OnOpen);
    ImportStlGeometry(m_pSimulation, kStlType, kView);
    EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(m_nSimulationId), nullptr);
    // The file dialog is the only prompt: dropped results cause no warning.
    EXPECT_EQ(prompts.Kinds(), QStringList{QStringLiteral("open files")});
}

TEST_F(StlImportTest, ModuleWithoutGeometryItemsSaysSoPerFile)
{
    m_pSimulation->refuseStl = true;
    const QString wing = Write(QStringLiteral("wing.stl"), CStlTestFiles::Binary(CStlTestFiles::Cube()));
    const QString tail = Write(QStringLiteral("tail.stl"), CStlTestFiles::Binary(CStlTestFiles::Cube()));
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{wing, tail});
    CScriptedProgressScope progress;
    ImportStlGeometry(m_pSimulation, kStlType, kView);
    ASSERT_EQ(prompts.Kinds().size(), 2);
    // The failures are joined into one warning, a line per file in the order chosen.
    EXPECT_EQ(prompts.Prompts().at(1).text,
              QStringLiteral("wing.stl: failed to create geometry item.\ntail.stl: failed to create geometry item."));
    EXPECT_EQ(m_pSimulation->GetItemCount(), 0);
    // A run that adds nothing must not leave an empty undo step behind.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 0);
}

TEST_F(StlImportTest, FileFarFromTheShownDomainIsKeptWithAWarning)
{
    // The drawable is registered only while it exists, so it has to stay in scope until the import
    // has run.
    const CBoxDrawable shown(kView, m_nSimulationId, {0, 0, 0}, {0.001, 0.001, 0.001});
    const QString wing = Write(QStringLiteral("wing.stl"), CStlTestFiles::Binary(CStlTestFiles::Cube(2.0, {5, 5, 5})));
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{wing});
    CScriptedProgressScope progress;
    ImportStlGeometry(m_pSimulation, kStlType, kView);
    ASSERT_EQ(prompts.Kinds().size(), 2);
    // A cube of side 2 placed at 5 reaches from 5 to 7. Its span is 2 / 0.001 = 2000 times that of
    // the domain, above the limit of 1000, and it lies outside as well, so both warnings appear.
    EXPECT_EQ(prompts.Prompts().at(1).text,
              CheckStlPlausibility({5, 5, 5}, {7, 7, 7}, {0, 0, 0}, {0.001, 0.001, 0.001}, QStringLiteral("wing.stl"))
                  .join(QLatin1Char('\n')));
    EXPECT_EQ(prompts.Prompts().at(1).text.count(QStringLiteral("wing.stl:")), 2);
    // The warnings are advice only; the item is added all the same.
    EXPECT_EQ(Items().size(), 1);
}
} // namespace
