/*
 * Follows user formulas out of the variable registry into SCustomVariableLists and back again, by
 * way of memory, a binary record or the settings store. The struct holds parallel lists in which
 * one index describes one formula, so its lists have to grow and shrink together.
 * StoreCustomVariables merges what is registered into stored lists, and RestoreCustomVariables
 * makes variables again on a simulation that has the inputs. The tests share the global registry
 * through Registry, and the fixture keeps the ids of the current simulation and its fields.
 */
#include "core/preferences/CPreferences.h"
#include "data/variables/CExpressionVariable.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/CustomVariableLists.h"

#include "support/core/CMemoryCredentialStore.h"
#include "support/core/ManagerReset.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "support/data/VariableBuilders.h"

#include <QDataStream>

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

CVariableManager *Registry()
{
    return CVariableManager::Instance();
}

// A simulation with the fields P and R at nodes and Rc at cell centres.
class CustomVariableListsTest : public VariableTest
{
protected:
    void SetUp() override { m_nSimulation = OpenWithFields(); }

    // Kept apart from SetUp because the settings test opens a second simulation after resetting
    // the managers. It overwrites the three field ids, as the old ones no longer refer to
    // registered variables by then.
    qint64 OpenWithFields()
    {
        const qint64 simulationId = OpenTestSimulation();
        m_P = MakeField(simulationId, "P")->GetId();
        m_R = MakeField(simulationId, "R")->GetId();
        m_Rc = MakeField(simulationId, "Rc", 2)->GetId();
        return simulationId;
    }

    // Looks the name up within the current simulation and location first, then turns the id into a
    // variable. An unknown name ends as a null pointer, which the tests use to check that
    // something was not created.
    IVariable *Find(const QString &name, qint32 location = 1) const
    {
        return Registry()->FindVariable(Registry()->FindByName(m_nSimulation, name, location));
    }

    qint64 m_nSimulation = -1;
    qint64 m_P = -1, m_R = -1, m_Rc = -1;
};

TEST_F(CustomVariableListsTest, StoresTheUsersFormulasOverFields)
{
    // Two of the six formulas below qualify. The constant "k" has no inputs, "broken" does not
    // parse, "later" reads P at a fixed time, and "derived" is marked as not made by the user.
    CExpressionVariable *ratio = MakeFormula(m_nSimulation, "ratio", {m_P, m_R}, "<P>/<R>");
    MakeFormula(m_nSimulation, "twice", {m_Rc}, "2 * <Rc>");
    MakeFormula(m_nSimulation, "k", {}, "2");
    MakeFormula(m_nSimulation, "broken", {m_P}, "<P> +");
    MakeFormula(m_nSimulation, "later", {m_P}, "<P@1> - <P>", false, true);
    MakeFormula(m_nSimulation, "derived", {m_P}, "<P> * 3")->SetUserDefined(false);

    const SCustomVariableLists lists = StoreCustomVariables(SCustomVariableLists());

    // The variable "twice" is registered directly after "ratio", so its id is one higher. Creating
    // anything between the two would break this expectation.
    EXPECT_EQ(lists.Ids, (QStringList{QString::number(ratio->GetId()), QString::number(ratio->GetId() + 1)}));
    EXPECT_EQ(lists.Names, (QStringList{"ratio", "twice"}));
    EXPECT_EQ(lists.Formulas, (QStringList{"<P>/<R>", "2 * <Rc>"}));
    EXPECT_EQ(lists.Positions, (QStringList{"1", "2"}));
    EXPECT_EQ(lists.UsedVariables, (QList<QStringList>{{"P", "R"}, {"Rc"}}));
}

TEST_F(CustomVariableListsTest, NewDefinitionsReplaceStoredOnesOfTheSameNameAndLocation)
{
    SCustomVariableLists stored;
    stored.Ids = QStringList{"7", "8"};
    // The same name is stored twice, once at nodes and once at cell centres, so a match on the
    // name alone would replace the wrong entry or both.
    stored.Names = QStringList{"ratio", "ratio"};
    stored.Formulas = QStringList{"<R>/<P>", "<Rc>"};
    stored.Positions = QStringList{"1", "2"};
    stored.UsedVariables = {{"R", "P"}, {"Rc"}};
    MakeFormula(m_nSimulation, "ratio", {m_P, m_R}, "<P>/<R>");
    MakeFormula(m_nSimulation, "sum", {m_P, m_R}, "<P>+<R>");

    SCustomVariableLists lists = StoreCustomVariables(stored);
    // The new node formula takes the place of the first entry, the cell entry keeps "<Rc>", and
    // "sum" is appended at the end.
    EXPECT_EQ(lists.Names, (QStringList{"ratio", "ratio", "sum"}));
    EXPECT_EQ(lists.Formulas, (QStringList{"<P>/<R>", "<Rc>", "<P>+<R>"}));

    ForgetCustomVariable(lists, "ratio", 2);
    EXPECT_EQ(lists.Names, (QStringList{"ratio", "sum"}));
    // The inputs of the forgotten entry have to go as well, otherwise the lists would no longer
    // line up by index.
    EXPECT_EQ(lists.UsedVariables.size(), 2);
}

