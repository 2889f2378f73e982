// The input-file writer: the export order, unique solver names, the split
// into solver and geometry files, the header, the order of the blocks, and
// what a failed export leaves behind.
#include "modules/frisa/files/FrisaInputFile.h"

#include "core/simulation/SolverPackEntries.h"
#include "modules/frisa/files/FrisaSolverSections.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/simulation/FrisaPreferences.h"
#include "support/CFileSizeLimit.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr qint64 kViewId = 1;
// Item types as AddTestItem takes them. Their size does not give the export order: type 3 is
// expected before type 1, and type 6 is left out.
constexpr qint64 kZone = 0;
constexpr qint64 kBody = 1;
constexpr qint64 kPhantom = 3;
constexpr qint64 kFormation = 4;
constexpr qint64 kForcing = 5;
constexpr qint64 kLog = 6;
constexpr qint64 kIntegrator = 7;
constexpr qint64 kVertex = 8;

// FromIntegrators searches for exactly this text, so a single changed character in the written
// banner makes the block comparisons fail with the marker for a missing banner.
const char *const kIntegratorsBanner = "\n#----------------------#\n#     Integrators     #\n#----------------------#\n\n";
// Expected even without items, as the case "no items" shows; its leading line breaks come on top
// of the empty line that closes the integrators.
const char *const kGeometryBanner = "\n\n"
                                    "############################################\n"
                                    "#           Geometry Section               #\n"
                                    "############################################\n"
                                    "\n\n";

// Gives a test its own folder and a registered simulation named "case". The members are public
// because the arranging lambdas reach Path and m_Folder through a FrisaInputFileTest reference,
// which a derived test class may not do with protected members.
class FrisaInputFileTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // A fatal failure here keeps GoogleTest from running the test body, so nothing is written
        // to the paths of a folder that was never created.
        ASSERT_TRUE(m_Folder.isValid());
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        m_pSimulation->SetName(QStringLiteral("case"));
    }
    // The simulation is registered outside the fixture object, so it would still be there for the
    // next test without this reset.
    void TearDown() override { ResetSimulationManager(); }

    QString Path(const QString &name) const { return m_Folder.filePath(name); }

    static QString Read(const QString &fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QStringLiteral("<none>");
    }

    // The file closes when the function returns, so the content is on disk before an export
    // starts. The assertion leaves only this helper, not the test that calls it.
    static void Write(const QString &fileName, const QByteArray &content)
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The geometry part of the written text: everything after the banner of
    // the integrators.
    static QString FromIntegrators(const QString &text)
    {
        const int at = text.indexOf(QString::fromLatin1(kIntegratorsBanner));
        // The cut keeps the banner itself, so expected texts begin with kIntegratorsBanner. The
        // marker for a missing banner equals none of them and shows up in the failure message.
        return at < 0 ? QStringLiteral("<no integrators banner>") : text.mid(at);
    }

    // Reads the names in the order CollectExportItems returns the items, so one comparison checks
    // both the order and the names.
    QStringList SolverNames() const
    {
        QStringList names;
        for (const CFrisaItem *item : CollectExportItems(*m_pSimulation))
            names.append(item->GetSolverName(-1));
        return names;
    }

    CTemporarySettings m_Settings;
    // Receives the prompts of tests that make no scripted service of their own. Tests that check
    // the prompts of separate cases make a new one for each case and read from that.
    CScriptedPromptService m_Prompts;
    QTemporaryDir m_Folder;
    // The fixture does not delete the simulation. A test that resets the manager between cases
    // must set this pointer again before using it.
    CFrisaTestSimulation *m_pSimulation = nullptr;
};

TEST_F(FrisaInputFileTest, ItemsAreExportedByTypeInItemOrderWithoutLogItems)
{
    // The types are added far out of export order, so a list that merely kept the order of adding
    // would fail.
    for (qint64 type : {kVertex, kIntegrator, kLog, kForcing, kFormation, kBody, kPhantom, kZone, kBody})
        m_pSimulation->AddTestItem(type, QStringLiteral("T%1").arg(type));
    // The last item is the second one of type 1. Renaming it shows that T1 comes before T1b, so
    // items of one type stay in the order they were added.
    m_pSimulation->SetItemsName({m_pSimulation->GetItemIdList(-1).last()}, 0, QStringLiteral("T1b"));
    EXPECT_EQ(SolverNames(), (QStringList{"T0", "T3", "T1", "T1b", "T4", "T5", "T7", "T8"}));
}

