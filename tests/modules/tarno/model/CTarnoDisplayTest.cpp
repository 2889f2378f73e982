// The display state records, view display objects and display files of a
// Tarno simulation: what a record or object names is made, reused or
// removed, damaged records change nothing, and the files are written,
// offered and read in each of their forms.
#include "support/modules/tarno/CTarnoSourceScene.h"

#include "support/CapturedMessages.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/display/CViewDisplayRecord.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "selection/selectables/CSelectable.h"
#include "view/drawables/IDrawable.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <functional>

namespace
{
using Writer = CUnstructuredCgnsWriter;

// A Tarno block that counts the display records applied to it and keeps
// the version number of the last record or object.
class CCountingBlock : public CTarnoUnsBlock
{
public:
    // The call is counted before the base class judges the record, so restores means records
    // handed over, not records accepted.
    bool RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version) override
    {
        ++restores;
        lastVersion = version;
        return CTarnoUnsBlock::RestoreDisplayRecord(record, viewId, version);
    }
    // Leaves restores alone: that counter is about binary records only, while lastVersion follows
    // both forms.
    bool RestoreDisplayJson(const QJsonObject &json, qint64 viewId, double version) override
    {
        lastVersion = version;
        return CTarnoUnsBlock::RestoreDisplayJson(json, viewId, version);
    }
    int restores = 0;
    double lastVersion = 0.0;
};

// A Tarno simulation whose blocks count their applied display records.
class CCountingTarnoSimulation : public CTarnoSimulation
{
public:
    qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index, qint64 itemId,
                      qint64 subId) override
    {
        // Only blocks are replaced; other item types are made by the base class.
        if (itemType != BlockItemType)
            return CTarnoSimulation::CreateItem(itemType, auxValue, createSelectables, index, itemId, subId);
        // An id of -1 asks for a new one, and any other id is kept as given. NextItemId is called
        // only in the first case, so no id is used up when the caller brings its own.
        return AdoptItem(new CCountingBlock(), index, itemId == -1 ? NextItemId() : itemId, subId, createSelectables);
    }
};

class CTarnoDisplayTest : public CTarnoSourceScene
{
protected:
    // Block() depends on this: its cast to CCountingBlock holds only because the scene's
    // simulation is made here.
    CKelvoSimulation *MakeSimulation() const override { return new CCountingTarnoSimulation(); }

    void SetUp() override
    {
        CTarnoSourceScene::SetUp();
        // One zone gives one block named after it, with two faces. The display tests look for the
        // name "slab" in the exported objects, so it cannot be changed here alone.
        const QString grid = WriteCgns("slab.cgns", {Writer::FlowZone("slab", {"Wall_top", "far"})});
        Tarno().SetDirectory(m_Folder.path());
        Tarno().BuildBlocksFromGridFile(grid, grid, {}, {});
        // Block() takes the first entry of this list without looking, so the count is settled
        // before a test body runs.
        ASSERT_EQ(Tarno().GetItemList(CTarnoSimulation::BlockItemType).size(), 1);
    }

    // Dereferences the cast unchecked. It needs at least one block in the simulation, and that
    // block must come from CCountingTarnoSimulation.
    CCountingBlock &Block() const
    {
        return *dynamic_cast<CCountingBlock *>(Tarno().GetItemList(CTarnoSimulation::BlockItemType).first());
    }
    // The first drawable of the block's first face in the view.
    IDrawable *WallDrawable() const
    {
        // Null comes back when the face has no selectable in the view or the selectable has no
        // drawable. The block must have at least one face, because first() is called on its ids.
        const QVector<ISelectable *> faces = Block().GetBCSelectables(kViewId, Block().GetBCIds().first());
        if (faces.isEmpty() || faces.first()->GetDrawables(false).isEmpty())
            return nullptr;
        return faces.first()->GetDrawables(false).first();
    }
    // Without a drawable the result is -1, which no test expects, so a missing wall shows up as a
    // failed comparison and not as a crash.
    double WallAlpha() const
    {
        const IDrawable *drawable = WallDrawable();
        return drawable ? drawable->GetAlphaValue() : -1.0;
    }
    // Does nothing when there is no drawable; a later check of WallAlpha then reports -1.
    void SetWallAlpha(double alpha) const
    {
        if (IDrawable *drawable = WallDrawable())
            drawable->SetAlphaValue(alpha);
    }

