// A simulation refreshed from its sources: refused while a source is gone,
// rebuilt from the folder's frames, and put back when the reload fails or
// finds a grid damaged since.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/CapturedMessages.h"
#include "support/io/CDamagedCgnsZones.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

#include <QDir>
#include <QFile>

namespace
{
using Writer = CUnstructuredCgnsWriter;
// The location handed to WithField, which puts the Pressure field at the nodes.
constexpr int kVertex = 2;

// The flow zone carries a Pressure field because a folder refresh fails without a solution;
// AFolderWithoutFlowSolutionPutsTheSimulationBack writes the same zone without the field to show
// that.
CCgnsWriter::SZone Flow()
{
    return Writer::WithField(Writer::FlowZone("wing", {"Wall", "far"}), "Pressure", kVertex);
}

class CKelvoSimulationRefreshTest : public CKelvoSourceScene
{
protected:
    QVector<double> Times() const
    {
        QVector<double> times;
        // GetTimeAt counts positions from 1, so index 0 asks for 1.0 and the first frame is not
        // skipped.
        for (int n = 0; n < m_pSimulation->GetTimeCount(); ++n)
            times.append(m_pSimulation->GetTimeAt(n + 1.0));
        return times;
    }
};
} // namespace

TEST_F(CKelvoSimulationRefreshTest, ADeletedStructuralSourceRefusesTheRefreshAndChangesNothing)
{
    // The STRUCT zone makes this a structural selection, so the refresh has to check that its file
    // is still there before it reloads anything.
    const QString source = WriteCgns("case.cgns", {Flow(), Writer::PointZone("STRUCT_Wing_L", {{0, 0, 0}})});
    ASSERT_TRUE(m_pSimulation->LoadCgnsSources({{0, source}}, false, {}));
    // The record and the item count are taken while the file still exists; comparing the record
    // byte for byte at the end also catches a changed setting that the item count would not show.
    const QByteArray before = m_pSimulation->Save();
    const int items = m_pSimulation->GetItemCount();
    ASSERT_TRUE(QFile::remove(source));
    CCapturedMessages messages;
    EXPECT_FALSE(m_pSimulation->Refresh());
    const QString reason = "Refresh skipped because structural CGNS sources are unavailable: " + source;
    // The status list is compared whole, so a second text, such as one about a restored state,
    // would fail here: the refresh stops before there is anything to restore.
    EXPECT_EQ(StatusTexts(), QStringList{reason});
    EXPECT_TRUE(messages.AnyContains(reason));
    EXPECT_EQ(m_pSimulation->GetItemCount(), items);
    EXPECT_EQ(m_pSimulation->Save(), before);
}

TEST_F(CKelvoSimulationRefreshTest, AFolderOfLayoutFramesGivesTheirNumbersAsTimes)
{
    const QString t10 = WriteCgns("part-t10.cgns", {Flow()});
    const QString t20 = WriteCgns("part-t20.cgns", {Flow()});
    // The time comes from the number in the layout's name: flow-t10 gives 10.0 and flow-t20 gives
    // 20.0.
    WriteLayout("flow-t10.fvlayout", {t10});
    WriteLayout("flow-t20.fvlayout", {t20});
    // Nothing was loaded before in this test, so the refresh has only the directory to work from
    // and must find the frames itself.
    m_pSimulation->SetDirectory(m_Folder.path());
    m_pSimulation->SetSimulationMode(2);
    ASSERT_TRUE(m_pSimulation->Refresh()) << StatusTexts().join('\n').toStdString();
    EXPECT_EQ(Times(), (QVector<double>{10.0, 20.0}));
    // Positions and times differ: position 1.0 is the first frame, and its time code is 10.0.
    EXPECT_EQ(m_pSimulation->GetTimeCodeAt(1.0), 10.0);
    // The view is moved to the first frame as well, so it shows an existing time right after the
    // refresh.
    EXPECT_EQ(CSimulationManager::Instance()->GetSimulationTime(kViewId, m_nSimulationId, true), 10.0);
    // Both frames hold the zone "wing", so they share one block instead of making one each.
    EXPECT_EQ(m_pSimulation->GetItemList(CUnsBlock::kItemType).size(), 1);
    EXPECT_TRUE(StatusTexts().isEmpty());
}

