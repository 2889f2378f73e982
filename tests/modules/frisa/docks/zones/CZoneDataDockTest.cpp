// The zone dock: the shown zones and their names, the "1D." overrides
// written to the shown zones or with their linked zones, the per-item
// tables, the grid change, the data copy and the refresh of a zone
// without overrides.
#include "modules/frisa/docks/zones/CZoneDataDock.h"
#include "ui_CZoneDataDock.h"

#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "gui/dialogs/CCheckList.h"
#include "gui/dialogs/CListDialog.h"
#include "gui/widgets/CTableWidget.h"
#include "gui/widgets/CTreeWidget.h"
#include "modules/frisa/CFrisaModule.h"
#include "modules/frisa/docks/zones/CZoneDataDockForm.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/chimera/CFormation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/model/zones/SZoneFaceRange.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/io/CPlot3DWriter.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"
#include "support/modules/frisa/CKeyedTestZone.h"
#include "support/modules/frisa/DragRecordBytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMimeData>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace
{
// The one view used throughout: the window reports it as active, simulations are added to it, and
// main selectables are looked up in it.
constexpr qint64 kViewId = 1;

// The window and dock are members, so both are built before SetUp runs and destroyed after
// TearDown has closed the simulations. The window is declared before the dock and therefore
// outlives it.
class CZoneDataDockTest : public ::testing::Test
{
protected:
    // Runs once per test suite. The derived grid fixture is a suite of its own, so registering and
    // unregistering happen again for it.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CFrisaModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    void SetUp() override
    {
        m_Window.m_nActiveViewId = kViewId;
        CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
        // The simulation has to exist before the window can name its id as the active one on the
        // next line.
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        m_Window.m_nActiveSimulationId = m_pSimulation->GetSimulationId();
        // A fresh service for each test, so queued answers and recorded prompts do not carry over
        // from one test to the next.
        m_pPrompts = std::make_unique<CScriptedPromptService>();
    }
    void TearDown() override
    {
        m_pPrompts.reset();
        CWidgetManager::Instance()->CloseAllSimulations(false);
        ResetSimulationManager();
    }

    // Adds the item to the main simulation, then creates its selectables, which Open needs because
    // it passes the dock selectables and not items. Nothing here deletes the item. It comes back
    // with its own type, so a call can wrap the new expression.
    template <class Item> Item *Add(Item *item, const QString &name, const QString &position = QString())
    {
        m_pSimulation->Add(item, name, position);
        item->CreateSelectables(-1);
        return item;
    }
    CZone *AddZone(const QString &name, const IVector3D &dims = IVector3D{5, 4, 3})
    {
        auto *zone = new CZone();
        zone->SetDimensions(dims);
        return Add(zone, name);
    }
    // A zone linked with the others made here.
    CZone *AddLinkedZone(const QString &name)
    {
        // Zones made here share the same key and have the linked flag set. AddZone sets neither,
        // which is why Flap in OpenTwoWithLinkedThird has no partner.
        auto *zone = new CKeyedTestZone(QByteArrayLiteral("twins"));
        zone->SetDimensions(IVector3D{5, 4, 3});
        zone->SetIsLinked(true);
        return Add(zone, name);
    }
    CBody *AddBody(const QString &name) { return Add(new CBody(), name); }

    // Opens the items as a double click in the view would. Each item needs its selectables first,
    // so it must come from Add or have had CreateSelectables called on it.
    void Open(const QVector<CItem *> &items)
    {
        QVector<ISelectable *> selectables;
        for (CItem *item : items)
            selectables.append(item->GetMainSelectable(kViewId));
        m_Dock.SlotSelectableDoubleClicked(selectables);
    }
    // Two shown zones, the first linked with a third that is not shown.
    void OpenTwoWithLinkedThird()
    {
        m_pShown = AddLinkedZone("Wing");
        m_pOther = AddZone("Flap");
        // Left out of Open on purpose: a value that turns up on this zone can only have come
        // through the link with Wing.
        m_pHidden = AddLinkedZone("WingTwin");
        Open({m_pShown, m_pOther});
    }

    // Wing shown, holding the value for Flap in its list at the path; the
    // entry's key.
    QString OpenWithEntry(const QString &path, qint64 value)
    {
        m_pShown = AddZone("Wing");
        m_pOther = AddZone("Flap");
        // A per-item entry sits under the list's path and the id of the other item. With path
        // 2D.SurfaceCut and id 7 the key is 2D.SurfaceCut.7.Data.
        const QString key = QStringLiteral("%1.%2.Data").arg(path).arg(m_pOther->GetId());
        // The tests read the entry back with the same default of 999999, so a missing entry cannot
        // be mistaken for a small stored value such as 3 or 5.
        m_pShown->SetInt(key, value, 999999);
        Open({m_pShown});
        return key;
    }

    CZoneDataDockForm &Form() { return m_Dock.Form(); }
    // QLineEdit::setText does not emit editingFinished, so the signal is sent by hand to stand for
    // the user leaving the field or pressing Enter.
    void Type(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        emit edit->editingFinished();
    }
    // Probes the key once per value type with an unlikely default. The bool probe uses both
    // defaults: an absent key gives false and then true, which differ, while a stored false gives
    // false twice, which match. The last probe catches a key that merely holds children.
    static bool Has(const CItem &item, const QString &key)
    {
        // An absent key reads as any default, whatever its kind.
        return item.GetString(key, QStringLiteral("<absent>")) != QStringLiteral("<absent>") ||
               item.GetInt(key, -77) != -77 || item.GetDouble(key, -77.5) != -77.5 ||
               item.GetBool(key, false) == item.GetBool(key, true) || !item.GetChild(key).IsEmpty();
    }

    CRecordingMainWindow m_Window;
    CFrisaTestSimulation *m_pSimulation = nullptr;
    std::unique_ptr<CScriptedPromptService> m_pPrompts;
    CZoneDataDock m_Dock;
    // These three are filled by the opening helpers or by a test itself and are null otherwise.
    CZone *m_pShown = nullptr;
    CZone *m_pOther = nullptr;
    CZone *m_pHidden = nullptr;
};

TEST_F(CZoneDataDockTest, TheTitleNamesTheZoneWithItsPosition)
{
    CZone *zone = Add(new CZone(), "Wing", "Upper");
    Open({zone});
    EXPECT_EQ(m_Dock.windowTitle(), "Zone: Wing @ Upper");
    // isHidden looks at the dock's own state, so the check does not depend on a parent window
    // being on screen.
    EXPECT_FALSE(m_Dock.isHidden());
    // Clearing the position drops the " @ " separator too, and the title follows the edit without
    // the zone being opened again.
    Type(Form().m_pPositionE, QString());
    EXPECT_EQ(zone->GetDisplayName(), "Wing");
    EXPECT_EQ(m_Dock.windowTitle(), "Zone: Wing");
}

TEST_F(CZoneDataDockTest, TwoZonesAreRenamedTogetherButNotTheirLinkedZone)
{
    OpenTwoWithLinkedThird();
    EXPECT_EQ(Form().m_pNameE->text(), "-Multiple-");
    const int steps = m_pSimulation->GetUndoCount();
    // Leaving the field with the placeholder still in it must not rename both zones to
    // "-Multiple-", nor leave an empty undo step.
    Type(Form().m_pNameE, "-Multiple-");
    EXPECT_EQ(m_pShown->GetName(0), "Wing");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
    Type(Form().m_pNameE, "Slat");
    EXPECT_EQ(m_pShown->GetName(0), "Slat");
    EXPECT_EQ(m_pOther->GetName(0), "Slat");
    // The name is not shared through the link, unlike several of the overrides checked in
    // OverridesReachTheShownZonesOrAlsoTheirLinkedZones.
    EXPECT_EQ(m_pHidden->GetName(0), "WingTwin");
    // Renaming two zones is one step, so a single undo takes back both.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);
    EXPECT_EQ(m_Dock.windowTitle(), "Zone: Multiple Selection");
    // A name with a line break never reaches the input file.
    Type(Form().m_pNameE, "A\nB");
    EXPECT_EQ(m_pShown->GetName(0), "Slat");
}

TEST_F(CZoneDataDockTest, SelectionsOfOtherItemsOrMixedChangeNothing)
{
    CZone *zone = AddZone("Wing");
    CBody *body = AddBody("Body");
    QSignalSpy closes(&m_Dock, &CDockWidget::SignalCloseExcept);
    // The mixed selection is tried in both orders, so the refusal cannot hinge on which item comes
    // first.
    const QVector<QVector<CItem *>> selections = {{body}, {zone, body}, {body, zone}};
    for (const auto &selection : selections) {
        Open(selection);
        // A refused selection must not emit the close signal either, as the dock does not take
        // over.
        EXPECT_EQ(closes.count(), 0);
        EXPECT_TRUE(m_Dock.GetCurrentSelection().isEmpty());
        EXPECT_TRUE(m_Dock.isHidden());
    }
}

TEST_F(CZoneDataDockTest, EachSimulationKeepsItsSelectionUntilClosed)
{
    CZone *first = AddZone("Wing");
    CFrisaTestSimulation *other = CFrisaTestSimulation::Added(kViewId);
    auto *second = new CZone();
    other->Add(second, "Tail");
    // Add works on the main simulation, so the zone of the second one gets its selectables by
    // hand.
    second->CreateSelectables(-1);
    Open({first});
    m_Dock.SlotSelectableDoubleClicked(QVector<ISelectable *>{second->GetMainSelectable(kViewId)});
    EXPECT_EQ(m_Dock.windowTitle(), "Zone: Tail");
    // Switching simulations brings back the selection last made in each, with no new double click.
    m_Dock.SetViewAndSimulation(kViewId, m_pSimulation->GetSimulationId());
    EXPECT_EQ(m_Dock.windowTitle(), "Zone: Wing");
    m_Dock.SetViewAndSimulation(kViewId, other->GetSimulationId());
    EXPECT_EQ(m_Dock.windowTitle(), "Zone: Tail");
    // Close forgets the selection of the current simulation alone: Tail is gone when its
    // simulation is set again, while Wing is still remembered for the other one.
    m_Dock.Close();
    m_Dock.SetViewAndSimulation(kViewId, other->GetSimulationId());
    EXPECT_EQ(m_Dock.windowTitle(), "Zone: Not Selected");
    m_Dock.SetViewAndSimulation(kViewId, m_pSimulation->GetSimulationId());
    EXPECT_EQ(m_Dock.windowTitle(), "Zone: Wing");
}

TEST_F(CZoneDataDockTest, OverridesReachTheShownZonesOrAlsoTheirLinkedZones)
{
    OpenTwoWithLinkedThird();
    // Each row makes one edit through the form and names the key it must write. withLinks tells
    // whether the hidden partner WingTwin receives the value as well; the chimera mode, the body
    // cutting and the multigrid level stay with the shown zones.
    const struct {
        const char *key;
        std::function<void(CZoneDataDockForm &)> edit;
        bool withLinks;
    } cases[] = {
        {"1D.SpatialOrder", [](CZoneDataDockForm &f) { f.m_pSpatialOrderCB->setCurrentIndex(0); }, true},
        {"1D.Layers", [](CZoneDataDockForm &f) { f.m_pLayersCB->setCurrentText("1"); }, true},
        {"1D.AllowInnerInterp", [](CZoneDataDockForm &f) { f.m_pInnerInterpCB->click(); }, true},
        {"1D.Tolerance", [this](CZoneDataDockForm &f) { Type(f.m_pToleranceE, "0.25"); }, true},
        {"1D.CropLimit1", [](CZoneDataDockForm &f) { f.m_pCropLimitJE->setValue(7); }, true},
        {"1D.ChimeraMode", [](CZoneDataDockForm &f) { f.m_pChimeraModeCB->setCurrentText("Manual"); }, false},
        {"1D.CutByBodies", [](CZoneDataDockForm &f) { f.m_pCutByBodiesCB->setCurrentText("No"); }, false},
        {"1D.MultigridLevel", [](CZoneDataDockForm &f) { f.m_pMultigridLevelE->setValue(3); }, false},
    };
    for (const auto &c : cases) {
        // Counted anew for each edit, because an edit must add exactly one step whether it writes
        // two zones or, with the link, three.
        const int steps = m_pSimulation->GetUndoCount();
        c.edit(Form());
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1) << c.key;
        EXPECT_TRUE(Has(*m_pShown, c.key)) << c.key;
        EXPECT_TRUE(Has(*m_pOther, c.key)) << c.key;
        EXPECT_EQ(Has(*m_pHidden, c.key), c.withLinks) << c.key;
    }
    // "Default" and the default layer count remove the overrides everywhere.
    Form().m_pSpatialOrderCB->setCurrentText("Default");
    // The layer count has no "Default" entry. The loop above stored 1, and going back to 2 must
    // delete the key instead of storing 2.
    Form().m_pLayersCB->setCurrentText("2");
    for (CZone *zone : {m_pShown, m_pOther, m_pHidden}) {
        EXPECT_FALSE(Has(*zone, "1D.SpatialOrder"));
        EXPECT_FALSE(Has(*zone, "1D.Layers"));
    }
    // Removing two overrides leaves the others made in the loop in place.
    EXPECT_EQ(m_pShown->GetInt("1D.MultigridLevel", 0), 3);
    // The loop set body cutting to "No", which also disables the table of bodies.
    EXPECT_FALSE(Form().m_pCutByBodiesTable->isEnabled());
    EXPECT_FALSE(m_pShown->GetBool("1D.CutByBodies", true));
}

