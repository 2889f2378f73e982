// Zones, grid checks, BC lines and tolerances from the topology section of
// a global log.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "modules/frisa/model/vocabulary/FrisaComponentStore.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/modules/frisa/CGlobalLogFixture.h"

namespace
{
// Fixture for zones and BC lines read from a log's topology section. The single zone of ReadLine
// has a different node count along each axis, so a range put on the wrong axis or clamped to the
// wrong size shows in the result.
class CFrisaSimulationTopologyTest : public CGlobalLogFixture
{
protected:
    // One zone "z" of 50 x 100 x 20 with the BC line.
    bool ReadLine(const QString &line)
    {
        CFrisaRunWriter run;
        run.Zone("z", {50, 100, 20}).Line(line);
        // ReadRun loads the log, and ReadBoundaryConditions then makes the zones from it, so the
        // second runs only if the first succeeded. The argument false keeps split zones, those
        // with "~" in their names.
        return ReadRun(run) && m_pSimulation->ReadBoundaryConditions(false);
    }
    // value(0) gives null instead of failing when no zone was read.
    CZone *First() const { return Items<CZone>().value(0); }
};

TEST_F(CFrisaSimulationTopologyTest, ZoneSizeGivesDimensionsAndDescription)
{
    CFrisaRunWriter run;
    // The second size line has only two numbers. It must be passed over and leave the complete
    // size before it in force.
    run.Zone("wing@left", {101, 51, 41}).Line("# zone size: 3 x 4");
    ASSERT_TRUE(ReadRun(run));
    ASSERT_TRUE(m_pSimulation->ReadBoundaryConditions(false));
    ASSERT_EQ(Items<CZone>().size(), 1);
    const CZone *zone = First();
    EXPECT_EQ(zone->GetDimensions(), (IVector3D{101, 51, 41}));
    EXPECT_EQ(zone->GetDescription(), QString("(101 x 51 x 41)"));
    // The name in the log is cut at "@" into name and position, while the analyze name keeps it
    // whole.
    EXPECT_EQ(zone->GetName(0), QString("wing"));
    EXPECT_EQ(zone->GetPositionName(), QString("left"));
    EXPECT_EQ(zone->GetAnalyzeName(), QString("wing@left"));
    // Status 0 means that nothing was compared: the log names no grid file for this zone.
    EXPECT_EQ(zone->GetGridStatus(), 0);
}

// The size the log claims for a zone whose grid block is 4 x 3 x 2, and the outcome: status -1 and
// a registered grid if they agree, status 1 and no grid if not.
struct SGridCase {
    const char *name;
    IVector3D logSize;
    bool sizeAfterGrid;
    qint64 status;
    bool registered;
};

class CFrisaSimulationGridCheckTest : public CFrisaSimulationTopologyTest,
                                      public ::testing::WithParamInterface<SGridCase>
{
};

// The check needs both the size and the grid file, so it can only run once the later of the two
// lines is read. Both orders are tested for that reason.
TEST_P(CFrisaSimulationGridCheckTest, ChecksTheLaterOfSizeAndGridLine)
{
    const SGridCase &c = GetParam();
    // The zone refers to the second block, 4 x 3 x 2. The first has another size, so reading the
    // wrong block would fail the cases with equal sizes.
    ASSERT_TRUE(CFrisaRunWriter::WriteGrid(Path("g.x"), {{2, 2, 2}, {4, 3, 2}}));
    CFrisaRunWriter run;
    // Zone() writes its lines in a fixed order; to get the size after the grid line, the lines are
    // written singly.
    if (c.sizeAfterGrid)
        run.Line("# zone z")
            .Line(QStringLiteral("# grid file: %1:2").arg(Path("g.x")))
            .Line(QStringLiteral("# zone size: %1 x %2 x %3").arg(c.logSize.i).arg(c.logSize.j).arg(c.logSize.k));
    else
        run.Zone("z", c.logSize, Path("g.x"), 2);
    ASSERT_TRUE(ReadRun(run));
    ASSERT_TRUE(m_pSimulation->ReadBoundaryConditions(false));
    CZone *zone = First();
    ASSERT_NE(zone, nullptr);
    // The log counts blocks from 1, the zone from 0, so ":2" is stored as 1. This holds even when
    // the sizes differ.
    EXPECT_EQ(zone->GetGridFileIndex(), 1);
    EXPECT_EQ(zone->GetGridAbsoluteFileName(), Path("g.x"));
    EXPECT_EQ(zone->GetGridStatus(), c.status);
    // Null here means that no grid was registered for the zone. A grid that is returned has to be
    // handed back with DisposeGrid below.
    IGrid *grid = CGridManager::Instance().getGrid(m_pSimulation->GetSimulationId(), zone->GetId(), -1, -1.0);
    EXPECT_EQ(grid != nullptr, c.registered);
    if (grid)
        CGridManager::Instance().DisposeGrid(grid);
}

// One differing axis is enough: 4 x 3 x 3 differs from the file along k only, 5 x 3 x 2 along i
// only.
INSTANTIATE_TEST_SUITE_P(Sizes, CFrisaSimulationGridCheckTest,
                         ::testing::Values(SGridCase{"SameSize", {4, 3, 2}, false, -1, true},
                                           SGridCase{"SameSizeGivenLast", {4, 3, 2}, true, -1, true},
                                           SGridCase{"OtherSize", {4, 3, 3}, false, 1, false},
                                           SGridCase{"OtherSizeGivenLast", {5, 3, 2}, true, 1, false}),
                         [](const ::testing::TestParamInfo<SGridCase> &info) { return std::string(info.param.name); });

// A BC line and what the zone stores for it. Faces are numbered imin 0, imax 1, jmin 2, jmax 3,
// kmin 4, kmax 5, whatever the case of the first letter. An axis the line does not mention, the
// face's own included, spans the whole zone.
struct SBCCase {
    const char *name;
    const char *line;
    qint32 face;
    qint32 type;
    IVector3D start;
    IVector3D end;
    QVector<std::pair<const char *, double>> doubles; // key after "BC.1."
    QVector<std::pair<const char *, qint64>> ints;
    // 0 false, 1 true, 2 no entry.
    QVector<std::pair<const char *, int>> bools;
};

class CFrisaSimulationBCLineTest : public CFrisaSimulationTopologyTest, public ::testing::WithParamInterface<SBCCase>
{
};

TEST_P(CFrisaSimulationBCLineTest, AddsTheBC)
{
    const SBCCase &c = GetParam();
    ASSERT_TRUE(ReadLine(c.line));
    const CZone *zone = First();
    // BC ids start at 1 within the zone, which is why the keys below begin with "BC.1.".
    ASSERT_EQ(zone->GetBCIds(), (QVector<qint64>{1}));
    EXPECT_EQ(zone->GetBCFace(1), c.face);
    EXPECT_EQ(zone->GetBCType(1), c.type);
    EXPECT_EQ(zone->GetBCStart(1), c.start);
    EXPECT_EQ(zone->GetBCEnd(1), c.end);
    // The default -1.0 stands for "no entry", so a case can expect -1.0 to show that a value was
    // not read.
    for (const auto &entry : c.doubles)
        EXPECT_DOUBLE_EQ(zone->GetDouble(QStringLiteral("BC.1.%1").arg(entry.first), -1.0), entry.second)
            << entry.first;
    // No case expects -7, so an entry that is absent fails the check.
    for (const auto &entry : c.ints)
        EXPECT_EQ(zone->GetInt(QStringLiteral("BC.1.%1").arg(entry.first), -7), entry.second) << entry.first;
    for (const auto &entry : c.bools) {
        const QString key = QStringLiteral("BC.1.%1").arg(entry.first);
        // With no entry, each call must return its own default, false and then true. A stored
        // value would answer both calls alike and fail one of them. In the other branch the
        // default is the opposite of what is expected, so an absent entry cannot pass there
        // either.
        if (entry.second == 2)
            EXPECT_FALSE(zone->GetBool(key, false) || !zone->GetBool(key, true)) << entry.first;
        else
            EXPECT_EQ(zone->GetBool(key, entry.second == 0), entry.second == 1) << entry.first;
    }
}

// "j=2,500" on 100 nodes becomes 2 to 100. In "riemann.inlet,T=10, ti=5%" the T has no blank
// before it and is not read, hence -1, while 5% is stored as 5, not 0.05. The tolerance is given
// in radians and stored in degrees: 0.1 x 180 / pi = 5.7296. Wall flags depend on the kind of BC:
// noslip sets IsDistance to 1 unless "not.distance" is given, and the inlet has it at 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, CFrisaSimulationBCLineTest,
    ::testing::Values(
        SBCCase{"NoSlipClampedRange",
                "# Kmax; j=2,500; noslip, T=300.5, p=1e5",
                5,
                0,
                {1, 2, 1},
                {50, 100, 20},
                {{"Parameter.Temperature", 300.5}, {"Parameter.Pressure", 100000.0}},
                {{"BCSubType", 1}, {"IsDistance", 1}, {"WallFunc", 0}},
                {{"IsForce", 2}, {"IsEntity", 2}}},
        SBCCase{"WallFlagsOff",
                "# imin; k=3,4; impermeable, not.force, not.distance, nichols.wall.func",
                0,
                0,
                {1, 1, 3},
                {50, 100, 4},
                {},
                {{"BCSubType", 0}, {"IsDistance", 0}, {"WallFunc", 3}},
                {{"IsForce", 0}, {"IsEntity", 2}}},
        SBCCase{"FarfieldWithPercentAndNoBlankBeforeT",
                "# Jmin; i=1,50; riemann.inlet,T=10, ti=5%",
                2,
                1,
                {1, 1, 1},
                {50, 100, 20},
                {{"Parameter.TurbIntensity", 5.0}, {"Parameter.Temperature", -1.0}},
                {{"BCSubType", 4}, {"IsDistance", 0}, {"WallFunc", 0}},
                {{"IsForce", 0}, {"IsEntity", 0}}},
        SBCCase{"AngleToleranceInDegrees",
                "# Imax; j=1,100; noslip, auto.angle.tolerance.rad=0.1, auto.force.surface, auto.force.distance",
                1,
                0,
                {1, 1, 1},
                {50, 100, 20},
                {{"Parameter.SurfaceAngleTolerance", 5.729577951308233}, {"Parameter.SurfacePriority", 0.0}},
                {{"WallFunc", 0}},
                {}},
        SBCCase{"EmeshByFace",
                "# Kmin; i=1,50; emesh.j",
                4,
                6,
                {1, 1, 1},
                {50, 100, 20},
                {},
                {{"BCSubType", 1}, {"IsDistance", 0}},
                {{"IsForce", 0}}},
        SBCCase{"IntakeWithItsPressure",
                "# Imax; j=1,40; intake, p=9e4",
                1,
                7,
                {1, 1, 1},
                {50, 40, 20},
                {{"Parameter.Pressure", 90000.0}},
                {{"IsDistance", 0}, {"WallFunc", 0}},
                {{"IsForce", 0}, {"IsEntity", 0}}},
        SBCCase{"PressureInlet",
                "# Jmax; k=2,5; pressure.inlet, T=290",
                3,
                9,
                {1, 1, 2},
                {50, 100, 5},
                {{"Parameter.Temperature", 290.0}},
                {{"IsDistance", 0}},
                {{"IsForce", 0}}}),
    [](const ::testing::TestParamInfo<SBCCase> &info) { return std::string(info.param.name); });

