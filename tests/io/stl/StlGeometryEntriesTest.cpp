/*
 * Checks how STL geometry items travel between a simulation and a JSON array: records are written
 * from a path and settings, turned into bytes and back, then applied to a simulation that may
 * already hold items. The fixture gives each test its own temporary root and a simulation whose
 * directory is the "project" folder below it, so the relative paths in the records can be
 * predicted. Applying entries returns a report of paths, while the last two tests enter one level
 * higher, through the calls that show prompts or take raw bytes.
 */
#include "io/stl/StlGeometryEntries.h"

#include "io/stl/CStlGeometryItem.h"

#include "support/core/CStlTestSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CStlTestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using TestModule::kStlType;

class StlGeometryEntriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        // Tests compare paths as text, and a temporary folder reached through a symbolic link has
        // two spellings, so the resolved one is used throughout.
        m_Root = QFileInfo(m_Dir.path()).canonicalFilePath();
        ASSERT_TRUE(QDir(m_Root).mkpath(QStringLiteral("project/parts")));
        m_pSimulation = std::make_unique<CStlTestSimulation>();
        SetDirectory(At(QStringLiteral("project")));
    }

    // Plain text joining: the file need not exist, and nothing is cleaned up, so pass paths
    // without a leading slash.
    QString At(const QString &relative) const { return m_Root + QLatin1Char('/') + relative; }

    void SetDirectory(const QString &directory)
    {
        // Relative paths are written against this string and looked up against it again on
        // restore.
        m_pSimulation->SetString(QStringLiteral("Directory"), directory, QString());
    }

    // The file is a binary STL cube, which the tests expect to load as 12 triangles whatever its
    // size. The path is returned even if writing failed, since EXPECT_TRUE only records the
    // failure.
    QString WriteCube(const QString &relative, double size = 1.0) const
    {
        const QString path = At(relative);
        EXPECT_TRUE(CStlTestFiles::Write(path, CStlTestFiles::Binary(CStlTestFiles::Cube(size))));
        return path;
    }

    // The item is created empty by the simulation, found again by its id and only then given its
    // file. Its mesh is loaded by the time this returns: one test deletes the file afterwards and
    // still expects 12 triangles.
    CStlGeometryItem *AddItem(const QString &path)
    {
        const qint64 id = m_pSimulation->CreateItem(kStlType, -1, false, -1, -1, 0);
        auto *item = dynamic_cast<CStlGeometryItem *>(m_pSimulation->FindItem(id, 0));
        EXPECT_NE(item, nullptr);
        item->SetStlFile(path);
        item->UpdateGridFileNames();
        return item;
    }

    // Tests index into this list and expect items in the order they were added.
    QVector<CStlGeometryItem *> Items() const
    {
        QVector<CStlGeometryItem *> items;
        for (CItem *item : m_pSimulation->GetItemList(kStlType))
            items.append(dynamic_cast<CStlGeometryItem *>(item));
        return items;
    }

    // The mode decides what happens to items that no entry names: 0 leaves them, 1 removes them.
    StlRestoreReport Apply(const QJsonArray &entries, int mode)
    {
        return ApplyStlGeometryEntries(m_pSimulation.get(), kStlType, entries, 1, -1.0, mode);
    }

    // Declared before the simulation and so destroyed after it: the files outlive the items that
    // refer to them.
    QTemporaryDir m_Dir;
    QString m_Root;
    std::unique_ptr<CStlTestSimulation> m_pSimulation;
};

TEST_F(StlGeometryEntriesTest, RecordNamesTheFileRelativeToTheDirectory)
{
    const QString path = At(QStringLiteral("project/parts/wing.stl"));
    // No file is written here, so the paths are worked out from text alone. From "elsewhere/deep"
    // two steps up reach the root, hence "../../project/parts/wing.stl". An empty directory leaves
    // nothing to be relative to, and "pathRel" then holds the absolute path.
    const struct
    {
        QString directory;
        QString relative;
    } cases[] = {
        {At(QStringLiteral("project/parts")), QStringLiteral("wing.stl")},
        {At(QStringLiteral("project")), QStringLiteral("parts/wing.stl")},
        {At(QStringLiteral("elsewhere/deep")), QStringLiteral("../../project/parts/wing.stl")},
        {QString(), path},
    };
    for (const auto &c : cases) {
        const QJsonObject entry = WriteStlGeometryRecord(path, c.directory, QStringLiteral("Wing"), 2.0,
                                                         DMatrix4x4(), {}, {}, 12);
        EXPECT_EQ(entry.value(QStringLiteral("pathRel")).toString(), c.relative)
            << c.directory.toStdString();
        EXPECT_EQ(entry.value(QStringLiteral("pathAbs")).toString(), path);
    }
}