TEST_F(CZoneDataDockTest, LayerOneIsStoredAsOne)
{
    CZone *zone = AddZone("Wing");
    Open({zone});
    Form().m_pLayersCB->setCurrentText("1");
    // Read with the default of 2, so a result of 1 proves that the value was really stored.
    EXPECT_EQ(zone->GetInt("1D.Layers", 2), 1);
}

TEST_F(CZoneDataDockTest, ChimeraToleranceAndFkValueKeepOnlyANonNegativeNumber)
{
    CZone *zone = AddZone("Wing");
    Open({zone});
    // The rows run in this order on each field and build on one another: "-1" and "abc" leave the
    // key unset, "0" is accepted as the lower bound, " 0.5\n" replaces it with its blanks trimmed,
    // and the empty text removes the key.
    const struct {
        const char *typed;
        const char *stored; // null: nothing stored
    } cases[] = {{"-1", nullptr}, {"abc", nullptr}, {"0", "0"}, {" 0.5\n", "0.5"}, {"", nullptr}};
    for (QLineEdit *edit :
         {static_cast<QLineEdit *>(Form().m_pChimeraToleranceE), static_cast<QLineEdit *>(Form().m_pFkValueE)}) {
        const QString key = edit == Form().m_pFkValueE ? "1D.FkValue" : "1D.ChimeraTolerance";
        for (const auto &c : cases) {
            // Refused text must leave the key as it was, so the state just before typing is what
            // the result is compared with.
            const QString before = zone->GetString(key, "unset");
            Type(edit, c.typed);
            if (c.stored)
                EXPECT_EQ(zone->GetString(key, "unset"), c.stored) << c.typed;
            else if (QString(c.typed).isEmpty())
                EXPECT_FALSE(Has(*zone, key));
            else
                EXPECT_EQ(zone->GetString(key, "unset"), before) << c.typed;
        }
    }
}

