// The Kelvo simulation: its record and restart identity, its items, and its
// answers on times, gas, free stream and highlighting.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "io/stl/CStlGeometryItem.h"
#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "modules/kelvo/model/solver/KelvoScopes.h"
#include "modules/kelvo/shared/model/CKelvoLogItem.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/core/ManagerReset.h"

#include <QDataStream>
#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A saved simulation record taken apart, with its fields in stream order. Tests read a record into
// this form, damage or drop fields, and write it back with FirstFields.
struct SRecord
{
    QByteArray simulation;
    QByteArray solver;
    QStringList structural;
    QStringList selected;
};

// The stream status is not looked at, so input that ends early leaves the later fields empty
// instead of failing here.
SRecord ReadRecord(const QByteArray &bytes)
{
    SRecord record;
    QDataStream in(bytes);
    in >> record.simulation >> record.solver >> record.structural >> record.selected;
    return record;
}

// The first two fields are written whatever the count, so 2, 3 or 4 gives a record that ends after
// the solver pack, the structural list or the selected list, with the cut between two fields.
QByteArray FirstFields(const SRecord &record, int count)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << record.simulation << record.solver;
    if (count > 2)
        out << record.structural;
    if (count > 3)
        out << record.selected;
    return bytes;
}

class CKelvoSimulationTest : public ::testing::Test
{
protected:
    // The manager is one instance for the whole test program, so without this reset the
    // simulations of one test would still be registered in the next.
    void TearDown() override { ResetSimulationManager(); }

    // A registered simulation, owned by the manager.
    CKelvoSimulation *AddSimulation()
    {
        auto *simulation = new CKelvoSimulation();
        // From here on the manager owns the simulation. Callers use the plain pointer until the
        // end of the test and must not delete it.
        CSimulationManager::Instance()->AddSimulation(simulation, -1);
        return simulation;
    }
};

TEST_F(CKelvoSimulationTest, ANewSimulationAssumesTheGasButNotTheFreeStream)
{
    CKelvoSimulation simulation;
    EXPECT_EQ(simulation.GetName(), "Kelvo");
    EXPECT_EQ(simulation.GetModuleType(), 2);
    EXPECT_TRUE(simulation.UsesDefaultGasProperties());
    EXPECT_FALSE(simulation.UsesAssumedFreeStream());
    EXPECT_FALSE(simulation.IsContinueRun());
    EXPECT_EQ(simulation.GetIterationBase(), 0);
    EXPECT_EQ(simulation.GetSolverSettings().GetOutputCount(), 1);
}

TEST_F(CKelvoSimulationTest, TheItemFactoryMakesTheFourItemTypes)
{
    struct Case
    {
        qint64 type;
        qint64 category;
        bool (*isClass)(const CItem *);
    };
    const Case cases[] = {
        {0, 1, [](const CItem *item) { return dynamic_cast<const CUnsBlock *>(item) != nullptr; }},
        {1, 32, [](const CItem *item) { return dynamic_cast<const CKelvoLogItem *>(item) != nullptr; }},
        {2, 128, [](const CItem *item) { return dynamic_cast<const CStlGeometryItem *>(item) != nullptr; }},
        {3, 256, [](const CItem *item) { return dynamic_cast<const CAeroPointsItem *>(item) != nullptr; }},
    };
    CKelvoSimulation *simulation = AddSimulation();
    qint64 expectedId = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // The fifth argument is the wanted id. With -1 the simulation chooses one, counting on
        // across item types, so types 0 to 3 get the ids 1 to 4.
        const qint64 id = simulation->CreateItem(c.type, -1, false, -1, -1, 0);
        EXPECT_EQ(id, expectedId++);
        const CItem *item = simulation->FindItem(id, 0);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(c.isClass(item));
        EXPECT_EQ(item->GetItemType(), c.type);
        EXPECT_EQ(item->GetCategory(), c.category);
        EXPECT_EQ(item->GetSimulationId(), simulation->GetSimulationId());
        EXPECT_EQ(simulation->IndexOfItem(id, 0), simulation->GetItemCount() - 1);
    }
    EXPECT_TRUE(simulation->HasGeometryItems());
    // Type 4 is one past the last known type: it gives -1 in place of an id and adds no item.
    EXPECT_EQ(simulation->CreateItem(4, -1, false, -1, -1, 0), -1);
    EXPECT_EQ(simulation->GetItemCount(), 4);
}

