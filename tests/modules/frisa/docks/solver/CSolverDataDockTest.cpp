// The solver dock: its form as built (pages, captions, ranges, option lists,
// tables), the simulation it follows, the advanced switches stored on the
// simulation outside the undo history, and the batch-mode trimming.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "core/simulation/CSimulationManager.h"
#include "gui/widgets/CDVectorLineEdit.h"
#include "gui/widgets/CSwitchButton.h"
#include "gui/widgets/CTableWidget.h"
#include "modules/frisa/docks/items/CFrisaItemDock.h"
#include "core/simulation/SolverPackEntries.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/modules/frisa/CFrisaRunFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMetaMethod>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolBox>

namespace
{
// A Qt message handler is a plain function pointer and cannot carry state of its own, so what it
// collects has to live at namespace scope. The list outlasts a single test, so a test clears it
// before installing the handler.
QStringList g_Warnings;

// Replaces the normal handler while it is installed: warnings go into g_Warnings and messages of
// other types are dropped, so keep the stretch during which it is active short.
void RecordWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        g_Warnings.append(message);
}

class CSolverDataDockTest : public CFrisaRunFixture
{
protected:
    // The dock under test is the one held by the fixture's module, not a new one, so changes made
    // through it reach the simulations the module opens.
    CSolverDataDock &Dock() const { return *m_Module.GetSolverDock(); }

    // The result is null unless a child has both this object name and this type, so tests that
    // walk a table of names assert the pointer before reading it. The QWidget default is enough
    // where only visibility is asked.
    template <typename Widget = QWidget> Widget *Child(const QString &name) const
    {
        return Dock().findChild<Widget *>(name);
    }

    // Entries come in display order. A missing combo box gives an empty list, just as an unfilled
    // one does, so a caller that needs the box to exist must check for that itself.
    QStringList Items(const QString &name) const
    {
        QStringList items;
        if (const auto *list = Child<QComboBox>(name)) {
            for (int n = 0; n < list->count(); ++n)
                items.append(list->itemText(n));
        }
        return items;
    }

    QToolBox &ToolBox() const { return *Child<QToolBox>("m_pToolBox"); }

    // Uses object names rather than titles, so a page can still be identified after other pages
    // have been removed and the indexes have moved, as in the batch-mode test.
    QStringList PageNames() const
    {
        QStringList names;
        for (int n = 0; n < ToolBox().count(); ++n)
            names.append(ToolBox().widget(n)->objectName());
        return names;
    }

    // Only the id is returned; a test that needs the simulation itself fetches it from the manager
    // with FindSimulation.
    qint64 AddKelvoSimulation()
    {
        return CSimulationManager::Instance()->AddSimulation(new CKelvoSimulation(), kViewId);
    }
};

// Checks the automatic slot connection from two sides: Qt's own warning when a slot name matches
// nothing, and a walk over the meta-object that looks up each named widget and its signal.
TEST_F(CSolverDataDockTest, BindingByNameLeavesNoSlotWithoutItsWidget)
{
    g_Warnings.clear();
    // The dock has to be constructed between the two handler calls, because the connection
    // warnings are issued while it is being built. The former handler goes back in place before
    // the checks, so later messages take their usual way.
    const QtMessageHandler former = qInstallMessageHandler(RecordWarning);
    CSolverDataDock dock;
    qInstallMessageHandler(former);
    for (const QString &warning : g_Warnings)
        EXPECT_FALSE(warning.contains("No matching signal")) << warning.toStdString();

    // Every on_<object>_<signal> slot names a widget of the form that has
    // that signal.
    const QMetaObject *meta = dock.metaObject();
    // Counts the slots really checked. Without it the test would pass if the loop found no slot
    // beginning with on_.
    int bound = 0;
    // Starting at methodOffset leaves out the methods inherited from QDockWidget and the other
    // base classes.
    for (int n = meta->methodOffset(); n < meta->methodCount(); ++n) {
        const QByteArray signature = meta->method(n).methodSignature();
        if (!signature.startsWith("on_"))
            continue;
        // Searches backwards from the opening parenthesis, so underscores in the object name or in
        // parameter types do not split the name. For a signature such as on_m_pCloseB_clicked()
        // the split is at 12, which gives the object m_pCloseB (nine characters from position 3)
        // and the signal clicked().
        const int split = signature.lastIndexOf('_', signature.indexOf('('));
        const QString object = QString::fromLatin1(signature.mid(3, split - 3));
        const QByteArray signal = signature.mid(split + 1);
        const QObject *widget = dock.findChild<QObject *>(object);
        ASSERT_NE(widget, nullptr) << signature.constData();
        // indexOfSignal wants the normalized signature, parameters included, and answers -1 when
        // the widget's class has no such signal.
        EXPECT_GE(widget->metaObject()->indexOfSignal(signal), 0) << signature.constData();
        ++bound;
    }
    EXPECT_GT(bound, 0);
}