TEST_F(FrisaInputFileTest, LaterItemsOfATakenNameGetTheFirstFreeAppendedId)
{
    struct Entry
    {
        qint64 type;
        const char *name;
        // An id left from before, with -1 for none. The assignment does not trust it: an item
        // named Wing with the old id 9 must come out as plain Wing.
        qint64 appendedId;
        bool excluded;
    };
    struct Case
    {
        const char *name;
        QVector<Entry> entries;
        // Listed in export order, not in the order of the entries. A zone added after a body of
        // the same name therefore comes first and keeps the plain name.
        QStringList solverNames;
    };
    // In the second case the first item takes Wing and the second Wing_Id2. The third is itself
    // called Wing_Id2, which is now taken, so it becomes Wing_Id2_Id2. In the case with an
    // excluded item, Wing_Id5 stays as it is and does not occupy Wing; the next item takes that
    // name, and the last one gives up its id 4 for 2, the first free one.
    const Case cases[] = {
        {"three of a name", {{kBody, "Wing", -1, false}, {kBody, "Wing", -1, false}, {kBody, "Wing", -1, false}},
         {"Wing", "Wing_Id2", "Wing_Id3"}},
        {"a name taken by an appended id",
         {{kBody, "Wing", -1, false}, {kBody, "Wing", -1, false}, {kBody, "Wing_Id2", -1, false}},
         {"Wing", "Wing_Id2", "Wing_Id2_Id2"}},
        {"an old appended id is cleared", {{kBody, "Wing", 9, false}}, {"Wing"}},
        {"an excluded item keeps its id and takes no name",
         {{kBody, "Wing", 5, true}, {kBody, "Wing", -1, false}, {kBody, "Wing", 4, false}},
         {"Wing_Id5", "Wing", "Wing_Id2"}},
        {"zones come before bodies", {{kBody, "Wing", -1, false}, {kZone, "Wing", -1, false}},
         {"Wing", "Wing_Id2"}},
        {"names differ by case", {{kBody, "wing", -1, false}, {kBody, "Wing", -1, false}}, {"wing", "Wing"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty simulation, or the items of the case before would already
        // occupy the names.
        ResetSimulationManager();
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        QVector<qint64> excluded;
        for (const Entry &entry : c.entries) {
            CFrisaTestItem *item = m_pSimulation->AddTestItem(entry.type, QString::fromLatin1(entry.name));
            item->SetAppendedId(entry.appendedId);
            if (entry.excluded)
                excluded.append(item->GetId());
        }
        // Must run before the names are read, since SolverNames only reports what the items hold
        // at that moment.
        AssignUniqueSolverNames(*m_pSimulation, excluded);
        EXPECT_EQ(SolverNames(), c.solverNames);
    }
}

TEST_F(FrisaInputFileTest, TheExportWritesTheFilesOfThePartAndReportsSuccessOnce)
{
    m_pSimulation->SetString(QStringLiteral("Directory"), QStringLiteral("/data/cases"), QString());
    struct Case
    {
        const char *name;
        bool split;
        int part;
        bool forceSingle;
        bool showMessages;
        QStringList files;
        QStringList messages;
    };
    // A single file is reported by its own path, a split export by its folder followed by the two
    // file names.
    const QString whole = QStringLiteral("The input file was exported successfully %1").arg(Path("case"));
    // The folder of the files written, not the simulation's own "Directory".
    const QString split = QStringLiteral("The input file was exported successfully in directory %1:\ncase_solver\n"
                                         "case_geometry")
                              .arg(QDir::toNativeSeparators(m_Folder.path()));
    // The requested part outranks the split setting: the solver part goes to case_solver even with
    // splitting off. Forcing a single file outranks it too, so "case" is written with splitting
    // on. Success is reported only for a whole export with messages on; exporting one part stays
    // quiet.
    const Case cases[] = {
        {"split", true, kFrisaWholeInput, false, true, {"case_geometry", "case_solver"}, {split}},
        {"split, quiet", true, kFrisaWholeInput, false, false, {"case_geometry", "case_solver"}, {}},
        {"one file", false, kFrisaWholeInput, false, true, {"case"}, {whole}},
        {"run preparation", true, kFrisaWholeInput, true, false, {"case"}, {}},
        {"geometry part", true, kFrisaGeometryInput, false, true, {"case_geometry"}, {}},
        {"solver part", false, kFrisaSolverInput, false, true, {"case_solver"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir folder(m_Folder.path());
        // Clears the files of the case before, so that the listing after the export shows only
        // what this case wrote.
        for (const QString &name : folder.entryList(QDir::Files))
            folder.remove(name);
        SetSplitInputFile(c.split);
        // A new service per case, or the messages of earlier cases would add up in the list
        // compared below.
        CScriptedPromptService prompts;
        EXPECT_TRUE(ExportFrisaInputFile(*m_pSimulation, Path("case"), c.part, {}, c.forceSingle, c.showMessages));
        // Sorted by name, which is why the expected lists put case_geometry before case_solver
        // although the message names the solver file first.
        EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), c.files);
        QStringList messages;
        for (const auto &prompt : prompts.Prompts()) {
            EXPECT_EQ(prompt.kind, "information");
            EXPECT_EQ(prompt.title, "Export Input File");
            messages.append(prompt.text);
        }
        EXPECT_EQ(messages, c.messages);
    }
}

// SetSplitInputFile is not called here, so the test also relies on splitting being what the
// temporary settings start with.
TEST_F(FrisaInputFileTest, TheSolverFileHoldsTheSolverPartAndTheGeometryFileTheRest)
{
    m_pSimulation->AddTestItem(kIntegrator, QStringLiteral("Lift"));
    m_pSimulation->AddTestItem(kZone, QStringLiteral("Block"));
    ASSERT_TRUE(ExportFrisaInputFile(*m_pSimulation, Path("case"), kFrisaWholeInput, {}, false, false));
    const QString solver = Read(Path("case_solver"));
    const QString geometry = Read(Path("case_geometry"));
    // The checks work in pairs: a heading required in one file is refused in the other, so a
    // section written to both files fails as well as one written to the wrong file.
    EXPECT_TRUE(solver.contains("#            Solver Section                #\n"));
    EXPECT_FALSE(solver.contains("Output Files"));
    EXPECT_FALSE(solver.contains("Integrators"));
    EXPECT_FALSE(geometry.contains("Solver Section"));
    EXPECT_TRUE(geometry.contains("#     Output Files     #\n"));
    // Lift ends its own line, and the second line break is the empty line after the integrators.
    // Block is followed by an empty line of its own.
    EXPECT_EQ(FromIntegrators(geometry),
              QString::fromLatin1(kIntegratorsBanner) + "Lift\n\n" + kGeometryBanner + "Block\n\n");
}

TEST_F(FrisaInputFileTest, TheHeaderNamesProductDateSimulationAndFormat)
{
    struct Case
    {
        QString simulationName;
        QString headerName;
    };
    // Hyphens are dropped, while a line break, a carriage return and a tab become one blank each.
    // In the second name the carriage return and the tab stand side by side, hence the two blanks
    // before "andtab".
    const Case cases[] = {
        {"my-case-1", "mycase1"},
        {"two\nlines\r\tand-tab", "two lines  andtab"},
    };
    // With splitting on there would be no file "header" to read, only the two with suffixes.
    SetSplitInputFile(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.headerName.toStdString());
        m_pSimulation->SetName(c.simulationName);
        ASSERT_TRUE(ExportFrisaInputFile(*m_pSimulation, Path("header"), kFrisaWholeInput, {}, false, false));
        const QStringList lines = Read(Path("header")).split(QLatin1Char('\n'));
        // Has to stop the test here, because at() on a line that does not exist would abort the
        // whole program.
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines.at(0), "#\t MORVA Version 0.1");
        // The time differs from run to run, so only its shape is checked: three two-digit numbers
        // with dots, then hours and minutes. The anchors refuse additional text on the line.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^#\\t Created on \\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d$"))
                        .match(lines.at(1))
                        .hasMatch())
            << lines.at(1).toStdString();
        EXPECT_EQ(lines.at(2), "#\t Simulation Name: " + c.headerName);
        EXPECT_EQ(lines.at(3), "#\t -morva 1.30");
    }
}