// The line number of the one BC line ReadLine writes.
constexpr int kBCLine = 8;

// Builds the message expected for a BC line written by ReadLine. Line and fault are put in by one
// arg call, so a percent sign in the log's text cannot be taken for a place marker.
QString LeftOut(const QString &line, const QString &fault)
{
    return QStringLiteral("Zone z, line %1, \"%2\": %3").arg(kBCLine).arg(line, fault);
}

// "why" is the end of the message only; the test puts the common words about the boundary
// condition before it.
struct SRefusedCase {
    const char *name;
    const char *line;
    const char *why;
};

class CFrisaSimulationBCRefusalTest : public CFrisaSimulationTopologyTest,
                                      public ::testing::WithParamInterface<SRefusedCase>
{
};

// A damaged BC line is left out by its line, asking nothing; the read goes on.
TEST_P(CFrisaSimulationBCRefusalTest, LeavesOutTheLineByItsNumberAndText)
{
    // The read reports success although the zone ends up without a BC; the fault is found only in
    // the list of refusals.
    EXPECT_TRUE(ReadLine(GetParam().line));
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    EXPECT_TRUE(First()->GetBCIds().isEmpty());
    EXPECT_EQ(m_pSimulation->GetLogRefusals(),
              QStringList{LeftOut(GetParam().line, QStringLiteral("the boundary condition is left out, ") +
                                                       GetParam().why)});
}

