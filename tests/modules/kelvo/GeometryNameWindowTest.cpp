// The Geometry dock's Name and Scale fields in the real main window, on an
// STL file imported through "STL Geometry..." whose base name has blanks
// around it: entering and leaving a field, or Return on it, stores nothing;
// a typed name or scale is one undo step that Edit > Undo and Edit > Redo
// take back and give again, in the item, the dock, the item panel, the
// view's drawing and the saved case; a scale the field cannot take is told
// once, marked and not stored. Edit > Undo, File > Save, the tab closed,
// File > Exit, Edit > Delete of the geometry or the dock's Close with such a
// scale in the field say once that it was not stored, as for other docks'
// fields.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/docks/CGeometryDataDock.h"
#include "gui/docks/CScaleDataDock.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CRefusableSpinBox.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CStlTestFiles.h"

#include <QMessageBox>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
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

class CGeometryDockWindowFixture : public CModuleWindowFixture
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
        ASSERT_EQ(m_pDock->m_pNameE->text().toStdString(), kStoredName.toStdString());
    }

    // The geometry item, looked up again: an undo step may replace it.
    CItem *Item() const
    {
        const QVector<CItem *> items = m_pSimulation->GetItemList(CKelvoSimulation::GeometryItemType);
        return items.size() == 1 ? items.first() : nullptr;
    }
    bool IsModified() const { return m_pSimulation->Save() != m_pSimulation->GetSavedData(); }
    double StoredScale() const { return Item()->GetDouble("Geometry.Scale", 1.0); }

    // The focus put into the field, the text typed over its own, if any,
    // and the key pressed.
    template <typename Field>
    static void Finish(Field &field, const char *typed, Qt::Key key)
    {
        field.setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(field.hasFocus());
        if (typed) {
            TypeIntoField(field, typed, key);
        } else {
            QTest::keyClick(&field, key);
            QCoreApplication::processEvents();
        }
    }

    QTemporaryDir m_Root;
    CKelvoSimulation *m_pSimulation = nullptr;
    CGeometryDataDock *m_pDock = nullptr;
};

class GeometryNameWindowTest : public CGeometryDockWindowFixture, public ::testing::WithParamInterface<SNameCase>
{
protected:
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
};

TEST_P(GeometryNameWindowTest, AFinishedEditIsOneUndoStepAndALeftFieldStoresNothing)
{
    const SNameCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ImportAndOpen());
    ExpectShown(kStoredName);
    const int steps = m_pSimulation->GetUndoCount();
    QLineEdit *field = m_pDock->m_pNameE;
    ASSERT_NO_FATAL_FAILURE(Finish(*field, c.typed, c.finish));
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

const char *const kScaleFault = "The scale must be a number from 0.001 to 1000000.";

struct SScaleCase {
    const char *label;
    const char *typed; // null: the field is left as shown
    Qt::Key finish;
    double stored; // the scale afterwards
    int steps;     // undo steps the edit adds
    bool refused;  // the typed text is told and kept, marked
};

void PrintTo(const SScaleCase &c, std::ostream *os)
{
    *os << c.label;
}

class GeometryScaleWindowTest : public CGeometryDockWindowFixture, public ::testing::WithParamInterface<SScaleCase>
{
protected:
    // The item and the dock's field hold the scale, the drawing is the one given.
    void ExpectScale(double scale, const QImage &drawing)
    {
        ASSERT_NE(Item(), nullptr);
        EXPECT_EQ(StoredScale(), scale);
        EXPECT_EQ(Item()->GetTransform().MapPoint(DVector3D{1.0, 0.0, 0.0}).x, scale);
        EXPECT_EQ(m_pDock->m_pScaleSB->value(), scale);
        EXPECT_EQ(m_pDock->m_pScaleSB->text().toStdString(), QString::number(scale, 'f', 6).toStdString());
        EXPECT_FALSE(IsMarkedRed(m_pDock->m_pScaleSB->Edit()));
        EXPECT_EQ(ChangedPixels(drawing, SceneImage()), 0);
    }

