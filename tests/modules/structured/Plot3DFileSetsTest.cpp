/*
 * Checks the functions that judge, describe and merge file sets, where a set is a CDataPack filled
 * with keys such as FileName, FileIndexList and TransientTimeCodeList. Packs are built in memory
 * by Set or by a small lambda, so no test writes a file and the names are mere text. The tests
 * share no state and can run in any order. Most of them walk a table of cases and print the role
 * or kind on failure.
 */
#include "modules/structured/model/Plot3DFileSets.h"

#include <gtest/gtest.h>

namespace {

// Builds a set whose blocks all have dimensions 5, 4, 3, stored flat, so five blocks give 15
// numbers. The series gets files f0, f1, ... with time codes 100, 200, ...; two sets with series
// therefore share their leading codes.
CDataPack Set(const QString &name, int blocks, const QVector<qint64> &selected, int seriesFiles)
{
    CDataPack set;
    set.SetString("FileName", name, QString());
    QVector<qint64> flat;
    for (int b = 0; b < blocks; ++b)
        flat += {5, 4, 3};
    set.SetIntList("GridDimList", flat, {});
    set.SetIntList("FileIndexList", selected, {});
    QStringList files;
    QVector<qint64> codes;
    for (int n = 0; n < seriesFiles; ++n) {
        files.append(QString("f%1").arg(n));
        codes.append(100 * (n + 1));
    }
    set.SetStringList("TransientFileList", files, {});
    set.SetIntList("TransientTimeCodeList", codes, {});
    return set;
}

// One role and type code with the expected verdict. The same code can appear under two roles: 53
// suits a function file but not a q file, and 49 the reverse.
struct SValidityCase
{
    FileSetRole_e role;
    qint64 code;
    bool valid;
};

TEST(Plot3DFileSetsTest, EachRoleAcceptsItsTypeCodesOnly)
{
    const SValidityCase cases[] = {
        {FileSetRole_e::Grid, 2, true},      {FileSetRole_e::Grid, 42, true},     {FileSetRole_e::Grid, 43, false},
        {FileSetRole_e::Grid, 1, false},     {FileSetRole_e::Grid, 0, false},     {FileSetRole_e::Q, 49, true},
        {FileSetRole_e::Q, 81, false},       {FileSetRole_e::Q, 82, true},        {FileSetRole_e::Q, 53, false},
        {FileSetRole_e::Function, 85, false}, {FileSetRole_e::Function, 86, true}, {FileSetRole_e::Function, 53, true},
        {FileSetRole_e::Function, 49, false}, {FileSetRole_e::Q, 999999, false},
    };
    for (const SValidityCase &c : cases)
        EXPECT_EQ(IsValidFileSetType(c.role, c.code), c.valid) << int(c.role) << " code " << c.code;
}

TEST(Plot3DFileSetsTest, SummariesNameTheFileItsGridsAndItsSeries)
{
    // Complete apart from the flag, so its empty summary can come only from IsValid being false.
    CDataPack invalid = Set("g.x", 5, {0, 1}, 12);
    invalid.SetBool("IsValid", false, true);
    const struct {
        CDataPack set;
        const char *kind;
        QString summary;
    } cases[] = {
        {Set("g.x", 5, {0, 3}, 12), "Plot3D", "g.x\t(2 / 5 grids, 12 transient files)"},
        {Set("g.q", 5, {}, 12), "Q", "g.q\t(5 grids, 12 transient files)"},
        {Set("g.f", 5, {}, 0), "Function", "g.f\t(5 grids)"},
        {invalid, "Plot3D", ""},
        {Set("", 5, {0}, 0), "Plot3D", ""},
    };
    // A selection of two out of five blocks reads "2 / 5 grids", an empty selection gives just the
    // total, and a set without a series drops the transient part. A set without a file name has no
    // summary.
    for (const auto &c : cases)
        EXPECT_EQ(FileSetSummary(c.set, c.kind), c.summary) << c.kind;
}

TEST(Plot3DFileSetsTest, TransientCodesAreCountedOnceOverAllLists)
{
    const CDataPack grid = Set("g.x", 1, {0}, 3);
    const CDataPack q = Set("g.q", 1, {}, 3);
    // A series of one file does not count as transient: on its own it yields no codes at all.
    const CDataPack single = Set("h.f", 1, {}, 1);
    // Would bring in the codes 400 and 500 if it were counted; their absence from the result shows
    // that a set without a file name is ignored.
    CDataPack unnamed = Set("", 1, {}, 5);
    EXPECT_EQ(DistinctTransientTimeCodes({{grid}, {q}, {single, unnamed}}), QVector<qint64>({100, 200, 300}));
    EXPECT_TRUE(DistinctTransientTimeCodes({{single}, {}, {}}).isEmpty());
}

TEST(Plot3DFileSetsTest, TheCombinedSetNamesEveryFileOnlyWhenThereAreSeveral)
{
    // With a single set the list is not written, so the getter hands back its default.
    EXPECT_EQ(CombineFileSets({Set("a.x", 1, {0}, 0)}).GetStringList("FileNameList", {"absent"}),
              QStringList{"absent"});
    // The empty pack in the middle keeps its place as an empty name, so position n in the list
    // still belongs to set n.
    const CDataPack combined = CombineFileSets({Set("a.x", 1, {0}, 0), CDataPack(), Set("c.x", 2, {1}, 0)});
    EXPECT_EQ(combined.GetString("FileName", QString()), "a.x");
    EXPECT_EQ(combined.GetStringList("FileNameList", {}), QStringList({"a.x", "", "c.x"}));
    EXPECT_TRUE(CombineFileSets({}).IsEmpty());
}

} // namespace

namespace {

TEST(Plot3DFileSetsTest, ARefusedSetSaysWhatItsFileIsInsteadOfWhatItsRoleWants)
{
    // Sets the type code and the validity separately, because the refusal depends on the flag as
    // well: a valid set gets an empty text.
    const auto typed = [](qint64 code, bool valid) {
        CDataPack set;
        set.SetString("FileName", "f", QString());
        set.SetInt("FileType", code, 999999);
        set.SetBool("IsValid", valid, true);
        return set;
    };
    const struct
    {
        FileSetRole_e role;
        CDataPack set;
        QString refusal;
    } cases[] = {
        {FileSetRole_e::Grid, typed(5, true), ""},
        {FileSetRole_e::Grid, typed(10, false), "Formatted PLOT3D grid files cannot be loaded: f"},
        {FileSetRole_e::Grid, typed(51, false), "f is a PLOT3D q file, not a structured grid file"},
        {FileSetRole_e::Grid, typed(46, false), "f is an unstructured grid file, not a structured grid file"},
        {FileSetRole_e::Q, typed(5, false), "f is a structured grid file, not a PLOT3D q file"},
        {FileSetRole_e::Q, typed(55, false), "f is a PLOT3D function file, not a PLOT3D q file"},
        {FileSetRole_e::Function, typed(51, false), "f is a PLOT3D q file, not a PLOT3D function file"},
        {FileSetRole_e::Function, typed(61, false), "f is a solution file, not a PLOT3D function file"},
    };
    // The wording depends on both code and role: 51 is called a q file under Grid and under
    // Function, but the ending names the type that was wanted.
    for (const auto &c : cases)
        EXPECT_EQ(FileSetRefusal(c.set, c.role).toStdString(), c.refusal.toStdString()) << int(c.role);
}

} // namespace
