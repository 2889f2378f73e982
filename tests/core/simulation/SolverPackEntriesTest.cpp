/*
 * Checks how list entries of a data pack get their position and id, and how access to a position
 * without an entry behaves. An entry exists through the keys stored under its id, and its position
 * is its place in the stored order, so position and id can differ.
 */
#include "core/simulation/SolverPackEntries.h"

#include "foundation/pack/CDataPack.h"

#include <gtest/gtest.h>

TEST(SolverPackEntriesTest, ANewEntryTakesTheLastIdPlusOne)
{
    struct Case
    {
        const char *name;
        QVector<qint64> ids; // entries present before the addition, in stored order
        qint64 position;
        qint64 id;
    };
    // The id comes from the last entry, not from the highest: after {5, 1} it is 1+1 = 2. After
    // {2, 1} that 2 is taken, so the next free one, 3, is used. A gap is not filled: {0, 2} gives
    // 3, not 1.
    const Case cases[] = {
        {"an empty list", {}, 0, 0},
        {"ids in order", {0, 1, 2}, 3, 3},
        {"a gap before the last", {0, 2}, 2, 3},
        {"the last is not the highest", {5, 1}, 2, 2},
        {"the next id is taken", {2, 1}, 2, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CDataPack pack;
        // Writing one field is enough to make an entry, and the order of writing is the stored
        // order.
        for (qint64 id : c.ids)
            pack.SetString(QStringLiteral("Log.%1.Name").arg(id), "log", QString());
        EXPECT_EQ(AddLogEntry(pack), c.position);
        EXPECT_EQ(GetLogCount(pack), c.position + 1);
        EXPECT_EQ(GetLogId(pack, c.position), c.id);
        EXPECT_EQ(pack.GetString(QStringLiteral("Log.%1.Junk").arg(c.id), QString()), "Junk");
    }
}

TEST(SolverPackEntriesTest, ListsOfAPositionThatHoldsNoEntryStayEmpty)
{
    CDataPack pack;
    AddEntry(pack, "Output");
    SetOutputParameterList(pack, 0, {"p", "T"});
    const CDataPack before = pack;
    // With one entry just position 0 is valid; 1 is the first position past the end.
    const qint64 outside[] = {-1, 1, 7};
    for (qint64 position : outside) {
        SCOPED_TRACE(position);
        SetOutputParameterList(pack, position, {"x"});
        SetLogParameterList(pack, position, {"x"});
        EXPECT_TRUE(GetOutputParameterList(pack, position).isEmpty());
        EXPECT_EQ(GetOutputId(pack, position), -1);
    }
    // Equal bytes show that the refused setters left no stray keys behind.
    EXPECT_EQ(pack.Save(), before.Save());
    EXPECT_EQ(GetOutputParameterList(pack, 0), (QStringList{"p", "T"}));
    EXPECT_EQ(GetOutputName(pack, 0), "NONAME");
}
