// The output-file and log-file entries of the input file: the command and
// closing lines of an output, its data entries over whole scopes, BC types
// and index ranges of zones (left-handed and cut into crop pieces), and the
// columns of a log by scope.
#include "modules/frisa/files/FrisaSectionWriters.h"

#include "core/simulation/SolverPackEntries.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/modules/frisa/CFrisaSectionsFixture.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr qint64 kBody = 1;

// The case lambdas take this fixture as a parameter and call its helpers and m_pSimulation through
// that reference. A test body derives from the fixture, so C++ would refuse it protected members
// reached through a base reference; the helpers therefore have to be public.
class FrisaOutputLogEntriesTest : public CFrisaSectionsFixture
{
public:
    // A zone of the dimensions, right- or left-handed, cut into the pieces
    // given as I ranges over the whole J and K extent.
    CZone *AddZone(const QString &name, const IVector3D &dims, bool rightHanded = true,
                   const QVector<QPair<qint64, qint64>> &pieces = {})
    {
        auto *zone = new CZone();
        zone->SetDimensions(dims);
        zone->SetBool(QStringLiteral("Grid.IsRHS"), rightHanded, true);
        m_pSimulation->Add(zone, name);
        // SetCropPieces takes three parallel lists, so starts, ends and the list of -1 must have
        // the same length. With dims {100, 50, 20} the piece {1, 60} becomes the start (1, 1, 1)
        // and the end (60, 50, 20). Without pieces all three lists are empty, and the zone is
        // written under its plain name.
        QVector<IVector3D> starts;
        QVector<IVector3D> ends;
        for (const auto &piece : pieces) {
            starts.append(IVector3D{piece.first, 1, 1});
            ends.append(IVector3D{piece.second, dims.j, dims.k});
        }
        zone->SetCropPieces(starts, ends, QVector<qint64>(pieces.size(), -1));
        return zone;
    }

    // A new output with one data entry, its parameter list and its keys
    // ("Type", "Data.0.ScopeId", ...) set as integers.
    void AddOutput(const QStringList &parameters, const QVector<QPair<const char *, qint64>> &ints = {})
    {
        // The position counts outputs in the list and serves the Solver calls; the id is part of
        // the setting keys. The two are not interchangeable, so the id is looked up from the
        // position. After ClearSolver the first output has id 0, which lets cases write keys such
        // as "Output.0.WriteOnNodes" directly.
        const qint64 position = Solver().AddOutputFile(true);
        const qint64 id = GetOutputId(Solver(), position);
        Solver().SetOutputName(position, QStringLiteral("out"));
        SetOutputParameterList(Solver(), position, parameters);
        // The pair {"Data.0.ScopeId", 77} on output 0 sets the key Output.0.Data.0.ScopeId to 77.
        // No case sets the value -12345 that goes in as the last argument.
        for (const auto &entry : ints)
            Solver().SetInt(QStringLiteral("Output.%1.%2").arg(id).arg(QLatin1String(entry.first)), entry.second,
                            -12345);
    }

    // Sets the index range of a data entry on the output added last, so AddOutput has to come
    // first. Both corners are inclusive and count from 1: {1, 1, 1} to {100, 50, 1} is the whole
    // first K plane of a 100 x 50 x 20 zone. The range shows in the text only when the entry's
    // Type is 2.
    void SetRange(const IVector3D &lo, const IVector3D &hi, qint64 entryId = 0)
    {
        const qint64 id = GetOutputId(Solver(), GetOutputCount(Solver()) - 1);
        Solver().SetIVector3D(QStringLiteral("Output.%1.Data.%2.IJKMin").arg(id).arg(entryId), lo, IVector3D{});
        Solver().SetIVector3D(QStringLiteral("Output.%1.Data.%2.IJKMax").arg(id).arg(entryId), hi, IVector3D{});
    }

    // Adds a log whose columns and scopes pair up by position; the lists may differ in length, and
    // some cases rely on that. A negative scope stands for a word such as all.zones, the others
    // are item ids. The name is fixed, so an expected text that is not empty starts with "-log
    // forces".
    void AddLog(const QStringList &columns, const QVector<qint64> &scopes, qint64 writeEvery = 0)
    {
        const qint64 position = AddLogEntry(Solver());
        const qint64 id = GetLogId(Solver(), position);
        Solver().SetString(QStringLiteral("Log.%1.Name").arg(id), QStringLiteral("forces"), QString());
        SetLogParameterList(Solver(), position, columns);
        Solver().SetIntList(QStringLiteral("Log.%1.ScopeIdList").arg(id), scopes, {});
        Solver().SetInt(QStringLiteral("Log.%1.WriteEvery").arg(id), writeEvery, 0);
    }