// Pins the page order as well as the content: object names, titles and icons are compared index by
// index, so moving a page fails here even if nothing is missing.
TEST_F(CSolverDataDockTest, TheShellHasThirteenPagesAndCannotDockLeftOrCloseFromItsTitle)
{
    CSolverDataDock &dock = Dock();
    EXPECT_EQ(dock.windowTitle(), "Solver");
    EXPECT_EQ(dock.objectName(), "CSolverDataDock");
    EXPECT_FALSE(dock.features() & QDockWidget::DockWidgetClosable);
    EXPECT_TRUE(dock.features() & QDockWidget::DockWidgetMovable);
    EXPECT_FALSE(dock.isAreaAllowed(Qt::LeftDockWidgetArea));
    EXPECT_TRUE(dock.isAreaAllowed(Qt::RightDockWidgetArea));
    EXPECT_EQ(dock.GetDockArea(), Qt::RightDockWidgetArea);
    EXPECT_EQ(dock.minimumSize(), QSize(265, 113));

    const QStringList pages{"m_pExecution",       "m_pFlowCondition", "m_pNumericalScheme",
                            "m_pTurbulenceModel", "m_pMPG",           "m_pChemistry",
                            "m_pStepsIterations", "m_pCutoff",        "m_pCFL",
                            "m_pOutput",          "m_pLog",           "m_pReferenceValues",
                            "m_pChimera"};
    EXPECT_EQ(PageNames(), pages);
    const QStringList titles{"Execution",
                             "Flow Condition",
                             "Numerical Scheme",
                             "Turbulence Model",
                             "Multiple Phase Gas",
                             "Multiple Component Gas",
                             "Steps && Iterations",
                             "Cutoff",
                             "CFL",
                             "Output",
                             "Log",
                             "Reference Values",
                             "Chimera"};
    // itemText returns the raw title, so the ampersand is still doubled here; a single one would
    // mark a shortcut key. value(n) gives an empty string past the end of the list, so a surplus
    // page shows up as a mismatch instead of stopping the run.
    for (int n = 0; n < ToolBox().count(); ++n) {
        EXPECT_EQ(ToolBox().itemText(n), titles.value(n));
        EXPECT_FALSE(ToolBox().itemIcon(n).isNull()) << n;
    }
    EXPECT_EQ(ToolBox().currentIndex(), 0);

    // The page's button reads the doubled ampersand as one.
    const auto buttons = ToolBox().findChildren<QAbstractButton *>();
    QStringList shown;
    // This collects the buttons inside the pages along with the page headers, hence the search for
    // one name among many instead of a comparison at a fixed position.
    for (QAbstractButton *button : buttons) {
        if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button))
            shown.append(accessible->text(QAccessible::Name));
    }
    EXPECT_TRUE(shown.contains("Steps & Iterations")) << shown.join('|').toStdString();
    EXPECT_EQ(Child<QTabWidget>("m_pOutputTabWidget")->currentIndex(), 0);
    EXPECT_EQ(Child<QTabWidget>("m_pLogTabWidget")->currentIndex(), 0);
}

