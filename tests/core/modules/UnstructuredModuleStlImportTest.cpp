// The unstructured module's "STL Geometry..." action with the module's own
// import hook, on STL files the test writes.
#include "core/modules/CUnstructuredModule.h"
#include "core/preferences/CPreferences.h"
#include "io/stl/CStlGeometryItem.h"
#include "io/stl/StlReader.h"

#include "support/core/CStlTestSimulation.h"
#include "support/core/TModuleTestFixture.h"
#include "support/core/TTestUnstructuredModule.h"
#include "support/data/CScriptedTaskProgress.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CStlTestFiles.h"

#include <QAction>
#include <QBuffer>
#include <QDir>

#include <gtest/gtest.h>

namespace
{
// The test module with STL geometry items in its simulations and the import
// hook of the module base, not the recording one.
class CStlImportModule : public CTestUnstructuredModule
{
public:
    // Makes simulations that can hold STL geometry items, gives them this module's type and keeps
    // the latest one in m_pLastCreated.
    ISimulation *NewSimulationObject() override
    {
        auto *simulation = new CStlTestSimulation();
        simulation->SetModuleType(GetType());
        m_pLastCreated = simulation;
        return simulation;
    }
    qint64 GetStlGeometryItemType() const override { return TestModule::kStlType; }
    void ImportStlGeometry(ISimulation *simulation, qint64 itemType, qint64 viewId) override
    {
        // The qualified name bypasses virtual dispatch. An unqualified call would come back to
        // this override and recurse without end.
        CUnstructuredModule::ImportStlGeometry(simulation, itemType, viewId);
    }
};

// Gives the tests an active simulation and a recent directory of their own. The directory lives in
// the shared preferences, so it is saved before the test and restored after it.
class UnstructuredModuleStlImportTest : public TModuleTestFixture<CStlImportModule>
{
protected:
    void SetUp() override
    {
        TModuleTestFixture<CStlImportModule>::SetUp();
        m_SavedDirectory = CPreferences::Instance().GetRecentDirectory();
        CPreferences::Instance().SetRecentDirectory(m_Dir.Root());
        m_pSimulation = NewActiveSimulation();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // m_pSimulation without checking it.
        ASSERT_NE(m_pSimulation, nullptr);
    }
    void TearDown() override
    {
        TModuleTestFixture<CStlImportModule>::TearDown();
        // Restored last, so that a directory stored during the base class's clean-up doesn't
        // survive the test.
        CPreferences::Instance().SetRecentDirectory(m_SavedDirectory);
    }

    // Looks the action up by its text and gives nullptr when it is missing, so callers check
    // before they trigger it.
    QAction *StlAction() const
    {
        for (QAction *action : m_Module.GetImportActions()) {
            if (action->text() == QStringLiteral("STL Geometry..."))
                return action;
        }
        return nullptr;
    }

    // An item of another class becomes a nullptr entry instead of being dropped. That is why the
    // tests check the size and the pointer separately.
    QVector<CStlGeometryItem *> GeometryItems() const
    {
        QVector<CStlGeometryItem *> items;
        for (CItem *item : m_pSimulation->GetItemList(TestModule::kStlType))
            items.append(dynamic_cast<CStlGeometryItem *>(item));
        return items;
    }

    CTestSimulation *m_pSimulation = nullptr;
    QString m_SavedDirectory;
};
} // namespace

TEST_F(UnstructuredModuleStlImportTest, TheActionImportsTheChosenFileAsOneGeometryItemInOneUndoStep)
{
    const QString path = m_Dir.Path(QStringLiteral("wing.stl"));
    ASSERT_TRUE(CStlTestFiles::Write(path, CStlTestFiles::Binary(CStlTestFiles::Cube(2.0))));
    QAction *action = StlAction();
    ASSERT_NE(action, nullptr);
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{path});
    CScriptedProgressScope progress;
    // Discards the calls recorded during set-up, so the later check sees what the import itself
    // caused.
    m_Window.m_Calls.clear();

    action->trigger();

    EXPECT_EQ(prompts.Kinds(), QStringList{QStringLiteral("open files")});
    const QVector<CStlGeometryItem *> items = GeometryItems();
    ASSERT_EQ(items.size(), 1);
    ASSERT_NE(items.first(), nullptr);
    EXPECT_EQ(items.first()->GetStlFile(), path);
    // A cube has 6 faces of 2 triangles, which makes 12.
    EXPECT_EQ(items.first()->GetMesh().GetTriangleCount(), 12);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
    EXPECT_TRUE(m_Window.m_Calls.contains(QStringLiteral("SlotActiveSimulationChanged")));

    // One undo must remove the whole item, which shows that the import is not split into several
    // steps.
    ASSERT_TRUE(m_pSimulation->Undo());
    EXPECT_TRUE(m_pSimulation->GetItemList(TestModule::kStlType).isEmpty());
}

