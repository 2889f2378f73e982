// The two entries into a global log: what the analysis of a run directory
// refuses before it changes anything, the thread limit of the solver
// sections, an import that converts only the zones it made, and a log of
// many zones analysed twice.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/items/ISelectable.h"
#include "modules/frisa/model/phantoms/CPhantom.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/modules/frisa/CGlobalLogFixture.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QSet>

namespace
{
// Tests here run whole analyses and imports, so the fixture also guards the working folder of the
// process.
class CFrisaSimulationGlobalLogTest : public CGlobalLogFixture
{
protected:
    void SetUp() override
    {
        CGlobalLogFixture::SetUp();
        // The current folder belongs to the process, not to the test. It is remembered here so
        // that a change made during a test does not reach the next one.
        m_WorkingFolder = QDir::currentPath();
    }
    void TearDown() override
    {
        // Restored before the base class tears down, so that its clean-up runs from the original
        // folder.
        QDir::setCurrent(m_WorkingFolder);
        CGlobalLogFixture::TearDown();
    }
    QString m_WorkingFolder;
};

struct SThreadCase {
    const char *name;
    // The text is used as the title of a section that has no lines of its own.
    const char *line; // none: no thread line
    // 0 stands for a removed limit, because the test reads the key with 0 as fallback.
    qint64 limit;
};

class CFrisaSimulationThreadLimitTest : public CFrisaSimulationGlobalLogTest,
                                        public ::testing::WithParamInterface<SThreadCase>
{
};

TEST_P(CFrisaSimulationThreadLimitTest, ReadsTheLimitOrRemovesIt)
{
    // 5 is the result of no case, so a reader that leaves the old limit alone fails in all of
    // them.
    m_pSimulation->GetSolver().SetInt("Exec.ThreadLimit", 5, 0);
    CFrisaRunWriter run;
    run.Zone("z", {2, 2, 2});
    if (GetParam().line)
        run.Section(GetParam().line, {});
    ASSERT_TRUE(ReadRun(run));
    // The solver sections are read from the log that ReadRun has loaded, so the order of the two
    // calls matters. A missing or unreadable thread line is not an error.
    ASSERT_TRUE(m_pSimulation->ReadSolverSections());
    EXPECT_EQ(m_pSimulation->GetSolver().GetInt("Exec.ThreadLimit", 0), GetParam().limit);
}

// Only a readable number sets the limit. No line, a word and an empty rest after the label all
// remove the earlier 5.
INSTANTIATE_TEST_SUITE_P(Lines, CFrisaSimulationThreadLimitTest,
                         ::testing::Values(SThreadCase{"Eight", "##### Maximal thread load : 8", 8},
                                           SThreadCase{"Absent", nullptr, 0},
                                           SThreadCase{"NoNumber", "##### Maximal thread load : many", 0},
                                           SThreadCase{"NothingAfterTheLabel", "##### Maximal thread load :", 0}),
                         [](const ::testing::TestParamInfo<SThreadCase> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             return std::string(info.param.name);
                         });

TEST_F(CFrisaSimulationGlobalLogTest, LogWithoutSetUpChangesNothing)
{
    // An item that must survive: the refusal has to come before the analysis clears the
    // simulation.
    m_pSimulation->AddTestItem(CZone::kItemType, "kept");
    QFile file(Path("global.log"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The log has a banner and residual output but no set-up, so the file exists and can be read,
    // yet describes no run.
    file.write("##### Execution #####\n# banner only\nresidual\n");
    file.close();
    EXPECT_FALSE(m_pSimulation->AnalyzeRunDirectory(false));
    EXPECT_EQ(m_pSimulation->GetItemCount(), 1);
    ASSERT_EQ(m_Prompts.Prompts().size(), 1);
    EXPECT_EQ(m_Prompts.Prompts()[0].title, QString("Analyze Error"));
    // Checks only that the prompt names the file; its full wording is left open here.
    EXPECT_TRUE(m_Prompts.Prompts()[0].text.contains(Path("global.log")));
}

// No log is written into the run directory, so the analysis fails on the file itself. The older
// item has to stay here too.
TEST_F(CFrisaSimulationGlobalLogTest, MissingLogIsNamed)
{
    m_pSimulation->AddTestItem(CZone::kItemType, "kept");
    EXPECT_FALSE(m_pSimulation->AnalyzeRunDirectory(false));
    EXPECT_EQ(m_pSimulation->GetItemCount(), 1);
    ASSERT_EQ(m_Prompts.Prompts().size(), 1);
    EXPECT_EQ(m_Prompts.Prompts()[0].text,
              QStringLiteral("Failed to analyze simulation. File %1 not found").arg(Path("global.log")));
}

TEST_F(CFrisaSimulationGlobalLogTest, ImportOfALogWithoutSetUpIsRefusedByName)
{
    // An empty file, residuals without any banner, and a banner with nothing below it must be
    // refused alike.
    const char *const logs[] = {"", "residual 1\n  2  0.5\n", "##### Execution #####\n# banner only\n"};
    for (const char *content : logs) {
        // The prompts of all passes add up, so the new one is found at the index that was the size
        // before the import.
        const int before = m_Prompts.Prompts().size();
        m_pSimulation->AddTestItem(CZone::kItemType, "kept");
        // Counted after the add, since each pass puts one more item into the simulation.
        const qint64 items = m_pSimulation->GetItemList(-1).size();
        QFile file(Path("other.log"));
        // The same file is reused, so the content of the previous pass has to be dropped.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        EXPECT_FALSE(m_pSimulation->ImportGlobalLog(Path("other.log"))) << content;
        EXPECT_EQ(m_pSimulation->GetItemList(-1).size(), items) << content;
        ASSERT_EQ(m_Prompts.Prompts().size(), before + 1) << content;
        EXPECT_EQ(m_Prompts.Prompts()[before].title, QString("Import Global Log"));
        EXPECT_EQ(
            m_Prompts.Prompts()[before].text,
            QStringLiteral("Failed to import the global log. File %1 holds no set-up of a run").arg(Path("other.log")));
    }
}

TEST_F(CFrisaSimulationGlobalLogTest, ImportConvertsOnlyItsOwnZones)
{
    // An older zone whose J axis was converted when it was made.
    ASSERT_TRUE(CFrisaRunWriter::WriteGrid(Path("g.x"), {{4, 10, 4}}));
    // Both runs use the same grid and the same boundary range, so the two zones differ only in
    // name and in the import that made them.
    CFrisaRunWriter older;
    older.Zone("old", {4, 10, 4}, Path("g.x")).Line("# Imin; j=1,3; noslip");
    // "convert J" mirrors the J range in the 10 points of that axis: j=1,3 becomes 10+1-3=8 to
    // 10+1-1=10.
    older.Section("# Transformations for :  ", {"# Transformations for zone: old ", "# convert J"});
    ASSERT_TRUE(CFrisaRunWriter::WriteLog(Path("old.log"), {older.Run()}));
    ASSERT_TRUE(m_pSimulation->ImportGlobalLog(Path("old.log")));
    const CZone *old = Items<CZone>().value(0);
    ASSERT_NE(old, nullptr);
    // Confirms that the first import did convert. Otherwise an unchanged old zone at the end would
    // say nothing.
    ASSERT_EQ(old->GetBCEnd(1), (IVector3D{4, 10, 4}));
    ASSERT_EQ(old->GetBCStart(1), (IVector3D{1, 8, 1}));

    // Items with an id up to the offset count as older than the import. If the next id is 7 the
    // offset is 6, and the new zone starts just above it.
    m_pSimulation->SetIdOffset(m_pSimulation->NextItemId() - 1);
    CFrisaRunWriter run;
    run.Zone("new", {4, 10, 4}, Path("g.x")).Line("# Imin; j=1,3; noslip");
    run.Section("# Transformations for :  ", {"# Transformations for zone: new ", "# convert J"});
    ASSERT_TRUE(CFrisaRunWriter::WriteLog(Path("new.log"), {run.Run()}));
    ASSERT_TRUE(m_pSimulation->ImportGlobalLog(Path("new.log")));
    // Ends the import's separation of old and new items before both zones are checked.
    m_pSimulation->SetIdOffset(0);
    const QVector<CZone *> zones = Items<CZone>();
    ASSERT_EQ(zones.size(), 2);
    // A second mirroring would turn 8 to 10 back into 1 to 3, so a start of 1 here would reveal
    // that the old zone was converted again.
    EXPECT_EQ(zones[0]->GetBCStart(1), (IVector3D{1, 8, 1}));
    EXPECT_EQ(zones[1]->GetBCStart(1), (IVector3D{1, 8, 1}));
    EXPECT_EQ(zones[1]->GetBCEnd(1), (IVector3D{4, 10, 4}));
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty()) << m_Prompts.Titles().join(", ").toStdString();
}

// Unlike the analysis, which names a missing log in a prompt, the import just returns false.
TEST_F(CFrisaSimulationGlobalLogTest, ImportOfAMissingFileIsSilent)
{
    EXPECT_FALSE(m_pSimulation->ImportGlobalLog(Path("none.log")));
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}

// The directions are read by both entries, the legends by the analysis only.
TEST_F(CFrisaSimulationGlobalLogTest, TheAnalysisAloneReadsTheLegends)
{
    ASSERT_TRUE(CFrisaRunWriter::WriteGrid(Path("g.x"), {{2, 2, 2}}));
    CFrisaRunWriter run;
    run.Zone("z", {2, 2, 2}, Path("g.x"));
    run.Section("##### Legends ", {"# Mach:0.8 at inlet"});
    run.Section("## Forces ", {"# Lift direction vector (0, 1, 0)"});
    ASSERT_TRUE(CFrisaRunWriter::WriteLog(Path("global.log"), {run.Run()}));
    // Import and analysis read the same file, so the difference in legends comes from the entry
    // and not from the log.
    ASSERT_TRUE(m_pSimulation->ImportGlobalLog(Path("global.log")));
    EXPECT_EQ(m_pSimulation->GetDirection(2), (DVector3D{0.0, 1.0, 0.0}));
    EXPECT_TRUE(m_pSimulation->GetLegendLabels().isEmpty());

    // Overwrites the lift that the import has set. Otherwise the check after the analysis would
    // pass on the old value.
    m_pSimulation->SetDirection(2, DVector3D{0.0, 0.0, 1.0});
    ASSERT_TRUE(m_pSimulation->AnalyzeRunDirectory(false)) << m_Prompts.Titles().join(", ").toStdString();
    EXPECT_EQ(m_pSimulation->GetDirection(2), (DVector3D{0.0, 1.0, 0.0}));
    EXPECT_EQ(m_pSimulation->GetLegendLabels(), QStringList{"# Mach at inlet"});
    // Legend numbers are stored negated: 0.8 in the log becomes -0.8.
    EXPECT_EQ(m_pSimulation->GetLegendValues(), QVector<double>{-0.8});
}

// The analysis searches the log as often for a run of many zones, bodies and
// shapes as for a small one: their blocks are not looked for one by one.
TEST_F(CFrisaSimulationGlobalLogTest, TheLogIsSearchedAsOftenWhateverTheNumberOfItems)
{
    QVector<int> scans;
    // The log of the second pass has twenty times the items but the same kinds of sections, so
    // that only the number of blocks differs.
    for (const int items : {2, 40}) {
        CFrisaRunWriter run;
        QStringList chimera;
        QStringList transformations{"# Transformations for formation: f "};
        for (int n = 0; n < items; ++n) {
            const QString zone = QStringLiteral("z%1").arg(n);
            run.Zone(zone, {3, 3, 3});
            run.Line("# Imin; k=1,3; noslip");
            // Each body takes one zone and is followed by its own shape, which makes the bodies,
            // zones and shapes grow together.
            chimera << QStringLiteral("# body: b%1; multiblock").arg(n) << QStringLiteral("# zone: %1").arg(zone);
            chimera << QStringLiteral("# shape: p%1").arg(n) << "# cylinder"
                    << "#   c1 = 1.0, 2.0, 3.0"
                    << "#   c2 = 1, 2, 9"
                    << "#   rmax1 = 2"
                    << "#   rmax2 = 3"
                    << "#   rmin1 = 0.5"
                    << "#   rmin2 = 1";
            transformations << QStringLiteral("# Transformations for zone: %1 ").arg(zone) << "# scale (2, 2, 2)";
            transformations << QStringLiteral("# Transformations for body: b%1 ").arg(n) << "# offset (1, 0, 0)";
        }
        run.Section("### Chimera #####", chimera);
        // The disturbances of a shape stand in a section of their own, named after the shape. This
        // is the block most easily searched for once per shape.
        for (int n = 0; n < items; ++n)
            run.Section(QStringLiteral("## Disturbances p%1 ##").arg(n), {"# init: T=300, p=1e5"});
        run.Section("# Transformations for :  ", transformations);
        ASSERT_TRUE(CFrisaRunWriter::WriteLog(Path("global.log"), {run.Run()}));
        ASSERT_TRUE(m_pSimulation->AnalyzeRunDirectory(false)) << m_Prompts.Titles().join(", ").toStdString();
        // The second analysis replaces the items of the first, so 40 zones are expected and not
        // 42.
        EXPECT_EQ(Items<CZone>().size(), items);
        const QVector<CPhantom *> shapes = Items<CPhantom>();
        ASSERT_EQ(shapes.size(), items);
        // The last shape has its temperature, so the equal number of searches was not reached by
        // leaving blocks unread.
        EXPECT_DOUBLE_EQ(shapes.last()->GetParameter("Temperature"), 300.0);
        // The count has to belong to the log of this analysis alone; one that ran on over both
        // passes would break the comparison.
        scans << m_pSimulation->GetGlobalLog().LineScans();
    }
    // One search per item would add at least 38 between 2 and 40 items, so exact equality excludes
    // it.
    EXPECT_EQ(scans[1], scans[0]);
}

// A log of many zones is read whole, each BC line reaching the zone its
// header names (a header seen again names the zone made first), and a
// second analysis leaves the view with the drawables of its own zones
// only, once the replaced ones are deleted.
TEST_F(CFrisaSimulationGlobalLogTest, ALogOfManyZonesIsReadWholeAndAnalysedAgainInPlace)
{
    constexpr int kZones = 10000;
    // Zone z7 gets a second header at the end of the log. Its first boundary lies on face 7 % 6 =
    // 1, "Imax".
    constexpr int kRepeated = 7;
    // The order matches the face numbers returned by GetBCFace, so the face expected for zone n is
    // n % 6.
    const char *faces[] = {"Imin", "Imax", "Jmin", "Jmax", "Kmin", "Kmax"};
    CFrisaRunWriter run;
    for (int n = 0; n < kZones; ++n)
        run.Zone(QStringLiteral("z%1").arg(n), {5, 4, 3})
            .Line(QStringLiteral("# %1; %2=1,2; noslip").arg(faces[n % 6]).arg(n % 6 < 4 ? "k" : "i"));
    // Comes after z9999, so a reader that ignores a repeated header would give this line to the
    // last zone.
    run.Line(QStringLiteral("# zone z%1").arg(kRepeated)).Line("# Kmax; i=1,2; symmetry");
    ASSERT_TRUE(CFrisaRunWriter::WriteLog(Path("global.log"), {run.Run()}));

    CDrawableManager *drawables = CDrawableManager::Instance();
    const qint64 simulationId = m_pSimulation->GetSimulationId();
    QVector<int> counts;
    // The second pass analyses the unchanged log again, which replaces all zones of the first.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(m_pSimulation->AnalyzeRunDirectory(false)) << m_Prompts.Titles().join(", ").toStdString();
        // No event loop runs in the test, so objects released with deleteLater() would linger.
        // Delivering these events by hand completes the deletion before the drawables are listed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QVector<CZone *> zones = Items<CZone>();
        ASSERT_EQ(zones.size(), kZones);
        // The ids of this pass only; a drawable left over from a replaced zone is recognised by an
        // id that is not in the set.
        QSet<qint64> zoneIds;
        for (int n = 0; n < kZones; ++n) {
            const CZone &zone = *zones[n];
            zoneIds.insert(zone.GetId());
            ASSERT_EQ(zone.GetName(0), QStringLiteral("z%1").arg(n));
            const QVector<qint64> bcs = zone.GetBCIds();
            // Also guards the access to the first boundary. Only z7 has two, its own and the one
            // from the repeated header.
            ASSERT_EQ(bcs.size(), n == kRepeated ? 2 : 1) << n;
            EXPECT_EQ(zone.GetBCFace(bcs[0]), n % 6) << n;
        }
        // The second boundary must be the symmetry line from the end of the log.
        EXPECT_EQ(zones[kRepeated]->GetBCType(zones[kRepeated]->GetBCIds()[1]), 2);
        const QVector<IDrawable *> listed = drawables->GetDrawables(kViewId, simulationId);
        for (IDrawable *drawable : listed) {
            const ISelectable *selectable = drawable->GetSelectable();
            ASSERT_TRUE(selectable && zoneIds.contains(selectable->GetItemId()));
        }
        // The manager's lookup by id has to agree with its list after the zones were replaced.
        EXPECT_EQ(drawables->FindById(listed.last()->GetId()), listed.last());
        counts << listed.size();
    }
    // Equal counts show that the second analysis neither piles up drawables nor loses some.
    EXPECT_EQ(counts[1], counts[0]);
}
} // namespace