TEST_F(CKelvoSimulationTest, DeletingItemsDropsTheirOutputScopes)
{
    const qint64 any = kKelvoAnyScope;
    CKelvoSimulation *simulation = AddSimulation();
    ASSERT_EQ(simulation->CreateItem(0, -1, false, -1, 5, 0), 5);
    ASSERT_EQ(simulation->CreateItem(0, -1, false, -1, 5, 1), 5);
    CKelvoSolver &solver = simulation->GetSolverSettings();
    solver.SetLogParameterList(0, {"own", "any"});
    // Scopes pair with the parameter names by position, and the middle number is the item id. Two
    // blocks share the id 5 and differ in their sub id, so "own" must survive the first deletion
    // and go with the second. "any" names no item and stays.
    solver.SetLogScopeInfoList(0, {IVector3D{0, 5, any}, IVector3D{0, any, any}});

    simulation->DeleteItem(5, 0);
    EXPECT_EQ(solver.GetLogParameterList(0), (QStringList{"own", "any"}));
    simulation->DeleteItem(5, 1);
    EXPECT_EQ(solver.GetLogParameterList(0), QStringList{"any"});

    ASSERT_EQ(simulation->CreateItem(0, -1, false, -1, 6, 0), 6);
    solver.SetLogParameterList(0, {"six", "any"});
    // The middle 6 ties the entry to its block even with other outer numbers. Deleting by type
    // must tidy the lists just as deleting by id does.
    solver.SetLogScopeInfoList(0, {IVector3D{1, 6, 2}, IVector3D{0, any, any}});
    simulation->DeleteItemsOfType(0);
    EXPECT_EQ(solver.GetLogParameterList(0), QStringList{"any"});
    EXPECT_EQ(simulation->GetItemCount(), 0);
}

TEST_F(CKelvoSimulationTest, TheTimeOfAnIterationFollowsTheTimeStep)
{
    CKelvoSimulation simulation;
    // The recorded time of iteration 10 differs from 10 * 0.5 = 5.0, so the result tells which
    // source was used. A positive step wins over the recorded time, and a step of 0 falls back to
    // it.
    simulation.AddTime(3.5, 10);
    struct Case
    {
        const char *name;
        double step;
        double time;
    };
    const Case cases[] = {{"a positive step", 0.5, 5.0}, {"no step: the time of the code", 0.0, 3.5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        simulation.GetSolverSettings().SetDouble("Steps.TimeStep", c.step, 0.1);
        EXPECT_DOUBLE_EQ(simulation.TimeOfIteration(10), c.time);
    }
}

TEST_F(CKelvoSimulationTest, AnAnalysedSimulationIsHighlightedOnlyWhenThePreferencesAsk)
{
    struct Case
    {
        qint32 mode;
        bool inAnalyze;
        bool outline;
        bool highlighted;
    };
    // Mode 0 is highlighted with both preferences off. Mode 2 needs one of the two, and either is
    // enough by itself.
    const Case cases[] = {
        {0, false, false, true}, {2, false, false, false}, {2, true, false, true}, {2, false, true, true}};
    CPreferences &preferences = CPreferences::Instance();
    // The preferences are shared by the whole program, so the values found here are put back at
    // the end. An ASSERT in the loop would return at a failure and skip the restoring lines, so
    // the checks there must stay EXPECT.
    const bool savedInAnalyze = preferences.Get(PreferenceKey::HighlightSelectInAnalyze);
    const bool savedOutline = preferences.Get(PreferenceKey::HighlightSelectOutline);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << c.inAnalyze << c.outline);
        preferences.Set(PreferenceKey::HighlightSelectInAnalyze, c.inAnalyze);
        preferences.Set(PreferenceKey::HighlightSelectOutline, c.outline);
        CKelvoSimulation simulation;
        simulation.SetSimulationMode(c.mode);
        EXPECT_EQ(simulation.IsSelectionHighlighted(), c.highlighted);
        EXPECT_EQ(simulation.IsHoverHighlighted(), c.highlighted);
    }
    preferences.Set(PreferenceKey::HighlightSelectInAnalyze, savedInAnalyze);
    preferences.Set(PreferenceKey::HighlightSelectOutline, savedOutline);
}

