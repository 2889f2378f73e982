// The Geometry dock's Name field in the real main window, on an STL file
// imported through "STL Geometry..." whose base name has blanks around it:
// entering and leaving the field, or Return on it, stores nothing; a typed
// name is one undo step that Edit > Undo and Edit > Redo take back and give
// again, in the item, the dock and the item panel.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "gui/docks/CGeometryDataDock.h"
#include "gui/panels/CItemPanel.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CStlTestFiles.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>

#include <ostream>

namespace
{
const QString kStoredName = QStringLiteral(" wing  ");

struct SNameCase {
    const char *label;
    const char *typed; // null: the field is left as shown
    Qt::Key finish;
    const char *stored; // the name afterwards
    int steps;          // undo steps the edit adds
};

void PrintTo(const SNameCase &c, std::ostream *os)
{
    *os << c.label;
}

class GeometryNameWindowTest : public CModuleWindowFixture, public ::testing::WithParamInterface<SNameCase>
{
protected:
    // The cube imported from " wing  .stl" into a new Kelvo case saved with
    // "Save As...", and its item opened in the Geometry dock from the item
    // panel, the window active.
    void ImportAndOpen()
    {
        ASSERT_TRUE(m_Root.isValid());
        m_pSimulation = dynamic_cast<CKelvoSimulation *>(NewSimulation("Kelvo"));
        ASSERT_NE(m_pSimulation, nullptr);
        const QString path = QDir(m_Root.path()).filePath(kStoredName + ".stl");
        ASSERT_TRUE(CStlTestFiles::Write(path, CStlTestFiles::Binary(CStlTestFiles::Cube(2.0))));
        ASSERT_NO_FATAL_FAILURE(ImportStl(path));
        ASSERT_NE(Item(), nullptr);
        ASSERT_EQ(Item()->GetName(0).toStdString(), kStoredName.toStdString());
        {
            CScriptedPromptService prompts;
            prompts.Answer(QStringList{QDir(m_Root.path()).filePath("case")});
            QAction *saveAs = ShownMenuAction("Save As...");
            ASSERT_NE(saveAs, nullptr);
            saveAs->trigger();
            QCoreApplication::processEvents();
        }
        ASSERT_FALSE(IsModified());
        m_pDock = qobject_cast<CGeometryDataDock *>(m_Window->GetCommonDock(CommonDock_e::Geometry));
        ASSERT_NE(m_pDock, nullptr);
        m_Window->activateWindow();
        QApplication::setActiveWindow(m_Window.get());
        CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, m_pSimulation->GetSimulationId());
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, Item()->GetMainSelectable(m_nViewId)));
        ASSERT_TRUE(WaitUntil([this] { return m_pDock->isVisible(); }));
        ExpectShown(kStoredName);
    }

    // The geometry item, looked up again: an undo step may replace it.
    CItem *Item() const
    {
        const QVector<CItem *> items = m_pSimulation->GetItemList(CKelvoSimulation::GeometryItemType);
        return items.size() == 1 ? items.first() : nullptr;
    }
    bool IsModified() const { return m_pSimulation->Save() != m_pSimulation->GetSavedData(); }

    // The item, the dock's field and title and the item's panel entry hold the name.
    void ExpectShown(const QString &name) const
    {
        const CItem *item = Item();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetName(0).toStdString(), name.toStdString());
        EXPECT_EQ(m_pDock->m_pNameE->text().toStdString(), name.toStdString());
        EXPECT_EQ(m_pDock->windowTitle().toStdString(), ("Geometry: " + name).toStdString());
        CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, m_pSimulation->GetSimulationId());
        ASSERT_NE(panel, nullptr);
        const QTreeWidgetItem *entry = panel->FindCategoryEntry(item->GetMainSelectable(m_nViewId));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text(0).toStdString(), name.toStdString());
    }

    QTemporaryDir m_Root;
    CKelvoSimulation *m_pSimulation = nullptr;
    CGeometryDataDock *m_pDock = nullptr;
};

TEST_P(GeometryNameWindowTest, AFinishedEditIsOneUndoStepAndALeftFieldStoresNothing)
{
    const SNameCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ImportAndOpen());
    const int steps = m_pSimulation->GetUndoCount();
    QLineEdit *field = m_pDock->m_pNameE;
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(field->hasFocus());
    if (c.typed) {
        TypeIntoField(*field, c.typed, c.finish);
    } else {
        QTest::keyClick(field, c.finish);
        QCoreApplication::processEvents();
    }
    ExpectShown(c.stored);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + c.steps);
    EXPECT_EQ(IsModified(), c.steps > 0);

    if (c.steps > 0) {
        ASSERT_TRUE(ClickMenuBarEntry(*m_Window, "Edit", "Undo"));
        ExpectShown(kStoredName);
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
        EXPECT_FALSE(IsModified());
        ASSERT_TRUE(ClickMenuBarEntry(*m_Window, "Edit", "Redo"));
        ExpectShown(c.stored);
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + c.steps);
    }

    // Leaving the field afterwards adds nothing.
    const QByteArray state = m_pSimulation->Save();
    ASSERT_TRUE(EnterAndTabOut(*m_pDock->m_pNameE));
    ExpectShown(c.stored);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + c.steps);
    EXPECT_TRUE(m_pSimulation->Save() == state);
}

const SNameCase kNameCases[] = {
    {"FocusInAndOut", nullptr, Qt::Key_Tab, " wing  ", 0},
    {"ReturnUnchanged", nullptr, Qt::Key_Return, " wing  ", 0},
    // Emptied, the name falls back to the file's base name: the one stored.
    {"EmptiedAndReturn", "", Qt::Key_Return, " wing  ", 0},
    {"RenameAndReturn", "flap", Qt::Key_Return, "flap", 1},
    {"RenameWithBlanksAndTab", " flap 2 ", Qt::Key_Tab, "flap 2", 1},
};

INSTANTIATE_TEST_SUITE_P(Edits, GeometryNameWindowTest, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<SNameCase> &info) { return info.param.label; });
} // namespace