TEST_F(FrisaInputFileTest, BlocksFollowTheirOrderAndTheirEmptyLines)
{
    struct Case
    {
        const char *name;
        // Fills the simulation and collects the ids to exclude; the list is passed in because ids
        // exist only once the items have been added.
        std::function<void(CFrisaTestSimulation &, QVector<qint64> &)> arrange;
        QString geometry;
    };
    // Returns the item so that a case can go on to make it fail or exclude its id.
    auto forcing = [](CFrisaTestSimulation &s, const char *name, qint64 priority) {
        CFrisaTestItem *item = s.AddTestItem(kForcing, QString::fromLatin1(name));
        item->SetInt(QStringLiteral("Priority"), priority, 0);
        return item;
    };
    const QString integrators = QString::fromLatin1(kIntegratorsBanner);
    const QString geometry = QString::fromLatin1(kGeometryBanner);
    const Case cases[] = {
        {"no items", [](CFrisaTestSimulation &, QVector<qint64> &) {}, integrators + geometry},
        {"forcings by falling priority",
         [forcing](CFrisaTestSimulation &s, QVector<qint64> &) {
             // Zero is added before One, so the order of adding alone would not give the expected
             // text. The two forcings of priority 1 keep their order, and the one of priority -1
             // is not written at all.
             forcing(s, "Two", 2);
             forcing(s, "Zero", 0);
             forcing(s, "One", 1);
             forcing(s, "Negative", -1);
             forcing(s, "OtherOne", 1);
         },
         integrators + geometry + "Two\n\nOne\n\nOtherOne\n\nZero\n\n"},
        {"a failing forcing or integrator gets no empty line, a failing item does",
         [forcing](CFrisaTestSimulation &s, QVector<qint64> &) {
             // Failing items still write their name, and the export as a whole still succeeds.
             // Lift is followed directly by Drag, whereas Hull keeps its empty line; Overlap ends
             // after its own line break.
             s.AddTestItem(kIntegrator, QStringLiteral("Lift"))->m_bFails = true;
             s.AddTestItem(kIntegrator, QStringLiteral("Drag"));
             s.AddTestItem(kBody, QStringLiteral("Hull"))->m_bFails = true;
             forcing(s, "Overlap", 0)->m_bFails = true;
         },
         integrators + "Lift\nDrag\n\n" + geometry + "Hull\n\nOverlap\n"},
        {"children through their parents, formations at top level too",
         [](CFrisaTestSimulation &s, QVector<qint64> &) {
             // Inner appears only inside Body, but Group appears there and once more on its own.
             // The two children each end with an empty line, then Body adds its own, which gives
             // the three line breaks after the first Group. Outer, a zone, comes before Body
             // although it was added last.
             CFrisaTestItem *body = s.AddTestItem(kBody, QStringLiteral("Body"));
             CFrisaTestItem *zone = s.AddTestItem(kZone, QStringLiteral("Inner"));
             CFrisaTestItem *formation = s.AddTestItem(kFormation, QStringLiteral("Group"));
             s.AddTestItem(kZone, QStringLiteral("Outer"));
             body->AddChild(zone->GetId(), false);
             body->AddChild(formation->GetId(), false);
         },
         integrators + geometry + "Outer\n\nBody\nInner\n\nGroup\n\n\nGroup\n\n"},
        {"excluded items",
         [forcing](CFrisaTestSimulation &s, QVector<qint64> &excluded) {
             // One excluded item from each of three places: zones, forcings and integrators. The
             // banner of the integrators stays even though no integrator is left under it.
             excluded.append(s.AddTestItem(kZone, QStringLiteral("Gone"))->GetId());
             s.AddTestItem(kZone, QStringLiteral("Kept"));
             excluded.append(forcing(s, "GoneOverlap", 0)->GetId());
             excluded.append(s.AddTestItem(kIntegrator, QStringLiteral("GoneLift"))->GetId());
         },
         integrators + geometry + "Kept\n\n"},
    };
    SetSplitInputFile(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The ids in the excluded list belong to the simulation of this case, so both are made
        // anew together.
        ResetSimulationManager();
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        QVector<qint64> excluded;
        c.arrange(*m_pSimulation, excluded);
        ASSERT_TRUE(ExportFrisaInputFile(*m_pSimulation, Path("blocks"), kFrisaWholeInput, excluded, false, false));
        EXPECT_EQ(FromIntegrators(Read(Path("blocks"))), c.geometry);
    }
}

