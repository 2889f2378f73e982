// The Tarno solver dock on its own: the completed form, the rules of the
// simulation type, time marching and recession, the value kinds of its
// fields, the materials page and the output, table and log lists.
#include "support/modules/tarno/CTarnoScene.h"

#include "core/simulation/SolverPackEntries.h"
#include "modules/tarno/docks/CTarnoSolverDataDock.h"
// The generated form, made for this target as well.
#include "ui_CTarnoSolverDataDock.h"
#include "modules/tarno/docks/CTarnoSolverDataDockUi.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"
#include "modules/tarno/model/TarnoVocabulary.h"
#include "support/gui/CScriptedPromptService.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
// The dock is held by pointer so that its life can be set: it is created once the scene and the
// help file are ready, and destroyed before the scene is taken down. Tests drive it through the
// form's widgets and check the solver's stored values.
class CTarnoSolverDataDockTest : public CTarnoScene
{
protected:
    void SetUp() override
    {
        CTarnoScene::SetUp();
        ReadTarnoHelpFile();
        m_pDock = std::make_unique<CTarnoSolverDataDock>();
    }

    void TearDown() override
    {
        // Reverse of the order in SetUp: the dock goes before the base fixture clears what it was
        // showing.
        m_pDock.reset();
        CTarnoScene::TearDown();
    }

    // Loads the simulation into the dock. Settings that a test wants to see in the form must be
    // written to the solver before this call, or be followed by RefreshAll.
    void Show()
    {
        m_pDock->show();
        m_pDock->ShowForSimulation(m_nSimulationId);
    }

    CTarnoSolverDataDockUi &F() const { return m_pDock->Form(); }
    CTarnoSolver &S() const { return m_pSimulation->GetTarnoSolver(); }

    // setText sends textChanged but not textEdited, which Qt keeps for typing by the user, so the
    // signal is emitted by hand. Used for fields that store while text is typed.
    static void Type(QLineEdit *field, const QString &text)
    {
        field->setText(text);
        emit field->textEdited(text);
    }

    // The counterpart of Type for fields that store when editing ends.
    static void Finish(QLineEdit *field, const QString &text)
    {
        field->setText(text);
        emit field->editingFinished();
    }

    void AddBlocks(int count)
    {
        for (int i = 1; i <= count; ++i)
            AddBlock(QString("B%1").arg(i), Path(QString("b%1.cgns").arg(i)));
    }

    std::unique_ptr<CTarnoSolverDataDock> m_pDock;
};