// A range past the zone's end leaves no node once clamped.
INSTANTIATE_TEST_SUITE_P(
    Ranges, CFrisaSimulationBCRefusalTest,
    ::testing::Values(
        SRefusedCase{"NoSecondNumber", "# Kmax; j=1; noslip",
                     "its range \"j=1\" is no axis i, j or k with a first and a last node"},
        SRefusedCase{"OwnAxis", "# Kmax; k=1,2; noslip", "its range \"k=1,2\" runs along the face's own axis"},
        SRefusedCase{"LastBeforeFirst", "# Kmax; j=5,4; noslip", "its range \"j=5,4\" ends before it starts"},
        SRefusedCase{"PastTheEnd", "# Kmax; j=150,200; noslip",
                     "its range \"j=150,200\" lies outside the zone's nodes 1 to 100 along j"},
        SRefusedCase{"UpperCaseAxis", "# Kmax; J=1,2; noslip",
                     "its range \"J=1,2\" is no axis i, j or k with a first and a last node"},
        SRefusedCase{"NoRange", "# Kmax; noslip", "the line gives no index range"}),
    [](const ::testing::TestParamInfo<SRefusedCase> &info) { return std::string(info.param.name); });

// These lines are not recognised as BC lines at all, by their word or by their face, so they
// differ from damaged ones in leaving no refusal.
TEST_F(CFrisaSimulationTopologyTest, LinesThatAreNoBCAreSkipped)
{
    for (const char *line : {"# Imax; j=1,2; periodic", "# Lmin; j=1,2; noslip", "# Kmax; j=1,2; wall"}) {
        ASSERT_TRUE(ReadLine(line)) << line;
        EXPECT_TRUE(First()->GetBCIds().isEmpty()) << line;
        EXPECT_TRUE(m_pSimulation->GetLogRefusals().isEmpty()) << line;
        // Without this the zone of the previous round would remain, and First() would go on
        // returning that one.
        m_pSimulation->DeleteAllItems();
    }
}

