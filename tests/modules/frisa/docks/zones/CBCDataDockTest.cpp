// The boundary-condition dock: which double-clicks bind which selected BCs,
// the title label and its list of zones, the values common to the
// selection, the clipping rows, the component table and the read-only form
// of an analysed run.
#include "modules/frisa/docks/zones/CBCDataDock.h"

#include "core/modules/CModuleRegistry.h"
#include "gui/widgets/CRangeSlider.h"
#include "modules/frisa/CFrisaModule.h"
#include "modules/frisa/files/FrisaResourceLoaders.h"
#include "modules/frisa/model/vocabulary/FrisaBCVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "selection/CSelectableManager.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"
#include "support/modules/frisa/CKeyedTestZone.h"
#include "view/drawables/IDrawable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBox>

#include <gtest/gtest.h>

namespace
{
constexpr qint64 kViewId = 1;
// BC type numbers as AddBC takes them and GetBCType returns them.
constexpr qint32 kWall = 0;
constexpr qint32 kFarfield = 1;
constexpr qint32 kEmeshType = 6;

class CBCDataDockTest : public ::testing::Test
{
protected:
    // Registration and component loading are done once for the suite. The component tests look up
    // N2, O2 and NO by name and depend on the list being loaded here.
    static void SetUpTestSuite()
    {
        RegisterModules(GetModuleRegistry(), {&CFrisaModule::Create});
        LoadFrisaComponents();
    }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }

    void SetUp() override { m_pSimulation = CFrisaTestSimulation::Added(kViewId); }
    // Runs before the fixture's members are destroyed, so the dock outlives the simulation in each
    // test and has to cope with its removal.
    void TearDown() override { ResetSimulationManager(); }

    // The zone joins the simulation before its selectables are created, and they can then be found
    // in the test's view. Tests keep the raw pointer but do not delete it.
    CZone *AddZone(const QString &name, const IVector3D &dims = IVector3D{5, 4, 3})
    {
        auto *zone = new CZone();
        zone->SetDimensions(dims);
        m_pSimulation->Add(zone, name);
        zone->CreateSelectables(-1);
        return zone;
    }

    // A zone that links with the others made here, without a grid.
    CZone *AddKeyedZone(const QString &name)
    {
        // Each zone made here gets the same key, which is what makes two of them count as twins
        // once both are set linked.
        auto *zone = new CKeyedTestZone(QByteArrayLiteral("twins"));
        zone->SetDimensions(IVector3D{5, 4, 3});
        m_pSimulation->Add(zone, name);
        zone->CreateSelectables(-1);
        return zone;
    }

    // The BC's selectable in the view.
    ISelectable *AddBC(CZone &zone, qint32 face, qint32 type = kWall)
    {
        // The selectable is looked up by the new BC's id. With none in the view, value(0) yields a
        // null pointer instead of failing.
        const qint64 bcId = zone.AddBC(face, type, true);
        return zone.FindBCSelectables(kViewId, bcId).value(0);
    }

    // Selects the selectables in the view and double-clicks the first.
    void Open(const QVector<ISelectable *> &selection, ISelectable *clicked = nullptr)
    {
        // The selection has to be in place before the double-click, since the dock is handed just
        // the clicked selectable and takes the rest from the manager.
        CSelectableManager::Instance()->SetSelection(kViewId, m_pSimulation->GetSimulationId(), selection);
        m_Dock.SlotSelectableDoubleClicked(clicked ? clicked : selection.first());
    }

    // The cast result is used directly, so pass selectables of BCs and not, for instance, a zone's
    // main selectable.
    static qint64 BCId(ISelectable *selectable) { return dynamic_cast<CFrisaBCSelectable *>(selectable)->GetBCId(); }

    // Finds a dock widget by its object name and reports the name if there is none, so renaming a
    // widget in the form shows up here by name.
    template <class T> T &Child(const char *name)
    {
        T *child = m_Dock.findChild<T *>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }

    CFrisaTestSimulation *m_pSimulation = nullptr;
    // Constructed with the fixture, before SetUp adds the simulation, so the dock starts out with
    // nothing to bind.
    CBCDataDock m_Dock;
};