// Show is not called here, so these are the states the form has after construction, before a
// simulation is loaded.
TEST_F(CTarnoSolverDataDockTest, TheCompletedFormHasItsPagesRangesAndStates)
{
    CTarnoSolverDataDockUi &f = F();
    EXPECT_EQ(f.m_pToolBox->count(), 9);
    // An index of -1 means the page is not in the tool box, although the form still has a member
    // for it.
    EXPECT_EQ(f.m_pToolBox->indexOf(f.m_pTurbulenceModelPage), -1);
    // In Qt label texts a single ampersand marks a shortcut key; the doubled one is drawn as "&".
    EXPECT_EQ(f.m_pToolBox->itemText(4), "Steps && Iterations");
    QWidget *container = f.m_pAblationPage->findChild<QWidget *>("m_pHeatTransferContainer");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(f.m_pKappaE->parentWidget(), container);
    EXPECT_TRUE(f.m_pSurfaceRecessionB->isChecked());
    // Recession is on by default even while its check box is hidden.
    EXPECT_TRUE(f.m_pSurfaceRecessionB->isHidden());
    for (QWidget *w : std::initializer_list<QWidget *>{
             f.m_pablation_decompositionRtolE, f.m_pablation_decompositionMaxE, f.m_pAblation_gas_typeIMaxIterE,
             f.m_pAblation_gas_typeIPcTypeE, f.m_pAblation_grid_movementKspTypeE, f.m_pAblation_grid_movementMaxIterE})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f.m_pAblation_energy_eqIterE->isEnabled());
    EXPECT_EQ(f.m_pAblation_grid_movementPcTypeE->placeholderText(), "None");

    const struct {
        QAbstractSpinBox *box;
        double minimum, maximum;
    } ranges[] = {
        {f.m_pIterationE, 1, 10000000},         {f.m_pStepsE, 1, 1000000},   {f.m_pOutputWriteIntervalE, 1, 1000000},
        {f.m_pTableWriteIntervalE, 1, 1000000}, {f.m_pSaveEveryE, 1, 10000}, {f.m_pNSResDropE, 0, 99.99}};
    for (const auto &range : ranges) {
        // The table mixes integer and real spin boxes, and the cast picks the matching check.
        // QDoubleSpinBox rounds its limits to its number of decimals, so a maximum of 99.99 also
        // needs at least two decimals.
        if (auto *spin = qobject_cast<QSpinBox *>(range.box)) {
            EXPECT_EQ(spin->minimum(), range.minimum) << spin->objectName().toStdString();
            EXPECT_EQ(spin->maximum(), range.maximum) << spin->objectName().toStdString();
        } else {
            auto *real = qobject_cast<QDoubleSpinBox *>(range.box);
            ASSERT_NE(real, nullptr);
            EXPECT_DOUBLE_EQ(real->maximum(), range.maximum);
        }
    }
    EXPECT_EQ(f.m_pSaveDirectoryE->nextInFocusChain(), f.m_pOutputFilesTable);
    EXPECT_NE(f.m_pVirginTableB, nullptr);
    // One column for each of the seven texts in a component's stored ParameterList.
    EXPECT_EQ(f.m_pAblationFilesTable->columnCount(), 7);
    EXPECT_TRUE(f.m_pAblation_energy_eqKspTypeT->text().contains(
        "href=\"https://petsc.org/release/manualpages/KSP/KSPType/\""));
    EXPECT_TRUE(
        f.m_pAblation_gas_typeIPcTypeT->text().contains("href=\"https://petsc.org/release/manualpages/PC/PCType/\""));
}

TEST_F(CTarnoSolverDataDockTest, AblationStoresTypeAndMarchingAsOneStepAndBackAgain)
{
    Show();
    CTarnoSolverDataDockUi &f = F();
    const int before = m_pSimulation->GetUndoCount();
    // One choice writes two values, simulation type and time marching, and both must fall into a
    // single undo step. Otherwise one undo would leave ablation with steady marching.
    f.m_pSimulationTypeCB->setCurrentIndex(1);
    EXPECT_EQ(S().GetSimulationType(), 1);
    EXPECT_EQ(S().GetTimeMarching(), 1);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 1);
    EXPECT_FALSE(f.m_pMaterialCountE->isHidden());
    EXPECT_FALSE(f.m_pEOSCB->isHidden());
    EXPECT_FALSE(f.m_pSurfaceRecessionB->isHidden());
    EXPECT_TRUE(f.m_pAblationPage->findChild<QWidget *>("m_pHeatTransferContainer")->isHidden());
    // The box now has a single row, so its index 0 stands for the stored marching value 1. Index
    // and stored value must not be taken for the same number here.
    ASSERT_EQ(f.m_pTimeMarchingCB->count(), 1);
    EXPECT_EQ(f.m_pTimeMarchingCB->itemText(0), "Unsteady");
    EXPECT_TRUE(f.m_pStepsE->isEnabled());
    EXPECT_TRUE(f.m_pablation_decompositionRtolE->isEnabled());
    EXPECT_TRUE(f.m_pAblation_grid_movementRtolE->isEnabled());

    // One undo takes back both values.
    m_pSimulation->Undo();
    EXPECT_EQ(S().GetSimulationType(), 0);
    EXPECT_EQ(S().GetTimeMarching(), 0);
    // Back to ablation, so that choosing row 0 below is a real change. QComboBox sends no change
    // signal for the row it already shows.
    m_pSimulation->Redo();

    f.m_pSimulationTypeCB->setCurrentIndex(0);
    // Leaving ablation also resets time marching to 0, which in turn disables the step and time
    // step fields.
    EXPECT_EQ(S().GetSimulationType(), 0);
    EXPECT_EQ(S().GetTimeMarching(), 0);
    for (QWidget *w :
         std::initializer_list<QWidget *>{f.m_pStepsT, f.m_pStepsE, f.m_pTimeStepT, f.m_pTimeStepE, f.m_pRcpE})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(CTarnoSolverDataDockTest, TheRefreshShowsStoredSettingsAndTheMarchingRule)
{
    S().SetInt("Physical.SimulationType", 1, 0);
    // Ablation offers just "Unsteady", but 0 is stored here. No row matches, so the box shows
    // index -1, and the step fields follow the stored value and stay disabled.
    S().SetInt("Numerical.TimeMarching", 0, 0);
    S().SetBool("Physical.SurfaceRecession", false, true);
    S().SetDouble("Numerical.Relaxation", 0.5, 999999);
    // The key ends in "KspTyp"; the form finds the text under exactly this spelling.
    S().SetString("Numerical.Ablation_gas_typeI.KspTyp", "gmres", QString());
    Show();
    CTarnoSolverDataDockUi &f = F();
    EXPECT_EQ(f.m_pTimeMarchingCB->currentIndex(), -1);
    EXPECT_FALSE(f.m_pSurfaceRecessionB->isChecked());
    EXPECT_FALSE(f.m_pAblation_grid_movementRtolE->isEnabled());
    EXPECT_EQ(f.m_pUnderRelaxationE->text(), "0.5");
    EXPECT_EQ(f.m_pAblation_gas_typeIKspTypeE->text(), "gmres");
    EXPECT_FALSE(f.m_pStepsE->isEnabled());
}