// No simulation is bound in this test, so the values compared are those the form is built with.
TEST_F(CSolverDataDockTest, SpinBoxesKeepTheirRangesAndSpecialTexts)
{
    // An empty special text means the box has none. For m_pMultigridLevelE the value 1 equals the
    // minimum 1, so the box must read "Disabled"; m_pAtmosphereE starts at 15, well above its
    // minimum of -100, and shows its number.
    const struct {
        const char *name;
        int minimum, maximum, value;
        const char *special;
    } spins[] = {
        {"m_pLoadThreadsE", 0, 10000, 0, "Unlimited"},
        {"m_pStepsE", 0, 9999999, 0, ""},
        {"m_pOutputWriteEveryAmountE", 0, 9999999, 0, ""},
        {"m_pAtmosphereE", -100, 100, 15, ""},
        {"m_pSubIterE", 0, 99, 0, ""},
        {"m_pNeqSubIterE", 0, 99, 0, ""},
        {"m_pMultigridLevelE", 1, 10, 1, "Disabled"},
        {"m_pMultigridInitIterationsE", 0, 100000, 0, "None"},
        {"m_pMultigridFineToCoarseE", 0, 10000, 0, ""},
        {"m_pTurbSubIterE", 0, 99999, 0, ""},
        {"m_pMinInterpPointsE", 0, 99, 0, "Default"},
        {"m_pLayersE", 0, 2, 0, "Default"},
        {"m_pLeafSizeE", 1, 10000, 1, ""},
    };
    for (const auto &c : spins) {
        const auto *spin = Child<QSpinBox>(c.name);
        ASSERT_NE(spin, nullptr) << c.name;
        EXPECT_EQ(spin->minimum(), c.minimum) << c.name;
        EXPECT_EQ(spin->maximum(), c.maximum) << c.name;
        EXPECT_EQ(spin->value(), c.value) << c.name;
        EXPECT_EQ(spin->specialValueText(), c.special) << c.name;
        // At the minimum the special text stands for the number.
        if (*c.special && spin->value() == spin->minimum()) {
            EXPECT_EQ(spin->text(), c.special) << c.name;
        }
    }
    const auto *atmosphere = Child<QSpinBox>("m_pAtmosphereE");
    // With the starting value of 15 the box therefore reads "ISA 15°".
    EXPECT_EQ(atmosphere->prefix(), "ISA ");
    EXPECT_EQ(atmosphere->suffix(), "°");
    // A minimum of -0.01 with two decimals lies exactly one smallest unit below zero. That
    // position carries the text "Default", which leaves 0.00 free as a real entry.
    const struct {
        const char *name;
        double minimum, maximum;
        int decimals;
        const char *special;
        const char *suffix;
    } doubles[] = {
        {"m_pNSResDropE", 0.0, 99.99, 2, "", " [Magnitude]"},
        {"m_pGasFractionE", 0.0, 100.0, 5, "", " %"},
        {"m_pTurbViscousityE", -0.01, 100.0, 2, "Default", " %"},
        {"m_pTurbIntensityE", -0.01, 100.0, 2, "Default", " %"},
    };
    for (const auto &c : doubles) {
        auto *spin = Child<QDoubleSpinBox>(c.name);
        ASSERT_NE(spin, nullptr) << c.name;
        EXPECT_DOUBLE_EQ(spin->minimum(), c.minimum) << c.name;
        EXPECT_DOUBLE_EQ(spin->maximum(), c.maximum) << c.name;
        EXPECT_EQ(spin->decimals(), c.decimals) << c.name;
        EXPECT_EQ(spin->specialValueText(), c.special) << c.name;
        EXPECT_EQ(spin->suffix(), c.suffix) << c.name;
        // Each of these boxes starts at its minimum, which for the two turbulence boxes is the
        // unset position.
        EXPECT_DOUBLE_EQ(spin->value(), c.minimum) << c.name;
    }
    // One step up from the unset position.
    auto *viscosity = Child<QDoubleSpinBox>("m_pTurbViscousityE");
    // The expected result follows from a step of 1.0: -0.01 + 1.0 = 0.99, not a round 1. A changed
    // step size or minimum shows up here.
    viscosity->stepUp();
    EXPECT_DOUBLE_EQ(viscosity->value(), 0.99);
}

// The fields are looked up through their common base QLineEdit, so plain line edits, number fields
// and vector fields can share one table.
TEST_F(CSolverDataDockTest, EntryFieldsCarryTheirKindsPlaceholdersAndTips)
{
    const struct {
        const char *name;
        int kind; // -1 a plain line edit, 0 a number field that takes any text
        const char *placeholder;
        bool clearButton;
        const char *toolTip;
    } fields[] = {
        {"m_pToleranceE", 2, "Default", true, "Simulation tolerance"},
        {"m_pSORMFE", 2, "Not Set", true, ""},
        {"m_pDeltaQMassE", 2, "1", true, ""},
        {"m_pFkValueE", 2, "0", true, ""},
        {"m_pMassFractionCutoffMin", 2, "None", false, ""},
        {"m_pPressureCutoffMin", 2, "None", true, "Pressure Minimum Value"},
        {"m_pRefPointE", 3, "Default", true, "Reference Point [m, m, m]"},
        {"m_pGravitationVectorE", 3, "Default", false, ""},
        {"m_pJacobianDeltaE", 0, "Default", true, ""},
        {"m_pTabulatePMinE", 0, "Default", false, ""},
        {"m_pWallDistanceSaveE", -1, "None", true, ""},
        {"m_pDominantComponentE", -1, "", false, "Enter inert components' name"},
    };
    for (const auto &c : fields) {
        const auto *edit = Child<QLineEdit>(c.name);
        ASSERT_NE(edit, nullptr) << c.name;
        // The cast gives null for a plain line edit, which is reported as -1 to match the table.
        // Kind 3 must also coincide with the class CDVectorLineEdit, in both directions: a vector
        // field of another kind fails, and so does a kind 3 field of another class.
        const auto *number = qobject_cast<const CLineEdit *>(edit);
        EXPECT_EQ(number ? number->GetKind() : -1, c.kind) << c.name;
        EXPECT_EQ(qobject_cast<const CDVectorLineEdit *>(edit) != nullptr, c.kind == 3) << c.name;
        EXPECT_EQ(edit->placeholderText(), c.placeholder) << c.name;
        EXPECT_EQ(edit->isClearButtonEnabled(), c.clearButton) << c.name;
        EXPECT_EQ(edit->toolTip(), c.toolTip) << c.name;
        // The field must be empty for its placeholder to be seen, so a form that prefilled a
        // number would hide the "Default" or "None" text.
        EXPECT_TRUE(edit->text().isEmpty()) << c.name;
    }
    const struct {
        const char *name;
        const char *text;
        const char *toolTip;
    } captions[] = {
        {"m_pGISShieldT", "GIS Shield", "Grid Induced Seperation Shield"},
        {"m_pSurfaceAngleTolT", "Surface Angle \nTolerance [deg]", ""},
        {"m_pSurfaceDistanceTolT", "Surface Distance\nTolerance[deg]", ""},
        {"m_pChemicalEquillibriumT", "Chemical Equillibrium\nConstant", ""},
        {"m_pCavitationProductionValueT", "    Production Value", ""},
        {"m_pAdvanceNumericalLabel", "Off", ""},
        {"m_pHybridSigma0T", nullptr, "Blending Weight Function Cutoff"},
    };
    for (const auto &c : captions) {
        const auto *label = Child<QLabel>(c.name);
        ASSERT_NE(label, nullptr) << c.name;
        // A null text in the table means that only the tool tip is compared, as for
        // m_pHybridSigma0T.
        if (c.text) {
            EXPECT_EQ(label->text(), c.text) << c.name;
        }
        EXPECT_EQ(label->toolTip(), c.toolTip) << c.name;
    }
}