// Values appended to a valid noslip line, with the fault expected for one of them and the
// parameter that must still be read.
struct SValueCase {
    const char *name;
    // A QString and not a char pointer, because one case holds a NUL character, at which a C
    // string would end.
    QString values;
    // Empty when nothing is refused.
    const char *fault;
    // The parameter read beside the one left out, and its value.
    const char *kept;
    double keptValue;
};

class CFrisaSimulationBCValueTest : public CFrisaSimulationTopologyTest,
                                    public ::testing::WithParamInterface<SValueCase>
{
};

// A value that is no finite number is left out by its line; the BC and
// its other values are read.
TEST_P(CFrisaSimulationBCValueTest, LeavesOutTheValueByItsLine)
{
    const SValueCase &c = GetParam();
    // The range 1 to 2 lies inside the zone, so no note about the range gets among the refusals.
    const QString line = QStringLiteral("# Kmax; j=1,2; noslip, ") + c.values;
    ASSERT_TRUE(ReadLine(line));
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    const CZone *zone = First();
    ASSERT_EQ(zone->GetBCIds(), (QVector<qint64>{1}));
    // All three parameters are checked, not just the kept one: 999999 is the default for "no
    // entry", so a refused value must not have been stored under its own name or another's.
    for (const char *name : {"Temperature", "Pressure", "Vx"}) {
        const double expected = QLatin1String(name) == QLatin1String(c.kept) ? c.keptValue : 999999.0;
        EXPECT_DOUBLE_EQ(zone->GetDouble(QStringLiteral("BC.1.Parameter.%1").arg(name), 999999.0), expected)
            << name;
    }
    // The message shows a NUL as "?", so the expected line needs the same replacement.
    QString shown = line;
    shown.replace(QChar(0), QLatin1Char('?'));
    EXPECT_EQ(m_pSimulation->GetLogRefusals(), *c.fault ? QStringList{LeftOut(shown, c.fault)} : QStringList());
}