TEST_F(CZoneDataDockTest, ResultsModeHidesTheOptionRowsAndTheSwitchMakesNoStep)
{
    CZone *zone = AddZone("Wing");
    // The mode is set before the zone is opened, so the refresh made by opening already works in
    // results mode.
    m_pSimulation->SetMode(2);
    Open({zone});
    // isVisibleTo asks whether the field would show if the dock did, so the answer holds even when
    // the dock is not on screen.
    EXPECT_FALSE(Form().m_pToleranceE->isVisibleTo(&m_Dock));
    EXPECT_FALSE(Form().m_pLayersCB->isVisibleTo(&m_Dock));
    EXPECT_TRUE(Form().m_pNameE->isVisibleTo(&m_Dock));
    const int steps = m_pSimulation->GetUndoCount();
    Form().m_pAdvanceZoneCB->click();
    // The switch is stored on the simulation, not on the zone, and must not become something the
    // user can undo.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
    EXPECT_TRUE(m_pSimulation->GetBool("AdvanceButton.3", false));
    EXPECT_EQ(Form().m_pAdvanceZoneLabel->text(), "On");
    EXPECT_FALSE(Form().m_pSpatialOrderSubTypeCB->isVisibleTo(&m_Dock));
}

TEST_F(CZoneDataDockTest, ARefreshWritesNothingToAHiddenLinkedZone)
{
    CZone *shown = AddLinkedZone("Wing");
    CZone *hidden = AddLinkedZone("WingTwin");
    // The hidden zone holds 3 while the shown one has no entry and reads as the default 6. A
    // refresh that sent its combo values back through the link would change the 3.
    hidden->SetInt("1D.MinimizationPriority", 3, 6);
    // Values set directly on an item make no undo step, so any increase after this point would
    // come from opening or refreshing.
    const int steps = m_pSimulation->GetUndoCount();
    Open({shown});
    m_Dock.RefreshAll();
    EXPECT_EQ(hidden->GetInt("1D.MinimizationPriority", 6), 3);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
}

