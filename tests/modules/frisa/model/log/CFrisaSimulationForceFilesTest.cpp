// Force files of a run's zones become hidden polygon packs in every view.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "data/memory/CMemoryManager.h"
#include "modules/frisa/model/log/ForceFileReader.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/sets/CPolygonPackSelectable.h"
#include "support/io/CPlot3DWriter.h"
#include "view/drawables/packs/CPolygonPackDrawable.h"
#include "support/modules/frisa/CGlobalLogFixture.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace
{
// Corners of the one triangle that the binary files are built from; it is repeated when a test
// needs more polygons.
const QVector<std::array<double, 3>> kTriangle{{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}};

// The tests put force files beside a global.log path, named after the zones, import them and count
// the polygon packs that are selectable in a view. Zones are added directly, so no log has to be
// read first.
class CFrisaSimulationForceFilesTest : public CGlobalLogFixture
{
protected:
    QVector<CPolygonPackSelectable *> Packs(qint64 viewId) const
    {
        QVector<CPolygonPackSelectable *> packs;
        for (ISelectable *selectable :
             CSelectableManager::Instance()->GetSelectableList(viewId, m_pSimulation->GetSimulationId())) {
            // The list holds selectables of other kinds too, so those that are not polygon packs
            // are passed over.
            if (auto *pack = dynamic_cast<CPolygonPackSelectable *>(selectable))
                packs << pack;
        }
        return packs;
    }
    static QByteArray Triangles(quint32 count)
    {
        QVector<CFrisaRunWriter::SForcePolygon> polygons;
        for (quint32 n = 0; n < count; ++n)
            polygons << CFrisaRunWriter::ForcePolygon(kTriangle);
        // The count is passed next to the polygons and has to agree with their number. With 0 the
        // result is a record without polygons, which is not the same as having no file.
        return CFrisaRunWriter::ForceRecord(2, {5, 1, 9}, count, 0.5, 1234567.0, polygons);
    }
    bool Write(const QString &name, const QByteArray &bytes) { return CPlot3DWriter::WriteFile(Path(name), bytes); }
    bool Import() { return m_pSimulation->ImportForceFiles(Path("global.log")); }
};

TEST_F(CFrisaSimulationForceFilesTest, TwoViewsGiveTwoHiddenPacksPerZone)
{
    constexpr qint64 kSecondView = 2;
    // The second view is added before the import, which then has to give each of the two views a
    // pack of its own.
    CSimulationManager::Instance()->AddSimulationToView(m_pSimulation->GetSimulationId(), kSecondView, kViewId);
    const qint64 wing = AddZone("wing", {2, 2, 2});
    // This zone has no force file: it must add neither a pack nor a prompt, which is why one pack
    // per view is expected below.
    AddZone("bare", {2, 2, 2});
    ASSERT_TRUE(Write("wing.force", Triangles(2)));
    ASSERT_TRUE(Import());
    for (const qint64 view : {kViewId, kSecondView}) {
        const QVector<CPolygonPackSelectable *> packs = Packs(view);
        ASSERT_EQ(packs.size(), 1) << view;
        EXPECT_EQ(packs[0]->GetItemId(), wing);
        EXPECT_EQ(packs[0]->GetMask(), 0x20000);
        EXPECT_EQ(packs[0]->GetPolygonCount(), 2);
        EXPECT_FALSE(packs[0]->IsVisible(false));
    }
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}

struct SFormCase {
    const char *name;
    // 0 and -1 differ: 0 writes a binary file without triangles, -1 writes none at all.
    int binaryTriangles; // -1: no binary file
    bool text;           // a text file of one triangle
    int polygons;
};

// Parameterised on its own, so that the TEST_F tests can go on using the base fixture.
class CFrisaSimulationForceFormTest : public CFrisaSimulationForceFilesTest,
                                      public ::testing::WithParamInterface<SFormCase>
{
};

// With 3 binary triangles and 1 in the text the pack must hold 3, neither 1 nor 4. A binary file
// with 0 triangles still shuts the text out, so no pack appears; the text is read only where the
// binary file is missing.
TEST_P(CFrisaSimulationForceFormTest, BinaryFormWinsOverText)
{
    const SFormCase &c = GetParam();
    AddZone("wing", {2, 2, 2});
    if (c.binaryTriangles >= 0) {
        ASSERT_TRUE(Write("wing.force", Triangles(quint32(c.binaryTriangles))));
    }
    if (c.text) {
        ASSERT_TRUE(Write("wing.force.fmt", "#t\n[0, 0, 0]\n[1, 0, 0]\n[0, 1, 0]\n"));
    }
    ASSERT_TRUE(Import());
    // A zone without polygons gets no pack at all, not an empty one. The check below is guarded
    // because the list then has no first element.
    ASSERT_EQ(Packs(kViewId).size(), c.polygons > 0 ? 1 : 0);
    if (c.polygons > 0) {
        EXPECT_EQ(Packs(kViewId)[0]->GetPolygonCount(), c.polygons);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, CFrisaSimulationForceFormTest,
                         ::testing::Values(SFormCase{"BothBinaryWins", 3, true, 3}, SFormCase{"TextAlone", -1, true, 1},
                                           SFormCase{"EmptyBinaryNotReplacedByText", 0, true, 0},
                                           SFormCase{"Neither", -1, false, 0}),
                         [](const ::testing::TestParamInfo<SFormCase> &info) { return std::string(info.param.name); });

TEST_F(CFrisaSimulationForceFilesTest, NoPolygonsNoPack)
{
    AddZone("wing", {2, 2, 2});
    QByteArray sixth = Triangles(1);
    // Only the first byte is changed; the rest stays as in the files that do give a pack. The
    // import still succeeds and asks nothing, but the zone gets no pack.
    sixth[0] = 6;
    ASSERT_TRUE(Write("wing.force", sixth));
    ASSERT_TRUE(Import());
    EXPECT_TRUE(Packs(kViewId).isEmpty());
}

// A text file's line ends, Unix or Windows, are none of the label or points.
TEST_F(CFrisaSimulationForceFilesTest, TextFilesReadAlikeWhateverTheirLineEnds)
{
    // The blank after "#" belongs to the label, so " upper wing" keeps it and "lower" has none. An
    // empty line parts the two polygons. The Windows text also lacks a line end after its last
    // point, so that point must be taken without one.
    const struct {
        const char *zone;
        const char *text;
    } cases[] = {
        {"unix", "# upper wing\n[0, 0, 0]\n[1, 0, 0]\n[0, 1, 0]\n\n#lower\n[0, 0, 1]\n[1, 0, 1]\n[0, 1, 1]\n"},
        {"windows",
         "# upper wing\r\n[0, 0, 0]\r\n[1, 0, 0]\r\n[0, 1, 0]\r\n\r\n#lower\r\n[0, 0, 1]\r\n[1, 0, 1]\r\n[0, 1, 1]"},
    };
    for (const auto &c : cases) {
        AddZone(c.zone, {2, 2, 2});
        ASSERT_TRUE(Write(QStringLiteral("%1.force.fmt").arg(c.zone), c.text));
    }
    ASSERT_TRUE(Import());
    const QVector<CPolygonPackSelectable *> packs = Packs(kViewId);
    ASSERT_EQ(packs.size(), 2);
    for (const CPolygonPackSelectable *pack : packs) {
        EXPECT_EQ(pack->GetPack()->GetLabels(), (QStringList{" upper wing", "lower"}));
        const QVector<QVector<DVector3D>> polygons = pack->GetPack()->GetPolygons();
        ASSERT_EQ(polygons.size(), 2);
        // value gives a default vector for a missing point, so a polygon that lost its last point
        // fails the comparison and does not stop the run.
        EXPECT_EQ(polygons[1].value(2), (DVector3D{0, 1, 1}));
    }
}

TEST_F(CFrisaSimulationForceFilesTest, UnreadableFileIsNamedAndTheNextZoneRead)
{
    AddZone("locked", {2, 2, 2});
    AddZone("wing", {2, 2, 2});
    ASSERT_TRUE(Write("locked.force", Triangles(1)));
    // Empty permissions take away every right to read the file.
    ASSERT_TRUE(QFile::setPermissions(Path("locked.force"), QFileDevice::Permissions()));
    // Some users, such as root, can open the file all the same. The failure under test cannot be
    // brought about then, so the test is skipped.
    if (QFile(Path("locked.force")).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "permissions are not enforced for this user";
    ASSERT_TRUE(Write("wing.force", Triangles(1)));
    ASSERT_TRUE(Import());
    // The unreadable file costs one prompt and its own zone only: the import goes on and still
    // returns true.
    ASSERT_EQ(m_Prompts.Prompts().size(), 1);
    EXPECT_EQ(m_Prompts.Prompts()[0].title, QString("Read File"));
    EXPECT_EQ(m_Prompts.Prompts()[0].text,
              QStringLiteral("Failed to open file %1 for reading").arg(Path("locked.force")));
    EXPECT_EQ(Packs(kViewId).size(), 1);
}

// A force file is asked of the Memory Limit at what its form was measured to
// take, twice a binary file's bytes and once a text's: a file within it is
// read (both were asked for four times their bytes before), one a byte
// beyond it refused by name.
TEST_F(CFrisaSimulationForceFilesTest, AFileIsAskedForWhatItsFormWasMeasuredToTake)
{
    const QByteArray binary = Triangles(4);
    const QByteArray text = "# wing\n[0, 0, 0]\n[1, 0, 0]\n[0, 1, 0]\n";
    // The limits lie on both sides of the border. The text has 37 bytes and is asked for once its
    // size: a limit of 37 lets it in, 36 does not.
    const struct
    {
        const char *zone;
        const char *suffix;
        QByteArray bytes;
        qint64 limit;
        bool read;
    } cases[] = {
        {"binary-within", ".force", binary, kBinaryForceBytesPerFileByte * binary.size(), true},
        {"binary-beyond", ".force", binary, kBinaryForceBytesPerFileByte * binary.size() - 1, false},
        {"text-within", ".force.fmt", text, kTextForceBytesPerFileByte * text.size(), true},
        {"text-beyond", ".force.fmt", text, kTextForceBytesPerFileByte * text.size() - 1, false},
    };
    QString previous;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zone);
        // Only this case's zone has a file.
        QFile::remove(previous);
        // Zones from earlier passes stay in the simulation, so their files have to go: otherwise
        // they would be read again under this pass's limit.
        const qint64 zone = AddZone(c.zone, {2, 2, 2});
        previous = Path(QString::fromLatin1(c.zone) + c.suffix);
        ASSERT_TRUE(CPlot3DWriter::WriteFile(previous, c.bytes));
        // Prompts pile up over the passes, so only the growth since this point is compared.
        const int prompts = m_Prompts.Prompts().size();
        CMemoryManager::Instance().SetMemoryLimit(c.limit);
        const bool imported = Import();
        // The manager is shared, and a failed ASSERT leaves the test at once. The limit is
        // therefore put back before the result is checked, or later tests would run under it.
        CMemoryManager::Instance().SetMemoryLimit(0);
        ASSERT_TRUE(imported);
        const QVector<CPolygonPackSelectable *> packs = Packs(kViewId);
        // Packs are picked by the zone's id, so packs of other zones do not count.
        EXPECT_EQ(std::count_if(packs.begin(), packs.end(), [zone](auto *pack) { return pack->GetItemId() == zone; }),
                  c.read ? 1 : 0);
        ASSERT_EQ(m_Prompts.Prompts().size(), prompts + (c.read ? 0 : 1));
        if (!c.read) {
            // A refused case lies one byte under its need, so the bytes needed are the limit plus
            // 1: for the text, 37 needed against 36 left.
            EXPECT_EQ(m_Prompts.Prompts().last().text,
                      QStringLiteral("File %1 of %2 bytes is not read: its polygons cannot be held: they take %3 "
                                     "bytes, more than the %4 bytes the Memory Limit leaves")
                          .arg(previous)
                          .arg(c.bytes.size())
                          .arg(c.limit + 1)
                          .arg(c.limit));
        }
    }
}

TEST_F(CFrisaSimulationForceFilesTest, ZoneNameOutsideTheRunDirectoryReadsNothing)
{
    QDir(m_Folder.path()).mkdir("run");
    // Seen from the folder "run", this name leads to the wing.force one level up. That file does
    // exist, so an empty result means that the name was turned down, not that the file was
    // missing.
    AddZone("../wing", {2, 2, 2});
    ASSERT_TRUE(Write("wing.force", Triangles(1)));
    ASSERT_TRUE(m_pSimulation->ImportForceFiles(Path("run/global.log")));
    EXPECT_TRUE(Packs(kViewId).isEmpty());
}
} // namespace