TEST_F(FrisaInputFileTest, TheGeometryStartsThreeCountersAfresh)
{
    // Gives each counter a different value from 10 upwards, so that a reset of the wrong counter
    // shows in the comparison.
    for (int index = 0; index < CFrisaSimulation::kOrdinalCount; ++index)
        m_pSimulation->SetItemOrdinal(index, 10 + index);
    ASSERT_TRUE(ExportFrisaInputFile(*m_pSimulation, Path("case"), kFrisaSolverInput, {}, false, false));
    // The solver part must not touch the counters. The expected lists hold nine values, so a
    // counter added to kOrdinalCount needs an entry in both.
    EXPECT_EQ(m_pSimulation->GetItemOrdinals(), (QVector<qint64>{10, 11, 12, 13, 14, 15, 16, 17, 18}));
    ASSERT_TRUE(ExportFrisaInputFile(*m_pSimulation, Path("case"), kFrisaGeometryInput, {}, false, false));
    // Counters 0, 1 and 3 restart at 3001, 1001 and 2001. Counter 2 lies between them and keeps
    // its 12, so the reset is not a plain run over the first three.
    EXPECT_EQ(m_pSimulation->GetItemOrdinals(), (QVector<qint64>{3001, 1001, 12, 2001, 14, 15, 16, 17, 18}));
}