TEST_F(CKelvoSimulationRefreshTest, AFolderWithoutFlowSolutionPutsTheSimulationBack)
{
    const QString t10 = WriteCgns("part-t10.cgns", {Flow()});
    WriteLayout("flow-t10.fvlayout", {t10});
    m_pSimulation->SetDirectory(m_Folder.path());
    ASSERT_TRUE(m_pSimulation->Refresh());
    // The block's name is kept to recognise the restored block after the failed refresh.
    const QString named = m_pSimulation->GetItemList(CUnsBlock::kItemType).value(0)->GetName(0);
    // The layout goes, a grid without a solution stays.
    ASSERT_TRUE(QFile::remove(Path("flow-t10.fvlayout")));
    // The part file has to go too, since it holds a solution of its own and would leave the folder
    // with more than the bare grid.
    ASSERT_TRUE(QFile::remove(t10));
    WriteCgns("grid.cgns", {Writer::FlowZone("wing", {"Wall", "far"})});
    EXPECT_FALSE(m_pSimulation->Refresh());
    EXPECT_EQ(StatusTexts(), QStringList{"Refresh could not reload the simulation sources. The previous simulation "
                                         "state was restored."});
    // The block and its time 10 are back although both files they were loaded from are gone, so
    // this restore counts as complete, unlike the one in
    // ARestoreThatCannotReloadTheSavedSourcesIsOnlyPartial.
    ASSERT_EQ(m_pSimulation->GetItemList(CUnsBlock::kItemType).size(), 1);
    EXPECT_EQ(m_pSimulation->GetItemList(CUnsBlock::kItemType).value(0)->GetName(0), named);
    EXPECT_EQ(Times(), QVector<double>{10.0});
}

TEST_F(CKelvoSimulationRefreshTest, AGridDamagedSinceTheLastLoadIsRefusedWithItsReasonAndPutsTheSimulationBack)
{
    // One kind of damage is enough here; its write function makes the unreadable file and its
    // reason is the text the message box has to pass on.
    const CDamagedCgnsZones::SDamaged damaged = CDamagedCgnsZones::Zones().front();
    const struct {
        const char *label;
        const char *file;
        bool layout;
    } cases[] = {{"a layout frame's first file", "part-t10.cgns", true}, {"a series' first frame", "run.t10.cgns", false}};
    // Both cases use the same folder and the same simulation, so each has to remove its files at
    // the end or the next refresh would find them.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QString first = WriteCgns(c.file, {Flow()});
        if (c.layout)
            WriteLayout("flow-t10.fvlayout", {first});
        m_pSimulation->SetDirectory(m_Folder.path());
        // A good load has to come first, otherwise there would be no earlier state for the failed
        // refresh to put back.
        ASSERT_TRUE(m_pSimulation->Refresh()) << StatusTexts().join('\n').toStdString();
        ASSERT_EQ(m_pSimulation->GetItemList(CUnsBlock::kItemType).size(), 1);
        // Boxes pile up over the whole test, so the ones already shown are counted and cut off
        // after the refresh.
        const QStringList before = Boxes();
        const QVector<double> times = Times();
        ASSERT_TRUE(QFile::remove(first));
        // The damaged file takes the same path as the good one, so the folder looks unchanged and
        // only reading it reveals the difference.
        ASSERT_TRUE(damaged.write(first));
        EXPECT_FALSE(m_pSimulation->Refresh());
        const QStringList boxes = Boxes().mid(before.size());
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        // The box names the file without its folder, for example 'part-t10.cgns', also when the
        // file was reached through a layout.
        EXPECT_TRUE(boxes.first().startsWith(QString("Import CGNS Files Error: Could not read '%1' - zone 'Box' cannot "
                                                     "be read: ")
                                                 .arg(c.file)))
            << boxes.first().toStdString();
        EXPECT_TRUE(boxes.first().contains(damaged.reason)) << boxes.first().toStdString();
        // Only the last status text is compared, because the texts of the earlier case are still
        // in the list.
        EXPECT_EQ(StatusTexts().last(), "Refresh could not reload the simulation sources. The previous simulation "
                                        "state was restored.");
        EXPECT_EQ(m_pSimulation->GetItemList(CUnsBlock::kItemType).size(), 1);
        EXPECT_EQ(Times(), times);
        ASSERT_TRUE(QFile::remove(first));
        // The result is not checked: the series case writes no layout, so there the removal
        // returns false.
        QFile::remove(Path("flow-t10.fvlayout"));
    }
}

TEST_F(CKelvoSimulationRefreshTest, ARestoreThatCannotReloadTheSavedSourcesIsOnlyPartial)
{
    const QString source = WriteCgns("case.cgns", {Flow(), Writer::PointZone("STRUCT_Wing_L", {{0, 0, 0}})});
    ASSERT_TRUE(m_pSimulation->LoadCgnsSources({{0, source}}, false, {}));
    // The structural source check passes, the reload fails on a file that no longer reads.
    QFile damaged(source);
    // Truncating keeps the file in place, so the check for missing structural sources does not
    // stop the refresh as it does for a deleted file.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a CGNS file");
    damaged.close();
    EXPECT_FALSE(m_pSimulation->Refresh());
    // The list has to be known to be non-empty before last() is called on it.
    ASSERT_FALSE(StatusTexts().isEmpty());
    EXPECT_EQ(StatusTexts().last(), "Refresh could not reload the simulation sources. The previous simulation "
                                    "state was only partially restored.");
}

