// Links analysed in the real window: ADF chains followed as deep as the
// CGNS library follows them, zones linked to larger files read whole,
// fields linked to a file of the folder analysed, and a file hard-linked
// into two folders following its links beside each name.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "support/io/CHostileCgnsLinks.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CellFieldCgnsFiles.h"
#include "support/io/LinkedFieldCgnsFiles.h"

#include <QDir>
#include <QFile>

#include <hdf5.h>
#include <unistd.h>

#include <vector>

namespace
{
class CgnsLinkChainWindowTest : public CCgnsAnalyzeWindowFixture
{
};

} // namespace

// ADF link chains as deep as the CGNS library follows them, within the file
// or across files, read as the box they lead to (the last of the files,
// in the folder's "linked", is a CGNS file of its own).
TEST_F(CgnsLinkChainWindowTest, LinkChainsAsDeepAsTheLibraryFollowsGiveTheirGrid)
{
    int n = 0;
    for (const CForeignCgnsFiles::SReadable &c : CHostileCgnsLinks::Chains()) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("chain%1").arg(++n));
        ASSERT_TRUE(c.write(folder + "/box.cgns"));
        ExpectReadAsWritten(folder, c, QDir(folder).exists("linked") ? 2 : 1);
    }
    m_View->makeCurrent();
}

// A zone linked to that of a file larger than the linking one (its
// FlowSolution holding more fields than the linking file's bytes over 32,
// each array more than those bytes) is read whole, in both formats: what
// the file it lies in holds bounds it. The file lies outside the folder,
// whose every CGNS file Analyze opens.
TEST_F(CgnsLinkChainWindowTest, AZoneLinkedToALargerFileIsReadWhole)
{
    constexpr qint64 kFields = 600;
    for (const CCgnsWriter::EFormat format : {CCgnsWriter::EFormat::Hdf5, CCgnsWriter::EFormat::Adf}) {
        const bool adf = format == CCgnsWriter::EFormat::Adf;
        SCOPED_TRACE(adf ? "ADF" : "HDF5");
        const QString folder = Folder(adf ? "adf" : "hdf5");
        ASSERT_TRUE(WriteLinkedZone(folder + "/flow.cgns", folder + "-store/zone.cgns", kFields, format));
        CScriptedPromptService prompts;
        const size_t variables = CVariableManager::Instance()->GetVariables().size();
        ISimulation *simulation = Analyze(folder, prompts);
        ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
        EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
        EXPECT_GE(CVariableManager::Instance()->GetVariables().size() - variables, size_t(kFields));
        CSimulationManager::Instance()->DiscardSimulation(simulation->GetSimulationId());
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}

// A FlowSolution linked to a file of the folder itself, which the
// reference state's search of the folder opens and closes while the link's
// file is held for the link: the simulation gets the fields the library
// reads in the file the link leads to, nothing is refused, and no file
// stays open once the simulation is closed.
TEST_F(CgnsLinkChainWindowTest, FieldsLinkedToAFileOfTheFolderAreReadAsTheLibraryReadsThem)
{
    constexpr qint64 kFields = 3;
    const QString folder = Folder("within");
    ASSERT_TRUE(WriteLinkedFields(folder + "/flow.cgns", kFields, folder + "/store/zone.cgns"));
    std::vector<CellFieldCgnsFiles::SLibraryField> read;
    QString error;
    ASSERT_TRUE(CellFieldCgnsFiles::LibraryFields(folder + "/store/zone.cgns", read, error)) << qPrintable(error);
    ASSERT_EQ(read.size(), size_t(kFields));
    const ssize_t objects = H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_ALL);
    CScriptedPromptService prompts;
    ISimulation *simulation = Analyze(folder, prompts);
    ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
    EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
    const qint64 simulationId = simulation->GetSimulationId();
    CVariableManager *variables = CVariableManager::Instance();
    for (const CellFieldCgnsFiles::SLibraryField &field : read) {
        SCOPED_TRACE(field.name.toStdString());
        IVariable *variable = variables->FindVariable(variables->FindByName(simulationId, field.name, field.location));
        ASSERT_NE(variable, nullptr);
        const auto range = variable->GetValueRange(m_View->m_nViewId, simulationId, -1);
        EXPECT_DOUBLE_EQ(range.first, field.min);
        EXPECT_DOUBLE_EQ(range.second, field.max);
    }
    CSimulationManager::Instance()->DiscardSimulation(simulationId);
    EXPECT_TRUE(WaitUntil([&] { return H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_ALL) == objects; }))
        << H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_FILE) << " HDF5 files open";
    m_View->makeCurrent();
}