// Both ends of the range belong to it: 0 and 2 pass, 3 and -0.1 do not. An empty field is valid as
// well, since it stands for a value that was not set.
TEST_F(CSolverDataDockTest, RelaxationFieldsAcceptZeroToTwo)
{
    for (const char *name : {"m_pSORMFE", "m_pSORTurbE", "m_pSORNEQE"}) {
        auto *edit = Child<CLineEdit>(name);
        ASSERT_NE(edit, nullptr) << name;
        const struct {
            const char *text;
            bool valid;
        } cases[] = {{"0", true}, {"2", true}, {"1.5", true}, {"3", false}, {"-0.1", false}, {"", true}};
        for (const auto &c : cases) {
            // Setting text from code is not stopped by an input validator, so a value out of range
            // really arrives in the field and IsValid has to turn it down.
            edit->setText(c.text);
            EXPECT_EQ(edit->IsValid(), c.valid) << name << " " << c.text;
        }
        edit->clear();
        // A cleared field reads as 999999.0. That is far outside the range from 0 to 2, so callers
        // can tell it from an entered value.
        EXPECT_EQ(edit->GetValue(), 999999.0);
    }
}

// Compares what the user sees, in order. Where entries are left out or rearranged, the row number
// in the box is not the stored value, so code must not use one for the other.
TEST_F(CSolverDataDockTest, OptionListsShowTheirEntriesInDisplayOrder)
{
    const struct {
        const char *name;
        QStringList entries;
    } lists[] = {
        {"m_pSurfacePriorityCB", {"Distance", "Surface", "Index"}},
        // Stored values 1, 3, 0: caption 2 left out.
        {"m_pWallFunctionCB", {"Automatic", "Nichols", "None"}},
        {"m_pTurbCFLCB", {"Infinite", "Mean Flow", "Custom"}},
        {"m_pUsedNEQCFLCB", {"Infinite", "Mean Flow", "Custom"}},
        {"m_pFlowEntryCB", {"Mach", "Velocity TAS", "Velocity CAS", "U, V, W"}},
        {"m_pNumericalSchemeCB", {"PGS", "LGS", "ADI", "DDADI", "DDADII"}},
        {"m_pSurfaceCutCB", {"None", "Far", "Near", "Tight"}},
        {"m_pOutputOverwriteCB", {"Default", "Overwrite", "Solution", "All"}},
        {"m_pGravitationTimeSplitCB", {"Alternate", "Before", "After"}},
        {"m_pHybridModelCB", {}},
    };
    // The hybrid list is expected to be empty here because its entries depend on the turbulence
    // model, and no simulation has been bound yet.
    for (const auto &c : lists)
        EXPECT_EQ(Items(c.name), c.entries) << c.name;
    // The lists that drop their "Default" entry.
    for (const char *name :
         {"m_pWallFunctionCB", "m_pSpatialOrderCB", "m_pSpatialOrderSubTypeCB", "m_pHybridBlendFunctionCB",
          "m_pFkMethodCB", "m_pSGSLengthCB", "m_pGISShieldCB", "m_pMinimizationPriorityCB", "m_pSurfacePriorityCB"}) {
        // Checked first because a missing or unfilled list would satisfy the next expectation
        // without proving anything.
        EXPECT_FALSE(Items(name).isEmpty()) << name;
        EXPECT_FALSE(Items(name).contains("Default")) << name;
    }
    // Spatial orders follow their stored values, not their caption order.
    const QStringList spatial = Items("m_pSpatialOrderCB");
    // Size and one member are compared, not the whole sequence, so this part does not pin the
    // order of the spatial entries.
    EXPECT_EQ(spatial.size(), 6);
    EXPECT_TRUE(spatial.contains("WENO5"));
    // Fixed lists start on their first entry.
    for (const char *name : {"m_pTurbCFLCB", "m_pCavitationProductionCB", "m_pGasModelCB", "m_pLiquidModelCB"})
        EXPECT_EQ(Child<QComboBox>(name)->currentIndex(), 0) << name;
    EXPECT_EQ(Child<QComboBox>("m_pLiquidModelCB")->currentText(), "Ideal Air");
}

