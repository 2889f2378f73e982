// The user's variables a saved simulation keeps: written after the family's
// records, read back when present, made again only for a file that is
// opened (not for an undo step nor for merged items), and those that
// cannot be made named in one warning. A chain of variables stored with each
// before the one it uses is made whole; a damaged record whose formulas use
// each other in a circle makes none of them and names them.
#include "data/variables/SavedSimulationVariables.h"

#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "support/core/CTestSimulation.h"
#include "support/data/VariableBuilders.h"
#include "support/gui/CScriptedPromptService.h"

#include <QDataStream>

#include <tuple>

namespace
{
CVariableManager *Registry()
{
    return CVariableManager::Instance();
}

class SavedSimulationVariablesTest : public VariableTest
{
protected:
    // The record of a simulation over P with "twice" = 2*<P> and "gone" =
    // <Q>+1, Q deleted since.
    QByteArray SavedRecord()
    {
        const qint64 saved = OpenTestSimulation(1);
        const qint64 p = MakeField(saved, "P")->GetId();
        const qint64 q = MakeField(saved, "Q")->GetId();
        MakeFormula(saved, "twice", {p}, "2*<P>");
        MakeFormula(saved, "gone", {q}, "<Q>+1");
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        WriteSimulationVariables(out, saved);
        return bytes;
    }
};

TEST_F(SavedSimulationVariablesTest, AnOpenedFileMakesWhatItCanAndNamesTheRest)
{
    const QByteArray bytes = SavedRecord();
    struct
    {
        const char *name;
        double version;
        qint32 mode;
        bool made;
    } cases[] = {
        {"a file opened", 1.0, 0, true},
        {"an undo step", -1.0, 0, false},
        {"items merged from another file", 1.0, 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CTestSimulation *simulation = nullptr;
        const qint64 id = OpenTestSimulation(1, &simulation);
        MakeField(id, "P");
        simulation->SetName("case");
        simulation->SetMode(c.mode);
        QDataStream in(bytes);
        CCheckedStreamReader reader(in);
        SCustomVariableLists lists;
        ASSERT_TRUE(ReadSimulationVariables(reader, lists));
        CScriptedPromptService prompts;
        RestoreSimulationVariables(lists, *simulation, c.version);
        EXPECT_EQ(Registry()->FindByName(id, "twice", 1) != -1, c.made);
        EXPECT_EQ(Registry()->FindByName(id, "gone", 1), -1);
        if (!c.made) {
            EXPECT_TRUE(prompts.Prompts().isEmpty());
            continue;
        }
        ASSERT_EQ(prompts.Prompts().size(), 1);
        EXPECT_EQ(prompts.Prompts().first().title, "Variables");
        EXPECT_EQ(prompts.Prompts().first().text.toStdString(),
                  "These variables of case could not be made again, as a variable their formula uses is not in the "
                  "data set or the name is taken:\ngone (<Q>+1)");
    }
}

TEST_F(SavedSimulationVariablesTest, AFileWrittenBeforeHoldsNoneAndADamagedRecordIsRefused)
{
    const QByteArray bytes = SavedRecord();
    struct
    {
        const char *name;
        QByteArray bytes;
        bool read;
        int entries;
    } cases[] = {
        {"nothing left", QByteArray(), true, 0},
        {"the record", bytes, true, 2},
        {"the record cut short", bytes.left(bytes.size() - 3), false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDataStream in(c.bytes);
        CCheckedStreamReader reader(in);
        SCustomVariableLists lists;
        lists.Names = QStringList{"stale"};
        EXPECT_EQ(ReadSimulationVariables(reader, lists), c.read);
        if (c.read) {
            EXPECT_EQ(lists.Names.size(), c.entries);
        }
    }
}
// The record of the entries, each (name, formula, used names), all at the
// nodes.
QByteArray Record(const QVector<std::tuple<QString, QString, QStringList>> &entries)
{
    SCustomVariableLists lists;
    for (const auto &entry : entries) {
        lists.Ids.append(QString());
        lists.Names.append(std::get<0>(entry));
        lists.Formulas.append(std::get<1>(entry));
        lists.Positions.append(QStringLiteral("1"));
        lists.UsedVariables.append(std::get<2>(entry));
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    WriteCustomVariables(out, lists);
    return bytes;
}

TEST_F(SavedSimulationVariablesTest, AChainIsMadeWholeAndACircleIsRefusedByName)
{
    // v0 = <v1>+1, ..., v39 = <P>+1, stored from v0 on; then a, b, c using
    // each other in a circle, d using a, and 25 entries over a variable the
    // data do not hold.
    constexpr int kChain = 40;
    QVector<std::tuple<QString, QString, QStringList>> entries;
    for (int n = 0; n < kChain; ++n) {
        const QString used = n + 1 < kChain ? QStringLiteral("v%1").arg(n + 1) : QStringLiteral("P");
        entries.append({QStringLiteral("v%1").arg(n), QStringLiteral("<%1>+1").arg(used), {used}});
    }
    entries.append({"a", "<b>+1", {"b"}});
    entries.append({"b", "<c>+1", {"c"}});
    entries.append({"c", "<a>*2", {"a"}});
    entries.append({"d", "<a>-1", {"a"}});
    for (int n = 0; n < 25; ++n)
        entries.append({QStringLiteral("lost%1").arg(n), "<Q>+1", {"Q"}});
    const QByteArray bytes = Record(entries);

    CTestSimulation *simulation = nullptr;
    const qint64 id = OpenTestSimulation(1, &simulation);
    MakeField(id, "P");
    simulation->SetName("case");
    QDataStream in(bytes);
    CCheckedStreamReader reader(in);
    SCustomVariableLists lists;
    ASSERT_TRUE(ReadSimulationVariables(reader, lists));
    CScriptedPromptService prompts;
    RestoreSimulationVariables(lists, *simulation, 1.0);

    for (int n = 0; n < kChain; ++n) {
        const qint64 made = Registry()->FindByName(id, QStringLiteral("v%1").arg(n), 1);
        ASSERT_NE(made, -1) << n;
        EXPECT_EQ(Registry()->FindVariable(made)->GetDependencyIds(true).size(), kChain - n) << n;
    }
    for (const char *name : {"a", "b", "c", "d"})
        EXPECT_EQ(Registry()->FindByName(id, name, 1), -1) << name;
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().title, "Variables");
    QString lost;
    for (int n = 0; n < 9; ++n)
        lost += QStringLiteral("\nlost%1 (<Q>+1)").arg(n);
    EXPECT_EQ(prompts.Prompts().first().text.toStdString(),
              ("These variables of case were not made, as their formulas use each other in a circle:\na\nb\nc\n\n"
               "These variables of case could not be made again, as a variable their formula uses is not in the "
               "data set or the name is taken:\nd (<a>-1)" +
               lost + "\n\u2026 and 16 more")
                  .toStdString());

    // Saved again, the chain is written from the variable it ends in on, the
    // one each uses before it.
    QByteArray saved;
    QDataStream out(&saved, QIODevice::WriteOnly);
    WriteSimulationVariables(out, id);
    QDataStream again(saved);
    CCheckedStreamReader savedReader(again);
    SCustomVariableLists written;
    ASSERT_TRUE(ReadSimulationVariables(savedReader, written));
    ASSERT_EQ(written.Names.size(), kChain);
    EXPECT_EQ(written.Names.first().toStdString(), "v39");
    EXPECT_EQ(written.Formulas.last().toStdString(), "<v1>+1");
}
} // namespace