// Transforms travel at full precision, so saving and restoring again and
// again never moves an item.
TEST_F(StlGeometryEntriesTest, RecordKeepsTheTransformExactly)
{
    DMatrix4x4 transform;
    transform.Rotation(0.1, DVector3D{1, 2, 3});
    // 0.1 and 1/3 have no exact binary form, and 1e-17 would become zero if numbers were written
    // with a fixed count of decimals, so a shortened number would show up in the comparison.
    transform.Translation(DVector3D{0.1, 1.0 / 3.0, 1e-17});
    const QJsonObject written = WriteStlGeometryRecord(QStringLiteral("/a/b.stl"), QString(), QString(), 1.5,
                                                       transform, {-1, 0.1, 2}, {3, 4, 5}, 7);
    QJsonArray parsed;
    // The record goes through bytes rather than straight from object to reader, because digits
    // could only be lost in the text form.
    ASSERT_TRUE(ParseJsonArray(JsonArrayToBytes(QJsonArray{written}), parsed));
    const StlGeometryRecord record = ReadStlGeometryRecord(parsed.at(0).toObject());
    EXPECT_EQ(record.Transform, transform);
    EXPECT_EQ(record.Scale, 1.5);
    EXPECT_EQ(record.BoundsMin, (DVector3D{-1, 0.1, 2}));
    EXPECT_EQ(record.BoundsMax, (DVector3D{3, 4, 5}));
    EXPECT_EQ(record.TriangleCount, 7);
    EXPECT_EQ(record.AbsolutePath, QStringLiteral("/a/b.stl"));
}

TEST_F(StlGeometryEntriesTest, OddValuesFallBack)
{
    const auto read = [](const char *json) {
        return ReadStlGeometryRecord(QJsonDocument::fromJson(json).object());
    };
    const struct
    {
        const char *json;
        // A scale has to be a positive number: 0, -2 and the string "3" all give 1.0, while 0.25
        // is kept.
        double scale;
        // A transform needs sixteen leading numbers. Twelve values, or a string among the sixteen,
        // give the identity as a whole rather than a half-filled matrix; a seventeenth value is
        // ignored.
        bool identity;
        // Fractions are cut off, so 5.9 reads as 5, and 1e300, which no qint64 can hold, reads as
        // 0.
        qint64 count;
    } cases[] = {
        {"{}", 1.0, true, 0},
        {R"({"scale": 0})", 1.0, true, 0},
        {R"({"scale": -2})", 1.0, true, 0},
        {R"({"scale": "3"})", 1.0, true, 0},
        {R"({"scale": 0.25, "triangleCount": 1e300})", 0.25, true, 0},
        {R"({"transform": [2,0,0,0, 0,2,0,0, 0,0,2,0]})", 1.0, true, 0},
        {R"({"transform": [2,0,0,0, 0,2,0,0, 0,0,2,0, 0,0,"x",1]})", 1.0, true, 0},
        {R"({"transform": [2,0,0,0, 0,2,0,0, 0,0,2,0, 0,0,0,1, 9], "triangleCount": 5.9})", 1.0, false,
         5},
    };
    for (const auto &c : cases) {
        const StlGeometryRecord record = read(c.json);
        EXPECT_EQ(record.Scale, c.scale) << c.json;
        EXPECT_EQ(record.Transform.IsIdentity(), c.identity) << c.json;
        EXPECT_EQ(record.TriangleCount, c.count) << c.json;
        EXPECT_TRUE(record.RelativePath.isEmpty()) << c.json;
    }
    // A box corner is treated more leniently than a transform: two values instead of three give
    // the zero vector, but a non-number among three only zeroes its own component, so [1, "a", 3]
    // reads as {1, 0, 3}.
    const StlGeometryRecord shortBox = read(R"({"bboxMin": [1, 2], "bboxMax": [1, "a", 3]})");
    EXPECT_EQ(shortBox.BoundsMin, DVector3D::Zero());
    EXPECT_EQ(shortBox.BoundsMax, (DVector3D{1, 0, 3}));
}