TEST_F(CTarnoSolverDataDockTest, RecessionOffDisablesGridMovementAndStoresFalse)
{
    Show();
    CTarnoSolverDataDockUi &f = F();
    // Ablation comes first because the recession box is hidden, and grid movement disabled, for
    // simulation type 0.
    f.m_pSimulationTypeCB->setCurrentIndex(1);
    // The box starts checked, so one click turns it off. Grid movement depends on recession, while
    // the decomposition and gas fields depend on ablation alone and stay enabled.
    f.m_pSurfaceRecessionB->click();
    EXPECT_FALSE(S().GetSurfaceRecession());
    EXPECT_FALSE(f.m_pAblation_grid_movementPcTypeE->isEnabled());
    EXPECT_TRUE(f.m_pablation_decompositionPcTypeE->isEnabled());
    EXPECT_TRUE(f.m_pAblation_gas_typeIPcTypeE->isEnabled());
}

TEST_F(CTarnoSolverDataDockTest, FieldsStoreOnlyWhatTheirKindAccepts)
{
    Show();
    CTarnoSolverDataDockUi &f = F();
    const struct {
        QLineEdit *field;
        QString text;
        bool stored;
        qint64 value;
    } integers[] = {{f.m_pKappaE, "2.5", false, 0}, {f.m_pKappaE, "25", true, 25}, {f.m_pVolSourceE, "x", false, 0}};
    for (const auto &c : integers) {
        // Clears what an earlier case stored, so each text is judged by itself.
        S().RemoveChild("HeatTransfer");
        Type(c.field, c.text);
        const QString key = c.field == f.m_pKappaE ? "HeatTransfer.Kappa" : "HeatTransfer.VolSource";
        // The fallback -7 is not used by any case, so reading it back means nothing was stored.
        // "2.5" gives -7 because Kappa takes whole numbers; "25" gives 25.
        EXPECT_EQ(S().GetInt(key, -7) != -7, c.stored) << c.text.toStdString();
        if (c.stored) {
            EXPECT_EQ(S().GetInt(key, 0), c.value);
        }
    }
    // A point needs exactly three numbers, parted by commas or spaces. "1, 2, 3" and "1 2 3" are
    // stored, while two or four numbers, or semicolons, leave the point unset.
    const struct {
        QString text;
        bool stored;
        DVector3D value;
    } points[] = {{"5", false, {}},
                  {"1 2", false, {}},
                  {"1, 2, 3", true, DVector3D::Set(1, 2, 3)},
                  {"1 2 3", true, DVector3D::Set(1, 2, 3)},
                  {"1;2;3", false, {}},
                  {"1,2,3,4", false, {}}};
    for (const auto &c : points) {
        S().RemoveChild("Ref");
        Finish(f.m_pRefMomentsPointE, c.text);
        const DVector3D stored = S().GetRefMomentPoint();
        if (c.stored) {
            EXPECT_DOUBLE_EQ(stored.x, c.value.x) << c.text.toStdString();
            EXPECT_DOUBLE_EQ(stored.y, c.value.y) << c.text.toStdString();
            EXPECT_DOUBLE_EQ(stored.z, c.value.z) << c.text.toStdString();
        } else {
            // With the "Ref" child removed and the text refused, the getter returns this value for
            // a point that is not set.
            EXPECT_DOUBLE_EQ(stored.x, 999999) << c.text.toStdString();
        }
    }
}