TEST_F(CKelvoSimulationRefreshTest, StructuralPointsKeepTheirLookByZone)
{
    const QString source = WriteCgns("case.cgns", {Flow(), Writer::PointZone("STRUCT_Wing_L", {{0, 0, 0}})});
    ASSERT_TRUE(m_pSimulation->LoadCgnsSources({{0, source}}, false, {}));
    // value(0) gives a null pointer for an empty list, so a missing item ends at the assertion
    // below instead of in an invalid access.
    auto *points = dynamic_cast<CAeroPointsItem *>(m_pSimulation->GetItemList(CAeroPointsItem::kItemType).value(0));
    ASSERT_NE(points, nullptr);
    SPointMarkerStyle look;
    look.PointSize = 3.0;
    look.PointColor = QColor(0, 0, 255);
    // A value above the range, to show the limit: 250 percent is stored as 100, and that 100 is
    // what has to survive the refresh.
    look.TransparencyPercent = 250;
    look.ApplyTo(*points);
    EXPECT_EQ(points->GetInt("Display.Transparency", 0), 100);
    ASSERT_TRUE(m_pSimulation->Refresh()) << StatusTexts().join('\n').toStdString();
    // The item is fetched again because a refresh may replace the items, and the earlier pointer
    // may then no longer be valid.
    const CItem *after = m_pSimulation->GetItemList(CAeroPointsItem::kItemType).value(0);
    ASSERT_NE(after, nullptr);
    // The fallbacks passed here differ from the expected values, 8.0 against 3.0, so a setting
    // lost in the refresh cannot pass as kept.
    EXPECT_EQ(after->GetDouble("Display.PointSize", 8.0), 3.0);
    EXPECT_EQ(after->GetColor("Display.PointColor", QColor()), QColor(0, 0, 255));
    EXPECT_EQ(after->GetInt("Display.Transparency", 0), 100);
}

TEST_F(CKelvoSimulationRefreshTest, ARunFolderIsReloadedThroughItsEchoFile)
{
    // The echo file lies in run/input, but its prefixes count from the run folder: ./plot/flow
    // leads to run/plot/flow-t10.cgns and ./log/res to run/log/res_1.dat.
    ASSERT_TRUE(QDir().mkpath(Path("run/input")) && QDir().mkpath(Path("run/plot")) && QDir().mkpath(Path("run/log")));
    QFile echo(Path("run/input/case.echo"));
    ASSERT_TRUE(echo.open(QIODevice::WriteOnly));
    echo.write("Kelvo 2.75\n--plot\n    -prefix ./plot/flow\n--log\n    -prefix ./log/res\n");
    echo.close();
    QFile log(Path("run/log/res_1.dat"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("# Iter   CL\n      1  0.25\n");
    log.close();
    WriteCgns("run/plot/flow-t10.cgns", {Flow()});
    WriteCgns("run/plot/flow-t20.cgns", {Flow()});
    // The answer has to be scripted before the call that asks; the refresh further down gets one
    // of its own.
    m_pPrompts->Answer(int(QMessageBox::No));
    ASSERT_TRUE(m_pSimulation->AnalyzeFolder(Path("run"), true)) << Boxes().join('\n').toStdString();
    ASSERT_EQ(Times(), (QVector<double>{10.0, 20.0}));
    const int logs = m_pSimulation->GetItemList(CKelvoSimulation::LogItemType).size();
    // Without at least one log item the comparison at the end would hold for 0 and 0 and prove
    // nothing.
    ASSERT_GT(logs, 0);

    // New frames come from the plot directory, and a refresh keeps the logs.
    WriteCgns("run/plot/flow-t30.cgns", {Flow()});
    // Only the frame written since the analysis is new, so the times grow from 10 and 20 to 10, 20
    // and 30.
    EXPECT_TRUE(m_pSimulation->LoadAdditionalTransientData());
    EXPECT_EQ(Times(), (QVector<double>{10.0, 20.0, 30.0}));
    m_pPrompts->Answer(int(QMessageBox::No));
    ASSERT_TRUE(m_pSimulation->Refresh()) << StatusTexts().join('\n').toStdString();
    EXPECT_EQ(Times(), (QVector<double>{10.0, 20.0, 30.0}));
    EXPECT_EQ(m_pSimulation->GetItemList(CKelvoSimulation::LogItemType).size(), logs);
}