TEST_F(StlGeometryEntriesTest, OnlyJsonArraysParse)
{
    // An empty array is a success, so a caller can tell "nothing was saved" from unreadable input.
    // A valid object fails just as cut-off text and empty bytes do.
    const struct
    {
        QByteArray bytes;
        bool ok;
    } cases[] = {{"[]", true}, {"[{\"a\": 1}]", true}, {"{}", false}, {"[1,", false}, {"", false},
                 {"\x01\x02", false}};
    for (const auto &c : cases) {
        QJsonArray array;
        EXPECT_EQ(ParseJsonArray(c.bytes, array), c.ok) << c.bytes.toStdString();
    }
}

// Restoring what was saved into the same simulation only re-applies the
// settings: no item is made and no file is read.
TEST_F(StlGeometryEntriesTest, RestoreIntoTheSameSimulationUpdatesInPlace)
{
    CStlGeometryItem *wing = AddItem(WriteCube(QStringLiteral("project/parts/wing.stl")));
    CStlGeometryItem *tail = AddItem(WriteCube(QStringLiteral("project/tail.stl"), 2.0));
    wing->SetName(QStringLiteral("Left wing"), 0);
    wing->SetScale(3.0);
    DMatrix4x4 shift;
    shift.Translation(DVector3D{0.1, 0.2, 0.3});
    wing->SetTransform(shift);
    const QByteArray saved = SaveStlGeometryBytes(m_pSimulation.get(), kStlType, 1);

    // Every setting is moved away from its saved value, otherwise a restore that did nothing would
    // pass too.
    wing->SetName(QStringLiteral("renamed"), 0);
    wing->SetScale(1.0);
    wing->SetTransform(DMatrix4x4());
    // With the file gone, a second read would leave tail without triangles or list it as missing,
    // so the checks below also prove that no read took place.
    ASSERT_TRUE(QFile::remove(tail->GetStlFile()));
    QJsonArray entries;
    ASSERT_TRUE(ParseJsonArray(saved, entries));
    const StlRestoreReport report = Apply(entries, 0);

    // Comparing pointers shows that the very same items are still there, not equal replacements.
    EXPECT_EQ(Items(), (QVector<CStlGeometryItem *>{wing, tail}));
    EXPECT_TRUE(report.Missing.isEmpty());
    EXPECT_EQ(tail->GetMesh().GetTriangleCount(), 12);
    EXPECT_EQ(wing->GetName(0), QStringLiteral("Left wing"));
    EXPECT_EQ(wing->GetScale(), 3.0);
    EXPECT_EQ(wing->GetTransform(), shift);
    EXPECT_EQ(entries.at(0).toObject().value(QStringLiteral("triangleCount")).toInt(), 12);
}

// A project moved with its geometry finds the files through "pathRel".
TEST_F(StlGeometryEntriesTest, MovedProjectIsFoundThroughTheRelativePath)
{
    AddItem(WriteCube(QStringLiteral("project/parts/wing.stl")));
    const QJsonArray entries = SaveStlGeometryItems(m_pSimulation.get(), kStlType, 1);
    // The entries were taken before the rename, so their "pathAbs" now leads nowhere and only
    // "parts/wing.stl", looked up from the new directory, can succeed.
    ASSERT_TRUE(QDir(m_Root).rename(QStringLiteral("project"), QStringLiteral("moved")));

    m_pSimulation = std::make_unique<CStlTestSimulation>();
    SetDirectory(At(QStringLiteral("moved")));
    const StlRestoreReport report = Apply(entries, 0);
    ASSERT_EQ(Items().size(), 1);
    EXPECT_EQ(Items().at(0)->GetStlFile(), At(QStringLiteral("moved/parts/wing.stl")));
    EXPECT_EQ(Items().at(0)->GetMesh().GetTriangleCount(), 12);
    EXPECT_TRUE(report.Missing.isEmpty());
}