// 1.8e308 lies just above the largest double, about 1.797e308. A comma ends a value only when a
// blank follows: "T=3,5, p=1e5" is refused as "3,5" and p is still read. "p=1e5,T=300" refuses T
// for the absent blank, though 300 is a good number. Hexadecimal, "nan" and "inf" are refused even
// where a number parser might accept them, while -2.5E-1 is read as -0.25 and stored for u as Vx.
INSTANTIATE_TEST_SUITE_P(
    Values, CFrisaSimulationBCValueTest,
    ::testing::Values(
        SValueCase{"Letters", "T=abc, p=1e5", "T is left out, \"abc\" is no finite number", "Pressure", 1e5},
        SValueCase{"Empty", "T=, p=1e5", "T is left out, it has no value", "Pressure", 1e5},
        SValueCase{"EmptyAtTheEnd", "p=1e5, T=", "T is left out, it has no value", "Pressure", 1e5},
        SValueCase{"BeyondADouble", "T=1e999, p=1e5", "T is left out, \"1e999\" is no finite number", "Pressure",
                   1e5},
        SValueCase{"JustBeyondADouble", "T=300, p=1.8e308", "p is left out, \"1.8e308\" is no finite number",
                   "Temperature", 300.0},
        SValueCase{"ANul", QStringLiteral("T=3") + QChar(0) + QStringLiteral(", p=1e5"),
                   "T is left out, \"3?\" is no finite number", "Pressure", 1e5},
        SValueCase{"Hexadecimal", "T=0x1A, p=1e5", "T is left out, \"0x1A\" is no finite number", "Pressure", 1e5},
        SValueCase{"NoBlankBefore", "p=1e5,T=300", "T is left out, no blank stands before \"T=\"", "Pressure", 1e5},
        SValueCase{"NotANumber", "T=nan, p=1e5", "T is left out, \"nan\" is no finite number", "Pressure", 1e5},
        SValueCase{"Infinite", "u=inf, p=1e5", "u is left out, \"inf\" is no finite number", "Pressure", 1e5},
        SValueCase{"DecimalComma", "T=3,5, p=1e5", "T is left out, \"3,5\" is no finite number", "Pressure", 1e5},
        SValueCase{"ReadAsWritten", "u=-2.5E-1", "", "Vx", -0.25}),
    [](const ::testing::TestParamInfo<SValueCase> &info) { return std::string(info.param.name); });

// A line whose BC is kept, the part of the j range that survives, one parameter to look at, and
// the notes expected in the order they are reported.
struct SNotedCase {
    const char *name;
    const char *line;
    // Along J on the zone of 50 x 100 x 20.
    qint64 jStart;
    qint64 jEnd;
    const char *parameter;
    double value;
    QStringList faults;
};