TEST_F(CZoneDataDockTest, AZoneWithoutOverridesShowsTheDefaults)
{
    CZone *zone = AddZone("Wing");
    Open({zone});
    CZoneDataDockForm &f = Form();
    for (QComboBox *combo :
         {f.m_pBCDetectionCB, f.m_pSpatialOrderCB, f.m_pSpatialOrderSubTypeCB, f.m_pHybridBlendFunctionCB,
          f.m_pGISShieldCB, f.m_pMinimizationPriorityCB, f.m_pZonalTurbulenceCB, f.m_pSGSLengthCB,
          f.m_pGridLengthScaleCB, f.m_pChimeraModeCB, f.m_pFkMethodCB, f.m_pApplySurfaceCutCB, f.m_pMultigridDampCB})
        EXPECT_EQ(combo->currentText(), "Default") << combo->objectName().toStdString();
    EXPECT_EQ(f.m_pLayersCB->currentText(), "2");
    EXPECT_EQ(f.m_pHybridCentralOrderCB->currentText(), "2nd");
    EXPECT_EQ(f.m_pCutByBodiesCB->currentText(), "Yes");
    EXPECT_EQ(f.m_pCFLFactorE->text(), "1.00000");
    // The level is a number field, yet its default shows as a word and not as 0.
    EXPECT_EQ(f.m_pMultigridLevelE->text(), "Default");
    EXPECT_TRUE(f.m_pToleranceE->text().isEmpty());
    EXPECT_EQ(f.m_pInnerInterpCB->checkState(), Qt::Unchecked);
    for (QCheckBox *box : {f.m_pCropDirectionICB, f.m_pCropDirectionJCB, f.m_pCropDirectionKCB})
        EXPECT_EQ(box->checkState(), Qt::Checked);
    for (QSpinBox *box : {f.m_pCropLimitIE, f.m_pCropLimitJE, f.m_pCropLimitKE})
        EXPECT_EQ(box->value(), 2);
    EXPECT_EQ(f.m_pSuitabilityFunctionTable->item(2, 1)->text(), "1");
    EXPECT_FALSE(f.m_pChangeCollarB->isVisibleTo(&m_Dock));
    // Nothing was written by the refresh.
    EXPECT_TRUE(zone->GetChild("1D").IsEmpty());
}

TEST_F(CZoneDataDockTest, DifferingValuesShowAsMultiple)
{
    CZone *first = AddZone("Wing");
    CZone *second = AddZone("Flap");
    // The second zone gets no values at all: a stored value against a missing one already counts
    // as differing.
    first->SetDouble("1D.Tolerance", 0.5, 999999);
    first->SetBool("1D.AllowInnerInterp", true, false);
    Open({first, second});
    EXPECT_EQ(Form().m_pToleranceE->text(), "-Multiple-");
    EXPECT_EQ(Form().m_pInnerInterpCB->checkState(), Qt::PartiallyChecked);
    // The path field shows the placeholder too, although neither zone was given a path in this
    // test.
    EXPECT_EQ(Form().m_pGridPathE->text(), "-Multiple-");
    // The multiple text never reads as a number.
    const int steps = m_pSimulation->GetUndoCount();
    Type(Form().m_pToleranceE, "-Multiple-");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
    // One click turns the mixed state into checked and writes true to the second zone, which had
    // no entry.
    Form().m_pInnerInterpCB->click();
    EXPECT_EQ(Form().m_pInnerInterpCB->checkState(), Qt::Checked);
    EXPECT_TRUE(second->GetBool("1D.AllowInnerInterp", false));
}

TEST_F(CZoneDataDockTest, NumberFieldsLeftAsShownKeepValuesOfMoreDigits)
{
    const struct
    {
        const char *key;
        const char *field;
    } fields[] = {{"1D.Tolerance", "m_pToleranceE"},
                  {"1D.HybridSigma0", "m_pHybridSigma0E"},
                  {"1D.GISWallDistanceValue", "m_pGISWallDistanceE"}};
    m_pShown = AddZone("Wing");
    // 0.1 + 0.2 is 0.30000000000000004 as a double but is shown as 0.3. Reading the shown text
    // back would give a different double and lose digits nobody edited.
    for (const auto &f : fields)
        m_pShown->SetDouble(f.key, 0.1 + 0.2, 999999);
    Open({m_pShown});
    for (const auto &f : fields) {
        SCOPED_TRACE(f.key);
        // Looked up by object name, so that each key in the table can be paired with its field as
        // plain text.
        auto *edit = m_Dock.findChild<QLineEdit *>(f.field);
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->text(), "0.3");
        emit edit->editingFinished();
        // The comparison is exact by intent: a tolerance would hide the very rounding this test is
        // about.
        EXPECT_EQ(m_pShown->GetDouble(f.key, 0.0), 0.1 + 0.2);
        EXPECT_EQ(m_pSimulation->GetUndoCount(), 0);
        // Typing the text that is already shown counts as no edit.
        Type(edit, "0.3");
        EXPECT_EQ(m_pShown->GetDouble(f.key, 0.0), 0.1 + 0.2);
    }
    // "0.30" differs from the shown "0.3" as text, so it is taken as a real edit: the stored value
    // becomes exactly 0.3, with one undo step.
    Type(Form().m_pToleranceE, "0.30");
    EXPECT_EQ(m_pShown->GetDouble("1D.Tolerance", 0.0), 0.3);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), 1);
}