TEST_F(FrisaInputFileTest, AFailedExportLeavesTheEarlierFilesAsTheyWere)
{
    struct Case
    {
        const char *name;
        bool split;
        // Off in two cases that still expect a prompt: the flag silences the report of success,
        // not the failure to open a file.
        bool showMessages;
        std::function<void(FrisaInputFileTest &)> arrange;
        QString path;
        // The %1 is replaced by the full path of the case further down, because the temporary
        // folder is known only at run time.
        QStringList messages;
        QString solver;
        QString geometry;
    };
    // The folder "missing" does not exist, so opening a file in it fails. The last check of the
    // loop makes sure that the export did not create it.
    const QString missing = QStringLiteral("missing/case");
    const Case cases[] = {
        {"the solver file cannot be opened", true, true, [](FrisaInputFileTest &) {}, missing,
         {QStringLiteral("Failed to open input file %1_solver for writing")}, "<none>", "<none>"},
        {"nor when quiet", true, false, [](FrisaInputFileTest &) {}, missing,
         {QStringLiteral("Failed to open input file %1_solver for writing")}, "<none>", "<none>"},
        {"one file cannot be opened", false, false, [](FrisaInputFileTest &) {}, missing,
         {QStringLiteral("Failed to open input file %1 for writing")}, "<none>", "<none>"},
        {"the geometry file cannot be opened", true, true,
         [](FrisaInputFileTest &t) {
             Write(t.Path("case_solver"), "old solver\n");
             // A folder with the name of the geometry file keeps that file from being opened. The
             // solver file could be written, yet it must keep its old text because the pair is
             // replaced together or not at all.
             ASSERT_TRUE(QDir(t.m_Folder.path()).mkdir(QStringLiteral("case_geometry")));
         },
         QStringLiteral("case"), {QStringLiteral("Failed to open input file %1_geometry for writing")}, "old solver\n",
         "<none>"},
        {"the simulation is not registered", true, true,
         [](FrisaInputFileTest &t) {
             Write(t.Path("case_solver"), "old solver\n");
             Write(t.Path("case_geometry"), "old geometry\n");
             // Gives the solver an id that differs from that of its simulation. The export then
             // returns false without a prompt, and both old files stay.
             t.m_pSimulation->GetSolver().SetSimulationId(t.m_pSimulation->GetSimulationId() + 1);
         },
         QStringLiteral("case"), {}, "old solver\n", "old geometry\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResetSimulationManager();
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        // Removes the folder with its contents, because one case leaves a folder named
        // case_geometry that deleting files alone would not clear. The same path is then created
        // again for the next case.
        QDir(m_Folder.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_Folder.path()));
        SetSplitInputFile(c.split);
        c.arrange(*this);
        CScriptedPromptService prompts;
        const QString path = Path(c.path);
        EXPECT_FALSE(ExportFrisaInputFile(*m_pSimulation, path, kFrisaWholeInput, {}, false, c.showMessages));
        QStringList messages;
        for (const auto &prompt : prompts.Prompts()) {
            EXPECT_EQ(prompt.kind, "critical");
            EXPECT_EQ(prompt.title, "Write File");
            messages.append(prompt.text);
        }
        QStringList expected;
        for (const QString &message : c.messages)
            expected.append(message.arg(path));
        EXPECT_EQ(messages, expected);
        EXPECT_EQ(Read(Path("case_solver")), c.solver);
        EXPECT_EQ(Read(Path("case_geometry")), c.geometry);
        EXPECT_FALSE(QFile::exists(Path("missing")));
    }
}