TEST_F(CBCDataDockTest, ADoubleClickedBCBindsEverySelectedBCAcrossZones)
{
    CZone *first = AddZone("Wing");
    CZone *second = AddZone("Flap");
    ISelectable *a = AddBC(*first, 0);
    ISelectable *b = AddBC(*first, 1);
    ISelectable *c = AddBC(*second, 4);
    QSignalSpy closes(&m_Dock, &CDockWidget::SignalCloseExcept);
    // The middle BC is the one clicked, to show that the click does not reorder the selection or
    // narrow it to one BC.
    Open({a, b, c}, b);
    EXPECT_FALSE(m_Dock.isHidden());
    EXPECT_EQ(closes.count(), 1);
    // Pairs of zone id and BC id in selection order. The zone id is needed because the selection
    // spans two zones.
    EXPECT_EQ(m_Dock.GetSelection(), (CBCDataDock::BCSelection{{qint32(first->GetId()), qint32(BCId(a))},
                                                               {qint32(first->GetId()), qint32(BCId(b))},
                                                               {qint32(second->GetId()), qint32(BCId(c))}}));
    EXPECT_EQ(m_Dock.windowTitle(), "");
    // With several BCs the title is a link in place of a zone name; following it opens the list
    // checked below.
    EXPECT_EQ(m_Dock.GetTitleLabel()->text(), "Boundary: <a href='show'>Multiple Selection</a>");

    CScriptedPromptService prompts;
    // The answer is queued before the link is followed, because the prompt is asked and answered
    // within that call.
    prompts.Answer(int(QMessageBox::Ok));
    emit m_Dock.GetTitleLabel()->linkActivated("show");
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().title, "Selected Items");
    // One line per BC and not per zone, so Wing, with two selected BCs, is listed twice.
    EXPECT_EQ(prompts.Prompts().first().text, "Selected Boundary Conditions:\nWing\nWing\nFlap");
}

TEST_F(CBCDataDockTest, ASelectionHoldingAZoneOrADoubleClickedZoneBindsNothing)
{
    CZone *zone = AddZone("Wing");
    ISelectable *bc = AddBC(*zone, 0);
    QSignalSpy closes(&m_Dock, &CDockWidget::SignalCloseExcept);
    // The clicked selectable is a BC, yet the zone's main selectable beside it is enough to keep
    // the dock from binding.
    Open({bc, zone->GetMainSelectable(kViewId)}, bc);
    // A zone (or body) double-clicked beside selected BCs opens its own dock only.
    Open({bc}, zone->GetMainSelectable(kViewId));
    EXPECT_TRUE(m_Dock.isHidden());
    // The signal that closes other docks must stay silent as well, or a refused click would shut
    // the dock the user was working in.
    EXPECT_EQ(closes.count(), 0);
    EXPECT_TRUE(m_Dock.GetSelection().isEmpty());
}

TEST_F(CBCDataDockTest, OneBCShowsItsZoneFaceAndClippingRows)
{
    CZone *zone = AddZone("Wing <b>1</b>", IVector3D{65, 33, 17});
    Open({AddBC(*zone, 3)});
    // The title label renders markup, as its link for several BCs shows, so the zone name is
    // escaped; otherwise the brackets in it would turn into bold text.
    EXPECT_EQ(m_Dock.GetTitleLabel()->text(), "Boundary: [Zone Wing &lt;b&gt;1&lt;/b&gt;]");
    EXPECT_EQ(Child<QLabel>("m_pDimensionE").text(), "65 x 33 x 17");
    EXPECT_EQ(Child<QComboBox>("m_pFaceCB").currentText(), "Jmax");
    EXPECT_EQ(Child<QLabel>("m_pMDirectionT").text(), "K [17]");
    EXPECT_EQ(Child<QLabel>("m_pNDirectionT").text(), "I [65]");
    // A new BC covers its whole face, so both end boxes start at the size of their direction.
    EXPECT_EQ(Child<QSpinBox>("m_pMDirectionEndE").value(), 17);
    EXPECT_EQ(Child<QSpinBox>("m_pNDirectionEndE").value(), 65);
}