TEST_F(CTarnoSolverDataDockTest, TheMaterialCountIsBoundByTheBlocksAndShrinksWholeMaterials)
{
    AddBlocks(2);
    Show();
    // With two blocks, 5 is cut to 2, and the field itself is rewritten to show the number in
    // force.
    Finish(F().m_pMaterialCountE, "5");
    EXPECT_EQ(F().m_pMaterialCountE->text(), "2");
    EXPECT_EQ(GetMaterialCount(S()), 2);

    AddBlock("B3", Path("b3.cgns"));
    // The third block is added to the simulation and not through the dock, so the form is
    // refreshed before the count is raised to 3.
    m_pDock->RefreshAll();
    Finish(F().m_pMaterialCountE, "3");
    ASSERT_EQ(GetMaterialCount(S()), 3);
    // Indexes count from 0 and the default names from 1, so index 1 is "Material 2".
    EXPECT_EQ(GetMaterialName(S(), 1), "Material 2");
    EXPECT_EQ(GetMaterialName(S(), 2), "Material 3");
    // Gives the last material some data of its own, so the shrink has to remove a material that is
    // in use.
    SetMaterialBlockList(S(), 2, {1});
    Finish(F().m_pMaterialCountE, "1");
    EXPECT_EQ(GetMaterialCount(S()), 1);
    // Checked besides the count, because an entry left behind under "Material" would not show in
    // the count alone.
    EXPECT_EQ(S().GetChildIds("Material").size(), 1);
    EXPECT_EQ(F().m_pCurrentMaterialCB->count(), 1);
    EXPECT_EQ(F().m_pMaterialBlocksTable->rowCount(), 1);
}

TEST_F(CTarnoSolverDataDockTest, TheAssignmentDialogDisablesOtherMaterialsBlocks)
{
    AddBlocks(3);
    Show();
    Finish(F().m_pMaterialCountE, "2");
    const QVector<CItem *> blocks = m_pSimulation->GetItemList(CTarnoUnsBlock::kItemType);
    // The third block goes to the second material, while the dialog is opened below for the first.
    SetMaterialBlockList(S(), 1, {blocks.at(2)->GetId()});
    QStringList disabled;
    // The dialog is modal and holds the emit below until it closes. The answer is therefore queued
    // beforehand and runs inside the dialog's own event loop. Capturing by reference works because
    // the lambda runs before the test body ends.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Assign Blocks to Material 1");
        for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
            // Disabled boxes are noted with their reason and the others are checked, so OK assigns
            // B1 and B2.
            if (!box->isEnabled())
                disabled.append(box->text() + ": " + box->toolTip());
            else
                box->setChecked(true);
        }
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->text() == "OK")
                button->click();
        }
    });
    // Row 0 is the first material and column 1 its block list. The call returns after the dialog
    // has closed, so the checks below see the result.
    emit F().m_pMaterialBlocksTable->cellDoubleClicked(0, 1);
    EXPECT_EQ(disabled, QStringList{"B3: Already assigned to another material"});
    EXPECT_EQ(F().m_pMaterialBlocksTable->item(0, 1)->text(), "B1, B2");
    EXPECT_EQ(GetMaterialBlockList(S(), 0), (QVector<qint64>{blocks.at(0)->GetId(), blocks.at(1)->GetId()}));
}