TEST_F(CustomVariableListsTest, RestoresWhereTheFieldsExist)
{
    SCustomVariableLists lists;
    // One entry per situation: "above" is listed ahead of the "ratio" it reads, "missing" needs an
    // absent T, "P" is already a field, "odd" has a position that is not a number, and "bad" does
    // not parse. Just the first two can be restored.
    lists.Ids = QStringList{"20", "21", "22", "23", "24", "25"};
    lists.Names = QStringList{"above", "ratio", "missing", "P", "odd", "bad"};
    lists.Formulas = QStringList{"<ratio> * 2", "<P>/<R>", "<T> + 1", "<R>", "<R>", "<P> +"};
    lists.Positions = QStringList{"1", "1", "1", "1", "node", "1"};
    lists.UsedVariables = {{"ratio"}, {"P", "R"}, {"T"}, {"R"}, {"R"}, {"P"}};

    const QVector<qint64> created = RestoreCustomVariables(lists, m_nSimulation);

    ASSERT_EQ(created.size(), 2);
    const IVariable *ratio = Find("ratio");
    const IVariable *above = Find("above");
    ASSERT_NE(ratio, nullptr);
    ASSERT_NE(above, nullptr);
    EXPECT_EQ(ratio->GetFormula(false, false), "<P>/<R>");
    EXPECT_TRUE(ratio->IsValid());
    EXPECT_TRUE(ratio->IsUserDefined());
    // The dependency is on the variable made during this restore, even though its entry comes
    // later in the lists.
    EXPECT_EQ(above->GetDependencyIds(false), QVector<qint64>{ratio->GetId()});
    EXPECT_EQ(Find("missing"), nullptr);
    EXPECT_EQ(Find("bad"), nullptr);
    // The stored formula named P must not replace the field of that name.
    EXPECT_FALSE(Find("P")->IsExpressionVariable());
    // A constant used by a formula is found at its own location.
    lists = SCustomVariableLists();
    MakeFormula(m_nSimulation, "gamma", {}, "1.4");
    lists.Ids = QStringList{"30"};
    lists.Names = QStringList{"scaled"};
    lists.Formulas = QStringList{"<gamma> * <P>"};
    lists.Positions = QStringList{"1"};
    lists.UsedVariables = {{"gamma", "P"}};
    EXPECT_EQ(RestoreCustomVariables(lists, m_nSimulation).size(), 1);
}