    // A case on a new simulation with an empty pack: what its entries write.
    struct SCase
    {
        const char *name;
        // The second parameter is filled by the case, because the id of an item to exclude is
        // known only after the case has added it.
        std::function<void(FrisaOutputLogEntriesTest &, QVector<qint64> &)> arrange;
        std::string text;
    };
    void Check(const SCase &c)
    {
        SCOPED_TRACE(c.name);
        // GoogleTest has already run SetUp once for the whole test. Tearing down first and setting
        // up again gives this case its own simulation and leaves exactly one SetUp for the
        // framework's closing TearDown to match.
        TearDown();
        SetUp();
        // A new simulation comes with two outputs and a log of its own, as the default-pack test
        // shows. Left in, they would add their text to the result and shift the ids that the cases
        // rely on.
        ClearSolver();
        QVector<qint64> excluded;
        // Has to run before Entries, since it fills both the pack and the excluded ids that
        // Entries passes to the writers.
        c.arrange(*this, excluded);
        EXPECT_EQ(Entries(excluded).toStdString(), c.text);
    }

    // Every output entry, then every log entry.
    QString Entries(const QVector<qint64> &excludedIds = {})
    {
        QString text;
        QTextStream out(&text);
        // Outputs go first whatever the order in which a test added them, so expected texts list
        // "-log" last.
        for (qint64 position = 0; position < GetOutputCount(Solver()); ++position)
            WriteOutputEntry(Solver(), position, out, excludedIds);
        for (qint64 position = 0; position < GetLogCount(Solver()); ++position)
            WriteLogEntry(Solver(), position, out, excludedIds);
        out.flush();
        return text;
    }
};

TEST_F(FrisaOutputLogEntriesTest, TheDefaultPackWritesItsOutputsAndLog)
{
    // No ClearSolver here: the entries under test are those a new simulation brings. The two
    // blanks after "cell" and "node" stand where a table entry names its direction, as in "-table
    // out node horizontal xyzb". The log's "default" column carries no "@" scope.
    EXPECT_EQ(Entries().toStdString(), "-p3d global_c cell  MORVA.ERR combined.fn\n"
                                       "\tglobal\n"
                                       "do end\n"
                                       "-p3d global_n node  xyzb combined.fn\n"
                                       "\tglobal\n"
                                       "do end\n"
                                       "-log global per.iter\n"
                                       "\tdefault\n"
                                       "\tITIME@global\n"
                                       "\tSTIME@global\n");
}