TEST_F(CTarnoSolverDataDockTest, ComponentsStoreWholeRowsAndDoNotCarryOverToAnotherMaterial)
{
    AddBlocks(2);
    S().SetInt("Physical.SimulationType", 1, 0);
    Show();
    CTarnoSolverDataDockUi &f = F();
    Finish(f.m_pMaterialCountE, "2");
    QTest::mouseClick(f.m_pAddAblationFilesB, Qt::LeftButton);
    ASSERT_EQ(GetMaterialAblationComponentCount(S(), 0), 1);
    EXPECT_EQ(GetMaterialAblationComponentId(S(), 0, 0), 0);
    EXPECT_EQ(f.m_pAblationFilesTable->currentRow(), 0);
    // Putting an item into the table sends its change signal, and the dock then stores the entire
    // row. Column 2 becomes the third of seven texts, and cells never filled are stored as empty
    // texts.
    f.m_pAblationFilesTable->setItem(0, 2, new QTableWidgetItem("1.5e4"));
    // The key holds the material's id and not its index, so GetMaterialId translates index 0
    // first.
    const QStringList stored =
        S().GetStringList(QString("Material.%1.AblationComponent.0.ParameterList").arg(GetMaterialId(S(), 0)), {});
    EXPECT_EQ(stored, (QStringList{"", "", "1.5e4", "", "", "", ""}));

    // The second material's new component shows no cell of the first.
    f.m_pCurrentMaterialCB->setCurrentIndex(1);
    QTest::mouseClick(f.m_pAddAblationFilesB, Qt::LeftButton);
    // The cell must have no item at all. As rows are stored whole, a leftover "1.5e4" would be
    // written into the second material with its next edit.
    EXPECT_EQ(f.m_pAblationFilesTable->item(0, 2), nullptr);
    f.m_pAblationFilesTable->setItem(0, 0, new QTableWidgetItem("7"));
    EXPECT_EQ(
        S().GetStringList(QString("Material.%1.AblationComponent.0.ParameterList").arg(GetMaterialId(S(), 1)), {}),
        (QStringList{"7", "", "", "", "", "", ""}));
}

TEST_F(CTarnoSolverDataDockTest, RemovingWithoutARowSaysSo)
{
    Show();
    // Takes away the current row, so the button has nothing to remove and must answer with a
    // message.
    F().m_pAblationFilesTable->setCurrentCell(-1, -1);
    QTest::mouseClick(F().m_pRemoveAblationFilesB, Qt::LeftButton);
    EXPECT_EQ(Boxes(), QStringList{"Remove Ablation File: No data row was chosen to be removed."});
}

TEST_F(CTarnoSolverDataDockTest, WithoutAMaterialItsFieldsAreDisabled)
{
    // Removed before Show, so the form is loaded with no material at all.
    S().RemoveChild("Material");
    Show();
    EXPECT_FALSE(F().m_pVirginTableE->isEnabled());
    EXPECT_FALSE(F().m_pAddAblationFilesB->isEnabled());
}

TEST_F(CTarnoSolverDataDockTest, ANewOutputHasItsDefaults)
{
    // Existing outputs are removed so that the new one gets id 0 and stands in row 0.
    S().RemoveChild("Output");
    Show();
    CTarnoSolverDataDockUi &f = F();
    QTest::mouseClick(f.m_pAddOutputFileB, Qt::LeftButton);
    EXPECT_EQ(GetOutputId(S(), 0), 0);
    ASSERT_EQ(f.m_pOutputFilesTable->rowCount(), 1);
    EXPECT_EQ(f.m_pOutputFilesTable->item(0, 0)->text(), "NONAME");
    EXPECT_EQ(f.m_pOutputFilesTable->currentRow(), 0);
    EXPECT_EQ(f.m_pOutputWriteIntervalE->value(), 200);
    EXPECT_EQ(f.m_pOutputPositionStampCB->currentText(), "Overwrite");
    EXPECT_EQ(f.m_pOutputFileFormatCB->currentText(), "CGNS");
}

TEST_F(CTarnoSolverDataDockTest, DeletingLogRowsZeroAndTwoLeavesRowOne)
{
    for (const char *name : {"a", "b", "c"})
        S().SetString(QString("Log.%1.Name").arg(GetLogId(S(), AddLogEntry(S()))), name, QString());
    Show();
    CTarnoSolverDataDockUi &f = F();
    // The three logs are added after those the simulation already has, so "a" is in row first, "b"
    // in first + 1 and "c" in first + 2.
    const int first = f.m_pLogFilesTable->rowCount() - 3;
    // Both rows go in one call. Once "a" is gone "c" moves up from first + 2 to first + 1, so the
    // deletion must not use row numbers that have shifted. "b" ends in row first. The second
    // argument names the list: 2 with the log files, 3 with the log parameters.
    m_pDock->SlotDeleteItem({f.m_pLogFilesTable->item(first, 0), f.m_pLogFilesTable->item(first + 2, 0)}, 2);
    ASSERT_EQ(GetLogCount(S()), first + 1);
    EXPECT_EQ(GetLogName(S(), first), "b");
}