TEST_F(CBCDataDockTest, FieldsShowTheCommonValueOrMultiple)
{
    CZone *zone = AddZone("Wing");
    ISelectable *a = AddBC(*zone, 0);
    ISelectable *b = AddBC(*zone, 1);
    // Builds the zone key under which one BC's parameter is stored. Both BCs live in the same zone
    // and differ only by the id within the key.
    const auto key = [](ISelectable *bc, const char *name) {
        return QStringLiteral("BC.%1.Parameter.%2").arg(BCId(bc)).arg(QLatin1String(name));
    };
    struct Case {
        double first;
        double second;
        const char *shown;
    };
    // Here 999999 stands for a value that is not set. A set value beside an unset one counts as
    // different, just as 101325 beside 0 does; two unset values give an empty field, whose
    // placeholder then reads Not Set.
    const Case cases[] = {{101325, 0, "-Multiple-"}, {101325, 999999, "-Multiple-"}, {999999, 999999, ""}, {5, 5, "5"}};
    for (const Case &c : cases) {
        zone->SetDouble(key(a, "Pressure"), c.first, 999999);
        zone->SetDouble(key(b, "Pressure"), c.second, 999999);
        Open({a, b});
        // The same two BCs are opened in each round, so the form is told to read the new values
        // again.
        m_Dock.RefreshForm();
        EXPECT_EQ(Child<QLineEdit>("m_pPE").text(), c.shown) << c.first << " " << c.second;
    }
    EXPECT_EQ(Child<QLineEdit>("m_pPE").placeholderText(), "Not Set");
    // Several BCs: no face and no priority to edit.
    EXPECT_FALSE(Child<QComboBox>("m_pFaceCB").isEnabled());
    EXPECT_FALSE(Child<QSpinBox>("m_pPriorityE").isEnabled());
}

TEST_F(CBCDataDockTest, TypesThatDifferLeaveNoChoiceAndHideTheWallOptions)
{
    CZone *zone = AddZone("Wing");
    Open({AddBC(*zone, 0, kWall), AddBC(*zone, 1, kFarfield)});
    // Index -1 leaves the combo box without a current entry, so neither of the two types is shown
    // as if it held for both BCs.
    EXPECT_EQ(Child<QComboBox>("m_pTypeCB").currentIndex(), -1);
    EXPECT_FALSE(Child<QComboBox>("m_pSubTypeCB").isEnabled());
    // The sub-types depend on the type, so without a common type there is no list to offer.
    EXPECT_EQ(Child<QComboBox>("m_pSubTypeCB").count(), 0);
    EXPECT_TRUE(Child<QComboBox>("m_pIsForceCB").isHidden());
}

TEST_F(CBCDataDockTest, EmeshSubTypesNeedOneFaceDirection)
{
    constexpr qint32 kEmesh = 6;
    CZone *zone = AddZone("Wing");
    ISelectable *imin = AddBC(*zone, 0, kEmesh);
    ISelectable *imax = AddBC(*zone, 1, kEmesh);
    ISelectable *jmin = AddBC(*zone, 2, kEmesh);
    // Imin and Jmin have the same type but fix different directions, and that alone empties the
    // sub-type list.
    Open({imin, jmin});
    EXPECT_FALSE(Child<QComboBox>("m_pSubTypeCB").isEnabled());
    EXPECT_EQ(Child<QComboBox>("m_pSubTypeCB").count(), 0);

    // Imin and Imax differ as faces but share the direction.
    Open({imin, imax});
    auto &subTypes = Child<QComboBox>("m_pSubTypeCB");
    EXPECT_TRUE(subTypes.isEnabled());
    QStringList shown;
    for (int i = 0; i < subTypes.count(); ++i)
        shown.append(subTypes.itemText(i));
    // The list for 0 must serve the pair of faces 0 and 1, as both fix I.
    EXPECT_EQ(shown, FrisaBCSubTypeNames(kEmesh, 0));
}

