// The imports of ordinary result selections: the series and layout
// numbering, the fields of a frame on the blocks of its zones, the time
// steps and the grids of a moving or static series, and the failures that
// name their file.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/solution/CSolutionCGNS.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

#include <QDir>
#include <QFile>

namespace
{
using Writer = CUnstructuredCgnsWriter;
using Zone = CCgnsWriter::SZone;
constexpr int kVertex = 2;

Zone Flow(const QByteArray &name, double x = 0.0)
{
    return Writer::WithField(Writer::FlowZone(name, {"Wall"}, DVector3D{x, 0, 0}), "Pressure", kVertex);
}

class CKelvoSimulationImportsTest : public CKelvoSourceScene
{
protected:
    // Files of these names, each with one flow zone, in a new subfolder.
    QString Folder(const QString &name, const QStringList &files)
    {
        const QString folder = Path(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        for (const QString &file : files)
            EXPECT_TRUE(Writer::WriteZones(QDir(folder).filePath(file), {Flow("zone")}));
        return folder;
    }

    // The sub ids of the blocks that received solutions.
    QVector<qint64> SubIdsWithSolutions() const
    {
        // A block counts once the solution manager knows at least one file for it, so this reports
        // the registered fields and not merely the blocks that exist.
        QVector<qint64> subIds;
        for (const CItem *block : m_pSimulation->GetItemList(CUnsBlock::kItemType)) {
            if (!CSolutionManager::Instance().GetSolutionFileNames(m_nSimulationId, block->GetId()).isEmpty())
                subIds.append(block->GetSubId());
        }
        return subIds;
    }
};

TEST_F(CKelvoSimulationImportsTest, ACgnsSeriesNeedsTwoLowerCaseNumberedFiles)
{
    struct SCase
    {
        const char *name;
        QStringList files;
        QVector<qint64> frames;
    };
    // A dot or a dash may stand before the t, and notes.cgns is passed over without spoiling the
    // series. One numbered file is not yet a series, and an upper-case T is not taken as a frame
    // number here.
    const SCase cases[] = {
        {"dotted and dashed", {"run.t1.cgns", "run-t2.cgns", "notes.cgns"}, {1, 2}},
        {"one numbered file", {"run.t7.cgns"}, {}},
        {"upper-case T", {"case.T3.cgns", "case.T4.cgns"}, {}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(c.name, c.files);
        EXPECT_EQ(FindCgnsTimeSeries(folder).keys().toVector(), c.frames);
    }
    EXPECT_TRUE(FindCgnsTimeSeries(Path("missing")).isEmpty());
}

TEST_F(CKelvoSimulationImportsTest, LayoutFilesNeedUniqueFrameNumbers)
{
    struct SCase
    {
        const char *name;
        QStringList files;
        QVector<qint64> frames;
    };
    // Layouts accept the upper-case T that the CGNS series rejects. A lone layout without a number
    // becomes frame 0, but two of them would both be 0. Likewise t5 and t05 both read as 5, so
    // neither pair can be put in order.
    const SCase cases[] = {
        {"upper-case T", {"case.T3.fvlayout"}, {3}},
        {"one without a number", {"case.fvlayout"}, {0}},
        {"two without a number", {"a.fvlayout", "b.fvlayout"}, {}},
        {"t5 and t05", {"run-t5.fvlayout", "run.t05.fvlayout"}, {}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList paths;
        // Only paths are made up and no file is written, because the numbers come from the names
        // alone.
        for (const QString &file : c.files)
            paths.append(Path(file));
        KelvoFrameMap frames;
        const int before = m_pPrompts->Prompts().size();
        EXPECT_EQ(m_pSimulation->NumberLayoutFiles(paths, frames), !c.frames.isEmpty());
        // The map starts out empty for each row, so a failed numbering must also leave it empty
        // and not hold the frames read before the clash.
        EXPECT_EQ(frames.keys().toVector(), c.frames);
        if (c.frames.isEmpty()) {
            ASSERT_EQ(m_pPrompts->Prompts().size(), before + 1);
            EXPECT_EQ(Boxes().last(),
                      QString("Analyze Error: Cannot determine unique frame numbers for the fvlayout files in '%1'.")
                          .arg(m_Folder.path()));
        } else {
            EXPECT_EQ(m_pPrompts->Prompts().size(), before);
        }
    }
}

TEST_F(CKelvoSimulationImportsTest, ASingleFileRegistersEachZonesFieldsOnItsBlockWithoutATime)
{
    const QString file = WriteCgns("three.cgns", {Flow("a"), Flow("b", 2), Flow("c", 4)});
    ASSERT_TRUE(m_pSimulation->ImportSingleCgns(file, {})) << Boxes().join("\n").toStdString();
    EXPECT_EQ(m_pSimulation->GetTimeCount(), 0);
    EXPECT_EQ(SubIdsWithSolutions(), (QVector<qint64>{1, 2, 3}));
    // A block whose zone the file lacks receives nothing.
    const qint64 stray = m_pSimulation->CreateZoneBlock(file, 4, "d");
    ASSERT_NE(stray, -1);
    EXPECT_TRUE(m_pSimulation->RegisterFrameSolutions({file}, file, 0));
    EXPECT_TRUE(CSolutionManager::Instance().GetSolutionFileNames(m_nSimulationId, stray).isEmpty());
}

// Each field name of a frame is one variable, made in the order the blocks
// first name it, and each block gets the fields its own zone holds, once.
TEST_F(CKelvoSimulationImportsTest, FrameFieldsAreVariablesInFirstSeenOrderOnTheBlocksThatHoldThem)
{
    const auto zone = [](const QByteArray &name, double x, const std::vector<QByteArray> &names) {
        Zone made = Writer::FlowZone(name, {"Wall"}, DVector3D{x, 0, 0});
        std::vector<CCgnsWriter::SField> fields;
        // The field lies on the vertices, so it needs exactly one value for each node of the zone.
        for (const QByteArray &field : names)
            fields.push_back({field, std::vector<double>(made.nodes.size(), 1.0)});
        made.solutions = {CCgnsWriter::MakeSolution("FlowSolution", kVertex, fields)};
        return made;
    };
    // Each zone shares one field with each of the others, so a field given to the wrong block or
    // turned into a second variable would be noticed.
    const QString file =
        WriteCgns("fields.cgns", {zone("a", 0, {"T", "P"}), zone("b", 2, {"P", "Q"}), zone("c", 4, {"Q", "T"})});
    ASSERT_TRUE(m_pSimulation->ImportSingleCgns(file, {})) << Boxes().join("\n").toStdString();

    CVariableManager *variables = CVariableManager::Instance();
    QStringList names;
    for (const qint64 id : variables->CollectSimulationVariables(m_nSimulationId, false))
        names.append(variables->FindVariable(id)->GetName());
    // Zone a brings T and P, b adds only Q, and c adds nothing new. Sorting by name would give P,
    // Q, T instead, so the expected list can tell the two orders apart. The coordinates X, Y and Z
    // come before the fields.
    EXPECT_EQ(names, (QStringList{"X", "Y", "Z", "T", "P", "Q"}));

    struct SBlock
    {
        qint64 subId;
        QStringList fields;
    };
    const SBlock blocks[] = {{1, {"T", "P"}}, {2, {"P", "Q"}}, {3, {"Q", "T"}}};
    for (const SBlock &expected : blocks) {
        const CItem *block = nullptr;
        for (const CItem *item : m_pSimulation->GetItemList(CUnsBlock::kItemType))
            block = item->GetSubId() == expected.subId ? item : block;
        ASSERT_NE(block, nullptr) << expected.subId;
        for (const QString &name : {QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("Q")}) {
            // The variable belongs to the whole simulation and is found for each of the three
            // names. Whether a block holds the field shows only in the solution asked for below.
            const qint64 variableId = variables->FindByName(m_nSimulationId, name, 1);
            ISolution *solution =
                CSolutionManager::Instance().GetSolution(variableId, m_nSimulationId, block->GetId(), -1,
                                                         CSolutionManager::WholeWindowMin(),
                                                         CSolutionManager::WholeWindowMax());
            // Casting a null pointer gives null again, so a block without the field needs no
            // separate branch.
            const auto *field = dynamic_cast<CSolutionCGNS *>(solution);
            EXPECT_EQ(field != nullptr, expected.fields.contains(name)) << expected.subId << " " << qPrintable(name);
            if (field) {
                EXPECT_EQ(field->GetFieldName(), name);
            }
            // This has to come last, because field points to the same object as solution.
            if (solution)
                solution->Dispose();
        }
    }
}

TEST_F(CKelvoSimulationImportsTest, AStaticSeriesKeepsTheFirstGridsAMovingOneAddsOnePerFrame)
{
    struct SCase
    {
        const char *name;
        bool moving;
        int gridFiles;
    };
    // The number of grid files is what differs: the static series keeps one for its three frames,
    // the moving one has three. The solutions must number three in both rows.
    const SCase cases[] = {{"No", false, 1}, {"Yes", true, 3}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(c.name, {"run.t1.cgns", "run.t2.cgns", "run.t3.cgns"});
        ASSERT_TRUE(m_pSimulation->ImportCgnsSeries(FindCgnsTimeSeries(folder), c.moving, {}));
        EXPECT_EQ(m_pSimulation->GetTimeCount(), 3);
        // The base is the number of the first frame, which is 1 for run.t1.cgns.
        EXPECT_EQ(m_pSimulation->GetIterationBase(), 1);
        const QVector<CItem *> blocks = m_pSimulation->GetItemList(CUnsBlock::kItemType);
        ASSERT_EQ(blocks.size(), 1);
        EXPECT_EQ(CGridManager::Instance().GetGridFileNames(m_nSimulationId, blocks.first()->GetId()).size(),
                  c.gridFiles);
        EXPECT_EQ(CSolutionManager::Instance().GetSolutionFileNames(m_nSimulationId, blocks.first()->GetId()).size(),
                  3);
        // The next row starts with a new simulation; otherwise its frames would be added to the
        // block and times of this one.
        Renew();
    }
}

TEST_F(CKelvoSimulationImportsTest, ALayoutSeriesThatCannotGoOnNamesTheLayout)
{
    struct SCase
    {
        const char *name;
        // The second frame's CGNS files; none for an empty layout.
        std::vector<std::vector<Zone>> second;
        const char *message;
    };
    // An empty list gives a second layout that names no file at all. In the other row the first
    // frame has made a block for the zone called "zone", and the fields of a and b match none of
    // the existing blocks.
    const SCase cases[] = {
        {"a layout listing no CGNS file", {}, "No CGNS files referenced by %1"},
        {"fields that find no block", {{Flow("a"), Flow("b", 2)}}, "No CFD fields could be registered for %1."},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The first frame is complete in both rows, so the import gets under way and the failure
        // can come only from the second layout.
        const QString first = WriteLayout(QString("%1-t1.fvlayout").arg(c.name),
                                          {WriteCgns(QString("%1-one.cgns").arg(c.name), {Flow("zone")})});
        QStringList files;
        for (size_t n = 0; n < c.second.size(); ++n)
            files.append(WriteCgns(QString("%1-two-%2.cgns").arg(c.name).arg(n), c.second[n]));
        const QString second = WriteLayout(QString("%1-t2.fvlayout").arg(c.name), files);
        const int before = m_pPrompts->Prompts().size();
        EXPECT_FALSE(m_pSimulation->ImportFvlayoutSeries({{1, first}, {2, second}}, 0));
        ASSERT_EQ(m_pPrompts->Prompts().size(), before + 1);
        // The message must give the path of the second layout, so that the user learns which frame
        // stopped the series.
        EXPECT_EQ(Boxes().last(), QString("Analyze Error: ") + QString(c.message).arg(second));
        Renew();
    }
}
} // namespace