TEST_F(CZoneDataDockTest, AnExcludedBodyOfOneZoneShowsPartlyAndCheckingExcludesItFromBoth)
{
    CZone *first = AddZone("Wing");
    CZone *second = AddZone("Flap");
    CBody *body = AddBody("wing_body");
    AddBody("tail");
    // Only the first zone excludes the body, which is what makes its row partly checked once both
    // zones are shown.
    CZone::SetExclusiveBody(*first, body->GetId());
    Open({first, second});
    CTableWidget &table = *Form().m_pCutByBodiesTable;
    ASSERT_EQ(table.rowCount(), 2);
    // The row is found by name, so the test does not rely on the order of the table. value(0)
    // gives null for an empty result, which the next line catches.
    QTableWidgetItem *row = table.findItems("wing_body", Qt::MatchExactly).value(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->checkState(), Qt::PartiallyChecked);
    row->setCheckState(Qt::Checked);
    for (CZone *zone : {first, second})
        EXPECT_TRUE(zone->GetBool(QStringLiteral("2D.ExclusiveBodies.%1.Data").arg(body->GetId()), false));
    row->setCheckState(Qt::Unchecked);
    // Unchecking removes the entries instead of storing false, so the lists end up empty.
    for (CZone *zone : {first, second})
        EXPECT_TRUE(zone->GetChildIds("2D.ExclusiveBodies").isEmpty());
    // The filter ignores case, so "WING" matches "wing_body". Rows that do not match are hidden
    // and not removed, and clearing the filter brings them back.
    Form().m_pFilterE->setText("WING");
    EXPECT_FALSE(table.isRowHidden(row->row()));
    EXPECT_TRUE(table.isRowHidden(table.findItems("tail", Qt::MatchExactly).value(0)->row()));
    Form().m_pFilterE->clear();
    EXPECT_FALSE(table.isRowHidden(table.findItems("tail", Qt::MatchExactly).value(0)->row()));
}

TEST_F(CZoneDataDockTest, APriorityOfTheDefaultRemovesTheEntry)
{
    const QString key = OpenWithEntry("2D.InterpolationPriority", 3);
    CZone *zone = m_pShown;
    CTableWidget &table = *Form().m_pInterpolationPriorityTable;
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.item(0, 1)->text(), "3");
    // Setting the text of a cell emits the table's change signal just as typing does. Text that is
    // no number leaves the stored 3 alone.
    table.item(0, 1)->setText("x");
    EXPECT_EQ(zone->GetInt(key, 999999), 3);
    table.item(0, 1)->setText("5");
    EXPECT_EQ(zone->GetInt(key, 999999), 5);
    // 999999 is the default priority, so entering it deletes the entry for Flap rather than
    // storing the number.
    table.item(0, 1)->setText("999999");
    EXPECT_TRUE(zone->GetChildIds("2D.InterpolationPriority").isEmpty());
}

TEST_F(CZoneDataDockTest, DeletingASurfaceCutEntryStoresTheNoGroup)
{
    const QString key = OpenWithEntry("2D.SurfaceCut", 2);
    CZone *zone = m_pShown;
    CTreeWidget &tree = *Form().m_pSurfaceCutTree;
    // Groups are numbered 0 to 3 and the stored value is the index of the group, so the entry with
    // value 2 appears under the third top-level row.
    ASSERT_EQ(tree.topLevelItemCount(), 4);
    ASSERT_EQ(tree.topLevelItem(2)->childCount(), 1);
    tree.topLevelItem(2)->child(0)->setSelected(true);
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_Delete);
    // The entry is kept with 4, one past the last group. Had it been deleted, this read would give
    // 999999.
    EXPECT_EQ(zone->GetInt(key, 999999), 4);
    for (int group = 0; group < 4; ++group)
        EXPECT_EQ(tree.topLevelItem(group)->childCount(), 0);
}

TEST_F(CZoneDataDockTest, ADisagreeingMultigridCellShowsNoIconAndAClickMakesBothCoarsen)
{
    CZone *first = AddZone("Wing");
    CZone *second = AddZone("Flap");
    // A level of 3 gives the table three rows.
    for (CZone *zone : {first, second})
        zone->SetInt("1D.MultigridLevel", 3, 0);
    // The second zone has no entry and so counts as true, the default. The two zones therefore
    // disagree in cell (1, 1).
    first->SetBool("1D.MultigridCoarse1_2", false, true);
    Open({first, second});
    QTableWidget &table = *Form().m_pMultigridTable;
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_TRUE(table.item(1, 1)->icon().isNull());
    EXPECT_FALSE(table.item(0, 1)->icon().isNull());
    // The click is sent as a signal. On a disagreeing cell it settles on coarsening for both
    // zones, which is the default, so the key disappears from the first zone as well.
    emit table.itemClicked(table.item(1, 1));
    for (CZone *zone : {first, second})
        EXPECT_FALSE(Has(*zone, "1D.MultigridCoarse1_2"));
    EXPECT_FALSE(table.item(1, 1)->icon().isNull());
}