TEST_F(CBCDataDockTest, TheComponentTableShowsFreeStreamFractionsAndTheInertRow)
{
    const QStringList &names = FrisaComponentNames();
    // A component's number is its position in the name list. indexOf gives -1 for a missing name,
    // which the assertions below stop before it is used as a component.
    const qint64 n2 = names.indexOf("N2");
    const qint64 o2 = names.indexOf("O2");
    const qint64 no = names.indexOf("NO");
    ASSERT_GE(n2, 0);
    ASSERT_GE(o2, 0);
    ASSERT_GE(no, 0);
    CSolver &solver = m_pSimulation->GetSolver();
    for (qint64 component : {n2, o2, no})
        solver.SetComponentActive(component, true);
    // The dominant component gets the Inert row, so the expectations for N2 hold only if it is the
    // dominant one of the three.
    ASSERT_EQ(solver.GetDominantComponent(), n2);
    CZone *zone = AddZone("Wing");
    ISelectable *a = AddBC(*zone, 0);
    ISelectable *b = AddBC(*zone, 1);
    Open({a});
    auto &table = Child<QTableWidget>("m_pComponentsTable");
    ASSERT_EQ(table.rowCount(), solver.GetActiveComponents().size());
    // The table has one row per active component, in the solver's order, so a component number
    // must be turned into its position there before it can serve as a row.
    const int rowOf[] = {int(solver.GetActiveComponents().indexOf(n2)), int(solver.GetActiveComponents().indexOf(o2)),
                         int(solver.GetActiveComponents().indexOf(no))};
    EXPECT_EQ(table.item(rowOf[0], 1)->text(), "Inert");
    // The inert row has no fraction of its own to type in: its cell is locked and its name cell is
    // greyed.
    EXPECT_FALSE(table.item(rowOf[0], 1)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(table.item(rowOf[0], 0)->background().color(), QColor(Qt::lightGray));
    // Nothing has been stored for this BC yet, so the cells show the free-stream fractions.
    EXPECT_EQ(table.item(rowOf[1], 1)->text(), "22");
    EXPECT_EQ(table.item(rowOf[2], 1)->text(), "1e-05");

    // An unset fraction is the free-stream one in either order.
    const QString fraction = QStringLiteral("BCComp.%1.%2.Data");
    // Only the first BC carries a fraction for NO, here 5, while the other falls back to 1e-05.
    // Both orders are opened so that neither a leading unset value nor a trailing one is passed
    // over.
    for (const auto &order : {QVector<ISelectable *>{a, b}, QVector<ISelectable *>{b, a}}) {
        zone->SetDouble(fraction.arg(BCId(a)).arg(no), 5, 999999);
        Open(order);
        EXPECT_EQ(table.item(rowOf[2], 1)->text(), "-Multiple-");
    }
    // Once the second BC holds 5 as well, the values agree and the number takes the place of the
    // multiple text.
    zone->SetDouble(fraction.arg(BCId(b)).arg(no), 5, 999999);
    m_Dock.RefreshForm();
    EXPECT_EQ(table.item(rowOf[2], 1)->text(), "5");
}

TEST_F(CBCDataDockTest, AnAnalysedRunDisablesTheFormAndHidesThePriority)
{
    CZone *zone = AddZone("Wing");
    // Set before the BC is opened, so the form comes up in its read-only state from the start.
    m_pSimulation->SetAnalysisKind(2);
    Open({AddBC(*zone, 0)});
    EXPECT_FALSE(Child<QComboBox>("m_pTypeCB").isEnabled());
    EXPECT_FALSE(Child<QWidget>("m_pFlowConditionPage").isEnabled());
    EXPECT_TRUE(Child<QSpinBox>("m_pPriorityE").isHidden());
    EXPECT_TRUE(Child<QLabel>("m_pPriorityT").isHidden());
}

TEST_F(CBCDataDockTest, TheChoiceListsComeFromTheFrisaVocabularies)
{
    // Reads the entries in their displayed order, which matters because a choice is known by its
    // index as well as by its text.
    const auto entries = [](QComboBox &combo) {
        QStringList texts;
        for (int i = 0; i < combo.count(); ++i)
            texts.append(combo.itemText(i));
        return texts;
    };
    // No BC is opened in this test, so the lists must already be filled when the dock is
    // constructed.
    EXPECT_EQ(entries(Child<QComboBox>("m_pWallFunctionCB")), (QStringList{"Default", "Automatic", "Nichols", "None"}));
    // Just the fifth entry is compared, so other entries of the type list can change without
    // touching this check.
    EXPECT_EQ(entries(Child<QComboBox>("m_pTypeCB")).mid(4, 1), QStringList{"Periodic"});
    EXPECT_EQ(entries(Child<QComboBox>("m_pSurfacePriorityCB")),
              (QStringList{"Distance", "Surface", "Index", "Priority", "Default"}));
    EXPECT_EQ(Child<QPushButton>("m_pLogiZoneB").text(), "None");
}

TEST_F(CBCDataDockTest, TheHeatChoiceEnablesItsFieldOnly)
{
    CZone *zone = AddZone("Wing");
    ISelectable *bc = AddBC(*zone, 0);
    // The first arg call fills the BC id and leaves the second placeholder open, so each later
    // key.arg(name) yields a complete key.
    const QString key = QStringLiteral("BC.%1.Parameter.%2").arg(BCId(bc));
    Open({bc});
    // Nothing chosen: no button, no field; no vibrational one either, as
    // the file writes none without the MCG model.
    for (const char *name : {"m_pTRB", "m_pFRB", "m_pERB"})
        EXPECT_FALSE(Child<QRadioButton>(name).isChecked()) << name;
    for (const char *name : {"m_pTE", "m_pFE", "m_pEE", "m_pVTE", "m_pVFE"})
        EXPECT_FALSE(Child<QLineEdit>(name).isEnabled()) << name;
    EXPECT_FALSE(Child<QRadioButton>("m_pVTRB").isEnabled());

    // Stored as numbers: 1 chooses the flux and 0 the temperature. The two flags differ here so
    // that a mix-up between the ordinary and the vibrational choice would show.
    zone->SetDouble(key.arg("UseFlux"), 1, 999999);
    zone->SetDouble(key.arg("UseVibFlux"), 0, 999999);
    m_Dock.RefreshForm();
    EXPECT_TRUE(Child<QRadioButton>("m_pFRB").isChecked());
    EXPECT_TRUE(Child<QLineEdit>("m_pFE").isEnabled());
    EXPECT_FALSE(Child<QLineEdit>("m_pTE").isEnabled());
    EXPECT_TRUE(Child<QRadioButton>("m_pVTRB").isChecked());
    // The button shows the stored choice, but the field stays locked until the model is switched
    // below.
    EXPECT_FALSE(Child<QLineEdit>("m_pVTE").isEnabled());

    // With MCG the chosen vibrational field only.
    m_pSimulation->GetSolver().SetInt("Numerical.PhysicalModel", 4, 0);
    m_Dock.RefreshForm();
    EXPECT_TRUE(Child<QLineEdit>("m_pVTE").isEnabled());
    EXPECT_FALSE(Child<QLineEdit>("m_pVFE").isEnabled());
}

TEST_F(CBCDataDockTest, ADeletedInterpolationZoneShowsNoneAtOnce)
{
    CZone *zone = AddZone("Wing");
    CZone *partner = AddZone("Flap");
    ISelectable *bc = AddBC(*zone, 0);
    // The partner zone is stored by its id, as a double like the other BC parameters.
    zone->SetDouble(QStringLiteral("BC.%1.Parameter.LogiInterpZone").arg(BCId(bc)), double(partner->GetId()), 999999);
    // The fixture does not wire the dock to the selectable manager, so the test connects the
    // deletion signal that the dock reacts to.
    QObject::connect(CSelectableManager::Instance(), &CSelectableManager::SignalSelectableDeleted, &m_Dock,
                     &CDockWidget::SlotSelectableDeleted);
    Open({bc});
    EXPECT_EQ(Child<QPushButton>("m_pLogiZoneB").text(), "Flap");
    m_pSimulation->DeleteItem(partner->GetId(), 0);
    // No refresh is called after the deletion, so the name has to change through the deletion
    // signal itself.
    EXPECT_EQ(Child<QPushButton>("m_pLogiZoneB").text(), "None");
}

TEST_F(CBCDataDockTest, TheTransparencyIsTheFirstBCsDrawnAlpha)
{
    CZone *zone = AddZone("Wing");
    ISelectable *bc = AddBC(*zone, 0);
    const QVector<IDrawable *> drawables = bc->GetDrawables(false);
    ASSERT_FALSE(drawables.isEmpty());
    // Alpha 0.255 means a transparency of 74.5 percent, which is shown as 75; cutting off the
    // fraction would give 74. Alpha is set before opening because the dock reads it while binding.
    drawables.first()->SetAlphaValue(0.255);
    // The second BC keeps its own alpha, so the result shows that the first one in the selection
    // decides.
    Open({bc, AddBC(*zone, 1)});
    EXPECT_EQ(Child<QSlider>("m_pTransparencySlider").value(), 75);
    EXPECT_EQ(Child<QSpinBox>("m_pTransparencySpinBox").value(), 75);
    EXPECT_EQ(Child<QPushButton>("m_pColormapB").iconSize(), QSize(18, 18));
}

TEST_F(CBCDataDockTest, DeletingTheLastBCLeavesTheDockOpenAndUnbound)
{
    CZone *zone = AddZone("Wing");
    ISelectable *bc = AddBC(*zone, 0);
    // Without this connection the dock would not hear that the BC is gone, since the test does not
    // notify it in any other way.
    QObject::connect(CSelectableManager::Instance(), &CSelectableManager::SignalSelectableDeleted, &m_Dock,
                     &CDockWidget::SlotSelectableDeleted);
    Open({bc});
    zone->RemoveBC(BCId(bc));
    EXPECT_FALSE(m_Dock.isHidden());
    EXPECT_EQ(m_Dock.GetTitleLabel()->text(), "Boundary: Not Selected");
    // Losing its last BC also takes the simulation from the dock, though the simulation itself
    // still exists.
    EXPECT_EQ(m_Dock.GetCurrentSimulationId(), -1);
}

TEST_F(CBCDataDockTest, CloseForgetsTheSelectionOfEverySimulation)
{
    CZone *zone = AddZone("Wing");
    Open({AddBC(*zone, 0)});
    m_Dock.Close();
    // Going back to the same view and simulation would show the BC again if the dock had kept a
    // selection for it, so the title proves that closing dropped it.
    m_Dock.SetViewAndSimulation(kViewId, m_pSimulation->GetSimulationId());
    EXPECT_EQ(m_Dock.GetTitleLabel()->text(), "Boundary: Not Selected");
}
TEST_F(CBCDataDockTest, ATypeIsWrittenIntoTheSelectedBCsAndTheLinkedTwinInOneStep)
{
    CZone *wing = AddKeyedZone("Wing");
    CZone *twin = AddKeyedZone("Twin");
    QVector<ISelectable *> selection;
    // The twin gets the same three faces, so each selected BC has a counterpart in it; just the
    // first zone's BCs are selected.
    for (qint32 face : {0, 1, 2}) {
        selection.append(AddBC(*wing, face));
        AddBC(*twin, face);
    }
    wing->SetIsLinked(true);
    twin->SetIsLinked(true);
    Open(selection);
    // Counted after the zones are set up and opened, so the difference below comes from the combo
    // box alone.
    const int steps = m_pSimulation->GetUndoCount();
    Child<QComboBox>("m_pTypeCB").setCurrentText(QStringLiteral("Symmetry"));
    // Six BCs change, three selected and three in the twin, yet a single undo must take them all
    // back together.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);
    for (CZone *zone : {wing, twin}) {
        // Symmetry is type 2. Both zones are checked, so a change that stopped at the selected BCs
        // would fail on the twin.
        for (qint64 bcId : zone->GetBCIds())
            EXPECT_EQ(zone->GetBCType(bcId), 2) << zone->GetName(0).toStdString() << " " << bcId;
    }
    EXPECT_FALSE(Child<QWidget>("m_pFlowConditionPage").isEnabled());
    EXPECT_FALSE(Child<QComboBox>("m_pIsForceCB").isVisibleTo(&m_Dock));
    EXPECT_FALSE(Child<QComboBox>("m_pWallFunctionCB").isVisibleTo(&m_Dock));

    // The type they all have already makes no step.
    m_Dock.RefreshForm();
    Child<QComboBox>("m_pTypeCB").setCurrentText(QStringLiteral("Wall"));
    // One step for Symmetry and one for the first Wall make two; choosing Wall a second time must
    // not add a third.
    Child<QComboBox>("m_pTypeCB").setCurrentText(QStringLiteral("Wall"));
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 2);
}