    // The masks used in these tests are 4 for coordinate surfaces, 8 for ISO surfaces, 16 for
    // extreme points and 64 for streamlines.
    QVector<ISelectable *> OfMask(qint64 mask) const
    {
        return CSelectableManager::Instance()->GetSelectablesByMask(kViewId, m_nSimulationId, mask, false);
    }
    // The serials of the view's derived objects of the mask.
    QVector<qint64> Serials(qint64 mask) const
    {
        QVector<qint64> serials;
        for (const ISelectable *selectable : OfMask(mask))
            serials.append(selectable->GetSerial());
        return serials;
    }
    // The order of the masks is fixed, and tests index into the result. With one object of each
    // kind, position 2 is the extreme point; with a second coordinate surface, position 2 is the
    // ISO surface.
    QVector<qint64> AllSerials() const
    {
        QVector<qint64> serials;
        for (const qint64 mask : {4, 8, 16, 64})
            serials += Serials(mask);
        return serials;
    }
    // Null when there is no surface at that position, so a test can also use it to ask whether one
    // exists.
    CCoordinateSurfaceSelectable *Surface(int at = 0) const
    {
        const QVector<ISelectable *> surfaces = OfMask(4);
        return at < surfaces.size() ? dynamic_cast<CCoordinateSurfaceSelectable *>(surfaces[at]) : nullptr;
    }
    CISOSurfaceSelectable *IsoSurface(qint64 serial) const
    {
        return dynamic_cast<CISOSurfaceSelectable *>(
            CSelectableManager::Instance()->FindSelectable(kViewId, -1, serial));
    }

    // One derived object of each kind; the ISO surface over the block.
    void MakeDerivedObjects()
    {
        Tarno().CreateCoordinateSurface(kViewId, false);
        CISOSurfaceSelectable *iso = IsoSurface(Tarno().CreateISOSurface(kViewId, false));
        ASSERT_NE(iso, nullptr);
        // The subject matters for saving: a record names an ISO surface's blocks, and a surface
        // whose blocks cannot be found is skipped on restore.
        iso->SetSubjectItems({Block().GetId()});
        Tarno().CreateExtremePoint(kViewId, false);
        Tarno().CreateStreamline(kViewId, false);
        // A fatal check inside a helper only leaves the helper; the calling test goes on.
        ASSERT_EQ(AllSerials().size(), 4);
    }

    // The stream keeps Qt's default version, byte order and number precision. The results are
    // compared with, or read as, records of the simulation, so changing a setting here would break
    // the match.
    static QByteArray Bytes(const std::function<void(QDataStream &)> &write)
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        write(out);
        return bytes;
    }

    QString WriteFile(const QString &name, const QByteArray &content) const { return WriteText(name, content); }
};

TEST_F(CTarnoDisplayTest, TheSavedViewIsTheSavedSnapshotAndEmptyBytesChangeNothing)
{
    MakeDerivedObjects();
    SetWallAlpha(0.25);
    // These bytes are no valid display record. Getting them back shows that the saved snapshot is
    // returned as it is, without being read.
    Tarno().SetSavedDisplay("snapshot");
    // View -1 asks for the saved snapshot, while a real view is written afresh from what it shows.
    EXPECT_EQ(Tarno().SaveDisplayState(-1), QByteArray("snapshot"));
    const QByteArray record = Tarno().SaveDisplayState(kViewId);
    EXPECT_NE(record, QByteArray("snapshot"));

    const QVector<qint64> before = AllSerials();
    // Empty bytes count as success, not as a damaged record: true is returned and the view keeps
    // its objects, their serials and the wall's alpha.
    EXPECT_TRUE(Tarno().RestoreDisplayState(QByteArray(), kViewId, -1.0));
    EXPECT_EQ(AllSerials(), before);
    EXPECT_DOUBLE_EQ(WallAlpha(), 0.25);
    EXPECT_EQ(Tarno().SaveDisplayState(kViewId), record);
}

TEST_F(CTarnoDisplayTest, ARecordEndsWithTheGeometryAndComesBackWhole)
{
    MakeDerivedObjects();
    SetWallAlpha(0.5);
    const QByteArray record = Tarno().SaveDisplayState(kViewId);
    // The head is written separately from the same state and with the same masks, so its length
    // tells where the geometry starts in the record.
    const QByteArray head = Bytes([&](QDataStream &out) {
        CViewDisplayRecord::WriteHead(out, Tarno(), kViewId, ViewDisplayMasks(4, 8, 16, 64, 2));
    });
    ASSERT_TRUE(record.startsWith(head));
    // Only the geometry's JSON array follows the head.
    QDataStream tail(record.mid(head.size()));
    QByteArray geometry;
    // Reading a QByteArray consumes its length and exactly that many bytes. If the stream is then
    // at its end, nothing else follows the geometry.
    tail >> geometry;
    EXPECT_TRUE(QJsonDocument::fromJson(geometry).isArray()) << geometry.toStdString();
    EXPECT_TRUE(tail.atEnd());

    // Streamlines are not in the record: the one made stays.
    const QVector<qint64> streamlines = Serials(64);
    SetWallAlpha(1.0);
    // A second surface that the record does not know gives the restore something to remove: the
    // count must go from 2 back to 1.
    Tarno().CreateCoordinateSurface(kViewId, false);
    ASSERT_EQ(Serials(4).size(), 2);
    ASSERT_TRUE(Tarno().RestoreDisplayState(record, kViewId, -1.0));
    EXPECT_DOUBLE_EQ(WallAlpha(), 0.5);
    EXPECT_EQ(Serials(4).size(), 1);
    EXPECT_EQ(Serials(64), streamlines);
    // Saving again must give the same bytes, which also covers what the checks above do not look
    // at one by one.
    EXPECT_EQ(Tarno().SaveDisplayState(kViewId), record);
}