class CFrisaSimulationBCNoteTest : public CFrisaSimulationTopologyTest,
                                   public ::testing::WithParamInterface<SNotedCase>
{
};

// What the reader takes from a line that says more or other than it can
// hold is named by the line; the BC is read.
TEST_P(CFrisaSimulationBCNoteTest, KeepsTheBCAndNamesWhatItChose)
{
    const SNotedCase &c = GetParam();
    ASSERT_TRUE(ReadLine(c.line));
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    const CZone *zone = First();
    ASSERT_EQ(zone->GetBCIds(), (QVector<qint64>{1}));
    // The lines limit j only, so i and k keep their full 1 to 50 and 1 to 20.
    EXPECT_EQ(zone->GetBCStart(1), (IVector3D{1, c.jStart, 1}));
    EXPECT_EQ(zone->GetBCEnd(1), (IVector3D{50, c.jEnd, 20}));
    EXPECT_DOUBLE_EQ(zone->GetDouble(QStringLiteral("BC.1.Parameter.%1").arg(c.parameter), 999999.0), c.value);
    // A line can cause several notes, and each becomes a message of its own with the same line
    // number and text.
    QStringList expected;
    for (const QString &fault : c.faults)
        expected.append(LeftOut(c.line, fault));
    EXPECT_EQ(m_pSimulation->GetLogRefusals(), expected);
}

// Ends far outside, such as 10 to the 18th, are clamped like 500 and must not wrap round. For a
// repeated parameter the first one with a blank before it counts: in "noslip,T=250, T=300, T=400"
// three are counted and 300 is read. If that first one is damaged, the next does not step in:
// "T=abc, T=300" leaves no temperature and gives two notes. "vp=0.5" is not counted as a second p.
INSTANTIATE_TEST_SUITE_P(
    Lines, CFrisaSimulationBCNoteTest,
    ::testing::Values(
        SNotedCase{"RangeOf10To18", "# Kmax; j=1,1000000000000000000; noslip", 1, 100, "Temperature", 999999.0,
                   {"its range \"j=1,1000000000000000000\" reaches outside the zone's nodes 1 to 100 along j, "
                    "nodes 1 to 100 are kept"}},
        SNotedCase{"RangePastTheEnd", "# Kmax; j=2,500; noslip", 2, 100, "Temperature", 999999.0,
                   {"its range \"j=2,500\" reaches outside the zone's nodes 1 to 100 along j, nodes 2 to 100 are "
                    "kept"}},
        SNotedCase{"RangeBeforeTheFirstNode", "# Kmax; j=-1000000000000000000,10; noslip", 1, 10, "Temperature",
                   999999.0,
                   {"its range \"j=-1000000000000000000,10\" reaches outside the zone's nodes 1 to 100 along j, "
                    "nodes 1 to 10 are kept"}},
        SNotedCase{"RangeOfTheZone", "# Kmax; j=1,100; noslip", 1, 100, "Temperature", 999999.0, {}},
        SNotedCase{"TwoTemperatures", "# Kmax; j=1,2; noslip, T=300, T=400", 1, 2, "Temperature", 300.0,
                   {"T is given 2 times, only \"300\" is read"}},
        SNotedCase{"ATemperatureWithoutBlankBeforeTwo", "# Kmax; j=1,2; noslip,T=250, T=300, T=400", 1, 2,
                   "Temperature", 300.0, {"T is given 3 times, only \"300\" is read"}},
        SNotedCase{"TwoTemperaturesTheFirstDamaged", "# Kmax; j=1,2; noslip, T=abc, T=300", 1, 2, "Temperature",
                   999999.0,
                   {"T is left out, \"abc\" is no finite number", "T is given 2 times, only \"abc\" is read"}},
        SNotedCase{"APressureAndAVapourFraction", "# Kmax; j=1,2; inlet, p=1e5, vp=0.5", 1, 2, "Pressure", 1e5, {}}),
    [](const ::testing::TestParamInfo<SNotedCase> &info) { return std::string(info.param.name); });