TEST_F(CZoneDataDockTest, ANegativeWeightIsIgnored)
{
    CZone *zone = AddZone("Wing");
    zone->SetInt("1D.MinimizationPriority", 5, 6);
    Open({zone});
    QTableWidgetItem *weight = Form().m_pSuitabilityFunctionTable->item(2, 1);
    // The weight shows 1 without being stored; row 2 of the table edits the key SuitabilityValue2.
    EXPECT_EQ(weight->text(), "1");
    weight->setText("-1");
    EXPECT_FALSE(Has(*zone, "1D.SuitabilityValue2"));
    weight->setText("2.5");
    EXPECT_EQ(zone->GetDouble("1D.SuitabilityValue2", 1.0), 2.5);
}

// Adds a real grid file with two blocks, 3 x 3 x 2 and 5 x 4 x 2. Their sizes differ, so a test
// can tell from the zone's dimensions which block was taken.
class CZoneDataDockGridTest : public CZoneDataDockTest
{
protected:
    void SetUp() override
    {
        CZoneDataDockTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its grid file.
        ASSERT_TRUE(m_Dir.isValid());
        m_Grid = m_Dir.filePath("wing.x");
        ASSERT_TRUE(CPlot3DWriter::WriteFile(
            m_Grid, CPlot3DWriter::SOptions{},
            {CPlot3DWriter::Lattice({3, 3, 2}, 0.0), CPlot3DWriter::Lattice({5, 4, 2}, 10.0)}));
    }

    // The folder is deleted along with the fixture, after TearDown has closed the simulations.
    QTemporaryDir m_Dir;
    QString m_Grid;
};

TEST_F(CZoneDataDockGridTest, BlockTwoGivesTheZoneItsGridAndClampsItsRanges)
{
    // Larger than both blocks in the file, so ranges set on this zone must shrink once it gets its
    // new grid.
    CZone *zone = AddZone("Wing", IVector3D{9, 9, 9});
    CZone *other = AddZone("Flap", IVector3D{9, 9, 9});
    const qint64 bc = zone->AddBC(4, 0, true);
    zone->SetBCRange(bc, IVector3D{2, 2, 1}, IVector3D{8, 8, 1});
    auto *overlap = Add(new CForcing(), "Overlap");
    overlap->SetSideZone(0, other->GetId());
    // The changed zone is side 1 of the overlap, so the range on that side is the one that must be
    // clamped.
    overlap->SetSideZone(1, zone->GetId());
    overlap->SetSideRange(1, IVector3D{1, 1, 1}, IVector3D{8, 8, 2});
    Open({zone});
    const qint64 subId = zone->GetSubId();
    // Answers are used in the order given: first the file, then the block. Block indices start at
    // 0, so 1 is the second block.
    m_pPrompts->Answer(QStringList{m_Grid});
    m_pPrompts->Answer(1);
    Form().m_pChangeGridB->click();
    // The sub-id must move on by exactly one for the change of grid.
    EXPECT_EQ(zone->GetSubId(), subId + 1);
    EXPECT_EQ(zone->GetInt("Grid.FileIndex", -1), 1);
    EXPECT_EQ(zone->GetDescription(), "(5 x 4 x 2)");
    // The range ended at 8 in i and j. The new grid is 5 x 4 x 2, so the ends come down to 5 and
    // 4.
    EXPECT_EQ(zone->GetBCEnd(bc).i, 5);
    EXPECT_EQ(zone->GetBCEnd(bc).j, 4);
    // The overlap belongs to another item, yet its range on this zone is cut in the same way: 8 to
    // 5 and 8 to 4.
    EXPECT_EQ(overlap->GetSideRange(1).max.i, 5);
    EXPECT_EQ(overlap->GetSideRange(1).max.j, 4);
    EXPECT_EQ(CGridManager::Instance().GetGridFileNames(m_pSimulation->GetSimulationId(), zone->GetId()),
              QStringList{m_Grid});
    EXPECT_EQ(Form().m_pGridPathE->text(), m_Grid);
}

TEST_F(CZoneDataDockGridTest, ATextFileIsRefusedWithItsReason)
{
    CZone *zone = AddZone("Wing");
    Open({zone});
    const QString text = m_Dir.filePath("notes.txt");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just some notes\n");
    // Closed before the dock reads the file, so the text is on disk and not still in a buffer.
    file.close();
    const int steps = m_pSimulation->GetUndoCount();
    // No answer for a block is queued, because the file is refused before that question comes up.
    m_pPrompts->Answer(QStringList{text});
    Form().m_pChangeGridB->click();
    ASSERT_FALSE(m_pPrompts->Prompts().isEmpty());
    EXPECT_EQ(m_pPrompts->Prompts().last().kind, "critical");
    EXPECT_EQ(m_pPrompts->Prompts().last().title, "Grid File Error");
    EXPECT_EQ(m_pPrompts->Prompts().last().text.toStdString(),
              ("The selected file is not valid grid file\n\n" + text +
               " is no binary PLOT3D grid file: it is text that reads as no formatted PLOT3D grid")
                  .toStdString());
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
    // A depth above 0 would mean that the refusal left an edit open, and later changes would fall
    // into it.
    EXPECT_EQ(m_pSimulation->GetEditDepth(), 0);
}