TEST_F(CKelvoSimulationTest, TheRestartRecordNamesTheSimulationAsItWasSaved)
{
    CKelvoSimulation simulation;
    simulation.SetFilePath("/data/case.morva");
    simulation.SetDirectory("/data/run");
    const QByteArray record = simulation.SaveRestartData();
    EXPECT_TRUE(simulation.RestoreRestartData(record));
    EXPECT_FALSE(simulation.RestoreRestartData(record.left(record.size() - 2)));

    // File and directory are the same as before. The 8 given to the constructor is the one
    // difference, and it is enough for a refusal.
    CKelvoSimulation other(8);
    other.SetFilePath("/data/case.morva");
    other.SetDirectory("/data/run");
    EXPECT_FALSE(other.RestoreRestartData(record));

    simulation.SetDirectory("/data/other");
    EXPECT_FALSE(simulation.RestoreRestartData(record));
    EXPECT_EQ(simulation.GetDirectory(), "/data/other");
}

TEST_F(CKelvoSimulationTest, SourcePathsAreWrittenRelativeToTheSimulationFile)
{
    CKelvoSimulation simulation;
    const QString folder = QDir::cleanPath(QDir::tempPath() + "/kelvo-case");
    simulation.SetStringList("StructuralSourceFiles", {folder + "/run/a.cgns"}, {});
    simulation.SetStringList("SelectedSourceFiles", {folder + "/b.cgns", "/elsewhere/c.cgns"}, {});
    // One relative entry for two selected files: b.cgns at position 0 has one, while c.cgns at
    // position 1 has none and falls back to its full path.
    simulation.SetStringList("SelectedSourceRelativeFiles", {"kept/b.cgns"}, {});

    // Without a file: the stored relative entry, else the path itself.
    SRecord record = ReadRecord(simulation.Save());
    EXPECT_EQ(record.structural, QStringList{folder + "/run/a.cgns"});
    EXPECT_EQ(record.selected, (QStringList{"kept/b.cgns", "/elsewhere/c.cgns"}));

    // With a file path the entries are worked out afresh from its folder, and the stored
    // "kept/b.cgns" no longer counts. From /tmp/kelvo-case two steps up reach the root, hence
    // "../../elsewhere/c.cgns", so the expected text relies on a temp folder one level below the
    // root.
    simulation.SetFilePath(folder + "/case.morva");
    record = ReadRecord(simulation.Save());
    EXPECT_EQ(record.structural, QStringList{"run/a.cgns"});
    EXPECT_EQ(record.selected, (QStringList{"b.cgns", "../../elsewhere/c.cgns"}));
}