TEST_F(CBCDataDockTest, TheFaceRelabelsTheRowsAndTheSliderStoresWholeIndices)
{
    CZone *zone = AddZone("Wing", IVector3D{65, 33, 17});
    ISelectable *bc = AddBC(*zone, 0, kEmeshType);
    const qint64 bcId = BCId(bc);
    // Starts from a sub-type other than 0 so that the reset made by the face change can be seen.
    zone->SetInt(QStringLiteral("BC.%1.BCSubType").arg(bcId), 1, -1);
    Open({bc});
    EXPECT_EQ(Child<QLabel>("m_pMDirectionT").text(), "J [33]");
    Child<QComboBox>("m_pFaceCB").setCurrentText(QStringLiteral("Jmax"));
    EXPECT_EQ(zone->GetBCFace(bcId), 3);
    EXPECT_EQ(Child<QLabel>("m_pMDirectionT").text(), "K [17]");
    EXPECT_EQ(Child<QLabel>("m_pNDirectionT").text(), "I [65]");
    EXPECT_EQ(zone->GetBCSubType(bcId), 0);

    // The M row runs along K now: the upper handle dragged to 12.7 stores 12.
    emit Child<CRangeSlider>("m_pMDirectionSlider").MaxValueChanged(12.7);
    EXPECT_EQ(zone->GetBCEnd(bcId).k, 12);
    EXPECT_EQ(Child<QSpinBox>("m_pMDirectionEndE").value(), 12);
    // The start box is capped at the new end, which keeps the start from passing it.
    EXPECT_EQ(Child<QSpinBox>("m_pMDirectionStartE").maximum(), 12);
}