TEST_F(CTarnoDisplayTest, DamagedRecordsAreRefusedBeforeAnythingChanges)
{
    MakeDerivedObjects();
    SetWallAlpha(0.5);
    const QByteArray record = Tarno().SaveDisplayState(kViewId);
    // Kept as a number because a record cut exactly here is accepted, while a cut at any other
    // length is refused.
    const int headSize = Bytes([&](QDataStream &out) {
                             CViewDisplayRecord::WriteHead(out, Tarno(), kViewId, ViewDisplayMasks(4, 8, 16, 64, 2));
                         }).size();
    // The live view now differs from the record in two ways: alpha 1.0 instead of 0.5, and two
    // coordinate surfaces instead of one. Either state can therefore be recognised after a
    // restore.
    SetWallAlpha(1.0);
    Tarno().CreateCoordinateSurface(kViewId, false);
    const QVector<qint64> before = AllSerials();

    struct SCase {
        const char *label;
        QByteArray bytes;
        bool restored;
    };
    // A record starts with its block count. The first row claims no blocks and then 2^40
    // coordinate surfaces with no data behind them, so the count cannot be believed before the
    // data is read. The last two rows are accepted: the geometry may be absent, and extra bytes
    // after it are ignored.
    QVector<SCase> cases = {
        {"2^40 coordinate surfaces",
         Bytes([](QDataStream &out) { out << qint64(0) << (qint64(1) << 40) << qint64(0) << qint64(0); }), false},
        {"a negative block count", Bytes([](QDataStream &out) { out << qint64(-1); }), false},
        {"ending before the geometry", record.left(headSize), true},
        {"something after the geometry", record + Bytes([](QDataStream &out) { out << qint32(0); }), true},
    };
    // Tries every shorter length of the record. Size 0 is left out because empty bytes are a
    // success, and headSize because it has its own row above.
    for (int size = 1; size < record.size(); ++size) {
        if (size != headSize)
            cases.append({"cut short", record.left(size), false});
    }
    for (const SCase &c : cases) {
        // The cut records share one label, so the size is needed to tell which length failed.
        SCOPED_TRACE(std::string(c.label) + " at " + std::to_string(c.bytes.size()));
        EXPECT_EQ(Tarno().RestoreDisplayState(c.bytes, kViewId, -1.0), c.restored);
        if (c.restored) {
            EXPECT_DOUBLE_EQ(WallAlpha(), 0.5);
            EXPECT_EQ(Serials(4).size(), 1);
            // Back to the state before for the next case.
            SetWallAlpha(1.0);
            Tarno().CreateCoordinateSurface(kViewId, false);
        } else {
            EXPECT_DOUBLE_EQ(WallAlpha(), 1.0);
            EXPECT_EQ(Serials(4).size(), 2);
            // Two coordinate surfaces come first in the list, so position 2 holds the ISO surface.
            // Its old serial shows that it was neither removed nor made again.
            EXPECT_EQ(Serials(8), before.mid(2, 1));
        }
    }
}

