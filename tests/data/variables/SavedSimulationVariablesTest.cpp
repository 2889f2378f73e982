// The user's variables a saved simulation keeps: written after the family's
// records, read back when present, made again only for a file that is
// opened (not for an undo step nor for merged items), and those that
// cannot be made named in one warning.
#include "data/variables/SavedSimulationVariables.h"

#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "support/core/CTestSimulation.h"
#include "support/data/VariableBuilders.h"
#include "support/gui/CScriptedPromptService.h"

#include <QDataStream>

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
} // namespace