    // "Save", the tab closed and the case opened again through "Open...":
    // the scale of its geometry.
    double SavedAndReopenedScale()
    {
        QAction *save = ShownMenuAction("Save");
        if (!save)
            return 0.0;
        save->trigger();
        QCoreApplication::processEvents();
        EXPECT_FALSE(IsModified());
        {
            CScriptedPromptService closing;
            closing.AnswerYesWithoutDisplayFile();
            EXPECT_TRUE(CloseTab(m_pSimulation->GetSimulationId()));
        }
        CScriptedPromptService opening;
        m_pSimulation =
            dynamic_cast<CKelvoSimulation *>(OpenThroughMenu(opening, QDir(m_Root.path()).filePath("case.morva")));
        EXPECT_EQ(opening.Kinds().join(' ').toStdString(), "open") << opening.Titles().join(", ").toStdString();
        return m_pSimulation && Item() ? StoredScale() : 0.0;
    }
};

TEST_P(GeometryScaleWindowTest, AFinishedEditIsOneUndoStepAndARefusedScaleIsToldOnce)
{
    const SScaleCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ImportAndOpen());
    const QImage unscaled = SceneImage();
    const int steps = m_pSimulation->GetUndoCount();
    CRefusableSpinBox *field = m_pDock->m_pScaleSB;
    EXPECT_EQ(field->text(), "1.000000");
    CScriptedPromptService prompts;
    ASSERT_NO_FATAL_FAILURE(Finish(*field, c.typed, c.finish));
    EXPECT_EQ(StoredScale(), c.stored);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + c.steps);
    EXPECT_EQ(IsModified(), c.steps > 0);

    if (c.refused) {
        // Leaving the field again while it keeps the text tells nothing more.
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(EnterAndTabOut(*field));
        ASSERT_TRUE(EnterAndTabOut(*field));
        EXPECT_EQ(field->text().toStdString(), c.typed);
        EXPECT_TRUE(IsMarkedRed(field->Edit()));
        EXPECT_EQ(field->Edit().toolTip().toStdString(), kScaleFault);
        EXPECT_EQ(prompts.Kinds(), QStringList{"critical"});
        for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts()) {
            EXPECT_EQ(prompt.title, "Input Error");
            EXPECT_EQ(prompt.text.toStdString(), kScaleFault);
        }
        EXPECT_EQ(StoredScale(), 1.0);
        EXPECT_EQ(ChangedPixels(unscaled, SceneImage()), 0);
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
        EXPECT_FALSE(IsModified());
        // A valid scale typed over it then is one step, and unmarked.
        TypeIntoField(*field, "0.5");
        EXPECT_EQ(StoredScale(), 0.5);
        EXPECT_FALSE(IsMarkedRed(field->Edit()));
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);
        EXPECT_EQ(prompts.Prompts().size(), 1);
        return;
    }
    EXPECT_TRUE(prompts.Prompts().isEmpty()) << prompts.Titles().join(", ").toStdString();
    const QImage drawn = SceneImage();
    EXPECT_EQ(ChangedPixels(unscaled, drawn) > 0, c.steps > 0);
    ExpectScale(c.stored, drawn);

    if (c.steps > 0) {
        ASSERT_TRUE(ClickMenuBarEntry(*m_Window, "Edit", "Undo"));
        {
            SCOPED_TRACE("undone");
            ExpectScale(1.0, unscaled);
        }
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
        EXPECT_FALSE(IsModified());
        ASSERT_TRUE(ClickMenuBarEntry(*m_Window, "Edit", "Redo"));
        {
            SCOPED_TRACE("redone");
            ExpectScale(c.stored, drawn);
        }
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + c.steps);
        EXPECT_TRUE(IsModified());
    }

    // Leaving the field afterwards adds nothing.
    const QByteArray state = m_pSimulation->Save();
    ASSERT_TRUE(EnterAndTabOut(*field));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + c.steps);
    EXPECT_TRUE(m_pSimulation->Save() == state);

    EXPECT_EQ(SavedAndReopenedScale(), c.stored);
}