TEST_F(CTarnoDisplayTest, AStoredPlaneValueIsClampedIntoItsStoredRange)
{
    Tarno().CreateCoordinateSurface(kViewId, false);
    CCoordinateSurfaceSelectable *surface = Surface();
    ASSERT_NE(surface, nullptr);
    // The record is expected to reuse this surface, so the pointer stays usable through the cases
    // and the serial must not change.
    const qint64 serial = surface->GetSerial();
    struct SCase {
        double value;
        double lower;
        double upper;
        double expected;
    };
    // With a range of 0 to 2, the value 5 becomes 2, -3 becomes 0, and 1.5 is kept.
    const SCase cases[] = {{5.0, 0.0, 2.0, 2.0}, {-3.0, 0.0, 2.0, 0.0}, {1.5, 0.0, 2.0, 1.5}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.value);
        const QByteArray settings = surface->SaveDisplaySettings();
        const QByteArray record = Bytes([&](QDataStream &out) {
            // The order is the format: no blocks, one coordinate surface with its normal, value,
            // lower and upper bound and settings, then no ISO surfaces and no extreme points. The
            // record stops before the geometry, which is allowed.
            out << qint64(0) << qint64(1) << 0.0 << 0.0 << 1.0 << c.value << c.lower << c.upper << settings << qint64(0)
                << qint64(0);
        });
        ASSERT_TRUE(Tarno().RestoreDisplayState(record, kViewId, -1.0));
        ASSERT_EQ(Serials(4), QVector<qint64>{serial});
        EXPECT_EQ(surface->GetIntersector()->GetNormal(), (DVector3D{0.0, 0.0, 1.0}));
        EXPECT_DOUBLE_EQ(surface->GetIntersector()->GetValue(), c.expected);
        EXPECT_EQ(surface->GetIntersector()->GetPlaneRange(), std::make_pair(c.lower, c.upper));
    }
}

TEST_F(CTarnoDisplayTest, AnISOSurfaceWithoutSubjectsLeftIsSkippedAndTheNextReusesTheSame)
{
    const qint64 goneId = Tarno().CreateItem(CTarnoSimulation::BlockItemType, 0, false, -1, -1, 0);
    // The identity has to be taken while the block still exists. After the deletion it names a
    // block that cannot be found.
    const QByteArray goneIdentity = Tarno().FindItem(goneId, -1)->SaveIdentity();
    Tarno().DeleteItem(goneId, -1);
    const qint64 serial = Tarno().CreateISOSurface(kViewId, false);
    CISOSurfaceSelectable *iso = IsoSurface(serial);
    ASSERT_NE(iso, nullptr);
    const QByteArray settings = iso->SaveDisplaySettings();
    const QByteArray blockIdentity = Block().SaveIdentity();

    struct SCase {
        const char *label;
        // The outer list has one entry per ISO surface in the record, the inner one the identities
        // of that surface's blocks.
        QVector<QVector<QByteArray>> subjects;
        int surfaces;
    };
    // In the first row the surface of the gone block is skipped, and the second one takes over the
    // existing surface with its serial. The row with only gone blocks has to stay last: it leaves
    // no ISO surface in the view, and iso points to the one made above.
    const SCase cases[] = {
        {"gone, then the block", {{goneIdentity}, {blockIdentity}}, 1},
        {"the block and the gone one", {{goneIdentity, blockIdentity}}, 1},
        {"only gone ones", {{goneIdentity}, {}}, 0},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray record = Bytes([&](QDataStream &out) {
            out << qint64(0) << qint64(0) << qint64(c.subjects.size());
            for (const QVector<QByteArray> &subjects : c.subjects)
                out << subjects << settings;
            // No extreme points. The count must still be there, since a record that ends inside
            // its head is refused.
            out << qint64(0);
        });
        ASSERT_TRUE(Tarno().RestoreDisplayState(record, kViewId, -1.0));
        ASSERT_EQ(Serials(8).size(), c.surfaces);
        if (c.surfaces == 1) {
            EXPECT_EQ(Serials(8).first(), serial);
            // In the mixed case the gone block is dropped from the subjects and the surface lives
            // on with the remaining one.
            EXPECT_EQ(iso->GetSubjectItems(), QVector<qint64>{Block().GetId()});
        }
    }
}

TEST_F(CTarnoDisplayTest, ABlockIsGivenItsRecordOnlyWhenItDiffers)
{
    SetWallAlpha(0.5);
    const QByteArray record = Tarno().SaveDisplayState(kViewId);
    struct SCase {
        const char *label;
        double alphaBefore;
        int restores;
    };
    // With alpha already at 0.5 the block's own record equals the stored one, so it is not handed
    // over. At 0.75 they differ and it is handed over once.
    const SCase cases[] = {{"unchanged", 0.5, 0}, {"changed", 0.75, 1}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        SetWallAlpha(c.alphaBefore);
        // The counter runs on over the cases, so it is cleared just before the restore that is
        // measured.
        Block().restores = 0;
        ASSERT_TRUE(Tarno().RestoreDisplayState(record, kViewId, -1.0));
        EXPECT_EQ(Block().restores, c.restores);
        EXPECT_DOUBLE_EQ(WallAlpha(), 0.5);
    }
}