TEST_F(CZoneDataDockGridTest, ACopyFromALargerZoneKeepsNameGridAndLists)
{
    CZone *small = AddZone("Small", IVector3D{3, 3, 2});
    CZone *large = AddZone("Large", IVector3D{9, 9, 9});
    CBody *body = AddBody("Body");
    small->SetString("Grid.AbsoluteFileName", m_Grid, QString());
    CZone::SetExclusiveBody(*small, body->GetId());
    large->SetInt("1D.SpatialOrder", 1, 3);
    const qint64 bc = large->AddBC(4, 0, true);
    // Reaches 8 in i and j, beyond the 3 x 3 x 2 of the small zone, so copying it unchanged would
    // leave a range outside the grid.
    large->SetBCRange(bc, IVector3D{2, 2, 1}, IVector3D{8, 8, 1});
    Open({small});
    // The dialog is modal and the click on the copy button does not return until it closes, so the
    // driver must be in place beforehand. Entry 0 turns out to be Large, as the copied values
    // below show.
    TModalDialogDriver<CListDialog> driver([](CListDialog *dialog) {
        dialog->SelectItem({0});
        dialog->findChild<QPushButton *>("m_pOKB")->click();
    });
    Form().m_pCopyDataB->click();
    // Without this check a dialog that never opened would show up merely as missing values further
    // down.
    ASSERT_TRUE(driver.Driven());
    EXPECT_EQ(small->GetName(0), "Small");
    EXPECT_EQ(small->GetString("Grid.AbsoluteFileName", QString()), m_Grid);
    EXPECT_EQ(small->GetDimensions().i, 3);
    EXPECT_EQ(small->GetInt("1D.SpatialOrder", 3), 1);
    ASSERT_EQ(small->GetBCIds().size(), 1);
    // The boundary condition arrives with its end cut from 8 to 3, the size of the receiving zone.
    EXPECT_EQ(small->GetBCEnd(small->GetBCIds().first()).i, 3);
    // The large zone excludes no body, so the entry still found here is the small zone's own.
    EXPECT_EQ(small->GetChildIds("2D.ExclusiveBodies"), QVector<qint64>{body->GetId()});
}
} // namespace

namespace
{
TEST_F(CZoneDataDockTest, DropsAddOnlyTheItemsEachTargetTakes)
{
    CZone *zone = AddZone("Wing");
    CZone *other = AddZone("Flap");
    CBody *body = AddBody("Body");
    auto *formation = Add(new CFormation(), "Group");
    Open({zone});
    const qint64 simulationId = m_pSimulation->GetSimulationId();
    // Each row is one drop. A marker of -1 is accepted where 0 is not, and a record that names
    // another simulation is refused even when its item would fit.
    const struct {
        qint64 target;
        qint64 marker;
        qint64 simulation;
        CItem *item;
        const char *path; // the zone's list that takes the item, null: none
    } cases[] = {
        {CZoneDataDock::kExclusiveBodiesTarget, -1, simulationId, body, "2D.ExclusiveBodies"},
        {CZoneDataDock::kExclusiveBodiesTarget, -1, simulationId, other, nullptr},
        {CZoneDataDock::kExclusiveBodiesTarget, 0, simulationId, body, nullptr},
        {CZoneDataDock::kPriorityTarget, -1, simulationId, formation, "2D.InterpolationPriority"},
        {CZoneDataDock::kPriorityTarget, -1, simulationId + 1, other, nullptr},
        {CZoneDataDock::kPriorityTarget, 0, simulationId, other, nullptr},
    };
    for (const auto &c : cases) {
        const auto data = DragRecordData(DragRecordBytes(c.marker, kViewId, c.simulation, {c.item->GetId()},
                                                         {c.item->GetMainSelectable(kViewId)->GetMask()}));
        const QString path =
            c.target == CZoneDataDock::kPriorityTarget ? "2D.InterpolationPriority" : "2D.ExclusiveBodies";
        // The zone is not reset between rows, so an item taken earlier is still in its list. The
        // body enters with the first row and is therefore expected in the third as well, although
        // that drop adds nothing.
        const bool before = zone->GetChildIds(path).contains(c.item->GetId());
        m_Dock.DropMimeData(c.target, data.get());
        EXPECT_EQ(zone->GetChildIds(path).contains(c.item->GetId()), c.path != nullptr || before)
            << c.target << " " << c.marker << " " << c.item->GetName(0).toStdString();
    }
    // Of the three drops on the priority table, just the one with the formation has left a row.
    EXPECT_EQ(Form().m_pInterpolationPriorityTable->rowCount(), 1);
    EXPECT_EQ(Form().m_pCutByBodiesTable->findItems("Body", Qt::MatchExactly).value(0)->checkState(), Qt::Checked);
}

TEST_F(CZoneDataDockTest, ADraggedSurfaceCutEntryMovesToTheGroupItIsDroppedOn)
{
    const QString key = OpenWithEntry("2D.SurfaceCut", 1);
    CZone *zone = m_pShown;
    CTreeWidget &tree = *Form().m_pSurfaceCutTree;
    ASSERT_EQ(tree.topLevelItem(1)->childCount(), 1);
    // The caller owns the returned data. A group row is passed along with the entry, but it adds
    // nothing to the drop: group 3 ends up with a single child.
    std::unique_ptr<QMimeData> drag(m_Dock.CreateTreeMimeData(CZoneDataDock::kSurfaceCutTarget,
                                                              {tree.topLevelItem(1)->child(0), tree.topLevelItem(0)}));
    // The same record on a table is ignored; on empty space it does nothing.
    m_Dock.DropMimeData(CZoneDataDock::kPriorityTarget, drag.get());
    EXPECT_TRUE(zone->GetChildIds("2D.InterpolationPriority").isEmpty());
    tree.m_pLastDropTarget = nullptr;
    m_Dock.DropMimeData(CZoneDataDock::kSurfaceCutTarget, drag.get());
    EXPECT_EQ(zone->GetInt(key, 999999), 1);
    // The tree's last drop target has to be set before the drop, since it decides the group. The
    // fourth top-level row has index 3, and that becomes the stored value.
    tree.m_pLastDropTarget = tree.topLevelItem(3);
    m_Dock.DropMimeData(CZoneDataDock::kSurfaceCutTarget, drag.get());
    EXPECT_EQ(zone->GetInt(key, 999999), 3);
    EXPECT_EQ(tree.topLevelItem(3)->childCount(), 1);
}
} // namespace