// Each case compares the full text, so a surplus line fails as well as a missing one. Settings a
// case leaves alone show their defaults: the "-p3d" command, "node", the "combined.fn" ending, the
// scope "global" and the closing "do end".
TEST_F(FrisaOutputLogEntriesTest, OutputsWriteTheirCommandScopesAndTiming)
{
    using Case = SCase;
    // The three extents differ, so a mix-up of I, J and K would change the expected numbers.
    const IVector3D dims{100, 50, 20};
    const Case cases[] = {
        {"no parameters, nothing", [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) { t.AddOutput({}); }, ""},
        {"no data entry, nothing",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             t.AddOutput({"xyzb"});
             // The parameter list stays valid, yet without any data entry even the command and
             // closing lines are left out.
             t.Solver().RemoveChild(QStringLiteral("Output.0.Data"));
         },
         ""},
        {"a horizontal table of nodes drops unknown words",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             // Type 1 picks the horizontal table. "nonsense" is not among the known output
             // keywords and is dropped, while "xyzb" stays. Tables do not get the "combined.fn"
             // ending.
             t.AddOutput({"xyzb", "nonsense"}, {{"Type", 1}});
         },
         "-table out node horizontal xyzb\n\tglobal\ndo end\n"},
        {"a vertical table of cells",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             t.AddOutput({"xyzb"}, {{"Type", 2}});
             // Type 2 is the vertical table; clearing WriteOnNodes turns "node" into "cell".
             t.Solver().SetBool(QStringLiteral("Output.0.WriteOnNodes"), false, true);
         },
         "-table out cell vertical xyzb\n\tglobal\ndo end\n"},
        {"separate functions",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             t.AddOutput({"xyzb"});
             t.Solver().SetBool(QStringLiteral("Output.0.IsCombined"), false, true);
         },
         "-p3d out node  xyzb\n\tglobal\ndo end\n"},
        {"periodic writing",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             // WriteEvery 2 selects periodic writing, and the amount becomes the third number of
             // "do 0, end, 50".
             t.AddOutput({"xyzb"}, {{"WriteEvery", 2}, {"WriteEveryAmount", 50}});
         },
         "-p3d out node  xyzb combined.fn\n\tglobal\ndo 0, end, 50\n"},
        {"written at the start, overwritten",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             // WriteEvery 0 changes "end" to "start", and Overwrite 1 turns "do" into
             // "do.overwrite"; the two choices are independent.
             t.AddOutput({"xyzb"}, {{"WriteEvery", 0}, {"Overwrite", 1}});
         },
         "-p3d out node  xyzb combined.fn\n\tglobal\ndo.overwrite start\n"},
        {"a save mode beyond the list saves plainly",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             // Overwrite 7 matches no save mode and falls back to the plain "do".
             t.AddOutput({"xyzb"}, {{"Overwrite", 7}});
         },
         "-p3d out node  xyzb combined.fn\n\tglobal\ndo end\n"},
        {"no name",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             t.AddOutput({"xyzb"});
             // AddOutput names every output "out", so the name has to be cleared after it. An
             // empty name is written as NONAME, which keeps the words of the command in their
             // places.
             t.Solver().SetOutputName(0, QString());
         },
         "-p3d NONAME node  xyzb combined.fn\n\tglobal\ndo end\n"},
        {"a BC type of a body",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             // The body must exist before the output refers to it, because its id goes into
             // ScopeId. Type 1 makes the entry select by BC type, and BCType 2 puts "symmetry"
             // after the item's name.
             const qint64 body = t.m_pSimulation->AddTestItem(kBody, QStringLiteral("Hull"))->GetId();
             t.AddOutput({"xyzb"}, {{"Data.0.ScopeId", body}, {"Data.0.Type", 1}, {"Data.0.BCType", 2}});
         },
         "-p3d out node  xyzb combined.fn\n\tHull symmetry\ndo end\n"},
        {"a BC type beyond the list is a wall",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             // BCType 40 is outside the list and reads as "walls", the same word an entry with no
             // BCType set gets.
             t.AddOutput({"xyzb"}, {{"Data.0.Type", 1}, {"Data.0.BCType", 40}});
         },
         "-p3d out node  xyzb combined.fn\n\tglobal walls\ndo end\n"},
        {"a range of a zone",
         [dims](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             const qint64 zone = t.AddZone(QStringLiteral("Wing"), dims)->GetId();
             t.AddOutput({"xyzb"}, {{"Data.0.ScopeId", zone}, {"Data.0.Type", 2}});
             // On a right-handed zone without crop pieces the indices are written just as they
             // were set.
             t.SetRange({1, 1, 1}, {100, 50, 1});
         },
         "-p3d out node  xyzb combined.fn\n\tWing i = 1,100 j = 1,50 k = 1,1\ndo end\n"},
        {"a range of a left-handed zone",
         [dims](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             const qint64 zone = t.AddZone(QStringLiteral("Wing"), dims, false)->GetId();
             t.AddOutput({"xyzb"}, {{"Data.0.ScopeId", zone}, {"Data.0.Type", 2}});
             t.SetRange({1, 1, 1}, {10, 50, 1});
         },
         "-p3d out node  xyzb combined.fn\n\tWing i = 91,100 j = 1,50 k = 1,1\ndo end\n"},
        {"a range over two crop pieces",
         [dims](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             const qint64 zone = t.AddZone(QStringLiteral("Wing"), dims, true, {{1, 60}, {61, 100}})->GetId();
             t.AddOutput({"xyzb"}, {{"Data.0.ScopeId", zone}, {"Data.0.Type", 2}});
             // The range is cut at the piece border and renumbered within each piece. Points 1 to
             // 60 stay as they are in Crop1; 61 to 100 lose the 60 points before Crop2 and become
             // 1 to 40.
             t.SetRange({1, 1, 1}, {100, 50, 1});
         },
         "-p3d out node  xyzb combined.fn\n"
         "\tWing_Crop1 i = 1,60 j = 1,50 k = 1,1\n"
         "\tWing_Crop2 i = 1,40 j = 1,50 k = 1,1\n"
         "do end\n"},
        {"a range within the second piece",
         [dims](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             const qint64 zone = t.AddZone(QStringLiteral("Wing"), dims, true, {{1, 60}, {61, 100}})->GetId();
             t.AddOutput({"xyzb"}, {{"Data.0.ScopeId", zone}, {"Data.0.Type", 2}});
             // The range does not touch the first piece, which gets no line. In the second, 70 -
             // 60 = 10 and 80 - 60 = 20, and the name keeps the piece's own number, Crop2.
             t.SetRange({70, 1, 1}, {80, 50, 1});
         },
         "-p3d out node  xyzb combined.fn\n\tWing_Crop2 i = 10,20 j = 1,50 k = 1,1\ndo end\n"},
        {"a left-handed piece counts from its own end",
         [dims](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             const qint64 zone = t.AddZone(QStringLiteral("Wing"), dims, false, {{1, 60}, {61, 100}})->GetId();
             t.AddOutput({"xyzb"}, {{"Data.0.ScopeId", zone}, {"Data.0.Type", 2}});
             // Within the second piece, 61 to 70 are points 1 to 10 of 40. Mirrored as 41 - i they
             // become 40 and 31, written as 31,40.
             t.SetRange({61, 1, 1}, {70, 50, 1});
         },
         "-p3d out node  xyzb combined.fn\n\tWing_Crop2 i = 31,40 j = 1,50 k = 1,1\ndo end\n"},
        {"every piece of a whole zone",
         [dims](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             const qint64 zone = t.AddZone(QStringLiteral("Wing"), dims, true, {{1, 60}, {61, 100}})->GetId();
             // Type is left unset, so the entry covers the whole scope and writes one line with
             // the bare name for each piece.
             t.AddOutput({"xyzb"}, {{"Data.0.ScopeId", zone}});
         },
         "-p3d out node  xyzb combined.fn\n\tWing_Crop1\n\tWing_Crop2\ndo end\n"},
        {"a BC type over every piece, whatever the range",
         [dims](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             const qint64 zone = t.AddZone(QStringLiteral("Wing"), dims, true, {{1, 60}, {61, 100}})->GetId();
             t.AddOutput({"xyzb"}, {{"Data.0.ScopeId", zone}, {"Data.0.Type", 1}});
             // With Type 1 the range is ignored. It lies wholly inside the second piece, so a line
             // for Wing_Crop1 shows that it had no effect.
             t.SetRange({70, 1, 1}, {80, 50, 1});
         },
         "-p3d out node  xyzb combined.fn\n\tWing_Crop1 walls\n\tWing_Crop2 walls\ndo end\n"},
        {"a range of the flow field writes no line",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             // A range needs a zone to index. With no ScopeId the entry names the flow field and
             // its line is skipped, but the command and closing lines remain.
             t.AddOutput({"xyzb"}, {{"Data.0.Type", 2}});
         },
         "-p3d out node  xyzb combined.fn\ndo end\n"},
        {"a deleted scope is global",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             // No item has the id 77, as after a deletion, and the entry falls back to "global".
             t.AddOutput({"xyzb"}, {{"Data.0.ScopeId", 77}});
         },
         "-p3d out node  xyzb combined.fn\n\tglobal\ndo end\n"},
        {"an excluded scope",
         [dims](FrisaOutputLogEntriesTest &t, QVector<qint64> &excluded) {
             const qint64 zone = t.AddZone(QStringLiteral("Wing"), dims)->GetId();
             // An excluded scope loses its line and does not fall back to "global" as a deleted
             // one does. The output still counts as having a data entry, so its command and
             // closing lines stay.
             excluded.append(zone);
             t.AddOutput({"xyzb"}, {{"Data.0.ScopeId", zone}, {"Data.0.Type", 2}});
         },
         "-p3d out node  xyzb combined.fn\ndo end\n"},
    };
    // Check rebuilds the fixture each time, so cases can be added or reordered freely.
    for (const Case &c : cases)
        Check(c);
}