TEST_F(CTarnoDisplayTest, TheViewDisplayObjectHasNoStructuralPoints)
{
    MakeDerivedObjects();
    const QJsonObject display = Tarno().ExportDisplayJson(kViewId);
    // QJsonObject returns its keys sorted, so the expected list is alphabetical. The whole list is
    // compared, so a new section in the export fails here until it is added.
    EXPECT_EQ(display.keys(), (QStringList{"coordinateSurfaces", "extremePoints", "geometries", "isoSurfaces",
                                           "meshBlocks", "streamlines"}));
    const QJsonArray blocks = display.value("meshBlocks").toArray();
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks.first().toObject().value("blockName"), "slab");
    // The ISO surface names its block by name here, where the binary record uses the identity.
    EXPECT_EQ(display.value("isoSurfaces").toArray().first().toObject().value("itemNames").toArray(),
              QJsonArray{"slab"});
    for (const char *key : {"coordinateSurfaces", "streamlines", "extremePoints"})
        EXPECT_EQ(display.value(key).toArray().size(), 1) << key;
}

TEST_F(CTarnoDisplayTest, BlocksAreFoundUnderEitherKeyByNameElseByIdentity)
{
    SetWallAlpha(0.5);
    // The display part is taken from a real export made at alpha 0.5, so applying it to a wall at
    // 1.0 is visible.
    const QJsonObject disp =
        Tarno().ExportDisplayJson(kViewId).value("meshBlocks").toArray().first().toObject().value("disp").toObject();
    // JSON has no type for raw bytes, so the identity and the binary record travel as Base64 text.
    const QString identity = QString::fromLatin1(Block().SaveIdentity().toBase64());
    const QString record = QString::fromLatin1(Block().SaveDisplayRecord(kViewId).toBase64());
    struct SCase {
        const char *label;
        QJsonObject display;
        double alpha;
    };
    const QJsonArray named{QJsonObject{{"blockName", "slab"}, {"disp", disp}}};
    // An empty "meshBlocks" still wins over a filled "blocks": the presence of the key decides,
    // not its content, and the wall stays at 1.0. An identity helps only where the name finds no
    // block or is missing.
    const SCase cases[] = {
        {"meshBlocks", {{"meshBlocks", named}}, 0.5},
        {"blocks", {{"blocks", named}}, 0.5},
        {"meshBlocks before blocks", {{"meshBlocks", QJsonArray()}, {"blocks", named}}, 1.0},
        {"an unknown name with its identity",
         {{"blocks", QJsonArray{QJsonObject{{"blockName", "nope"}, {"identification", identity}, {"disp", disp}}}}},
         0.5},
        {"an unknown name alone", {{"blocks", QJsonArray{QJsonObject{{"blockName", "nope"}, {"disp", disp}}}}}, 1.0},
        {"a binary record by identity",
         {{"meshBlocks", QJsonArray{QJsonObject{{"identification", identity}, {"disp", record}}}}},
         0.5},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        SetWallAlpha(1.0);
        // The result is true even in the rows where no block is found; only the wall's alpha tells
        // the difference.
        ASSERT_TRUE(Tarno().ApplyDisplayJson(c.display, kViewId, 1.0));
        EXPECT_DOUBLE_EQ(WallAlpha(), c.alpha);
    }
}

TEST_F(CTarnoDisplayTest, ThePlaneOfACoordinateSurfaceElement)
{
    struct SCase {
        const char *label;
        QJsonObject element;
        DVector3D normal;
        double value;
    };
    // A value outside the range is taken as it stands, 7 with a range of 0 to 2, whereas the
    // binary record clamps it. Without a value the lower bound is used, here 1. Without a normal,
    // range and value are both ignored and the plane stays at 0.5 along x.
    const SCase cases[] = {
        {"normal, range and value",
         {{"planeNormal", QJsonArray{0.0, 1.0, 0.0}}, {"planeRange", QJsonArray{0.0, 2.0}}, {"planeValue", 7.0}},
         {0.0, 1.0, 0.0},
         7.0},
        {"normal and range",
         {{"planeNormal", QJsonArray{0.0, 1.0, 0.0}}, {"planeRange", QJsonArray{1.0, 2.0}}},
         {0.0, 1.0, 0.0},
         1.0},
        {"range and value without a normal",
         {{"planeRange", QJsonArray{1.0, 2.0}}, {"planeValue", 7.0}},
         {1.0, 0.0, 0.0},
         0.5},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        // The surface of the previous case is reused, so it is made only when the view has none.
        if (!Surface())
            Tarno().CreateCoordinateSurface(kViewId, false);
        ASSERT_NE(Surface(), nullptr);
        // Every case starts from this plane. Its normal and value differ from the applied ones, so
        // an element that changes nothing can be told from one that does.
        Surface()->GetIntersector()->SetPlane(DVector3D{1.0, 0.0, 0.0}, 0.5);
        QJsonObject element = c.element;
        element.insert("selectable", QJsonObject());
        ASSERT_TRUE(Tarno().ApplyDisplayJson(QJsonObject{{"coordinateSurfaces", QJsonArray{element}}}, kViewId, 1.0));
        ASSERT_EQ(Serials(4).size(), 1);
        EXPECT_EQ(Surface()->GetIntersector()->GetNormal(), c.normal);
        EXPECT_DOUBLE_EQ(Surface()->GetIntersector()->GetValue(), c.value);
    }
}