// A BC line before the first zone is named by its line; other text there
// is no BC line and goes without a word.
TEST_F(CFrisaSimulationTopologyTest, ABCLineBeforeAnyZoneIsNamed)
{
    CFrisaRunWriter run;
    // The first BC line comes before any zone exists. It must not be carried over to z, whose only
    // BC is the symmetry line after it.
    run.Line("# Kmax; j=1,2; noslip").Line("# echoed by the solver").Zone("z", {50, 100, 20}).Line(
        "# Kmax; j=1,2; symmetry");
    ASSERT_TRUE(ReadRun(run));
    ASSERT_TRUE(m_pSimulation->ReadBoundaryConditions(false));
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
    ASSERT_EQ(First()->GetBCIds(), (QVector<qint64>{1}));
    EXPECT_EQ(First()->GetBCType(1), 2);
    // With no zone to name, the message begins with the line number. It is 6 here, against 8 for
    // ReadLine, where the lines of the zone come first.
    EXPECT_EQ(m_pSimulation->GetLogRefusals(),
              QStringList{QStringLiteral("Line 6, \"# Kmax; j=1,2; noslip\": the boundary condition is left out, it "
                                         "stands before any zone")});
}

TEST_F(CFrisaSimulationTopologyTest, ComponentsReplaceTheOldData)
{
    // The component names are shared by the whole program, and fractions are stored by position in
    // this list. The test sets a known list for the read and puts the loaded one back afterwards.
    const QStringList loaded = FrisaComponentStore().Names;
    FrisaComponentStore().Names = QStringList{"N2", "O2", "NO", "N", "O"};
    ASSERT_TRUE(ReadLine("# Kmax; j=1,2; inlet, cY=mass{N2(0.7%),O2(0.3),XX(1),O(bad)}"));
    FrisaComponentStore().Names = loaded;
    // XX is not in the component list and is passed over without a word. Only O, a known name with
    // an unreadable fraction, is reported.
    EXPECT_EQ(m_pSimulation->GetLogRefusals(),
              QStringList{LeftOut("# Kmax; j=1,2; inlet, cY=mass{N2(0.7%),O2(0.3),XX(1),O(bad)}",
                                  "the fraction of O is left out, \"bad\" is no finite number")});
    const CZone *zone = First();
    EXPECT_TRUE(zone->GetBool("BC.1.UseComponents", false));
    // The inlet has components but no temperature, so none may turn up.
    EXPECT_DOUBLE_EQ(zone->GetDouble("BC.1.Parameter.Temperature", 999999.0), 999999.0);
    const QStringList names{"N2", "O2", "NO", "N", "O"};
    // The key holds the position of the name in the list set above: O2 is second, which makes it
    // "BCComp.1.1.Data".
    const auto data = [zone, &names](const char *name) {
        return zone->GetDouble(QStringLiteral("BCComp.1.%1.Data").arg(names.indexOf(name)), 999999.0);
    };
    // The percent sign is dropped, the value not divided.
    EXPECT_DOUBLE_EQ(data("N2"), 0.7);
    EXPECT_DOUBLE_EQ(data("O2"), 0.3);
    // The refused fraction leaves no entry, not a zero.
    EXPECT_DOUBLE_EQ(data("O"), 999999.0);

    // A "{" right after the keyword leaves no piece before it: no data, but
    // the flag is set and the old data go.
    CZone *second = Items<CZone>().value(0);
    // The line goes straight to the same zone, past the log, and becomes its BC number 2. The
    // returned list holds the faults found, here none.
    EXPECT_TRUE(m_pSimulation->ReadBCLine(*second, "# Kmax; j=1,2; inlet, cY={N2(0.5)}").isEmpty());
    EXPECT_TRUE(second->GetBool("BC.2.UseComponents", false));
    EXPECT_DOUBLE_EQ(second->GetDouble(QStringLiteral("BCComp.2.0.Data"), 999999.0), 999999.0);
}