TEST_F(FrisaOutputLogEntriesTest, LogsWriteTheirColumnsByScope)
{
    using Case = SCase;
    const Case cases[] = {
        {"scope words",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             // The scopes -2 and -5 are words of their own, while -9 belongs to no word and reads
             // as "global". A repeated keyword is kept, since its scope may differ.
             t.AddLog({"ITIME", "STIME", "ITIME"}, {-2, -5, -9});
         },
         "-log forces per.iter\n\tITIME@all.zones\n\tSTIME@all.forces\n\tITIME@global\n"},
        {"default has no scope", [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) { t.AddLog({"default"}, {-3}); },
         "-log forces per.iter\n\tdefault\n"},
        {"per step", [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) { t.AddLog({"ITIME"}, {-1}, 1); },
         "-log forces per.step\n\tITIME@global\n"},
        {"per cycle with multigrid",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             // WriteEvery 2 asks for cycles, which takes more than one multigrid level. With level
             // 3 the log says "per.cycle"; the next case leaves the level at its default and gets
             // "per.iter" from the same WriteEvery.
             t.Solver().SetInt(QStringLiteral("Numerical.MultigridLevel"), 3, 1);
             t.AddLog({"ITIME"}, {-1}, 2);
         },
         "-log forces per.cycle\n\tITIME@global\n"},
        {"per iteration on one level",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) { t.AddLog({"ITIME"}, {-1}, 2); },
         "-log forces per.iter\n\tITIME@global\n"},
        {"unknown keywords only: nothing",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             // Unknown keywords are dropped one by one. When no column is left the "-log" line
             // goes too, so the text is empty.
             t.AddLog({"BOGUS", "NOPE"}, {-1, -1});
         },
         ""},
        {"no scopes: nothing", [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) { t.AddLog({"ITIME"}, {}); }, ""},
        {"scopes past the keywords are passed over",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             // Columns are written for pairs of keyword and scope. The second scope has no
             // keyword, so "all.zones" does not appear.
             t.AddLog({"ITIME"}, {-1, -2});
         },
         "-log forces per.iter\n\tITIME@global\n"},
        {"an item and its crop pieces",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) {
             const qint64 body = t.m_pSimulation->AddTestItem(kBody, QStringLiteral("Hull"))->GetId();
             const qint64 zone = t.AddZone(QStringLiteral("Wing"), {100, 50, 20}, true, {{1, 60}, {61, 100}})->GetId();
             // A column on a cropped zone is repeated for each piece, so STIME gives two lines.
             // "default" takes no scope and stays a single line even though it is paired with the
             // same zone.
             t.AddLog({"ITIME", "STIME", "default"}, {body, zone, zone});
         },
         "-log forces per.iter\n\tITIME@Hull\n\tSTIME@Wing_Crop1\n\tSTIME@Wing_Crop2\n\tdefault\n"},
        {"a deleted item is global", [](FrisaOutputLogEntriesTest &t, QVector<qint64> &) { t.AddLog({"ITIME"}, {42}); },
         "-log forces per.iter\n\tITIME@global\n"},
        {"an excluded item",
         [](FrisaOutputLogEntriesTest &t, QVector<qint64> &excluded) {
             const qint64 body = t.m_pSimulation->AddTestItem(kBody, QStringLiteral("Hull"))->GetId();
             excluded.append(body);
             // Excluding the body removes the ITIME column alone; the STIME column, paired with
             // -1, is still written.
             t.AddLog({"ITIME", "STIME"}, {body, -1});
         },
         "-log forces per.iter\n\tSTIME@global\n"},
    };
    for (const Case &c : cases)
        Check(c);
}

TEST_F(FrisaOutputLogEntriesTest, ThePeltaSolverReadsTheSecondHelpSet)
{
    // This test does not go through Check, so it empties the pack itself.
    ClearSolver();
    // Makes the writers look keywords up in the second help set; a keyword missing there would be
    // dropped from the text.
    Solver().SetInt(QStringLiteral("Numerical.IsRunningPelta"), 1, 0);
    // The log is added before the output, yet the expected text starts with the output, following
    // the order in Entries.
    AddLog({"ITIME"}, {-1});
    AddOutput({"MORVA.ERR"});
    EXPECT_EQ(Entries().toStdString(), "-p3d out node  MORVA.ERR combined.fn\n\tglobal\ndo end\n"
                                       "-log forces per.iter\n\tITIME@global\n");
}
} // namespace