const SScaleCase kScaleCases[] = {
    {"FocusInAndOut", nullptr, Qt::Key_Tab, 1.0, 0, false},
    {"ReturnUnchanged", nullptr, Qt::Key_Return, 1.0, 0, false},
    // The value shown, typed otherwise, is no edit.
    {"SameValueTyped", "1", Qt::Key_Return, 1.0, 0, false},
    {"HalfAndReturn", "0.5", Qt::Key_Return, 0.5, 1, false},
    {"TwoAndAHalfAndTab", "2.5", Qt::Key_Tab, 2.5, 1, false},
    {"EmptiedAndReturn", "", Qt::Key_Return, 1.0, 0, true},
    {"ZeroAndTab", "0", Qt::Key_Tab, 1.0, 0, true},
    {"BelowTheMinimumAndReturn", "0.0005", Qt::Key_Return, 1.0, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Edits, GeometryScaleWindowTest, ::testing::ValuesIn(kScaleCases),
                         [](const ::testing::TestParamInfo<SScaleCase> &info) { return info.param.label; });

enum class EDrop { Undo, Save, CloseTab, Exit, Delete, CloseButton };

struct SDropCase {
    const char *label;
    const char *typed;
    EDrop gesture;
    const char *fault;
};

void PrintTo(const SDropCase &c, std::ostream *os)
{
    *os << c.label;
}

class GeometryScaleDropWindowTest : public CGeometryDockWindowFixture, public ::testing::WithParamInterface<SDropCase>
{
};

// A refused scale in the field, after a scale of 0.5 was stored: the
// gesture says once, naming the field and the geometry, that the text was
// not stored (a save, what the file holds instead; a close, once it was
// agreed to) and does what it does; nothing is said of the text afterwards.
TEST_P(GeometryScaleDropWindowTest, AGestureThatDropsOrSavesARefusedScaleSaysItWasNotStored)
{
    const SDropCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ImportAndOpen());
    const QString name = m_pSimulation->GetName();
    const qint64 simulationId = m_pSimulation->GetSimulationId();
    CRefusableSpinBox *field = m_pDock->m_pScaleSB;
    TypeIntoField(*field, "0.5");
    ASSERT_EQ(StoredScale(), 0.5);
    const int steps = m_pSimulation->GetUndoCount();
    {
        CScriptedPromptService refusing;
        ASSERT_NO_FATAL_FAILURE(Finish(*field, c.typed, Qt::Key_Return));
        ASSERT_EQ(refusing.Kinds(), QStringList{"critical"});
    }
    ASSERT_TRUE(IsMarkedRed(field->Edit()));
    const auto boxes = [](const CScriptedPromptService &prompts) {
        QStringList shown;
        for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts())
            shown.append(QStringLiteral("%1: %2: %3").arg(prompt.kind, prompt.title, prompt.text));
        return shown.join("\n--\n").toStdString();
    };
    CScriptedPromptService prompts;
    QString expected;
    switch (c.gesture) {
    case EDrop::Undo:
        ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Edit", "Undo"}));
        expected = "warning: " + DroppedValueWarning("Undo", c.fault, name);
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps - 1);
        EXPECT_EQ(StoredScale(), 1.0);
        EXPECT_EQ(field->text(), "1.000000");
        EXPECT_FALSE(IsMarkedRed(field->Edit()));
        break;
    case EDrop::Save: {
        const QString path = QDir(m_Root.path()).filePath("case.morva");
        ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"File", "Save"}));
        expected = QString("warning: Save Simulation: %1\nThis value was not stored.\nThe simulation was saved to "
                           "%2 with the value stored before.")
                       .arg(c.fault, path);
        EXPECT_FALSE(IsModified());
        // The field keeps the text, and the next save says it again.
        EXPECT_EQ(field->text().toStdString(), c.typed);
        EXPECT_TRUE(IsMarkedRed(field->Edit()));
        ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"File", "Save"}));
        expected += "\n--\n" + expected;
        break;
    }
    case EDrop::CloseTab:
        prompts.AnswerYesWithoutDisplayFile();
        ASSERT_TRUE(CloseTab(simulationId));
        EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(simulationId), nullptr);
        EXPECT_EQ(prompts.Warnings().join("\n--\n").toStdString(),
                  DroppedValueWarning("Geometry", c.fault, name).toStdString());
        EXPECT_FALSE(m_pDock->isVisible());
        // The unsaved scale of 0.5 was asked about.
        EXPECT_EQ(prompts.Titles().first(), "Close Simulation");
        return;
    case EDrop::Exit:
        prompts.AnswerYesWithoutDisplayFile();
        ASSERT_TRUE(ClosePaneOrExit(nullptr));
        EXPECT_EQ(prompts.Warnings().join("\n--\n").toStdString(),
                  DroppedValueWarning("Geometry", c.fault, name).toStdString());
        ExpectExitedWindowGoesSilently();
        return;
    case EDrop::Delete: {
        CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulationId);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(ClickItemPanelEntries(*panel, {Item()->GetMainSelectable(m_nViewId)}));
        prompts.Answer(int(QMessageBox::Yes));
        ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Edit", "Delete"}));
        EXPECT_EQ(Item(), nullptr);
        expected = "warning: Delete Items: Would you like to delete the selected items from the simulation? [1 "
                   "items selected]\n--\nwarning: " +
                   DroppedValueWarning("Geometry", c.fault, name);
        EXPECT_FALSE(m_pDock->isVisible());
        break;
    }
    case EDrop::CloseButton:
        m_pDock->findChild<QPushButton *>("m_pCloseB")->click();
        QCoreApplication::processEvents();
        expected = "warning: " + DroppedValueWarning("Geometry", c.fault, name);
        EXPECT_FALSE(m_pDock->isVisible());
        break;
    }
    EXPECT_EQ(boxes(prompts), expected.toStdString());

    // Nothing more is said of the text.
    CScriptedPromptService later;
    if (c.gesture == EDrop::Undo) {
        ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Edit", "Redo"}));
    }
    if (c.gesture != EDrop::Save) {
        ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"File", "Save"}));
    }
    EXPECT_TRUE(later.Prompts().isEmpty()) << boxes(later);
}

