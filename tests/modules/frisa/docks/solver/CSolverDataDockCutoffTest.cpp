// The "Cutoff" page of the solver dock: a pair of limits per variable,
// stored only when both sides read and the lower one is not the greater.
#include "modules/frisa/model/simulation/CSolver.h"
#include "support/modules/frisa/CSolverDockFixture.h"

#include <QLineEdit>

namespace
{
constexpr double kUnset = 999999.0;
const QPointF kNoLimits(kUnset, kUnset);

class CSolverDataDockCutoffTest : public CSolverDockFixture
{
protected:
    QString Text(const QString &name) const
    {
        const auto *field = Child<QLineEdit>(name);
        return field ? field->text() : QStringLiteral("<none>");
    }
    // The maximum in its field, then the minimum typed and left.
    void TypeRow(const QString &row, const QString &minimum, const QString &maximum) const
    {
        Child<QLineEdit>(row + QStringLiteral("CutoffMax"))->setText(maximum);
        Type(row + QStringLiteral("CutoffMin"), minimum);
    }
};

TEST_F(CSolverDataDockCutoffTest, APairIsStoredWhenItReadsAndIsInOrder)
{
    const QPointF before(1.0, 2.0);
    const struct {
        const char *minimum;
        const char *maximum;
        QPointF stored;
        bool removed;
    } cases[] = {
        {"10", "5", before, false},
        {"5", "5", QPointF(5, 5), false},
        {"10", "", QPointF(10, kUnset), false},
        {"", "", kNoLimits, true},
        {"abc", "5", before, false},
        {"1", "abc", before, false},
        {"999999", "3", QPointF(kUnset, 3), false},
        {" 2 ", "4", QPointF(2, 4), false},
    };
    for (const auto &c : cases) {
        Solver().SetPointF("Cutoff.1", before, kNoLimits);
        Refresh();
        TypeRow("m_pTemperature", c.minimum, c.maximum);
        EXPECT_EQ(Solver().GetCutoff(1), c.stored) << c.minimum << " " << c.maximum;
        EXPECT_EQ(Solver().GetPointF("Cutoff.1", QPointF(-1, -1)) == QPointF(-1, -1), c.removed)
            << c.minimum << " " << c.maximum;
    }
}

TEST_F(CSolverDataDockCutoffTest, EachRowWritesItsOwnVariableAndTheRefreshShowsThePairs)
{
    const struct {
        const char *row;
        int index;
    } rows[] = {
        {"m_pPressure", 0},    {"m_pTemperature", 1},   {"m_pDensity", 2},
        {"m_pGasFraction", 3}, {"m_pVaporFraction", 4}, {"m_pMassFraction", 5},
    };
    // The phase rows take limits while their phases are solved, the mass
    // fraction with the component gas, the one model that writes it.
    ASSERT_TRUE(Choose("m_pPhysicalModelCB", "MPG"));
    Click("m_pSolveGasCB");
    Click("m_pSolveVaporCB");
    Refresh();
    EXPECT_FALSE(Child<QLineEdit>("m_pMassFractionCutoffMin")->isEnabled());
    for (const auto &row : rows) {
        if (row.index == 5) {
            ASSERT_TRUE(Choose("m_pPhysicalModelCB", "MCG"));
        }
        TypeRow(QLatin1String(row.row), QString::number(row.index), QString::number(row.index + 10));
        EXPECT_EQ(Solver().GetCutoff(row.index), QPointF(row.index, row.index + 10)) << row.row;
    }
    // A valid maximum typed earlier goes with the minimum left later.
    Type("m_pPressureCutoffMax", "70");
    EXPECT_EQ(Solver().GetCutoff(0), QPointF(0, 70));
    Solver().SetPointF("Cutoff.2", QPointF(0.5, kUnset), kNoLimits);
    Refresh();
    EXPECT_EQ(Text("m_pDensityCutoffMin"), "0.5");
    EXPECT_EQ(Text("m_pDensityCutoffMax"), "");
    EXPECT_EQ(Text("m_pMassFractionCutoffMax"), "15");
}
} // namespace