TEST_F(CBCDataDockTest, AFractionOutsideItsRangePutsThePreviousTextBack)
{
    const QStringList &names = FrisaComponentNames();
    CSolver &solver = m_pSimulation->GetSolver();
    for (const char *name : {"N2", "O2"})
        solver.SetComponentActive(names.indexOf(name), true);
    CZone *zone = AddZone("Wing");
    ISelectable *bc = AddBC(*zone, 0);
    Open({bc});
    auto &table = Child<QTableWidget>("m_pComponentsTable");
    const qint64 o2 = names.indexOf("O2");
    const int row = int(solver.GetActiveComponents().indexOf(o2));
    const QString before = table.item(row, 1)->text();
    const QString key = QStringLiteral("BCComp.%1.%2.Data").arg(BCId(bc)).arg(o2);
    // Zero, more than 100, empty and non-numeric text are all refused.
    for (const char *text : {"0", "150", "", "abc"}) {
        SCOPED_TRACE(text);
        // Setting an item's text makes the table report a changed cell, just as an edit by the
        // user does.
        table.item(row, 1)->setText(QString::fromLatin1(text));
        EXPECT_EQ(table.item(row, 1)->text(), before);
        // The fallback of -1 comes back, which shows that no value was stored; checking the cell
        // text alone could not tell that from a stored copy of the default.
        EXPECT_EQ(zone->GetDouble(key, -1.0), -1.0);
    }
    table.item(row, 1)->setText(QStringLiteral("12.5"));
    EXPECT_EQ(zone->GetDouble(key, -1.0), 12.5);

    Child<QCheckBox>("m_pUseComponentsCB").click();
    CScriptedPromptService prompts;
    prompts.Answer(int(QMessageBox::No));
    // Taken after the check box is clicked, so that only a step made by the reset would count.
    const int steps = m_pSimulation->GetUndoCount();
    // click() does nothing on a disabled button, so the prompt title checked next also proves that
    // the button could be pressed.
    Child<QPushButton>("m_pResetComponentsB").click();
    EXPECT_EQ(prompts.Titles(), QStringList{"Reset Fractions"});
    // Answering No must leave the stored 12.5 in place and make no undo step.
    EXPECT_EQ(zone->GetDouble(key, -1.0), 12.5);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
}