TEST_F(CTarnoDisplayTest, ACoordinateSurfaceElementWithAShortNormalIsLeftOutWithAWarning)
{
    struct SCase {
        const char *label;
        QJsonObject element;
    };
    // The plane's keys are read both beside "selectable" and inside it, so a bad normal must be
    // caught in either place. Three strings have the right length but are still refused.
    const SCase cases[] = {
        {"beside the selectable", {{"planeNormal", QJsonArray{0.0, 1.0}}, {"selectable", QJsonObject()}}},
        {"in the selectable",
         {{"selectable", QJsonObject{{"planeNormal", QJsonArray{0.0}}, {"planeValue", 7.0}}}}},
        {"not numbers", {{"planeNormal", QJsonArray{"0", "1", "0"}}, {"selectable", QJsonObject()}}},
    };
    // This good element stands before the bad one. The single surface left must carry its normal,
    // so the bad element neither spoils its neighbour nor overwrites it.
    const QJsonObject kept{{"planeNormal", QJsonArray{0.0, 0.0, 1.0}}, {"selectable", QJsonObject()}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        // Created anew in the loop, so a warning from an earlier case cannot satisfy the check of
        // this one.
        CCapturedMessages messages;
        // A bad element does not fail the whole object: the call returns true and the warning is
        // the only sign.
        ASSERT_TRUE(Tarno().ApplyDisplayJson(QJsonObject{{"coordinateSurfaces", QJsonArray{kept, c.element}}},
                                             kViewId, 1.0));
        ASSERT_EQ(Serials(4).size(), 1);
        EXPECT_EQ(Surface()->GetIntersector()->GetNormal(), (DVector3D{0.0, 0.0, 1.0}));
        EXPECT_TRUE(messages.AnyContains("invalid saved plane normal (\"planeNormal\" must be three numbers)"))
            << messages.Warnings().join('\n').toStdString();
    }
}

TEST_F(CTarnoDisplayTest, AViewDisplayObjectLeavesExactlyTheObjectsItNames)
{
    MakeDerivedObjects();
    const QJsonObject display = Tarno().ExportDisplayJson(kViewId);
    const QVector<qint64> before = AllSerials();
    struct SCase {
        const char *label;
        QStringList emptied;
        QVector<int> counts; // coordinate surfaces, ISO surfaces, extreme points, streamlines
    };
    // An empty array means that the view shall have no object of that kind, so the existing ones
    // are removed.
    const SCase cases[] = {
        {"everything", {}, {1, 1, 1, 1}},
        {"no streamlines", {"streamlines"}, {1, 1, 1, 0}},
        {"no coordinate surfaces or ISO surfaces", {"coordinateSurfaces", "isoSurfaces"}, {0, 0, 1, 1}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        QJsonObject applied = display;
        for (const QString &key : c.emptied)
            applied.insert(key, QJsonArray());
        ASSERT_TRUE(Tarno().ApplyDisplayJson(applied, kViewId, 1.0));
        // Has to stay in the order of the counts in the table: coordinate surfaces, ISO surfaces,
        // extreme points, streamlines.
        const qint64 masks[] = {4, 8, 16, 64};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Serials(masks[k]).size(), c.counts[k]) << masks[k];
        // Everything back for the next case.
        ASSERT_TRUE(Tarno().ApplyDisplayJson(display, kViewId, 1.0));
    }
    // What was reused kept its serial; only the removed kinds were made anew.
    EXPECT_EQ(AllSerials().size(), before.size());
    // Position 2 is the extreme point. No case empties that kind, so it must have lived through
    // all the applications with its serial unchanged.
    EXPECT_EQ(Serials(16), before.mid(2, 1));
}