// A file large enough to be read and merged in many chunks on the pool, from
// the action's own worker task, gives the mesh of the serial merge.
TEST_F(UnstructuredModuleStlImportTest, ALargeBinaryFileImportsTheSerialMesh)
{
    QVector<SStlTestTriangle> triangles;
    // 200 by 200 cells of two triangles give 80000 triangles. At 50 bytes each after the 84 bytes
    // at the start, the binary file has 4000084 bytes.
    const int side = 200;
    // Neighbouring cells compute a shared corner with the same expression and so get identical
    // coordinates, which merging relies on. The height varies between 0 and 0.02: at(1, 1) has (7
    // + 3) % 11 = 10, hence 0.02.
    const auto at = [](int i, int j) { return DVector3D{0.01 * i, 0.01 * j, 0.002 * ((i * 7 + j * 3) % 11)}; };
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            triangles.append(SStlTestTriangle{at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            triangles.append(SStlTestTriangle{at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    }
    QByteArray bytes = CStlTestFiles::Binary(triangles);
    const QString path = m_Dir.Path(QStringLiteral("surface.stl"));
    ASSERT_TRUE(CStlTestFiles::Write(path, bytes));
    StlMesh serial;
    {
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        QVector<DVector3D> corners;
        QString name, error;
        // The reference is read from the same bytes, not built from the triangles above. Binary
        // STL stores 32-bit floats, so the original doubles would differ by rounding.
        ASSERT_TRUE(ReadBinaryStl(buffer, corners, name, error));
        ASSERT_TRUE(BuildStlMesh(corners, serial, error));
    }
    // The 240000 corners must merge into 201 * 201 = 40401 grid points, which confirms the
    // reference before it is used.
    ASSERT_EQ(serial.Vertices.size(), (side + 1) * (side + 1));
    QAction *action = StlAction();
    ASSERT_NE(action, nullptr);
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{path});
    CScriptedProgressScope progress;

    action->trigger();

    const QVector<CStlGeometryItem *> items = GeometryItems();
    ASSERT_EQ(items.size(), 1);
    ASSERT_NE(items.first(), nullptr);
    const StlMesh &mesh = items.first()->GetMesh();
    // The comparisons are exact and include the order, so a merge that numbered the same vertices
    // differently would fail.
    EXPECT_EQ(mesh.Vertices, serial.Vertices);
    EXPECT_EQ(mesh.Indices, serial.Indices);
    EXPECT_EQ(mesh.Normals, serial.Normals);
    EXPECT_EQ(mesh.BoundsMin, serial.BoundsMin);
    EXPECT_EQ(mesh.BoundsMax, serial.BoundsMax);
}

TEST_F(UnstructuredModuleStlImportTest, ACancelledImportLeavesTheSimulationUnchanged)
{
    QAction *action = StlAction();
    ASSERT_NE(action, nullptr);
    // A saved copy of the whole simulation lets one comparison catch any change that saving would
    // record.
    const QByteArray before = m_pSimulation->Save();
    CScriptedPromptService prompts;
    // An empty list of files stands for a dialog that was cancelled.
    prompts.Answer(QStringList{});
    m_Window.m_Calls.clear();

    action->trigger();

    EXPECT_EQ(prompts.Kinds(), QStringList{QStringLiteral("open files")});
    EXPECT_EQ(m_pSimulation->Save(), before);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 0);
    // SetUp stored this directory, so a cancelled dialog must not replace it.
    EXPECT_EQ(CPreferences::Instance().GetRecentDirectory(), m_Dir.Root());
    EXPECT_FALSE(m_Window.m_Calls.contains(QStringLiteral("SlotActiveSimulationChanged")));
}