TEST_F(CBCDataDockTest, NoDisplayAsLogiZoneShowsNoneAndStoresMinusOne)
{
    CZone *zone = AddZone("Wing");
    ISelectable *bc = AddBC(*zone, 0);
    Open({bc});
    CScriptedPromptService prompts;
    // Answers are positions in the option list. No Display comes first, so 1 picks the first zone
    // after it, here Wing.
    prompts.Answer(1);
    Child<QPushButton>("m_pLogiZoneB").click();
    EXPECT_EQ(Child<QPushButton>("m_pLogiZoneB").text(), "Wing");
    prompts.Answer(0);
    Child<QPushButton>("m_pLogiZoneB").click();
    EXPECT_EQ(prompts.Titles(), (QStringList{"Choose preffered logi zone", "Choose preffered logi zone"}));
    EXPECT_EQ(prompts.Prompts().first().options.first(), "No Display");
    EXPECT_EQ(Child<QPushButton>("m_pLogiZoneB").text(), "None");
    // Read with 999999 as the fallback, so -1 proves that the choice was written and the key not
    // merely left out.
    EXPECT_EQ(zone->GetDouble(QStringLiteral("BC.%1.Parameter.LogiInterpZone").arg(BCId(bc)), 999999.0), -1.0);
}

TEST_F(CBCDataDockTest, TransparencyMovesTheAlphaWithoutAnUndoStep)
{
    CZone *zone = AddZone("Wing");
    ISelectable *bc = AddBC(*zone, 0);
    Open({bc});
    const int steps = m_pSimulation->GetUndoCount();
    // The spin box and the slider follow each other, and the drawables get the complement: 40
    // percent transparency is alpha 1 - 0.4 = 0.6.
    Child<QSpinBox>("m_pTransparencySpinBox").setValue(40);
    EXPECT_EQ(Child<QSlider>("m_pTransparencySlider").value(), 40);
    auto *selectable = dynamic_cast<CFrisaBCSelectable *>(bc);
    ASSERT_FALSE(selectable->GetDrawables(false).isEmpty());
    EXPECT_NEAR(selectable->GetDrawables(false).first()->GetAlphaValue(), 0.6, 1e-6);
    // Alpha belongs to the drawing and not to the model, so the undo count must not move.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);
}