TEST_F(StlGeometryEntriesTest, AbsolutePathServesWhenTheRelativeOneIsGone)
{
    const QString path = WriteCube(QStringLiteral("project/parts/wing.stl"));
    QJsonObject entry = WriteStlGeometryRecord(path, At(QStringLiteral("project")), QString(), 1.0,
                                               DMatrix4x4(), {}, {}, 12);
    // The opposite case: this path does not exist below the project folder, so the lookup has to
    // go on to "pathAbs".
    entry.insert(QStringLiteral("pathRel"), QStringLiteral("nothing/here.stl"));
    Apply(QJsonArray{entry}, 0);
    ASSERT_EQ(Items().size(), 1);
    EXPECT_EQ(Items().at(0)->GetStlFile(), path);
    // The record carries an empty name, and the item is then named after its file without the
    // extension.
    EXPECT_EQ(Items().at(0)->GetName(0), QStringLiteral("wing"));
}

TEST_F(StlGeometryEntriesTest, ModeDecidesWhetherUnnamedItemsStay)
{
    for (const int mode : {0, 1}) {
        m_pSimulation = std::make_unique<CStlTestSimulation>();
        SetDirectory(At(QStringLiteral("project")));
        CItem *log = m_pSimulation->Add(TestModule::kLogType);
        CStlGeometryItem *kept = AddItem(WriteCube(QStringLiteral("project/kept.stl")));
        AddItem(WriteCube(QStringLiteral("project/dropped.stl")));
        // The entry is matched to the existing item by its file path; it has no name that could
        // identify it.
        const QJsonArray entries{WriteStlGeometryRecord(kept->GetStlFile(), QString(), QString(), 1.0,
                                                        DMatrix4x4(), {}, {}, 12)};
        Apply(entries, mode);
        // Mode 0 leaves both items, mode 1 only the one the entry names.
        EXPECT_EQ(Items().size(), mode == 1 ? 1 : 2) << mode;
        EXPECT_EQ(Items().first(), kept) << mode;
        // Other item types are never touched.
        EXPECT_EQ(m_pSimulation->FindItem(log->GetId(), 0), log) << mode;
    }
}

TEST_F(StlGeometryEntriesTest, SameFileTwiceUpdatesOneItemAndAddsAnother)
{
    const QString path = WriteCube(QStringLiteral("project/wing.stl"));
    CStlGeometryItem *existing = AddItem(path);
    const QJsonObject entry =
        WriteStlGeometryRecord(path, QString(), QStringLiteral("copy"), 2.0, DMatrix4x4(), {}, {}, 12);
    // An existing item can be claimed by one entry only. The first entry takes it, the second
    // finds no free item with that path and creates a new one, so two entries end as two items
    // with the same settings.
    Apply(QJsonArray{entry, entry}, 0);
    const QVector<CStlGeometryItem *> items = Items();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0), existing);
    for (const CStlGeometryItem *item : items) {
        EXPECT_EQ(item->GetName(0), QStringLiteral("copy"));
        EXPECT_EQ(item->GetScale(), 2.0);
        EXPECT_EQ(item->GetMesh().GetTriangleCount(), 12);
    }
}

TEST_F(StlGeometryEntriesTest, MissingFilesAndRefusedItemsAreReported)
{
    const QString gone = At(QStringLiteral("project/gone.stl"));
    const QString bad = At(QStringLiteral("project/bad.stl"));
    ASSERT_TRUE(CStlTestFiles::Write(bad, "not an stl file"));
    // One file does not exist and the other exists but cannot be parsed. Both count as missing, in
    // the order of the entries, and both still get an item.
    const QJsonArray entries{
        WriteStlGeometryRecord(gone, QString(), QString(), 1.0, DMatrix4x4(), {}, {}, 12),
        WriteStlGeometryRecord(bad, QString(), QString(), 1.0, DMatrix4x4(), {}, {}, 12)};
    StlRestoreReport report = Apply(entries, 0);
    EXPECT_EQ(report.Missing, (QStringList{gone, bad}));
    ASSERT_EQ(Items().size(), 2);
    EXPECT_TRUE(Items().at(0)->IsMissing());
    // The record says 12 triangles, yet the mesh is empty: the item's geometry comes from the file
    // and not from the stored count.
    EXPECT_EQ(Items().at(0)->GetMesh().GetTriangleCount(), 0);

    m_pSimulation = std::make_unique<CStlTestSimulation>();
    m_pSimulation->refuseStl = true;
    report = Apply(entries, 0);
    EXPECT_EQ(report.NotCreated, (QStringList{gone, bad}));
    // A path is reported in one list only: without an item there is no file to miss.
    EXPECT_TRUE(report.Missing.isEmpty());
    // What the factory made instead is not left behind.
    EXPECT_EQ(m_pSimulation->GetItemCount(), 0);
}