TEST_F(FrisaInputFileTest, AGeometryFileThatCannotBeWrittenKeepsBothEarlierFiles)
{
    // A geometry part far longer than the solver part, which alone fits.
    for (int n = 0; n < 400; ++n)
        m_pSimulation->AddTestItem(kZone, QStringLiteral("AZoneWithALongName%1").arg(n));
    Write(Path("case_solver"), "old solver\n");
    Write(Path("case_geometry"), "old geometry\n");
    // Declared outside the block so that the result outlives the size limit and is checked after
    // it has been lifted.
    bool exported = true;
    {
        // The 400 names have 18 letters and a number, 7200 + 1090 characters, and two line breaks
        // each add 800. That makes 9090 bytes, more than twice the limit. The block ends the limit
        // before the results are read and reported.
        const CFileSizeLimit limit(4096);
        // Without a working limit the export would simply succeed, and the failure below would
        // point to the wrong cause.
        ASSERT_TRUE(limit.IsActive());
        exported = ExportFrisaInputFile(*m_pSimulation, Path("case"), kFrisaWholeInput, {}, false, false);
    }
    EXPECT_FALSE(exported);
    // Stops the test if there is no prompt, because first() must not be called on an empty list.
    ASSERT_EQ(m_Prompts.Prompts().size(), 1);
    EXPECT_EQ(m_Prompts.Prompts().first().title, "Write File");
    EXPECT_EQ(m_Prompts.Prompts().first().text,
              QStringLiteral("Failed to write input file %1_geometry: only part of it could be written (the disk may "
                             "be full)")
                  .arg(Path("case")));
    // The solver part fitted within the limit, so an export that replaced it before the geometry
    // part was complete would fail here.
    EXPECT_EQ(Read(Path("case_solver")), "old solver\n");
    EXPECT_EQ(Read(Path("case_geometry")), "old geometry\n");
    // Also shows that nothing half-written is left beside the two files under another name.
    EXPECT_EQ(QDir(m_Folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"case_geometry", "case_solver"}));
}