TEST_F(CBCDataDockTest, TheHeatAndVibrationalChoicesStoreTheirFlags)
{
    CZone *zone = AddZone("Wing");
    ISelectable *bc = AddBC(*zone, 0);
    const qint64 bcId = BCId(bc);
    // The model whose BC lines write the vibrational values.
    m_pSimulation->GetSolver().SetInt("Numerical.PhysicalModel", 4, 0);
    Open({bc});
    // Returns the stored flag or 999999 if there is none, so a missing flag cannot be taken for a
    // choice of 0 or 1.
    const auto stored = [&](const char *name) {
        return zone->GetDouble(QStringLiteral("BC.%1.Parameter.%2").arg(bcId).arg(name), 999999.0);
    };
    Child<QRadioButton>("m_pFRB").click();
    EXPECT_EQ(stored("UseFlux"), 1.0);
    EXPECT_TRUE(Child<QLineEdit>("m_pFE").isEnabled());
    EXPECT_FALSE(Child<QLineEdit>("m_pTE").isEnabled());
    EXPECT_FALSE(Child<QRadioButton>("m_pTRB").isChecked());
    const int steps = m_pSimulation->GetUndoCount();
    // A second click on the chosen button neither unchecks it nor writes the same flag again as a
    // new step.
    Child<QRadioButton>("m_pFRB").click();
    EXPECT_TRUE(Child<QRadioButton>("m_pFRB").isChecked());
    EXPECT_EQ(m_pSimulation->GetUndoCount(), steps);

    // Clicking the checked vibrational temperature switches to the flux.
    Child<QRadioButton>("m_pVTRB").setChecked(true);
    Child<QRadioButton>("m_pVTRB").click();
    EXPECT_EQ(stored("UseVibFlux"), 1.0);
    EXPECT_TRUE(Child<QRadioButton>("m_pVFRB").isChecked());
    // The vibrational choice moved to the flux, so the temperature field must be locked.
    EXPECT_FALSE(Child<QLineEdit>("m_pVTE").isEnabled());
}

} // namespace