// The two partitions of a layout, "a/run.cgns" and "b/run.cgns", are one
// file hard-linked into both folders, whose FlowSolution links to
// "grid.cgns": analysed and coloured by its pressure from the window's
// event loop, which holds both open at once, the block reads each
// partition's field in the file beside it, in both formats, and nothing
// stays open once the simulation is closed.
TEST_F(CgnsLinkChainWindowTest, AFileHardLinkedIntoTwoFoldersReadsTheFieldsBesideEach)
{
    using Uns = CUnstructuredCgnsWriter;
    for (const CCgnsWriter::EFormat format : {CCgnsWriter::EFormat::Hdf5, CCgnsWriter::EFormat::Adf}) {
        const bool adf = format == CCgnsWriter::EFormat::Adf;
        SCOPED_TRACE(adf ? "ADF" : "HDF5");
        const QString folder = Folder(adf ? "adf" : "hdf5");
        ASSERT_TRUE(QDir(folder).mkpath("a") && QDir(folder).mkpath("b"));
        // Pressure 10 + n at node n beside a/, 100 + n beside b/.
        for (const auto &grid : {std::make_pair(QString("a"), 10.0), std::make_pair(QString("b"), 100.0)}) {
            Uns::SZone zone = Uns::WithField(Uns::FlowZone("wing", {"Wall"}), "Pressure", 2);
            std::vector<double> &pressure = zone.solutions[0].fields[0].values;
            for (size_t n = 0; n < pressure.size(); ++n)
                pressure[n] = grid.second + double(n);
            ASSERT_TRUE(Uns::Write(folder + "/" + grid.first + "/grid.cgns", zone, format));
        }
        const QString run = folder + "/a/run.cgns";
        ASSERT_TRUE(Uns::Write(run, Uns::WithField(Uns::FlowZone("wing", {"Wall"}), "Pressure", 2), format));
        constexpr const char *kSolution = "/Base/wing/FlowSolution";
        ASSERT_TRUE(CCgnsNodeEditor::LinkToFile(run, kSolution, "grid.cgns", kSolution));
        ASSERT_EQ(::link(QFile::encodeName(run).constData(), QFile::encodeName(folder + "/b/run.cgns").constData()), 0);
        QFile layout(folder + "/flow-t10.fvlayout");
        ASSERT_TRUE(layout.open(QIODevice::WriteOnly) && layout.write("a/run.cgns\nb/run.cgns\n") > 0);
        layout.close();

        const ssize_t objects = H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_ALL);
        QAction *entry = FindToolButtonEntry(*m_Window, "Analyze...", "CGNS");
        QAction *selectAll = ShownMenuEntry(*m_Window, "Select All");
        QLineEdit *scalar = m_Window->GetVariableCommands()->Widgets().scalarField;
        ASSERT_TRUE(entry && selectAll && scalar);
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{folder});
        const auto shown = [&] { return CSimulationManager::Instance()->FindViewSimulation(m_View->m_nViewId); };
        ASSERT_TRUE(RunFromEventLoop([entry] { entry->trigger(); }, [&] { return shown() != nullptr; }))
            << Boxes(prompts).join('\n').toStdString();
        EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
        const qint64 simulationId = shown()->GetSimulationId();
        ASSERT_EQ(shown()->GetItemList(CUnsBlock::kItemType).size(), 1);
        CVariableManager *variables = CVariableManager::Instance();
        const qint64 pressure = variables->FindByName(simulationId, "Pressure", 1);
        ASSERT_NE(pressure, -1);
        const auto colour = [&] {
            selectAll->trigger();
            scalar->setText("Pressure");
            emit scalar->editingFinished();
        };
        ASSERT_TRUE(RunFromEventLoop(colour, [&] {
            return shown()->GetViewScalarVariable(m_View->m_nViewId) == pressure && Render(m_View) > 0;
        }));
        const auto range = variables->FindVariable(pressure)->GetValueRange(m_View->m_nViewId, simulationId, -1);
        EXPECT_DOUBLE_EQ(range.first, 10.0);
        EXPECT_DOUBLE_EQ(range.second, 107.0);
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        EXPECT_TRUE(WaitUntil([&] { return H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_ALL) == objects; }))
            << H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_FILE) << " HDF5 files open";
    }
    m_View->makeCurrent();
}

// A file of the folder whose zones "One" and "Two" link to the zone of
// "p/run.cgns" and of "q/run.cgns", one ADF file hard-linked into both
// folders, whose zone links to "grid.cgns": Two's chain is followed beside
// q/ as the ADF layer follows it, so that Two is the zone of q/grid.cgns,
// or the Analyze is refused naming the node q/grid.cgns lacks.
TEST_F(CgnsLinkChainWindowTest, AChainThroughAFileHardLinkedIntoTwoFoldersIsFollowedBesideEachName)
{
    for (const char *gridZone : {"Zone", "Other"}) {
        SCOPED_TRACE(gridZone);
        const QString folder = Folder(QStringLiteral("chain-%1").arg(gridZone));
        ASSERT_TRUE(WriteHardLinkedChain(folder + "/flow.cgns", gridZone));
        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts);
        const QStringList boxes = Boxes(prompts);
        if (QByteArray(gridZone) == "Zone") {
            ASSERT_NE(simulation, nullptr) << boxes.join('\n').toStdString();
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
            EXPECT_EQ(simulation->GetItemList(0).size(), 2);
            CSimulationManager::Instance()->DiscardSimulation(simulation->GetSimulationId());
            QCoreApplication::processEvents();
        } else {
            EXPECT_EQ(simulation, nullptr);
            ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
            EXPECT_TRUE(boxes.first().contains("'q/run.cgns' cannot be followed: 'grid.cgns' has no node '/Base/Zone'"))
                << boxes.first().toStdString();
        }
    }
    m_View->makeCurrent();
}