namespace
{
TEST_F(CZoneDataDockTest, TheCheckListMakesTheTickedBodiesTheExcludedOnes)
{
    CZone *zone = AddZone("Wing");
    CBody *excluded = AddBody("Excluded");
    CBody *other = AddBody("Other");
    CZone::SetExclusiveBody(*zone, excluded->GetId());
    Open({zone});
    // Queued before the right click, which asks which menu entry to run.
    m_pPrompts->Answer(1);
    QString title;
    // Runs while the check list is open inside the emit below, so title is still alive when it is
    // filled. Flipping each entry unticks Excluded and ticks Other, which tests removing and
    // adding in one pass.
    TModalDialogDriver<CCheckList> driver([&](CCheckList *list) {
        title = list->windowTitle();
        for (QTreeWidgetItem *entry : list->GetEntryItems())
            entry->setCheckState(0, entry->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        list->findChild<QPushButton *>(QStringLiteral("m_pOKB"))->click();
    });
    // The signal stands in for a real right click; the target id tells the dock which table it
    // came from.
    emit Form().m_pCutByBodiesTable->SignalMouseRelease(Qt::RightButton, CZoneDataDock::kExclusiveBodiesTarget);
    ASSERT_TRUE(driver.Driven());
    EXPECT_EQ(title, "Zone: Wing");
    EXPECT_EQ(zone->GetChildIds("2D.ExclusiveBodies"), QVector<qint64>{other->GetId()});
    EXPECT_EQ(Form().m_pCutByBodiesTable->findItems("Other", Qt::MatchExactly).value(0)->checkState(), Qt::Checked);

    // With two zones shown the table opens no menu.
    Open({zone, AddZone("Flap")});
    // An opened menu would add a recorded prompt, so an unchanged count shows that none was asked.
    const int prompts = m_pPrompts->Prompts().size();
    emit Form().m_pCutByBodiesTable->SignalMouseRelease(Qt::RightButton, CZoneDataDock::kExclusiveBodiesTarget);
    EXPECT_EQ(m_pPrompts->Prompts().size(), prompts);
}
} // namespace

namespace
{
TEST_F(CZoneDataDockTest, BlendingNoneDisablesTheCentralOrderAndCutoffRows)
{
    CZone *zone = AddZone("Wing");
    // 0 stands for "None" and 6 is the default, so the zone opens with blending already off and
    // the rows must be disabled by the refresh alone, before any edit.
    zone->SetInt("1D.HybridBlendFunction", 0, 6);
    Open({zone});
    CZoneDataDockForm &f = Form();
    EXPECT_FALSE(f.m_pHybridCentralOrderCB->isEnabled());
    EXPECT_FALSE(f.m_pHybridSigma0E->isEnabled());
    f.m_pHybridBlendFunctionCB->setCurrentText("Default");
    EXPECT_TRUE(f.m_pHybridCentralOrderCB->isEnabled());
    EXPECT_TRUE(f.m_pHybridSigma0E->isEnabled());
    // Choosing "Default" deletes the key instead of storing 6.
    EXPECT_FALSE(Has(*zone, "1D.HybridBlendFunction"));
    f.m_pHybridBlendFunctionCB->setCurrentText("None");
    EXPECT_FALSE(f.m_pHybridSigma0T->isEnabled());
    // Read with the default of 6, so 0 shows that "None" is stored as a value of its own.
    EXPECT_EQ(zone->GetInt("1D.HybridBlendFunction", 6), 0);
}

TEST_F(CZoneDataDockTest, DeletingAShownZoneLeavesTheOthersShown)
{
    CZone *first = AddZone("Wing");
    CZone *second = AddZone("Flap");
    Open({first, second});
    // The slot is called directly: the zone itself stays in the simulation, and the dock must drop
    // it on the strength of the signal alone.
    m_Dock.SlotSelectableDeleted(first->GetMainSelectable(kViewId));
    EXPECT_EQ(m_Dock.GetCurrentSelection(), QVector<qint64>{second->GetId()});
    EXPECT_EQ(m_Dock.windowTitle(), "Zone: Flap");
    m_Dock.SlotSelectableDeleted(second->GetMainSelectable(kViewId));
    EXPECT_TRUE(m_Dock.GetCurrentSelection().isEmpty());
    // With the last shown zone gone the dock belongs to no simulation, which it reports as -1.
    EXPECT_EQ(m_Dock.GetCurrentSimulationId(), -1);
    EXPECT_EQ(m_Dock.windowTitle(), "Zone: Not Selected");
}
} // namespace
