// The display files and display state records of a Kelvo simulation: the
// structural points by zone, the derived objects a file or record leaves,
// the chooser's Skip, and records cut short or damaged.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/display/CDisplayFile.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "modules/kelvo/shared/model/CKelvoDisplayState.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "selection/CSelectableManager.h"
#include "selection/display/CViewDisplayRecord.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "selection/selectables/CSelectable.h"
#include "support/CapturedMessages.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

#include <QDataStream>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace
{
using Writer = CUnstructuredCgnsWriter;

// Takes a simulation's display through its two forms, JSON display files and binary state records,
// and checks what comes back. The fixture builds one flow block and two structural point zones,
// STRUCT_a and STRUCT_b, whose shown state is the main thing observed. Most tests set a state,
// save or write it, set a different state and then load, so that a load without effect is noticed.
// Loading a file clears the derived objects, while restoring a record keeps them; the serials of
// these objects tell the two apart.
class CKelvoDisplayTest : public CKelvoSourceScene
{
protected:
    void SetUp() override
    {
        // The base class has to go first: the lines below already use its simulation and folder.
        CKelvoSourceScene::SetUp();
        // The two names become the block's boundary conditions, hence the two entries expected
        // later in the exported "bcs".
        const QString grid = WriteCgns("wing.cgns", {Writer::FlowZone("wing", {"Wall", "far"})});
        m_pSimulation->SetDirectory(m_Folder.path());
        m_pSimulation->CreateZoneItems(grid, grid, {}, {});
        // The tests also reach the items by index and count on this order: 0 is STRUCT_a and 1 is
        // STRUCT_b.
        for (const char *zone : {"STRUCT_a", "STRUCT_b"}) {
            const qint64 id =
                m_pSimulation->CreateItem(CKelvoSimulation::StructuralPointsItemType, 0, false, -1, -1, 0);
            CItem *item = m_pSimulation->FindItem(id, -1);
            item->SetString("ZoneName", zone, QString());
            // Shown and SetShown use the main selectable of each item without a check, so the
            // selectables must exist before a test begins.
            item->CreateSelectables(-1);
        }
    }

    // The shown state of the structural points of the zone in the view.
    bool Shown(const QString &zone) const
    {
        for (const CItem *item : m_pSimulation->GetItemList(CKelvoSimulation::StructuralPointsItemType)) {
            if (item->GetString("ZoneName", QString()) == zone)
                return dynamic_cast<const CSelectable *>(item->GetMainSelectable(kViewId))->IsVisible(false);
        }
        // An unknown zone name fails the test, so that a misspelt one does not pass for a hidden
        // zone.
        ADD_FAILURE() << zone.toStdString();
        return false;
    }
    // Sets both zones alike, mostly to the opposite of what the next load should bring about.
    void SetShown(bool shown)
    {
        for (const CItem *item : m_pSimulation->GetItemList(CKelvoSimulation::StructuralPointsItemType))
            item->GetMainSelectable(kViewId)->SetVisible(shown, false);
    }

    // The serials of the view's derived objects, by mask.
    QVector<qint64> Serials() const
    {
        QVector<qint64> serials;
        // The masks of cuts, ISO surfaces, extreme points and streamlines, gathered in this fixed
        // order so that two lists can be compared directly.
        for (const qint64 mask : {4, 8, 16, 64}) {
            for (const ISelectable *selectable :
                 CSelectableManager::Instance()->GetSelectablesByMask(kViewId, m_nSimulationId, mask, false))
                serials.append(selectable->GetSerial());
        }
        return serials;
    }

    // One derived object of each kind; the ISO surface over the block.
    void MakeDerivedObjects()
    {
        m_pSimulation->CreateCoordinateSurface(kViewId, false);
        const qint64 iso = m_pSimulation->CreateISOSurface(kViewId, false);
        auto *surface =
            dynamic_cast<CISOSurfaceSelectable *>(CSelectableManager::Instance()->FindSelectable(kViewId, -1, iso));
        ASSERT_NE(surface, nullptr);
        // Made without set-up, the surface has no subjects, so the block is given to it here.
        surface->SetSubjectItems({m_pSimulation->GetItemList(CUnsBlock::kItemType).first()->GetId()});
        m_pSimulation->CreateExtremePoint(kViewId, false);
        m_pSimulation->CreateStreamline(kViewId, false);
        // A failed ASSERT leaves just this helper and the calling test runs on, so the failure is
        // reported here, before the test's own checks.
        ASSERT_EQ(Serials().size(), 4);
    }

    // The record's parts up to the extreme points, then the extra bytes.
    QByteArray Record(const std::function<void(QDataStream &)> &tail) const
    {
        // The tail decides how the record goes on, which lets a test write older, shortened or
        // damaged records behind a valid beginning.
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        CViewDisplayRecord::WriteHead(out, *m_pSimulation, kViewId, CKelvoDisplayState::Masks());
        tail(out);
        return bytes;
    }

    QString WriteFile(const QString &name, const QByteArray &content) const
    {
        // The file is closed as it goes out of scope, so the content is on disk by the time the
        // caller gets the path.
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return Path(name);
    }
};

// Entries are applied in their order, and one without "visible" counts as shown: a hidden entry
// followed by a bare one leaves STRUCT_a shown. STRUCT_b has no entry in any row and must come out
// shown.
TEST_F(CKelvoDisplayTest, TheLaterEntryOfAZoneDecidesAndUnnamedZonesAreShown)
{
    struct SCase {
        const char *label;
        QJsonArray aeroPoints;
        bool a;
        bool b;
    };
    const SCase cases[] = {
        {"hidden, then shown",
         {QJsonObject{{"zoneName", "STRUCT_a"}, {"visible", false}}, QJsonObject{{"zoneName", "STRUCT_a"}}},
         true,
         true},
        {"shown, then hidden",
         {QJsonObject{{"zoneName", "STRUCT_a"}, {"visible", true}},
          QJsonObject{{"zoneName", "STRUCT_a"}, {"visible", false}}},
         false,
         true},
        {"no zone name", {QJsonObject{{"visible", false}}}, true, true},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        // Hides both zones first, so a zone expected as shown must have been switched on by the
        // JSON.
        SetShown(false);
        ASSERT_TRUE(m_pSimulation->ApplyDisplayJson(QJsonObject{{"aeroPoints", c.aeroPoints}}, kViewId, 1.0));
        EXPECT_EQ(Shown("STRUCT_a"), c.a);
        EXPECT_EQ(Shown("STRUCT_b"), c.b);
    }
}

TEST_F(CKelvoDisplayTest, ExportedStructuralPointsAndFacesComeBack)
{
    SetShown(true);
    dynamic_cast<CSelectable *>(
        m_pSimulation->GetItemList(CKelvoSimulation::StructuralPointsItemType)[1]->GetMainSelectable(kViewId))
        ->SetVisible(false, false);
    const QJsonObject display = m_pSimulation->ExportDisplayJson(kViewId);
    const QJsonArray aeroPoints = display.value("aeroPoints").toArray();
    // Both zones are written, the shown one too, not just the one that is hidden.
    ASSERT_EQ(aeroPoints.size(), 2);
    EXPECT_EQ(aeroPoints[1].toObject().value("zoneName"), "STRUCT_b");
    EXPECT_EQ(aeroPoints[1].toObject().value("visible"), false);
    const QJsonArray bcs =
        display.value("meshBlocks").toArray().first().toObject().value("disp").toObject().value("bcs").toArray();
    ASSERT_EQ(bcs.size(), 2);
    // The exported index counts from 1, so the first entry of the array carries 1.
    EXPECT_EQ(bcs[0].toObject().value("bcIndex"), 1);
    EXPECT_FALSE(bcs[0].toObject().value("drawables").toArray().isEmpty());

    // Shows both zones again, so the hidden state of STRUCT_b can come from the exported JSON
    // alone.
    SetShown(true);
    ASSERT_TRUE(m_pSimulation->ApplyDisplayJson(display, kViewId, 1.0));
    EXPECT_TRUE(Shown("STRUCT_a"));
    EXPECT_FALSE(Shown("STRUCT_b"));
}

TEST_F(CKelvoDisplayTest, AFileWithoutAViewDisplayLeavesOnlyTheBlocks)
{
    // Derived objects, hidden points and a mirror are set up beforehand, because the file says
    // nothing of them and loading it must still put each back to its default.
    MakeDerivedObjects();
    SetShown(false);
    SMirrorSettings mirror;
    mirror.mirrorX = true;
    CSimulationManager::Instance()->SetMirrorSettings(kViewId, m_nSimulationId, mirror);
    // The blanks before the brace and the newline at the end check that a file need not start with
    // its JSON at the first byte.
    const QString path = WriteFile("bare.disp", "  {\"version\": 1}\n");
    ASSERT_TRUE(m_pSimulation->LoadDisplayFile(path, kViewId)) << Boxes().join("\n").toStdString();
    EXPECT_TRUE(Serials().isEmpty());
    EXPECT_TRUE(Shown("STRUCT_a"));
    EXPECT_TRUE(Shown("STRUCT_b"));
    // The mirror goes back to its default, so the setting made above does not outlive the load.
    EXPECT_EQ(CSimulationManager::Instance()->GetMirrorSettings(kViewId, m_nSimulationId), SMirrorSettings());
    EXPECT_EQ(m_pSimulation->GetItemList(CUnsBlock::kItemType).size(), 1);
    EXPECT_EQ(m_pSimulation->GetDisplayFile(), path);
}

TEST_F(CKelvoDisplayTest, SkippingTheChooserChangesNothing)
{
    MakeDerivedObjects();
    const QVector<qint64> before = Serials();
    // Puts a file into the folder for the chooser to offer; the single prompt checked below is the
    // one for this file.
    WriteFile("a~analyze.disp", "{\"version\": 1}");
    // No answer: the list is left with Skip.
    EXPECT_FALSE(m_pSimulation->ChooseDisplayFile(kViewId));
    ASSERT_EQ(m_pPrompts->Prompts().size(), 1);
    EXPECT_EQ(m_pPrompts->Prompts().first().title, "Select Display File");
    // The same serials in the same order mean that the objects were neither removed nor made anew.
    EXPECT_EQ(Serials(), before);
    EXPECT_TRUE(m_pSimulation->GetDisplayFile().isEmpty());
}

TEST_F(CKelvoDisplayTest, DisplayFilesLieBesideAGridFileImportedForARun)
{
    // The directory is set to the grid file itself; the result folder must then be the one that
    // holds the file.
    m_pSimulation->SetDirectory(Path("wing.cgns"));
    EXPECT_EQ(CDisplayFile::ResultFolder(*m_pSimulation), m_Folder.path());
    WriteFile("a~analyze.disp", "{\"version\": 1}");
    // The answer is queued before the prompt appears; 0 picks the first entry, the file just
    // written.
    m_pPrompts->Answer(0);
    EXPECT_TRUE(m_pSimulation->ChooseDisplayFile(kViewId));
    EXPECT_EQ(m_pSimulation->GetDisplayFile(), Path("a~analyze.disp"));

    // Without a directory there is no place to save to or choose from. Both calls return false,
    // each with its own message instead of a prompt.
    m_pSimulation->SetDirectory(QString());
    CCapturedMessages messages;
    EXPECT_FALSE(m_pSimulation->SaveDisplayFile(kViewId));
    EXPECT_FALSE(m_pSimulation->ChooseDisplayFile(kViewId));
    EXPECT_TRUE(messages.AnyContains("No display file for 'Kelvo': it has no data folder"));
    EXPECT_TRUE(messages.AnyContains("No display files offered for 'Kelvo': it has no data folder"));
}

TEST_F(CKelvoDisplayTest, ARestoredStateCreatesAndRemovesNothing)
{
    MakeDerivedObjects();
    SetShown(true);
    dynamic_cast<CSelectable *>(
        m_pSimulation->GetItemList(CKelvoSimulation::StructuralPointsItemType)[0]->GetMainSelectable(kViewId))
        ->SetVisible(false, false);
    // Taken before saving and compared after restoring: the record describes these objects but
    // must neither add nor drop one.
    const QVector<qint64> before = Serials();
    const QByteArray record = m_pSimulation->SaveDisplayState(kViewId);
    SetShown(true);
    ASSERT_TRUE(m_pSimulation->RestoreDisplayState(record, kViewId, -1.0));
    EXPECT_EQ(Serials(), before);
    EXPECT_FALSE(Shown("STRUCT_a"));
    EXPECT_TRUE(Shown("STRUCT_b"));
    // Saving once more must give the same bytes, so nothing in the record may depend on how often
    // it was restored.
    EXPECT_EQ(m_pSimulation->SaveDisplayState(kViewId), record);
    // An empty record counts as a success and leaves the view as it is.
    EXPECT_TRUE(m_pSimulation->RestoreDisplayState(QByteArray(), kViewId, -1.0));
    EXPECT_EQ(Serials(), before);
}

TEST_F(CKelvoDisplayTest, TheBlocksAndStructuralPointsOwnSettingsComeBack)
{
    // Those that draw something: the block draws nothing before its data.
    QVector<CSelectable *> mains;
    // A braced list in a range-for needs one type for its elements, hence the casts.
    for (const qint64 type : {qint64(CUnsBlock::kItemType), qint64(CKelvoSimulation::StructuralPointsItemType)}) {
        for (const CItem *item : m_pSimulation->GetItemList(type)) {
            auto *main = dynamic_cast<CSelectable *>(item->GetMainSelectable(kViewId));
            ASSERT_NE(main, nullptr);
            // The block is passed over here, so the two entries expected below are the structural
            // points.
            if (!main->GetOwnDrawables().isEmpty())
                mains.append(main);
        }
    }
    ASSERT_EQ(mains.size(), 2);
    for (CSelectable *main : mains) {
        main->SetDisplayType(2, false);
        main->SetGeometricColor(false, false);
    }
    const QByteArray record = m_pSimulation->SaveDisplayState(kViewId);
    // Both settings are changed after saving, so that finding 2 and false again later proves they
    // came from the record.
    for (CSelectable *main : mains) {
        main->SetDisplayType(1, false);
        main->SetGeometricColor(true, false);
    }
    // Written before the items' own settings were kept: they stay.
    ASSERT_TRUE(m_pSimulation->RestoreDisplayState(Record([](QDataStream &out) { out << QByteArray("[]"); }),
                                                   kViewId, -1.0));
    for (const CSelectable *main : mains)
        EXPECT_EQ(main->GetDisplayType(), 1);
    ASSERT_TRUE(m_pSimulation->RestoreDisplayState(record, kViewId, -1.0));
    for (const CSelectable *main : mains) {
        EXPECT_EQ(main->GetDisplayType(), 2);
        EXPECT_FALSE(main->GetGeometricColor());
    }
}

// The parts after the extreme points are optional, and a record may end before any of them. A
// damaged one is refused as a whole: with a bad count of own settings the zones before it read
// well and hide STRUCT_a, yet STRUCT_a must stay shown. The parts are therefore read to the end
// before anything is applied.
TEST_F(CKelvoDisplayTest, ARecordsLastPartsAreReadWhereTheyStart)
{
    struct SCase {
        const char *label;
        std::function<void(QDataStream &)> tail;
        // False for a record that must be refused; the zones then keep the state they had before
        // the call.
        bool restored;
        bool a;
    };
    // One zone as the record holds it: a 32-bit count, the name and the shown flag. The geometry
    // also begins with a 32-bit number, its length, here 2 for "[]", so the reader cannot tell the
    // two parts apart by their type.
    const auto hiddenA = [](QDataStream &out) { out << qint32(1) << QString("STRUCT_a") << false; };
    // The geometry and the zones, then the count of the items' own settings.
    const auto zonesThenOwnCount = [hiddenA](qint64 count) {
        return [hiddenA, count](QDataStream &out) {
            out << QByteArray("[]");
            hiddenA(out);
            out << count;
        };
    };
    const SCase cases[] = {
        {"ending after the extreme points", [](QDataStream &) {}, true, true},
        {"the geometry, then the zones",
         [&](QDataStream &out) {
             out << QByteArray("[]");
             hiddenA(out);
         },
         true, false},
        {"the zones in place of the geometry", hiddenA, true, false},
        {"a zone count beyond the bytes left",
         [](QDataStream &out) { out << QByteArray("[]") << qint32(1000000) << QString("STRUCT_a") << false; }, false,
         true},
        {"a zone cut short", [](QDataStream &out) { out << QByteArray("[]") << qint32(1) << QString("STRUCT_a"); },
         false, true},
        {"the zones, then the items' own settings", zonesThenOwnCount(0), true, false},
        {"an own settings count beyond the bytes left", zonesThenOwnCount(1000000), false, true},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        SetShown(true);
        const QByteArray record = Record(c.tail);
        // For a record that is taken, both zones start hidden, so a zone it does not name must be
        // switched on by the restoring. For a refused one they start shown, so that a half-applied
        // record would give itself away by hiding STRUCT_a.
        SetShown(false);
        if (!c.restored)
            SetShown(true);
        EXPECT_EQ(m_pSimulation->RestoreDisplayState(record, kViewId, -1.0), c.restored);
        EXPECT_EQ(Shown("STRUCT_a"), c.a);
        EXPECT_TRUE(Shown("STRUCT_b"));
    }
}
} // namespace