// The ids run from 0 to 8 and differ for each table, which lets a handler shared by several tables
// tell them apart. Renumbering one table means checking whatever relies on its id.
TEST_F(CSolverDataDockTest, TablesCarryTheirIdsDropHandlersAndEditing)
{
    const struct {
        const char *name;
        qint64 id;
        bool drops;
        bool editsInPlace;
        QStringList headers;
    } tables[] = {
        {"m_pMFCFLTable", 0, false, false, {"Growth", "Iterations", "CFL"}},
        {"m_pTurbCFLTable", 1, false, false, {"Growth", "Iterations", "CFL"}},
        // Nothing stores a growth cell edited in place.
        {"m_pNEQCFLTable", 2, false, false, {"Growth", "Iterations", "CFL"}},
        {"m_pOutputFilesTable", 3, false, true, {"Output Files"}},
        {"m_pComponentsTable", 4, false, true, {"Component", "Fraction [%]"}},
        {"m_pOutputParametersTable", 5, false, false, {"Parameter", "Description"}},
        {"m_pOutputScopeTable", 6, true, false, {"Scope", "Data"}},
        {"m_pLogFileTable", 7, false, true, {"Log Files"}},
        {"m_pLogParameterTable", 8, true, false, {"Parameter", "Scope"}},
    };
    for (const auto &c : tables) {
        const auto *table = Child<CTableWidget>(c.name);
        ASSERT_NE(table, nullptr) << c.name;
        EXPECT_EQ(table->m_nId, c.id) << c.name;
        // The dock is converted to its IMimeDataHandler base before comparing, since a base
        // subobject may lie at another address than the dock itself. Rows with false only demand
        // that the handler is not this dock.
        EXPECT_EQ(table->m_pDropHandler == static_cast<IMimeDataHandler *>(&Dock()), c.drops) << c.name;
        // Any trigger at all counts as editing in place; which one is set is not checked.
        EXPECT_EQ(table->editTriggers() != QAbstractItemView::NoEditTriggers, c.editsInPlace) << c.name;
        QStringList headers;
        for (int n = 0; n < table->columnCount(); ++n)
            headers.append(table->horizontalHeaderItem(n)->text());
        EXPECT_EQ(headers, c.headers) << c.name;
    }
    EXPECT_EQ(Child<CTableWidget>("m_pLogFileTable")->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_GE(Child<CTableWidget>("m_pComponentsTable")->minimumHeight(), 350);
}

// The weights form a starting state in which one row alone counts: row 2, "Max Diagonal", has 1
// and the other five have 0.
TEST_F(CSolverDataDockTest, SuitabilityRowsStartWithTheMaxDiagonalWeighted)
{
    const auto *table = Child<CTableWidget>("m_pSuitabilityFunctionTable");
    ASSERT_NE(table, nullptr);
    // The loop below dereferences the items of six rows, and item() returns null for a row that
    // does not exist, so a wrong count has to end the test here.
    ASSERT_EQ(table->rowCount(), 6);
    const QStringList captions{"Wall Distance", "Cell Volume", "Max Diagonal", "Min Diagonal", "Live", "Constant"};
    const QStringList weights{"0", "0", "1", "0", "0", "0"};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(table->item(row, 0)->text(), captions.at(row));
        EXPECT_EQ(table->item(row, 1)->text(), weights.at(row));
    }
}

TEST_F(CSolverDataDockTest, RowsTheSolverDoesNotOfferAreHidden)
{
    // isHidden reports an explicit hide on the widget itself. isVisible would not do, as it is
    // also false for a child whose dock or toolbox page is not on display.
    for (const char *name :
         {"m_pNeqModelSchemeT", "m_pNeqModelSchemeCB", "m_pNeqSubIterT", "m_pNeqSubIterE", "m_pMoveOutputScopeUpB",
          "m_pMoveOutputScopeDownB", "m_pMoveLogParameterUpB", "m_pMoveLogParameterDownB"})
        EXPECT_TRUE(Child(name)->isHidden()) << name;
    // Every cutoff variable of the solver keeps its row.
    for (const char *name : {"m_pPressureCutoffMin", "m_pTemperatureCutoffMax", "m_pDensityCutoffT",
                             "m_pGasFractionCutoffMin", "m_pVaporFractionCutoffMax", "m_pMassFractionCutoffT"})
        EXPECT_FALSE(Child(name)->isHidden()) << name;
    // The radio pairs are exclusive by their parent alone.
    auto *isa = Child<QRadioButton>("m_pISACB");
    auto *pressure = Child<QRadioButton>("m_pPressureCB");
    EXPECT_TRUE(pressure->isChecked());
    // Radio buttons with the same parent exclude one another by default in Qt. Moving one button
    // of a pair into another container, or putting both pairs into one, would break the behaviour
    // checked here.
    isa->click();
    EXPECT_FALSE(pressure->isChecked());
    auto *cycle = Child<QRadioButton>("m_pLogWriteEveryCycleCB");
    EXPECT_TRUE(Child<QRadioButton>("m_pLogWriteEveryStepCB")->isChecked());
    cycle->click();
    EXPECT_FALSE(Child<QRadioButton>("m_pLogWriteEveryStepCB")->isChecked());
}