TEST_F(CFrisaSimulationTopologyTest, MissingSectionIsRefused)
{
    QFile file(Path("global.log"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The log can be read but has no topology section, so ReadGlobalLog succeeds and the failure
    // belongs to ReadBoundaryConditions alone.
    file.write("# Execution H-hour: 1\n## Scheme\n");
    file.close();
    ASSERT_TRUE(m_pSimulation->ReadGlobalLog(Path("global.log")));
    EXPECT_FALSE(m_pSimulation->ReadBoundaryConditions(false));
    // This failure is put to the user in a prompt, whereas a damaged BC line is only recorded
    // among the refusals.
    EXPECT_EQ(m_Prompts.Titles(), QStringList{"Analyze Error"});
    EXPECT_TRUE(Items<CZone>().isEmpty());
}

TEST_F(CFrisaSimulationTopologyTest, SplitZonesAreSkippedOnlyWhenAsked)
{
    ASSERT_TRUE(CFrisaRunWriter::WriteGrid(Path("g.x"), {{2, 2, 2}}));
    CFrisaRunWriter run;
    // Only the split zone "a~1" has a grid file and a BC line, so anything found on b would have
    // come from the wrong zone.
    run.Zone("a~1", {2, 2, 2}, Path("g.x")).Line("# Kmax; j=1,2; noslip").Zone("b", {2, 2, 2});
    ASSERT_TRUE(ReadRun(run));
    ASSERT_TRUE(m_pSimulation->ReadBoundaryConditions(true));
    ASSERT_EQ(Items<CZone>().size(), 1);
    EXPECT_EQ(First()->GetAnalyzeName(), QString("b"));
    // The BC line of the skipped zone has to go with it and must not end up on the next zone, b.
    EXPECT_TRUE(First()->GetBCIds().isEmpty());

    // The second read takes the log already loaded, so no other ReadRun is needed, but zone b of
    // the first read has to go or the count below would be wrong.
    m_pSimulation->DeleteAllItems();
    ASSERT_TRUE(m_pSimulation->ReadBoundaryConditions(false));
    ASSERT_EQ(Items<CZone>().size(), 2);
    EXPECT_EQ(First()->GetBCIds().size(), 1);
    // The split zone's grid line is ignored.
    EXPECT_EQ(First()->GetGridFileIndex(), -1);
}

TEST_F(CFrisaSimulationTopologyTest, TolerancesDifferingFromTheSolverAreStored)
{
    CFrisaRunWriter run;
    run.Zone("a", {2, 2, 2}).Zone("b", {2, 2, 2});
    // Zone a has two values to store. Zone b has a detect tolerance equal to the solver's own and
    // a chimera tolerance that is no number, so neither leaves an entry.
    run.Section("######## Tolerances #######", {"# zone: a; detect tolerance: 1e-6; chimera tolerance: 0.5",
                                                "# zone: b; detect tolerance: 1e-8; chimera tolerance: x"});
    ASSERT_TRUE(ReadRun(run));
    ASSERT_TRUE(m_pSimulation->ReadBoundaryConditions(false));
    const QVector<CZone *> zones = Items<CZone>();
    EXPECT_DOUBLE_EQ(zones[0]->GetGroupDouble("1D", "Tolerance", 999999.0), 1e-6);
    // This tolerance is kept as text, exactly as it stands after the colon, with its leading
    // blank.
    EXPECT_EQ(zones[0]->GetString("1D.ChimeraTolerance", QString()), QString(" 0.5"));
    // 1e-8 is what the solver uses anyway, so the default 999999 comes back.
    EXPECT_DOUBLE_EQ(zones[1]->GetGroupDouble("1D", "Tolerance", 999999.0), 999999.0);
    EXPECT_EQ(zones[1]->GetString("1D.ChimeraTolerance", QString()), QString());
}
} // namespace