TEST_F(StlGeometryEntriesTest, NullSimulationGivesNothing)
{
    EXPECT_TRUE(SaveStlGeometryItems(nullptr, kStlType, 1).isEmpty());
    // The array holds one entry, so the empty report comes from the null simulation and not from a
    // lack of work.
    const StlRestoreReport report =
        ApplyStlGeometryEntries(nullptr, kStlType, QJsonArray{QJsonObject()}, 1, -1.0, 1);
    EXPECT_TRUE(report.Missing.isEmpty());
    EXPECT_TRUE(report.NotCreated.isEmpty());
}
} // namespace

namespace
{
TEST_F(StlGeometryEntriesTest, RestoreWarnsOnceForAllMissingFiles)
{
    const QString gone = At(QStringLiteral("project/gone.stl"));
    const QString lost = At(QStringLiteral("project/lost.stl"));
    const QJsonArray entries{
        WriteStlGeometryRecord(gone, QString(), QString(), 1.0, DMatrix4x4(), {}, {}, 12),
        WriteStlGeometryRecord(lost, QString(), QString(), 1.0, DMatrix4x4(), {}, {}, 12)};
    // The prompt service is not handed to the call below, so it has to exist before the call for
    // the prompts to be recorded.
    CScriptedPromptService prompts;
    RestoreStlGeometryItems(m_pSimulation.get(), kStlType, entries, 1, -1.0, 0);
    ASSERT_EQ(prompts.Titles(), QStringList{QStringLiteral("STL Geometry Missing")});
    EXPECT_EQ(prompts.Prompts().at(0).text,
              QStringLiteral("The following geometry files could not be found or read:\n") + gone +
                  QLatin1Char('\n') + lost);
    EXPECT_EQ(Items().size(), 2);

    m_pSimulation = std::make_unique<CStlTestSimulation>();
    m_pSimulation->refuseStl = true;
    CScriptedPromptService refused;
    RestoreStlGeometryItems(m_pSimulation.get(), kStlType, entries, 1, -1.0, 0);
    // Unlike missing files, which share one prompt, refused items are announced one by one, so two
    // entries give two prompts.
    EXPECT_EQ(refused.Titles(), (QStringList{QStringLiteral("STL Geometry"), QStringLiteral("STL Geometry")}));
    EXPECT_EQ(refused.Prompts().at(0).text, QStringLiteral("Could not restore geometry item: ") + gone);
}

TEST_F(StlGeometryEntriesTest, SimulationRestoresOnlyFromAJsonArray)
{
    const QString path = WriteCube(QStringLiteral("project/wing.stl"));
    const QByteArray bytes = JsonArrayToBytes(
        QJsonArray{WriteStlGeometryRecord(path, QString(), QString(), 1.0, DMatrix4x4(), {}, {}, 12)});
    // Three kinds of refused input: valid JSON that is not an array, the good array without its
    // last byte, and no bytes at all. The full bytes are applied last, to show that the same data
    // is accepted when complete.
    for (const QByteArray &refused : {QByteArray("{}"), bytes.left(bytes.size() - 1), QByteArray()}) {
        m_pSimulation->RestoreStlGeometry(kStlType, refused, 1, -1.0, 1);
        EXPECT_EQ(m_pSimulation->GetItemCount(), 0) << refused.toStdString();
    }
    m_pSimulation->RestoreStlGeometry(kStlType, bytes, 1, -1.0, 1);
    ASSERT_EQ(Items().size(), 1);
    EXPECT_EQ(Items().at(0)->GetMesh().GetTriangleCount(), 12);
}
} // namespace