// Covers three cases in turn on the same dock: first binding, a switch while it is visible, and a
// simulation of another module. The signal count carries over, so it reads 1, then 2, and stays at
// 2.
TEST_F(CSolverDataDockTest, TheDockFollowsFrisaSimulationsAndClosesForOthers)
{
    CSolverDataDock &dock = Dock();
    QSignalSpy closeOthers(&dock, &CDockWidget::SignalCloseExcept);
    CFrisaSimulation *first = NewSimulation();
    ASSERT_NE(first, nullptr);
    dock.show();
    dock.ShowForSimulation(first->GetSimulationId());
    EXPECT_EQ(dock.GetSimulationId(), first->GetSimulationId());
    EXPECT_TRUE(dock.IsAvailable());
    EXPECT_TRUE(ToolBox().isEnabled());
    EXPECT_EQ(closeOthers.count(), 1);

    // Another Frisa simulation made active while the dock is open.
    CFrisaSimulation *second = NewSimulation();
    // On a visible dock this call does as much as ShowForSimulation: it rebinds and again asks the
    // other docks to close, which raises the count from 1 to 2.
    dock.SetViewAndSimulation(kViewId, second->GetSimulationId());
    EXPECT_EQ(dock.GetSimulationId(), second->GetSimulationId());
    EXPECT_TRUE(dock.isVisible());
    EXPECT_EQ(closeOthers.count(), 2);

    // A Kelvo simulation: the dock closes and writes nothing.
    const qint64 kelvoId = AddKelvoSimulation();
    ISimulation *kelvo = CSimulationManager::Instance()->FindSimulation(kelvoId);
    // The serialized bytes are taken before the dock sees the foreign simulation. Comparing them
    // afterwards catches any write, even one that leaves no undo step.
    const QByteArray before = kelvo->Save();
    // Makes sure the dock is open before the next call, so that the hiding checked below comes
    // from that call.
    dock.show();
    dock.ShowForSimulation(kelvoId);
    EXPECT_TRUE(dock.isHidden());
    EXPECT_FALSE(dock.IsAvailable());
    EXPECT_NE(dock.GetSimulationId(), kelvoId);
    EXPECT_EQ(kelvo->Save(), before);
    EXPECT_EQ(kelvo->GetUndoCount(), 0);
    // Still 2: when the dock turns a simulation down it must not close the docks that belong to
    // it.
    EXPECT_EQ(closeOthers.count(), 2);
}

// Separates being bound from being shown. After Close, a change of the active simulation gives the
// dock its id again but neither opens it nor disturbs other docks.
TEST_F(CSolverDataDockTest, AfterCloseASwitchBindsTheHiddenDockWithoutClosingOtherDocks)
{
    CSolverDataDock &dock = Dock();
    CFrisaSimulation *simulation = NewSimulation();
    dock.show();
    dock.ShowForSimulation(simulation->GetSimulationId());
    // Close resets the bound id to -1 as well as hiding the dock, which makes the rebinding below
    // visible as a change of id.
    Child<QPushButton>("m_pCloseB")->click();
    EXPECT_TRUE(dock.isHidden());
    EXPECT_EQ(dock.GetSimulationId(), -1);
    // Outside batch mode Close only hides.
    EXPECT_NE(Find(simulation->GetSimulationId()), nullptr);
    EXPECT_FALSE(m_Window.m_Calls.contains("CloseAllViews"));

    QSignalSpy closeOthers(&dock, &CDockWidget::SignalCloseExcept);
    // The same call emitted SignalCloseExcept while the dock was visible; on a hidden dock it has
    // to stay silent, or a dock nobody sees would close the one in use.
    dock.SetViewAndSimulation(kViewId, simulation->GetSimulationId());
    EXPECT_EQ(dock.GetSimulationId(), simulation->GetSimulationId());
    EXPECT_TRUE(dock.isHidden());
    EXPECT_EQ(closeOthers.count(), 0);
    // An id that is not open leaves the binding as it was.
    dock.SetViewAndSimulation(kViewId, -1);
    // Availability and binding are separate states: the dock is no longer available, yet
    // GetSimulationId still names the previous simulation. Code must therefore not take a valid id
    // as proof that the dock can be used.
    EXPECT_FALSE(dock.IsAvailable());
    EXPECT_EQ(dock.GetSimulationId(), simulation->GetSimulationId());
}

