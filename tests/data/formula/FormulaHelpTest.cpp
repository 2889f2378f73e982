/*
 * Checks the help data for formula functions against the tables it is built from, and the table
 * searches against those same tables. The help entries are folded into one text line per group, so
 * order, grouping and signatures are compared at once. The function infos are compared row by row,
 * differential functions first and shape functions after them. The searches are run with known
 * names and with near misses, where a negative row means not found.
 */
#include "data/formula/FormulaFunctionTables.h"
#include "data/formula/FormulaHelp.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

TEST(FormulaHelpTest, EntriesComeGroupByGroupWithSignatures)
{
    const QStringList expected = {
        "Differential: curl() div() grad()",
        "Vector: cosangle(,) cross(,) dot(,) mag() outer(,) vec(,,) x() y() z()",
        "Turbulence: lambda2() q() vort()",
        "Tensor+: det() eig() norm() skew() sym() trace() transpose()",
    };
    // One line is collected per run of entries with the same groupId. A group whose entries were
    // split up would open a second line and fail the comparison.
    QStringList actual;
    QString line;
    int group = -1;
    for (const SFormulaHelpEntry &entry : FormulaHelpText()) {
        EXPECT_EQ(entry.description, FormulaFunctionDescription(entry.name));
        EXPECT_FALSE(entry.description.isEmpty());
        if (entry.groupId != group) {
            if (!line.isEmpty())
                actual.append(line);
            group = entry.groupId;
            // The plus sign is read from the first entry of the group only.
            line = entry.groupName + (entry.advanced ? "+" : "") + ":";
        }
        line += " " + entry.signature;
    }
    // No change of group follows the last entry, so its line is added here.
    actual.append(line);
    EXPECT_EQ(actual, expected);
}

TEST(FormulaHelpTest, FunctionInfosFollowTheTables)
{
    const QList<SFormulaFunctionInfo> infos = FormulaFunctionInfos();
    // A wrong size must stop the test, as the indexing below would run past the list.
    ASSERT_EQ(infos.size(), kDifferentialFunctionCount + kShapeFunctionCount);
    for (int i = 0; i < kDifferentialFunctionCount; ++i) {
        EXPECT_EQ(infos[i].name.toStdString(), DifferentialFunctionTable[i].name);
        EXPECT_EQ(infos[i].arity, 1);
        EXPECT_EQ(infos[i].argumentShapes[0], -1);
        EXPECT_EQ(infos[i].resultShape, -1);
        EXPECT_EQ(infos[i].groupId, 0);
    }
    // Shape functions start after the differential ones; row 14 of their alphabetical table is
    // vec.
    const SFormulaFunctionInfo &vec = infos[kDifferentialFunctionCount + 14];
    EXPECT_EQ(vec.name, QStringLiteral("vec"));
    EXPECT_EQ(vec.arity, 3);
    EXPECT_EQ(vec.resultShape, 1);
    EXPECT_EQ(vec.groupId, 1);
}

TEST(FormulaHelpTest, DescriptionsByName)
{
    EXPECT_EQ(FormulaFunctionDescription("eig"),
              QStringLiteral("Eigenvalues of a tensor's SYMMETRIC part, largest first -> vector"));
    EXPECT_EQ(FormulaFunctionDescription("grad"),
              QStringLiteral("Gradient of a variable: scalar -> vector, vector -> tensor"));
    // A built-in such as sin has no description here, and neither has an empty name: both give an
    // empty string.
    EXPECT_TRUE(FormulaFunctionDescription("sin").isEmpty());
    EXPECT_TRUE(FormulaFunctionDescription("").isEmpty());
}

// The binary searches find every name at its own row, and only there.
TEST(FormulaFunctionTablesTest, EveryNameIsFoundAtItsRow)
{
    for (int row = 0; row < kBuiltinFunctionCount; ++row) {
        EXPECT_EQ(FindBuiltinFunction(BuiltinFunctionTable[row].name), row) << BuiltinFunctionTable[row].name;
        EXPECT_EQ(FindShapeFunction(BuiltinFunctionTable[row].name), -1) << BuiltinFunctionTable[row].name;
    }
    for (int row = 0; row < kShapeFunctionCount; ++row) {
        EXPECT_EQ(FindShapeFunction(ShapeFunctionTable[row].name), row) << ShapeFunctionTable[row].name;
        EXPECT_EQ(FindBuiltinFunction(ShapeFunctionTable[row].name), -1) << ShapeFunctionTable[row].name;
    }
    for (int row = 0; row < kDifferentialFunctionCount; ++row)
        EXPECT_EQ(FindDifferentialFunction(DifferentialFunctionTable[row].name), row);
    // Near misses for a binary search: names before the first and after the last row, a bare
    // prefix, real names with a character added, and a wrong capital.
    for (const char *unknown : {"", "a", "ab", "zz", "sinh2", "log1", "grads", "curl_", "Sin"})
        EXPECT_TRUE(FindBuiltinFunction(unknown) < 0 && FindShapeFunction(unknown) < 0
                    && FindDifferentialFunction(unknown) < 0)
            << unknown;
}

} // namespace