TEST_F(FrisaInputFileTest, OneLineTextTurnsLineBreaksAndControlsIntoBlanks)
{
    struct Case
    {
        QString text;
        QString line;
    };
    // Characters are replaced one for one, so a carriage return with a line feed gives two blanks
    // and the length stays the same. The Unicode line and paragraph separators count as line
    // breaks, and 0x7f counts as a control. The umlaut shows that letters beyond ASCII are kept.
    const Case cases[] = {
        {"plain", "plain"},
        {"a\nb", "a b"},
        {"a\r\nb", "a  b"},
        {QString::fromUtf8("a\u2028b\u2029c"), "a b c"},
        {QString("a") + QChar(0x0b) + QChar(0x7f) + "b", "a  b"},
        {QString::fromUtf8("Flügel"), QString::fromUtf8("Flügel")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OneLineText(c.text), c.line);
}
TEST_F(FrisaInputFileTest, ARefusedSolverPartReplacesNoFile)
{
    struct Case
    {
        const char *name;
        std::function<void(CSolver &)> arrange;
        QString message;
    };
    const Case cases[] = {
        {"a custom gas without reactions",
         [](CSolver &s) {
             // This model with preset 0 needs a reactions file, and none is set, so the solver
             // part cannot be written.
             s.SetInt(QStringLiteral("Numerical.PhysicalModel"), 4, 0);
             s.SetMCGPreset(0);
         },
         "Please enter the MCG reactions file"},
        {"an output name over two lines",
         [](CSolver &s) { s.SetOutputName(0, QStringLiteral("global_c\n-sim detect no")); },
         "The setting Output.0.Name must be one line without control characters"},
        {"a chimera folder over two lines",
         [](CSolver &s) {
             s.SetString(QStringLiteral("Chimera.ChimeraLoad"), QStringLiteral("a\nb"), QString());
         },
         "The setting Chimera.ChimeraLoad must be one line without control characters"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both ways of writing are tried, since the single file and the pair have different
        // targets that must survive a refusal.
        for (bool split : {true, false}) {
            SCOPED_TRACE(split);
            ResetSimulationManager();
            m_pSimulation = CFrisaTestSimulation::Added(kViewId);
            c.arrange(m_pSimulation->GetSolver());
            SetSplitInputFile(split);
            // The three files exist in both modes, so a file that the current mode would not write
            // is checked as well.
            Write(Path("case"), "old case\n");
            Write(Path("case_solver"), "old solver\n");
            Write(Path("case_geometry"), "old geometry\n");
            CScriptedPromptService prompts;
            EXPECT_FALSE(ExportFrisaInputFile(*m_pSimulation, Path("case"), kFrisaWholeInput, {}, false, true));
            // Exactly one prompt is expected, so a refusal must not be followed by a second
            // message about writing the file.
            ASSERT_EQ(prompts.Prompts().size(), 1);
            EXPECT_EQ(prompts.Prompts().first().title, "Input Error");
            EXPECT_EQ(prompts.Prompts().first().text, c.message);
            EXPECT_EQ(Read(Path("case")), "old case\n");
            EXPECT_EQ(Read(Path("case_solver")), "old solver\n");
            EXPECT_EQ(Read(Path("case_geometry")), "old geometry\n");
            EXPECT_EQ(QDir(m_Folder.path()).entryList(QDir::Files, QDir::Name),
                      (QStringList{"case", "case_geometry", "case_solver"}));
        }
    }
}

TEST_F(FrisaInputFileTest, OutputsAndBlocksNameAnItemAlike)
{
    struct Case
    {
        const char *name;
        // A null name means that nothing is renamed and the export runs only once.
        QString renamedFirst;
        QString scopeName;
    };
    const Case cases[] = {
        {"two of a name", QString(), "Wing_Id2"},
        {"after the first is renamed", "Body", "Wing"},
    };
    SetSplitInputFile(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResetSimulationManager();
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        const qint64 first = m_pSimulation->AddTestItem(kZone, QStringLiteral("Wing"))->GetId();
        const qint64 second = m_pSimulation->AddTestItem(kZone, QStringLiteral("Wing"))->GetId();
        CSolver &solver = m_pSimulation->GetSolver();
        // Points the output at the second of the two zones, the one whose solver name depends on
        // the first.
        solver.SetInt(QStringLiteral("Output.%1.Data.0.ScopeId").arg(GetOutputId(solver, 1)), second, -1);
        // Gives the second zone the name Wing_Id2. The renaming case needs this first export,
        // because it checks that the id is dropped again once the first zone no longer holds the
        // name Wing.
        ASSERT_TRUE(ExportFrisaInputFile(*m_pSimulation, Path("case"), kFrisaWholeInput, {}, false, false));
        if (!c.renamedFirst.isEmpty()) {
            m_pSimulation->SetItemsName({first}, 0, c.renamedFirst);
            ASSERT_TRUE(ExportFrisaInputFile(*m_pSimulation, Path("case"), kFrisaWholeInput, {}, false, false));
        }
        const QString text = Read(Path("case"));
        // The pattern skips the rest of the command line but fixes the line after it, so Wing does
        // not match where Wing_Id2 was written.
        const QRegularExpression output(
            QStringLiteral("\n-p3d global_n node [^\n]*\n\t%1\ndo end\n").arg(c.scopeName));
        EXPECT_TRUE(output.match(text).hasMatch()) << text.toStdString();
        // The second zone is the last block of the text. The line break in front makes the whole
        // line count, not just the end of a longer name.
        EXPECT_TRUE(FromIntegrators(text).endsWith(QStringLiteral("\n%1\n\n").arg(c.scopeName)))
            << text.toStdString();
    }
}
} // namespace
