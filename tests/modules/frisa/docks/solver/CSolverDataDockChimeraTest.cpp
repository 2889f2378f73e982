// The "Chimera" page of the solver dock: the interlocks of the automatic
// options, the layers, the suitability weights and the folder buttons.
#include "modules/frisa/model/simulation/CSolver.h"
#include "support/modules/frisa/CSolverDockFixture.h"

#include <QLineEdit>
#include <QTableWidget>

namespace
{
class CSolverDataDockChimeraTest : public CSolverDockFixture
{
protected:
    // Returns the shown names in the order given, so one comparison with a list checks both the
    // rows that must be there and those that must not.
    QStringList ShownOf(std::initializer_list<const char *> names) const
    {
        QStringList shown;
        for (const char *name : names) {
            if (IsShown(QLatin1String(name)))
                shown.append(QLatin1String(name));
        }
        return shown;
    }

    // The rows that depend on the automatic overlap, in the order in which the tests below spell
    // out their expected lists.
    QStringList OverlapRows() const
    {
        return ShownOf({"m_pAutoEnclaveCB", "m_pMinimizationPriorityCB", "m_pCuttingAlgorithmCB", "m_pLeafSizeE",
                        "m_pSuitabilityFunctionTable"});
    }
};

TEST_F(CSolverDataDockChimeraTest, OverlapMinimizationShowsItsRowsByTheAdvancedSwitch)
{
    Click("m_pAutoOverlapCB");
    EXPECT_TRUE(Solver().GetBool(QStringLiteral("Chimera.AutoOverlap"), false));
    // With the advanced section closed only the two basic rows appear, and the table waits for the
    // "Custom" priority.
    EXPECT_EQ(OverlapRows(), (QStringList{"m_pAutoEnclaveCB", "m_pMinimizationPriorityCB"}));
    Click("m_pAdvanceChimeraCB");
    EXPECT_EQ(OverlapRows(),
              (QStringList{"m_pAutoEnclaveCB", "m_pMinimizationPriorityCB", "m_pCuttingAlgorithmCB", "m_pLeafSizeE"}));
    ASSERT_TRUE(Choose("m_pMinimizationPriorityCB", "Custom"));
    EXPECT_EQ(Solver().GetMinimizationPriority(), 5);
    EXPECT_TRUE(IsShown("m_pSuitabilityFunctionTable"));
    ASSERT_TRUE(Choose("m_pMinimizationPriorityCB", "Normal"));
    EXPECT_FALSE(IsShown("m_pSuitabilityFunctionTable"));

    // The leaf size belongs to the "Front Tree" algorithm and goes away with "Global", even with
    // the advanced section open.
    ASSERT_TRUE(Choose("m_pCuttingAlgorithmCB", "Global"));
    EXPECT_FALSE(IsShown("m_pLeafSizeE"));
    ASSERT_TRUE(Choose("m_pCuttingAlgorithmCB", "Front Tree"));
    EXPECT_TRUE(IsShown("m_pLeafSizeE"));
    // Choosing "Front Tree" again leaves no entry behind, so the read returns its fallback of -1.
    EXPECT_EQ(Solver().GetInt(QStringLiteral("Chimera.CuttingAlgorithm"), -1), -1);

    // With "Custom" and "Front Tree" both chosen the five rows are open, so the empty list below
    // shows that switching the overlap off hides them whatever the other choices are.
    ASSERT_TRUE(Choose("m_pMinimizationPriorityCB", "Custom"));
    Click("m_pAutoOverlapCB");
    EXPECT_EQ(OverlapRows(), QStringList());
}

TEST_F(CSolverDataDockChimeraTest, ForceOverlapAndLogicalInterpolationShowTheSurfaceRows)
{
    // The tolerances need the advanced section and the forced overlap; the priority needs the
    // advanced section and either of the two options. So {true, false, true} shows the priority
    // but no tolerances, and {false, true, true} shows neither.
    const struct {
        bool advanced, force, logi;
        bool tolerances, priority;
    } cases[] = {
        {false, true, true, false, false}, {true, false, false, false, false}, {true, true, false, true, true},
        {true, false, true, false, true},  {true, true, true, true, true},
    };
    for (const auto &c : cases) {
        // Stored as the opposite of what the row wants, so that the click below turns it to
        // c.force through the dock's own handling and not through the refresh alone.
        Solver().SetBool(QStringLiteral("Chimera.AutoForce"), !c.force, false);
        Solver().SetBool(QStringLiteral("Chimera.AutoLogi"), c.logi, false);
        // Whether the section is open is set through the dock for this simulation, not through a
        // solver setting, and shows after the refresh.
        CSolverDataDock::SetAdvanceSectionOpen(*m_pSimulation, CSolverDataDock::AdvanceChimera, c.advanced);
        Refresh();
        Click("m_pAutoForceCB");
        EXPECT_EQ(Solver().GetChimeraAutoForce(), c.force);
        EXPECT_EQ(IsShown("m_pSurfaceAngleTolE"), c.tolerances) << c.advanced << c.force << c.logi;
        EXPECT_EQ(IsShown("m_pSurfaceDistanceTolT"), c.tolerances) << c.advanced << c.force << c.logi;
        EXPECT_EQ(IsShown("m_pSurfacePriorityCB"), c.priority) << c.advanced << c.force << c.logi;
    }
    // The last row leaves both options on, so these clicks turn both off. With neither left, the
    // priority row hides although the advanced section is still open.
    Click("m_pAutoLogiCB");
    Click("m_pAutoForceCB");
    EXPECT_FALSE(IsShown("m_pSurfacePriorityCB"));
}

TEST_F(CSolverDataDockChimeraTest, OneLayerDisablesAllowSingleLayer)
{
    Click("m_pAllowSingleLayerCB");
    // Only exactly 1 disables the box: 2 and 0 leave it enabled, and the second 1 shows that it is
    // disabled again after having been enabled.
    for (const int layers : {1, 2, 1, 0}) {
        Spin("m_pLayersE", layers);
        EXPECT_EQ(Solver().GetInt(QStringLiteral("Chimera.Layers"), 0), layers);
        EXPECT_EQ(IsEnabled("m_pAllowSingleLayerCB"), layers != 1) << layers;
        // Disabling the box must not clear what it stored, so the setting made by the click above
        // is still there for each count.
        EXPECT_TRUE(Solver().GetBool(QStringLiteral("Chimera.AllowSingleLayer"), false));
    }
}

TEST_F(CSolverDataDockChimeraTest, WeightsAndTolerancesRefuseNegativeNumbers)
{
    QTableWidget *table = Child<QTableWidget>("m_pSuitabilityFunctionTable");
    ASSERT_NE(table, nullptr);
    // The rows build on each other: "-1" and "x" are refused and keep the 0.5 before them. A 0 in
    // row 0 and a 1 in row 2 leave no entry, so the read gives its fallback of -1.
    const struct {
        int row;
        const char *text;
        double stored; // -1: no entry
    } weights[] = {{0, "0.5", 0.5}, {0, "-1", 0.5}, {0, "x", 0.5}, {0, "0", -1.0}, {2, "1", -1.0}, {2, "3", 3.0}};
    for (const auto &w : weights) {
        // Column 1 holds the weight. Setting the item's text makes Qt report the item as changed,
        // as an edit by hand would, so the table need not be shown.
        table->item(w.row, 1)->setText(QLatin1String(w.text));
        EXPECT_EQ(Solver().GetDouble(QStringLiteral("Chimera.SuitabilityValue%1").arg(w.row), -1.0), w.stored)
            << w.row << " " << w.text;
    }
    // The same rule for a plain field, except that emptying it is what removes the entry.
    const struct {
        const char *text;
        double stored;
    } tolerances[] = {{"0.5", 0.5}, {"-1", 0.5}, {"abc", 0.5}, {"", -1.0}};
    // The tolerance field is shown only with the advanced section open and the overlap forced, so
    // both are switched on before typing.
    Click("m_pAdvanceChimeraCB");
    Click("m_pAutoForceCB");
    for (const auto &t : tolerances) {
        Type("m_pSurfaceAngleTolE", QLatin1String(t.text));
        EXPECT_EQ(Solver().GetDouble(QStringLiteral("Chimera.SurfaceAngleTolerance"), -1.0), t.stored) << t.text;
    }
}

TEST_F(CSolverDataDockChimeraTest, AFolderChosenIsStoredAtOnceAndAgainMakesNoStep)
{
    const QString folder = Path("walls");
    // Three answers for three clicks, used in order: the folder, the same folder again, and an
    // invalid value that stands for a cancelled chooser.
    m_Prompts.Answer(QStringList{folder});
    m_Prompts.Answer(QStringList{folder});
    m_Prompts.Answer(QVariant());
    Click("m_pWallDistanceSaveB");
    ASSERT_EQ(m_Prompts.Kinds(), QStringList{"directory"});
    EXPECT_EQ(Child<QLineEdit>("m_pWallDistanceSaveE")->text(), folder);
    EXPECT_EQ(Solver().GetString(QStringLiteral("Chimera.WallDistanceSave"), QString()), folder);
    // Counted after the first choice was stored, so the second click with the same folder must add
    // nothing.
    const int undo = m_pSimulation->GetUndoCount();
    Click("m_pWallDistanceSaveB");
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo);
    // Cancelled: nothing changes.
    Click("m_pChimeraLoadB");
    // The third prompt proves that the load chooser did open and was cancelled, rather than never
    // being asked for.
    EXPECT_EQ(m_Prompts.Kinds().size(), 3);
    EXPECT_TRUE(Child<QLineEdit>("m_pChimeraLoadE")->text().isEmpty());
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undo);

    // A path typed into the field is stored as well, without the folder button.
    Type("m_pChimeraSaveE", "/tmp/chimera");
    EXPECT_EQ(Solver().GetString(QStringLiteral("Chimera.ChimeraSave"), QString()), "/tmp/chimera");
}
} // namespace