TEST_F(CTarnoSolverDataDockTest, AWholeParametersRowDeletesOneParameterEvenBehindSkippedOnes)
{
    AddBlocks(1);
    const qint64 block = m_pSimulation->GetItemList(CTarnoUnsBlock::kItemType).first()->GetId();
    // Parameters and scopes are parallel lists. Entry 0 gets no row, so table row 0 is list entry
    // 1 ("residual") and table row 1 is list entry 2.
    SetLogParameterList(S(), 0, {"cl", "residual", "cl"});
    // The first element names a block that does not exist: no row shows it.
    SetLogScopeInfoList(
        S(), 0,
        {IVector3D::Set(0, 424242, 999999), IVector3D::Set(3, 999999, 999999), IVector3D::Set(0, block, 999999)});
    Show();
    CTarnoSolverDataDockUi &f = F();
    f.m_pLogFilesTable->setCurrentCell(0, 0);
    ASSERT_EQ(f.m_pLogParametersTable->rowCount(), 2);
    f.m_pLogParametersTable->selectRow(0);
    // A selected row yields three items, one for each cell, but they must count as one parameter
    // to delete.
    ASSERT_EQ(f.m_pLogParametersTable->selectedItems().size(), 3);
    m_pDock->SlotDeleteItem(f.m_pLogParametersTable->selectedItems(), 3);
    EXPECT_EQ(GetLogParameterList(S(), 0), (QStringList{"cl", "cl"}));
    const QVector<IVector3D> scopes = GetLogScopeInfoList(S(), 0);
    ASSERT_EQ(scopes.size(), 2);
    // The entry without a row is still stored. Had the table row been used as the list index, this
    // one would have been deleted instead of "residual".
    EXPECT_EQ(scopes.at(0).j, 424242);
    EXPECT_EQ(scopes.at(1).j, block);
}

TEST_F(CTarnoSolverDataDockTest, TableTypesShowTheirFieldsAndPointsStoreOnlyNumbers)
{
    Show();
    CTarnoSolverDataDockUi &f = F();
    // Chooses the table entry that the type and point fields below edit.
    f.m_pTableFilesTable->setCurrentCell(0, 0);
    const struct {
        int row;
        bool points;
        bool bcName;
        QString start, end;
    } types[] = {
        {1, true, true, "Point", "Normal"}, {2, false, true, "", ""}, {0, true, false, "Starting Point", "End Point"}};
    // The order 1, 2, 0 makes each step a change of row, and it ends on type 0, whose point fields
    // are used after the loop.
    for (const auto &t : types) {
        f.m_pTableTypeCB->setCurrentIndex(t.row);
        EXPECT_EQ(!f.m_pStartingPointXE->isHidden(), t.points) << t.row;
        EXPECT_EQ(!f.m_pBCNameE->isHidden(), t.bcName) << t.row;
        if (t.points) {
            EXPECT_EQ(f.m_pStartingPointT->text(), t.start);
            EXPECT_EQ(f.m_pEndPointT->text(), t.end);
        }
        // The row of the type box is stored directly as the table's type.
        EXPECT_EQ(S().GetInt(QString("Table.%1.Type").arg(GetTableId(S(), 0)), 0), t.row);
    }
    const QString key = QString("Table.%1.").arg(GetTableId(S(), 0));
    Type(f.m_pStartingPointXE, "abc");
    // The Exist flag tells whether a coordinate was given, since 0 is a valid one. "abc" does not
    // set it, "2" stores the number and sets it, and emptying the field clears it again.
    EXPECT_FALSE(S().GetBool(key + "ExistStartingPointX", false));
    Type(f.m_pStartingPointXE, "2");
    EXPECT_DOUBLE_EQ(S().GetDouble(key + "StartingPointX", 0), 2);
    EXPECT_TRUE(S().GetBool(key + "ExistStartingPointX", false));
    Type(f.m_pStartingPointXE, "");
    EXPECT_FALSE(S().GetBool(key + "ExistStartingPointX", false));
}
} // namespace