TEST_F(CKelvoSimulationTest, ARecordKeepsTheSolverPackAndMayEndAfterTheSecondOrThirdField)
{
    CKelvoSimulation saved;
    saved.GetSolverSettings().SetDouble("Flow.Mach", 2.5, 0.4);
    saved.SetStringList("StructuralSourceFiles", {"/a/s.cgns", "/a/u.cgns"}, {});
    saved.SetStringList("StructuralSourceTimes", {"1", "2"}, {});
    saved.SetStringList("StructuralSourceRelativeFiles", {"s.cgns"}, {});
    saved.SetStringList("SelectedSourceFiles", {"/a/t.cgns"}, {});
    saved.SetStringList("SelectedSourceTimes", {"1"}, {});
    // One entry more than there are selected files. Save writes one per file, so the record's last
    // field holds just "old/t.cgns" while the pack keeps both, and the difference shows which of
    // the two a load took.
    saved.SetStringList("SelectedSourceRelativeFiles", {"old/t.cgns", "old/v.cgns"}, {});
    const SRecord record = ReadRecord(saved.Save());
    ASSERT_EQ(record.structural, (QStringList{"s.cgns", "/a/u.cgns"}));
    struct Case
    {
        // A count of 2 leaves both lists as the pack has them, 3 replaces the structural one and 4
        // replaces both. The second structural file has no relative entry, so its field adds
        // "/a/u.cgns" to the "s.cgns" of the pack.
        int fields;
        QStringList structuralRelative;
        QStringList selectedRelative;
    };
    // The fields that are there replace the relative lists the pack holds.
    const Case cases[] = {
        {2, {"s.cgns"}, {"old/t.cgns", "old/v.cgns"}},
        {3, {"s.cgns", "/a/u.cgns"}, {"old/t.cgns", "old/v.cgns"}},
        {4, {"s.cgns", "/a/u.cgns"}, {"old/t.cgns"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fields);
        CKelvoSimulation *loaded = AddSimulation();
        ASSERT_TRUE(loaded->Load(FirstFields(record, c.fields), -1));
        EXPECT_EQ(loaded->GetStringList("StructuralSourceRelativeFiles", {}), c.structuralRelative);
        EXPECT_EQ(loaded->GetStringList("SelectedSourceRelativeFiles", {}), c.selectedRelative);
        EXPECT_DOUBLE_EQ(loaded->GetSolverSettings().GetDouble("Flow.Mach", 0.4), 2.5);
        // The pack comes from another simulation, so after a load the id inside it must be that of
        // the loading one.
        EXPECT_EQ(loaded->GetSolverSettings().GetInt("#SimulationId", -1), loaded->GetSimulationId());
    }
}

TEST_F(CKelvoSimulationTest, ACutOrDamagedFieldRefusesTheRecordAndChangesNothing)
{
    CKelvoSimulation saved;
    saved.GetSolverSettings().SetDouble("Flow.Mach", 2.5, 0.4);
    saved.SetStringList("SelectedSourceFiles", {"/a/t.cgns"}, {});
    const QByteArray bytes = saved.Save();
    SRecord damagedSolver = ReadRecord(bytes);
    // Half of the pack's bytes, written back by FirstFields with a fitting length. The stream
    // itself reads without error, so the damage has to be found when the pack is unpacked.
    damagedSolver.solver = damagedSolver.solver.left(damagedSolver.solver.size() / 2);
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // QDataStream writes a byte array as a 4-byte length and its bytes. The first field therefore
    // ends at size + 4, and size + 10 adds the length of the solver pack and 2 of its bytes. The
    // last case has four whole fields and then 2 bytes, too few for a variables record.
    const Case cases[] = {
        {"cut inside the solver pack", bytes.left(ReadRecord(bytes).simulation.size() + 10)},
        {"cut inside the last list", bytes.left(bytes.size() - 3)},
        {"a solver pack that does not read", FirstFields(damagedSolver, 4)},
        {"only the first field", bytes.left(ReadRecord(bytes).simulation.size() + 4)},
        {"a variables record cut short", FirstFields(ReadRecord(bytes), 4) + QByteArray(2, '\0')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CKelvoSimulation *loaded = AddSimulation();
        // A Mach number other than the saved 2.5 and an item of its own give the simulation
        // something to lose if a refused load cleared or half filled it.
        loaded->GetSolverSettings().SetDouble("Flow.Mach", 0.8, 0.4);
        loaded->CreateItem(0, -1, false, -1, -1, 0);
        const QByteArray before = loaded->Save();
        EXPECT_FALSE(loaded->Load(c.bytes, -1));
        EXPECT_EQ(loaded->Save(), before);
    }
}
} // namespace