TEST_F(CTarnoDisplayTest, ADisplayFileIsWrittenInTheResultFolderWithItsSectionsInOrder)
{
    m_Window.m_bHasViewer = true;
    // Any recognisable object will do: it only has to turn up unchanged under "viewer" in the
    // file.
    m_Window.m_ViewerJson = QJsonObject{{"camera", 1}};
    SetWallAlpha(0.5);
    struct SCase {
        const char *label;
        QString directory;
    };
    // When the directory is set to a grid file, the display file goes into the folder that holds
    // that grid.
    const SCase cases[] = {{"a folder", m_Folder.path()}, {"a grid file", Path("slab.cgns")}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        // The name is only exact to the second, so a file of the previous case could be
        // overwritten or counted as a second one. Removing it first makes the count of one
        // reliable.
        for (const QString &old : QDir(m_Folder.path()).entryList({"*.disp"}))
            QFile::remove(Path(old));
        Tarno().SetDirectory(c.directory);
        ASSERT_TRUE(Tarno().SaveDisplayFile(kViewId)) << Boxes().join("\n").toStdString();
        const QStringList written = QDir(m_Folder.path()).entryList({"*.disp"});
        ASSERT_EQ(written.size(), 1);
        EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d~\\d\\d:\\d\\d:\\d\\d~analyze\\.disp$")
                        .match(written.first())
                        .hasMatch())
            << written.first().toStdString();
        QFile file(Path(written.first()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        // Parsing loses the order of the keys, so the section that must come first is checked in
        // the raw text, along with the indentation.
        EXPECT_TRUE(content.startsWith("{\n    \"userCustomSettings\": {"));
        const QJsonObject root = QJsonDocument::fromJson(content).object();
        EXPECT_EQ(root.value("version"), 1.0);
        EXPECT_EQ(root.value("viewer"), m_Window.m_ViewerJson);
        EXPECT_EQ(root.value("viewportDisp"), Tarno().ExportDisplayJson(kViewId));
    }
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join("\n").toStdString();
}

TEST_F(CTarnoDisplayTest, ADisplayFileThatCannotBeWrittenIsTold)
{
    m_Window.m_bHasViewer = true;
    // This folder is never created, so opening the file in it fails.
    Tarno().SetDirectory(Path("gone"));
    EXPECT_FALSE(Tarno().SaveDisplayFile(kViewId));
    ASSERT_EQ(Boxes().size(), 1);
    // The path is escaped because a folder name may hold characters with a meaning in a pattern.
    // The time in the file name is not known, so any text without a slash is accepted before the
    // ending.
    EXPECT_TRUE(QRegularExpression("^Display File: Failed to save display file:\n" +
                                   QRegularExpression::escape(Path("gone")) + "/[^/]+~analyze\\.disp$")
                    .match(Boxes().first())
                    .hasMatch())
        << Boxes().first().toStdString(); // Closing at the end of the test writes one again, into no folder.
    Tarno().SetDirectory(QString());
}

TEST_F(CTarnoDisplayTest, DisplayFilesAreReadInEachForm)
{
    m_Window.m_bHasViewer = true;
    MakeDerivedObjects();
    SetWallAlpha(0.5);
    const QByteArray state = Tarno().SaveDisplayState(kViewId);
    const QJsonObject display = Tarno().ExportDisplayJson(kViewId);
    const QByteArray json = QJsonDocument(QJsonObject{{"version", 1}, {"viewportDisp", display}}).toJson();
    // The binary form is a version number, the view's record and one more byte array, empty here.
    const QByteArray binary = Bytes([&](QDataStream &out) { out << 1.7 << state << QByteArray(); });
    struct SCase {
        const char *label;
        QByteArray content;
        bool loaded;
        QString box;
        double alpha;
        double version; // handed to the block
    };
    // Without a version the block is given -1. Cutting 9 bytes takes the 4 of the empty last array
    // and 5 of the view's record, so the record itself is incomplete. Text that opens like an
    // object but does not parse gets the format message, while an array gets the same message as
    // the cut binary.
    const SCase cases[] = {
        {"JSON after blanks", " \n\t" + json, true, QString(), 0.5, 1.0},
        {"JSON under \"disp\" without a version", QJsonDocument(QJsonObject{{"disp", display}}).toJson(), true,
         QString(), 0.5, -1.0},
        {"binary", binary, true, QString(), 0.5, 1.7},
        {"binary cut short", binary.left(binary.size() - 9), false, "Failed to load display data from:\n%1", 1.0, 0.0},
        {"bad JSON", "  {\"version\": ", false, "Invalid display file format:\n%1", 1.0, 0.0},
        {"a JSON array", "[1]", false, "Failed to load display data from:\n%1", 1.0, 0.0},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        SetWallAlpha(1.0);
        SMirrorSettings mirror;
        // The mirror is switched on before the load so that a reset can be seen afterwards.
        mirror.mirrorX = true;
        CSimulationManager::Instance()->SetMirrorSettings(kViewId, m_nSimulationId, mirror);
        // Cleared so that the path found later can only come from this load; after a failed one it
        // must still be empty.
        Tarno().SetDisplayFile(QString());
        // Zero is the value expected for the failing files, meaning that nothing of them reached
        // the block.
        Block().lastVersion = 0.0;
        // The list of boxes grows over the cases, so only the difference is checked.
        const int boxes = Boxes().size();
        const QString path = WriteFile("view.disp", c.content);
        EXPECT_EQ(Tarno().LoadDisplayFile(path, kViewId), c.loaded);
        EXPECT_DOUBLE_EQ(WallAlpha(), c.alpha);
        EXPECT_DOUBLE_EQ(Block().lastVersion, c.version);
        EXPECT_EQ(Tarno().GetDisplayFile(), c.loaded ? path : QString());
        if (c.box.isEmpty()) {
            EXPECT_EQ(Boxes().size(), boxes) << Boxes().join("\n").toStdString();
        } else {
            ASSERT_EQ(Boxes().size(), boxes + 1);
            EXPECT_EQ(Boxes().last(), "Display File: " + c.box.arg(path));
        }
        // A JSON file without overrides puts the mirror back; the binary form keeps it.
        const bool reset = c.loaded && c.content.trimmed().startsWith('{');
        // A failed load leaves the mirror on as well, since reset also needs the file to have
        // loaded.
        EXPECT_EQ(CSimulationManager::Instance()->GetMirrorSettings(kViewId, m_nSimulationId).mirrorX, !reset);
    }
}

TEST_F(CTarnoDisplayTest, TheChooserListsTheFilesOfEveryFolderNewestFirst)
{
    m_Window.m_bHasViewer = true;
    SetWallAlpha(0.5);
    const QByteArray file =
        QJsonDocument(QJsonObject{{"version", 1}, {"viewportDisp", Tarno().ExportDisplayJson(kViewId)}}).toJson();
    // The files differ in name and folder only. The text file has the same content and must still
    // not be offered, so the name decides what is listed.
    WriteFile("2026-01-01~10:00:00~analyze.disp", file);
    WriteFile("2026-01-02~10:00:00~analyze.disp", file);
    WriteFile("sub/2026-01-03~10:00:00~analyze.disp", file);
    WriteFile("notes.txt", file);
    // The files hold alpha 0.5, so the wall shows whether one was really loaded.
    SetWallAlpha(1.0);

    struct SCase {
        const char *label;
        QVariant answer;
        bool chosen;
    };
    // An invalid answer stands for Skip, and 1 is a row counted from zero. Skip has to come first:
    // after the second case the display file is set and the wall is at 0.5, which its checks would
    // not accept.
    const SCase cases[] = {{"Skip", QVariant(), false}, {"the second row", 1, true}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        const int asked = m_pPrompts->Prompts().size();
        m_pPrompts->Answer(c.answer);
        EXPECT_EQ(Tarno().ChooseDisplayFile(kViewId), c.chosen);
        ASSERT_EQ(m_pPrompts->Prompts().size(), asked + 1);
        const CScriptedPromptService::SPrompt &offer = m_pPrompts->Prompts().last();
        EXPECT_EQ(offer.title, "Select Display File");
        // The newest file lies in the subfolder and still comes first, so the order goes by name
        // and not by folder. The list shows bare file names; the tool tip carries the full path.
        EXPECT_EQ(offer.options, (QStringList{"2026-01-03~10:00:00~analyze.disp", "2026-01-02~10:00:00~analyze.disp",
                                              "2026-01-01~10:00:00~analyze.disp"}));
        EXPECT_EQ(offer.toolTips.value(0), Path("sub/2026-01-03~10:00:00~analyze.disp"));
        EXPECT_EQ(Tarno().GetDisplayFile(), c.chosen ? Path("2026-01-02~10:00:00~analyze.disp") : QString());
        EXPECT_DOUBLE_EQ(WallAlpha(), c.chosen ? 0.5 : 1.0);
    }

    // Without any display file nothing is offered.
    Tarno().SetDirectory(Path("sub/empty"));
    // The parent folder holds a display file and this one holds none, so the search must go down
    // from the directory and not up.
    ASSERT_TRUE(QDir().mkpath(Path("sub/empty")));
    const int asked = m_pPrompts->Prompts().size();
    EXPECT_FALSE(Tarno().ChooseDisplayFile(kViewId));
    // The user must not be asked at all, rather than be shown an empty list.
    EXPECT_EQ(m_pPrompts->Prompts().size(), asked);
}
} // namespace