// Each row names the switch, its On/Off label, the section number under which the state is kept,
// and one widget that is hidden until the section opens.
TEST_F(CSolverDataDockTest, AdvancedSwitchesAreStoredOnTheSimulationWithoutAnUndoStep)
{
    CSolverDataDock &dock = Dock();
    CFrisaSimulation *simulation = NewSimulation();
    dock.show();
    dock.ShowForSimulation(simulation->GetSimulationId());
    const struct {
        const char *button;
        const char *label;
        int section;
        const char *shown;
    } switches[] = {
        {"m_pAdvanceNumericalCB", "m_pAdvanceNumericalLabel", 1, "m_pSORMFE"},
        {"m_pAdvanceTurbCB", "m_pAdvanceTurbLabel", 2, "m_pRealizeRSMCB"},
        {"m_pAdvanceChimeraCB", "m_pAdvanceChimeraLabel", 0, "m_pDisableInterpCB"},
    };
    for (const auto &c : switches) {
        auto *button = Child<CSwitchButton>(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_TRUE(button->isCheckable());
        EXPECT_EQ(button->size(), QSize(60, 28));
        EXPECT_TRUE(Child(c.shown)->isHidden()) << c.shown;
        // Taken right before the click, so the comparison holds whatever steps the simulation
        // already has.
        const int undoDepth = simulation->GetUndoCount();
        button->click();
        EXPECT_TRUE(CFrisaItemDock::AdvanceSectionOpen(*simulation, c.section)) << c.button;
        EXPECT_EQ(Child<QLabel>(c.label)->text(), "On") << c.button;
        EXPECT_FALSE(Child(c.shown)->isHidden()) << c.shown;
        EXPECT_EQ(simulation->GetUndoCount(), undoDepth) << c.button;
        // The state must not appear among the solver's own values either. For section 1 the key
        // looked up is AdvanceButton.1, and the fallback false has to come back.
        EXPECT_FALSE(simulation->GetSolver().GetBool(QStringLiteral("AdvanceButton.%1").arg(c.section), false));
        // The second click closes the section again, which tests the way back and leaves the state
        // as it was before the next row.
        button->click();
        EXPECT_FALSE(CFrisaItemDock::AdvanceSectionOpen(*simulation, c.section)) << c.button;
        EXPECT_EQ(Child<QLabel>(c.label)->text(), "Off") << c.button;
        EXPECT_TRUE(Child(c.shown)->isHidden()) << c.shown;
    }
}

// Follows the flag through the file: open the section, save, bind another simulation, load the
// file and bind the result.
TEST_F(CSolverDataDockTest, AnOpenNumericalSectionIsKeptThroughSaveAndOpen)
{
    CSolverDataDock &dock = Dock();
    CFrisaSimulation *simulation = NewSimulation();
    dock.show();
    dock.ShowForSimulation(simulation->GetSimulationId());
    Child<CSwitchButton>("m_pAdvanceNumericalCB")->click();
    const QString path = Path("advanced.morva");
    ASSERT_TRUE(m_Module.SaveSimulation(path, simulation->GetSimulationId()));
    // Binding a fresh simulation must turn the label to "Off". Without this step the "On" seen at
    // the end could simply be left over from the first click.
    dock.ShowForSimulation(NewSimulation()->GetSimulationId());
    EXPECT_EQ(Child<QLabel>("m_pAdvanceNumericalLabel")->text(), "Off");

    const qint64 openedId = m_Module.OpenSimulation(path, -1);
    CFrisaSimulation *opened = Find(openedId);
    ASSERT_NE(opened, nullptr);
    // Read from the simulation before the dock is bound to it, so the flag can only have come from
    // the loaded file and not from the switch.
    EXPECT_TRUE(CFrisaItemDock::AdvanceSectionOpen(*opened, CSolverDataDock::AdvanceNumerical));
    dock.ShowForSimulation(openedId);
    EXPECT_TRUE(Child<CSwitchButton>("m_pAdvanceNumericalCB")->isChecked());
    EXPECT_EQ(Child<QLabel>("m_pAdvanceNumericalLabel")->text(), "On");
    EXPECT_FALSE(Child("m_pDeltaQPhiE")->isHidden());
}

TEST_F(CSolverDataDockTest, BatchModeDropsOutputAndLogAndCloseEndsTheRun)
{
    CSolverDataDock &dock = Dock();
    CFrisaSimulation *simulation = NewSimulation();
    dock.show();
    // The view id is -1 here, and the dock binds to the simulation all the same: binding does not
    // depend on an open view.
    dock.SetViewAndSimulation(-1, simulation->GetSimulationId());
    EXPECT_EQ(dock.GetSimulationId(), simulation->GetSimulationId());
    dock.PrepareBatchMode();
    EXPECT_TRUE(dock.GetUserFlag());
    // Of the thirteen pages two are removed, m_pOutput and m_pLog, which leaves 11. Page indexes
    // after the removed ones shift, so the names are checked instead of positions.
    EXPECT_EQ(ToolBox().count(), 11);
    EXPECT_FALSE(PageNames().contains("m_pOutput"));
    EXPECT_FALSE(PageNames().contains("m_pLog"));
    // These widgets are only hidden, not deleted, so lookups by name keep working in batch mode.
    for (const char *name : {"m_pMCGPresetT", "m_pMCGPresetCB", "m_pDisableChemicalKineticsCB", "m_pReactionsFileT",
                             "m_pReactionsFileE", "m_pReactionsFileB", "m_pDominantComponentT", "m_pDominantComponentE",
                             "m_pComponentsTable", "m_pSetDefaultFractionB", "m_pRemoveComponentB", "m_pAddComponentB"})
        EXPECT_TRUE(Child(name)->isHidden()) << name;
    // A second trimming finds nothing left to remove.
    dock.PrepareBatchMode();
    EXPECT_EQ(ToolBox().count(), 11);

    // Close ends the run's event loop, as the batch run has it; asked with no
    // loop running, the exit would end every dialog's loop opened later.
    QPushButton *close = Child<QPushButton>("m_pCloseB");
    // A zero timer fires only once an event loop is running, so the click waits until exec() below
    // has started.
    QTimer::singleShot(0, close, &QPushButton::click);
    QTimer safetyNet; // ends a loop that nothing else would end
    safetyNet.setSingleShot(true);
    // The exit code 99 differs from the 0 expected below, so if Close fails to end the loop the
    // test fails after 60 seconds instead of hanging.
    QObject::connect(&safetyNet, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    safetyNet.start(60000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(dock.isHidden());
    EXPECT_EQ(dock.GetSimulationId(), -1);
    // The counterpart of the ordinary Close, which must not make this call: only after
    // PrepareBatchMode does closing the dock also close the views.
    EXPECT_TRUE(m_Window.m_Calls.contains("CloseAllViews"));
}

// Setters take positions, while the stored keys are built from ids. The test writes by position
// and reads back by key, which checks the translation between the two.
TEST_F(CSolverDataDockTest, SharedSettersWriteTheirKeysAndIgnoreMissingEntries)
{
    CFrisaSimulation *simulation = NewSimulation();
    CSolver &solver = simulation->GetSolver();
    const qint64 output = solver.AddOutputFile(true);
    ASSERT_GE(output, 0);
    ASSERT_EQ(solver.GetOutputDataCount(output), 1);
    const qint64 outputId = GetOutputId(solver, output);
    // With an output id of 4 and a data id of 9 the prefix would be Output.4.Data.9. and the type
    // would be stored under Output.4.Data.9.Type.
    const QString data = QStringLiteral("Output.%1.Data.%2.").arg(outputId).arg(solver.GetOutputDataId(output, 0));
    solver.SetOutputDataType(output, 0, 3);
    solver.SetOutputDataBCType(output, 0, 2);
    solver.SetOutputDataScopeId(output, 0, 7);
    EXPECT_EQ(solver.GetInt(data + "Type", 0), 3);
    EXPECT_EQ(solver.GetInt(data + "BCType", 0), 2);
    EXPECT_EQ(solver.GetInt(data + "ScopeId", -1), 7);
    // Writing -1 after 7 must delete the key, not store -1. The fallback 12345 equals neither
    // value, so getting it back proves that the entry is gone.
    solver.SetOutputDataScopeId(output, 0, -1);
    // The default removes the entry.
    EXPECT_EQ(solver.GetInt(data + "ScopeId", 12345), 12345);

    const QByteArray before = solver.Save();
    // Three positions that do not exist: data 5 where there is one entry, an output four places
    // past the added one, and a log index equal to the log count, one past the last. Comparing the
    // whole saved state shows that no stray key was created.
    solver.SetOutputDataType(output, 5, 3);
    solver.SetOutputDataType(output + 4, 0, 3);
    solver.SetLogScopeIdList(GetLogCount(solver), {1, 2});
    EXPECT_EQ(solver.Save(), before);

    solver.SetRefPoint(DVector3D{1.0, 2.0, 3.0});
    // The fallback is a default vector, which differs from (1, 2, 3), so a missing or misspelt key
    // cannot pass.
    EXPECT_TRUE(solver.GetDVector3D("Reference.RefPoint", DVector3D{}).Equals(DVector3D{1.0, 2.0, 3.0}));
    solver.SetFlowUVW(2, 4.5);
    EXPECT_EQ(solver.GetFlowUVW(2), 4.5);
    solver.SetDominantComponent(3);
    EXPECT_EQ(solver.GetDominantComponent(), 3);
}
} // namespace