// The record a saved simulation keeps of the variables made on it: only its
// own, read back whole, made again where their inputs exist, the others
// named; a damaged record is refused.
TEST_F(CustomVariableListsTest, ASimulationsOwnVariablesGoThroughItsRecordAndTheMissingAreNamed)
{
    MakeFormula(m_nSimulation, "ratio", {m_P, m_R}, "<P>/<R>");
    MakeFormula(m_nSimulation, "twice", {m_Rc}, "2 * <Rc>");
    // A second simulation with a formula of its own shows that the record is limited to the
    // simulation asked for.
    const qint64 other = OpenTestSimulation();
    MakeFormula(other, "elsewhere", {MakeField(other, "P")->GetId()}, "<P> + 1");

    const SCustomVariableLists own = SimulationCustomVariables(m_nSimulation);
    EXPECT_EQ(own.Names, (QStringList{"ratio", "twice"}));
    QByteArray bytes;
    {
        // The inner scope ends the stream before the bytes are read.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        WriteCustomVariables(out, own);
    }
    const auto read = [](const QByteArray &record, SCustomVariableLists &lists) {
        QDataStream stream(record);
        CCheckedStreamReader in(stream);
        return ReadCustomVariables(in, lists);
    };
    SCustomVariableLists back;
    ASSERT_TRUE(read(bytes, back));
    EXPECT_EQ(back.Names, own.Names);
    EXPECT_EQ(back.Formulas, own.Formulas);
    EXPECT_EQ(back.Positions, own.Positions);
    EXPECT_EQ(back.UsedVariables, own.UsedVariables);
    // Cuts at nothing, at four bytes, at the middle and one byte short of the end; even the loss
    // of the last byte must be refused.
    for (int cut : {0, 4, bytes.size() / 2, bytes.size() - 1}) {
        SCustomVariableLists damaged;
        EXPECT_FALSE(read(bytes.left(cut), damaged)) << cut;
    }
    SCustomVariableLists uneven = own;
    uneven.Formulas.removeLast();
    QByteArray unevenBytes;
    {
        QDataStream out(&unevenBytes, QIODevice::WriteOnly);
        // Written by hand so that the stream is complete but its lists disagree: two names, one
        // formula, two positions and two lists of inputs. The refusal therefore comes from the
        // mismatch and not from a lack of data.
        out << uneven.Names << uneven.Formulas << uneven.Positions << qint32(2) << uneven.UsedVariables[0]
            << uneven.UsedVariables[1];
    }
    SCustomVariableLists refused;
    EXPECT_FALSE(read(unevenBytes, refused));

    // Made again on the simulation after they went, with one whose input is not there.
    Registry()->Remove(Find("ratio")->GetId());
    Registry()->Remove(Find("twice", 2)->GetId());
    back.Names.append("missing");
    back.Formulas.append("<T> + 1");
    back.Positions.append("1");
    back.UsedVariables.append(QStringList{"T"});
    // The id may be empty, but the entry is still added so that the five lists stay equally long.
    back.Ids.append(QString());
    EXPECT_EQ(RestoreCustomVariables(back, m_nSimulation).size(), 2);
    EXPECT_EQ(Find("ratio")->GetFormula(false, false), "<P>/<R>");
    EXPECT_EQ(MissingCustomVariables(back, m_nSimulation), QStringList{"missing (<T> + 1)"});
}

TEST_F(CustomVariableListsTest, SurviveTheSettingsStore)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // Sends user settings to the temporary directory. It has to come before the first QSettings
    // object, because objects that already exist keep their path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, directory.path());
    const QString organisation = "BRELIN-test";
    const QString application = "MORVA-custom-variables";

    MakeFormula(m_nSimulation, "ratio", {m_P, m_R}, "<P>/<R>");
    MakeFormula(m_nSimulation, "twice", {m_Rc}, "2 * <Rc>");
    {
        CPreferences preferences;
        preferences.SetCredentialStore(std::make_shared<CMemoryCredentialStore>());
        preferences.SetCustomVariables(StoreCustomVariables(preferences.CustomVariables()));
        ASSERT_TRUE(preferences.Save(organisation, application));
    }
    {
        // Reads the raw keys instead of going through CPreferences, which pins the stored layout.
        // The numbering of usedvar starts at 0, so usedvar1 belongs to the second formula.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organisation, application);
        EXPECT_EQ(settings.value("variable/name").toStringList(), (QStringList{"ratio", "twice"}));
        EXPECT_EQ(settings.value("variable/formula").toStringList(), (QStringList{"<P>/<R>", "2 * <Rc>"}));
        EXPECT_EQ(settings.value("variable/position").toStringList(), (QStringList{"1", "2"}));
        EXPECT_EQ(settings.value("variable/usedvar1").toStringList(), QStringList{"Rc"});
    }

    // Clearing both managers imitates a new session. The fields have to be opened again before the
    // restore, which needs them as inputs.
    ResetVariableManager();
    ResetSimulationManager();
    m_nSimulation = OpenWithFields();
    CPreferences loaded;
    loaded.SetCredentialStore(std::make_shared<CMemoryCredentialStore>());
    ASSERT_TRUE(loaded.Load(organisation, application));
    EXPECT_EQ(RestoreCustomVariables(loaded.CustomVariables(), m_nSimulation).size(), 2);
    EXPECT_EQ(Find("ratio")->GetFormula(false, false), "<P>/<R>");
    EXPECT_EQ(Find("twice", 2)->GetFormula(false, false), "2 * <Rc>");

    // The path is global to the process, so it is put back before the temporary directory
    // disappears and later tests run.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

} // namespace