const SDropCase kDropCases[] = {
    {"UndoOfZero", "0", EDrop::Undo,
     "The field \"Scale\" of geometry ' wing  ' holds \"0\", which must be a number from 0.001 to 1000000."},
    {"SaveOfEmpty", "", EDrop::Save,
     "The field \"Scale\" of geometry ' wing  ' is empty, but must hold a number from 0.001 to 1000000."},
    {"TabCloseOfBelowTheMinimum", "0.0005", EDrop::CloseTab,
     "The field \"Scale\" of geometry ' wing  ' holds \"0.0005\", which must be a number from 0.001 to "
     "1000000."},
    {"ExitOfZero", "0", EDrop::Exit,
     "The field \"Scale\" of geometry ' wing  ' holds \"0\", which must be a number from 0.001 to 1000000."},
    {"DeleteOfZero", "0", EDrop::Delete,
     "The field \"Scale\" of geometry ' wing  ' holds \"0\", which must be a number from 0.001 to 1000000."},
    {"CloseButtonOfEmpty", "", EDrop::CloseButton,
     "The field \"Scale\" of geometry ' wing  ' is empty, but must hold a number from 0.001 to 1000000."},
};

INSTANTIATE_TEST_SUITE_P(Gestures, GeometryScaleDropWindowTest, ::testing::ValuesIn(kDropCases),
                         [](const ::testing::TestParamInfo<SDropCase> &info) { return info.param.label; });

using GeometryScaleShownWindowTest = CGeometryDockWindowFixture;

// A stored scale of more digits than the field shows, made by "Scale..." on
// the selected geometry, is not rewritten as shown by Return or Tab.
TEST_F(GeometryScaleShownWindowTest, AScaleShownRoundedIsNotStoredAnew)
{
    ASSERT_NO_FATAL_FAILURE(ImportAndOpen());
    QAction *scale = ShownMenuAction("Scale...");
    ASSERT_NE(scale, nullptr);
    scale->trigger();
    auto *transform = qobject_cast<CScaleDataDock *>(m_Window->GetCommonDock(CommonDock_e::Scale));
    ASSERT_NE(transform, nullptr);
    ASSERT_TRUE(WaitUntil([transform] { return transform->isVisible(); }));
    TypeIntoField(*transform->m_pScaleFactorE, "1.2345678");
    transform->findChild<QPushButton *>("m_pApplyB")->click();
    QCoreApplication::processEvents();
    ASSERT_DOUBLE_EQ(StoredScale(), 1.2345678);
    // The transform dock took the geometry dock's place.
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, m_pSimulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, Item()->GetMainSelectable(m_nViewId)));
    ASSERT_TRUE(WaitUntil([this] { return m_pDock->isVisible(); }));
    CRefusableSpinBox *field = m_pDock->m_pScaleSB;
    ASSERT_EQ(field->text(), "1.234568");
    const double stored = StoredScale();
    const int steps = m_pSimulation->GetUndoCount();
    const QByteArray state = m_pSimulation->Save();
    ASSERT_NO_FATAL_FAILURE(Finish(*field, nullptr, Qt::Key_Return));
    ASSERT_TRUE(EnterAndTabOut(*field));
    EXPECT_EQ(StoredScale(), stored);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
    EXPECT_TRUE(m_pSimulation->Save() == state);
}

} // namespace
