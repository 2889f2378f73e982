// "Analyze..." > "CGNS" of unstructured results as finite-volume solvers
// write them: every field of every flow solution is listed at the location
// its file gives (Vertex or CellCenter), read with as many values as the
// zone has vertices or cells past its Rind, and shown with the values and
// range the CGNS library reads of the same file; a field whose size fits
// neither, or whose node the check refuses, is refused naming it.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "data/memory/TDisposeHandle.h"
#include "data/solution/ISolution.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"
#include "support/gui/ChooseCommand.h"
#include "support/io/CAddressSpaceLimitedChild.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CellFieldCgnsFiles.h"
#include "support/view/ViewInput.h"
#include "view/annotations/CAnnotationColormap.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include <cgnslib.h>

#include <algorithm>

#include <cfloat>
#include <functional>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace
{
namespace Cells = CellFieldCgnsFiles;
using SZone = CCgnsWriter::SZone;

// One CGNS file of a case: its name within the case's folder and the zones that go, all under a
// single base, into it. A case with two of these forms a time series.
struct SFile
{
    QString name;
    std::vector<SZone> zones;
};

// The steps a test takes in order: write files, have the fixture analyse their folder, compare
// what Listed tells with the library's reading, colour the walls, then take the range from the
// legend. Each helper works on the fixture's one window and view, so the simulation must already
// be shown there.
class CgnsCellFieldsWindowTest : public CCgnsAnalyzeWindowFixture
{
protected:
    // Stops at the first file that cannot be written and leaves those before it on disk. A name
    // written a second time stands for a rewritten file, which one test relies on after its
    // Analyze.
    bool WriteFiles(const QString &folder, const std::vector<SFile> &files)
    {
        for (const SFile &file : files) {
            if (!CCgnsWriter::Write(folder + "/" + file.name, {CCgnsWriter::MakeBase(file.zones)}))
                return false;
        }
        return true;
    }

    // The file's fields the simulation has as variables, by name and
    // location, with the range each has in the view.
    std::vector<Cells::SLibraryField> Listed(qint64 simulationId, const std::vector<Cells::SLibraryField> &written)
    {
        // Variables are matched by name alone, and their location is taken from the variable
        // itself. A field listed at the wrong location therefore still gets into the result, where
        // its key fails to match the library's, instead of being dropped unseen.
        QSet<QString> names;
        for (const Cells::SLibraryField &field : written)
            names.insert(field.name);
        CVariableManager *variables = CVariableManager::Instance();
        std::vector<Cells::SLibraryField> listed;
        for (const qint64 id : variables->CollectSimulationVariables(simulationId, false)) {
            IVariable *variable = variables->FindVariable(id);
            if (!variable || !names.contains(variable->GetName()))
                continue;
            const auto range = variable->GetValueRange(m_View->m_nViewId, simulationId, -1);
            listed.push_back({variable->GetName(), variable->GetDataLocation(), range.first, range.second});
        }
        return listed;
    }

    // The view's wall faces of the block coloured by the variable as
    // contours, through their entry and the scalar field; false when a step
    // cannot be made.
    bool ColourWalls(qint64 simulationId, const CItem &block, const QString &variable,
                     const QString &display = "Contour")
    {
        // The panel is taken from the tab shown at the moment, so the simulation to colour must be
        // the one in front. Without the tab list, a CItemPanel on the current tab or the scalar
        // field, nothing has been touched yet when this returns false.
        auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
        auto *panel = tabs ? qobject_cast<CItemPanel *>(tabs->currentWidget()) : nullptr;
        QLineEdit *scalar = m_Window->GetVariableCommands()->Widgets().scalarField;
        if (panel == nullptr || scalar == nullptr)
            return false;
        bool found = false;
        // Patches of other blocks are passed over by comparing item ids, which matters with two
        // zones in one view. The loop does not stop at the first match, so a block with several
        // wall patches has each entry selected.
        for (ISelectable *selectable :
             CSelectableManager::Instance()->GetSelectableList(m_View->m_nViewId, simulationId)) {
            auto *patch = dynamic_cast<CUnstructuredBCSelectable *>(selectable);
            QTreeWidgetItem *entry = patch && patch->GetItemId() == block.GetId() ? panel->FindCategoryEntry(patch)
                                                                                 : nullptr;
            if (entry != nullptr) {
                entry->setSelected(true);
                found = true;
            }
        }
        if (!found)
            return false;
        // The walls are selected before this because neither the text nor the menu path names
        // them. QLineEdit::setText does not send editingFinished, so the signal is emitted by
        // hand; without it the window would hold a new text that nobody acts on.
        scalar->setText(variable);
        emit scalar->editingFinished();
        return ChooseShownMenuPath(*m_Window, {"Display", display});
    }

    // The range the shown legend of the variable tells; NaNs without one.
    std::pair<double, double> LegendRange(const QString &name)
    {
        // A frame is drawn before the legends are asked for, so that they follow the latest
        // colouring.
        Render(m_View);
        for (const CAnnotation *shown : m_View->GetShownLegends()) {
            const auto *legend = dynamic_cast<const CAnnotationColormap *>(shown);
            // The told content is one string with null characters between its parts: the name is
            // part 1, the minimum part 2 and the maximum part 3. An annotation that is no colormap
            // gives an empty list and fails the size test, so the parts are not indexed out of
            // range.
            const QStringList told = legend ? legend->ToldContent().split(QChar(0)) : QStringList();
            if (told.size() == 4 && told[1] == name)
                return {told[2].toDouble(), told[3].toDouble()};
        }
        // NaN compares equal to nothing, itself included, so a missing legend cannot pass for a
        // range in EXPECT_DOUBLE_EQ. The caller uses std::isnan to tell that the legend has to be
        // switched on first.
        return {std::nan(""), std::nan("")};
    }
};

// Compares by name and location together, so the same name at Vertex and at CellCenter makes two
// entries. The order of either list does not matter. A key given twice in one list keeps its last
// range.
void ExpectSameFields(const std::vector<Cells::SLibraryField> &listed, const std::vector<Cells::SLibraryField> &read)
{
    std::map<std::pair<QString, int>, std::pair<double, double>> ours, library;
    for (const Cells::SLibraryField &field : listed)
        ours[{field.name, field.location}] = {field.min, field.max};
    for (const Cells::SLibraryField &field : read)
        library[{field.name, field.location}] = {field.min, field.max};
    // Equal sizes here and each library key found below together prove the two sets of keys the
    // same, with no extra field on either side. A failed ASSERT leaves this helper alone; the
    // calling test goes on.
    ASSERT_EQ(ours.size(), library.size());
    for (const auto &[key, range] : library) {
        SCOPED_TRACE(key.first.toStdString() + " at " + std::to_string(key.second));
        ASSERT_EQ(ours.count(key), 1u);
        EXPECT_DOUBLE_EQ(ours[key].first, range.first);
        EXPECT_DOUBLE_EQ(ours[key].second, range.second);
    }
}
} // namespace

// Each case goes through the same chain with the library's reading as the measure: the listed
// fields, the legend over the walls, the extremes over the whole block and, with a single zone,
// the values at the nodes. The cases vary element type, order of the solutions, zones, files and
// Rind.
TEST_F(CgnsCellFieldsWindowTest, FieldsAreListedReadAndDrawnAsTheLibraryReadsThem)
{
    using Cells::WithFields;
    struct SCase
    {
        const char *name;
        std::vector<SFile> files;
        QVariantList answers;
    };
    // The flag of WithFields puts the CellCenter solution first, so a reader that relies on the
    // order of solutions fails in one of the first two cases. The two pairs of the last case are
    // Rind counts before and after: {1, 1} for the vertices and {2, 0} for the cells.
    const SCase cases[] = {
        {"TETRA_4, Vertex then CellCenter", {{"flow.cgns", {WithFields(Cells::Tetrahedra(3), false)}}}, {}},
        {"TETRA_4, CellCenter then Vertex", {{"flow.cgns", {WithFields(Cells::Tetrahedra(3), true)}}}, {}},
        {"HEXA_8, fewer cells than vertices", {{"flow.cgns", {WithFields(Cells::Hexahedra(4), false)}}}, {}},
        {"MIXED HEXA_8 and TETRA_4, CellCenter first", {{"flow.cgns", {WithFields(Cells::MixedCells(), true)}}}, {}},
        {"two zones",
         {{"flow.cgns",
           {WithFields(Cells::Hexahedra(3, 0.0, "left"), false),
            WithFields(Cells::Hexahedra(2, 5.0, "right"), true, 1000.0)}}},
         {}},
        {"a time series",
         {{"flow-t1.cgns", {WithFields(Cells::Tetrahedra(2), false)}},
          {"flow-t2.cgns", {WithFields(Cells::Tetrahedra(2), false, 100.0)}}},
         {int(QMessageBox::No)}},
        {"FlowSolution Rind", {{"flow.cgns", {WithFields(Cells::Hexahedra(3), false, 0.0, {1, 1}, {2, 0})}}}, {}},
    };
    int n = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Analyze is given a folder, not a file, so each case has its own: case0, case1 and so on.
        // Files left by an earlier case would otherwise be taken in with this one's.
        const QString folder = Folder(QStringLiteral("case%1").arg(n++));
        ASSERT_TRUE(WriteFiles(folder, c.files));
        std::vector<Cells::SLibraryField> read;
        QString error;
        // The library reads the first file alone. In the series the second file's pressures lie
        // 100 higher, so a range taken from it, or over both, would not match.
        ASSERT_TRUE(Cells::LibraryFields(folder + "/" + c.files.front().name, read, error)) << qPrintable(error);

        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts, c.answers);
        ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
        // Keeps the entries that begin with one of these three kinds. Prompts of another kind do
        // not count against the case.
        QStringList boxes = Boxes(prompts).filter(QRegularExpression("^(information|warning|critical) "));
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        const qint64 simulationId = simulation->GetSimulationId();
        ExpectSameFields(Listed(simulationId, read), read);

        // The cells are drawn by their Pressure, the legend telling the
        // file's range.
        const QVector<CItem *> blocks = simulation->GetItemList(CUnsBlock::kItemType);
        // One block is expected per zone of the first file, not per zone written: the two files of
        // the series together make one block, the two zones of a single file make two.
        ASSERT_EQ(blocks.size(), int(c.files.front().zones.size()));
        // Variables count locations as 1 for Vertex and 2 for CellCenter, and -1 is the answer
        // when no such field is found. The variable is looked up by both name and location.
        const qint64 pressure = CVariableManager::Instance()->FindByName(simulationId, "Pressure", 2);
        ASSERT_NE(pressure, -1);
        ASSERT_TRUE(ColourWalls(simulationId, *blocks.first(), "Pressure"));
        auto legend = LegendRange("Pressure");
        // The command switches the legend over, so it is given only when no legend of the variable
        // is found; given regardless, it would hide one already shown.
        if (std::isnan(legend.first)) {
            ASSERT_TRUE(ChooseCommand(*m_Window, "Show / Hide Legend"));
            legend = LegendRange("Pressure");
        }
        // The walls' faces take the values the library reads of their cells.
        std::vector<double> pressures;
        // CGNS counts zones from 1, so zone 1 is the zone of blocks.first(), the block just
        // coloured.
        ASSERT_TRUE(Cells::LibraryValues(folder + "/" + c.files.front().name, 1, "Pressure", 2, pressures, error))
            << qPrintable(error);
        // The start values are the far ends of the range of double, so the first cell replaces
        // both. DBL_MIN would not do for the maximum: it is the smallest positive normal number,
        // and negative pressures would never replace it.
        double low = DBL_MAX;
        double high = -DBL_MAX;
        // WallCells gives one cell per wall face, and the legend covers what is coloured, the
        // walls. A cell that touches no wall may hold a lower or higher pressure without widening
        // this range; the extremes of the block further down do include it.
        for (const size_t cell : Cells::WallCells(c.files.front().zones.front())) {
            low = std::min(low, pressures.at(cell));
            high = std::max(high, pressures.at(cell));
        }
        EXPECT_DOUBLE_EQ(legend.first, low);
        EXPECT_DOUBLE_EQ(legend.second, high);
        // The block's extreme points are those of its cells.
        auto *main = dynamic_cast<CSelectable *>(blocks.first()->GetMainSelectable(m_View->m_nViewId));
        ASSERT_NE(main, nullptr);
        const SScalarExtreme extreme = main->ComputeScalarExtreme(pressure);
        EXPECT_DOUBLE_EQ(extreme.minValue, *std::min_element(pressures.begin(), pressures.end()));
        EXPECT_DOUBLE_EQ(extreme.maxValue, *std::max_element(pressures.begin(), pressures.end()));
        // The boxes are read again because colouring and drawing read values that the listing may
        // not have needed, and a complaint could have been added since.
        boxes = Boxes(prompts).filter(QRegularExpression("^(information|warning|critical) "));
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

        // Where node values are needed, each node has the mean of the
        // cells around it.
        if (blocks.size() == 1) {
            const SZone &zone = c.files.front().zones.front();
            const double time = CSimulationManager::Instance()->GetSimulationTime(m_View->m_nViewId, simulationId,
                                                                                   false);
            // The handle lives in this inner block, so it lets go of the values before the
            // simulation they belong to is discarded at the end of the case.
            TDisposeHandle<ISolution> values(CSolutionManager::Instance().GetSolution(
                pressure, simulationId, blocks.first()->GetId(), time, {1, 1, 1}, {32000, 32000, 32000}));
            ASSERT_TRUE(values);
            const std::vector<std::vector<qint64>> cells = Cells::Cells(zone);
            // Sum and count per node, the node numbers of the file starting at 1 and these vectors
            // at 0. In a row of cubes a node on an end face lies in one cell and keeps its value;
            // a node between two cells gets half their sum.
            std::vector<double> sums(zone.nodes.size(), 0.0);
            std::vector<int> counts(zone.nodes.size(), 0);
            // The writer gives locations in CGNS's own numbering, where CellCenter is 3, unlike
            // the 2 used for variables above. The cell solution is first or second depending on
            // the case, so it is looked up instead of assumed.
            const std::vector<double> &written = zone.solutions[zone.solutions[0].location == 3 ? 0 : 1]
                                                     .fields[0]
                                                     .values;
            // The Rind values before the first cell have to be skipped. With {2, 0} on 3 cells the
            // file holds 5 values, and cells 0 to 2 read entries 2 to 4; without the offset, cell
            // 0 would take a Rind value.
            const int rind = zone.solutions[zone.solutions[0].location == 3 ? 0 : 1].rind[0];
            for (size_t e = 0; e < cells.size(); ++e) {
                for (const qint64 node : cells[e]) {
                    sums[size_t(node - 1)] += written[e + size_t(rind)];
                    ++counts[size_t(node - 1)];
                }
            }
            // A node that no cell holds would give 0 / 0 here, which is NaN, and would fail
            // instead of passing unnoticed.
            for (size_t v = 0; v < sums.size(); ++v)
                EXPECT_DOUBLE_EQ(values.Get()->GetValue(qint64(v)), sums[v] / counts[v]) << "node " << v;
        }
        // Discarded before the next case, which would otherwise find this simulation's walls and
        // legend in the same view. Running the event loop lets whatever the discard has posted
        // take place first.
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        QCoreApplication::processEvents();
    }
}

// Each case writes the same valid file, changes one node of it and then asks the library and the
// window in turn. A case with an empty 'told' must be accepted and match the library; each other
// case must end in exactly one box, raised either by the Analyze or by the colouring.
TEST_F(CgnsCellFieldsWindowTest, FieldsTheLibraryCannotReadAsWrittenAreRefusedNamingThem)
{
    const QByteArray vertexData = "/Base/hexes/NodeData/";
    const QByteArray cellData = "/Base/hexes/CellData/";
    // The zone of two cubes has 12 vertices and 2 cells, so 13 values are one too many for Vertex.
    std::vector<float> thirteen(13, 1.0f);
    struct SCase
    {
        const char *name;
        std::function<bool(const QString &)> change;
        // The field coloured by, empty for none; its location.
        QString colour;
        qint32 location;
        // What the one box tells, empty for none.
        QString told;
        // Why the library refuses the file, empty where it reads it (the
        // node check refuses what the library reads past its buffers).
        QString library = QString();
    };
    // Filled in with 13 and with 11, one above and one below the 12 vertices, so that both a
    // surplus and a shortage must be told with the number found.
    const QString vertexSizes = "Temperature of zone 'hexes' in base 'Base' holds %1 values, but it lies at Vertex "
                                "and the zone has 12 vertices";
    const std::vector<SCase> cases = {
        {"13 values at the vertices",
         [&](const QString &path) {
             return CCgnsNodeEditor::WriteFloats(path, vertexData + "Temperature", {13}, thirteen);
         },
         "Temperature", 1, vertexSizes.arg(13), "Invalid field array dimension"},
        {"11 values at the vertices",
         [&](const QString &path) {
             return CCgnsNodeEditor::WriteFloats(path, vertexData + "Temperature", {11},
                                                 std::vector<float>(11, 1.0f));
         },
         "Temperature", 1, vertexSizes.arg(11), "Invalid field array dimension"},
        {"12 values at the cell centres of 2 cells",
         [&](const QString &path) {
             // 12 values would fit the vertices of this zone, but the solution says CellCenter.
             // The case shows that the given location decides, and that a size fitting the other
             // location does not move the field there.
             return CCgnsNodeEditor::WriteFloats(path, cellData + "Pressure", {12}, std::vector<float>(12, 1.0f));
         },
         "Pressure", 2,
         "Pressure of zone 'hexes' in base 'Base' holds 12 values, but it lies at CellCenter and the zone has 2 "
         "cells",
         "Invalid field array dimension"},
        {"integers at the vertices",
         [&](const QString &path) {
             // The count fits, so the field must be taken although it is not stored as reals. The
             // smallest value, 1, is second and the largest, 11, last, so the range to be listed
             // is 1 to 11 and not the first value, 5.
             return CCgnsNodeEditor::WriteIntegers(path, vertexData + "Temperature", {12},
                                                   {5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
         },
         "Temperature", 1, ""},
        {"a solution at the face centres",
         [&](const QString &path) { return CCgnsNodeEditor::WriteText(path, cellData + "GridLocation", "FaceCenter"); },
         "", 0,
         "the fields of FlowSolution 'CellData' of zone 'hexes' in base 'Base' lie at FaceCenter, which is not read",
         "Location not yet supported"},
        {"a field whose label takes 41 bytes",
         [&](const QString &path) {
             return Cells::WriteWideLabel(path, vertexData + "Density", 41);
         },
         "", 0, "Density of zone 'hexes' in base 'Base' is damaged: its label takes 41 bytes"},
        {"a field whose name takes 33 characters",
         [&](const QString &path) {
             // CGNS node names have at most 32 characters, so 33 is the first length past the
             // limit.
             return CCgnsNodeEditor::WriteNodeName(path, vertexData + "Density", QByteArray(33, 'D'));
         },
         "", 0, "a child of NodeData of zone 'hexes' in base 'Base' is damaged: its name of 33 bytes"},
    };
    int n = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("refused%1").arg(n++));
        const QString path = folder + "/flow.cgns";
        // The file is written whole and valid first, so the change below is the one thing that
        // sets it apart from a file that is read.
        ASSERT_TRUE(CCgnsWriter::Write(path, {CCgnsWriter::MakeBase({Cells::WithFields(Cells::Hexahedra(2), false)})}));
        ASSERT_TRUE(c.change(path));
        std::vector<Cells::SLibraryField> read;
        QString error;
        if (!c.told.isEmpty()) {
            // What the library reads, in a child: a refused open leaves HDF5
            // objects behind.
            if (CAddressSpaceLimitedChild::IsAvailable()) {
                // The child hands back a string and nothing else: empty when the library reads the
                // file, its reason when it does not. The lists filled inside stay in the child,
                // which is why it uses its own instead of 'read'. The 1 is widened before the
                // shift because a 32-bit int cannot be shifted by 36.
                const QString verdict = CAddressSpaceLimitedChild::Run(qint64(1) << 36, [&] {
                    std::vector<Cells::SLibraryField> fields;
                    QString refusal;
                    return Cells::LibraryFields(path, fields, refusal) ? QString() : refusal;
                });
                EXPECT_EQ(verdict, c.library);
            }
        } else {
            // An accepted file is read in this process, since the ranges are needed below for the
            // comparison with the listing.
            ASSERT_TRUE(Cells::LibraryFields(path, read, error)) << qPrintable(error);
        }

        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts);
        QStringList boxes = Boxes(prompts).filter(QRegularExpression("^(information|warning|critical) "));
        // Cases without a field to colour by are refused by the Analyze itself, so their boxes are
        // already complete. A missing simulation in an accepted case is not lost here; it fails at
        // the end.
        if (simulation != nullptr && !c.colour.isEmpty()) {
            const qint64 simulationId = simulation->GetSimulationId();
            const QVector<CItem *> blocks = simulation->GetItemList(CUnsBlock::kItemType);
            ASSERT_EQ(blocks.size(), 1);
            // Even a field whose size does not fit must be listed, under its own name and
            // location. Its refusal is expected when it is first coloured by.
            ASSERT_NE(CVariableManager::Instance()->FindByName(simulationId, c.colour, c.location), -1);
            ASSERT_TRUE(ColourWalls(simulationId, *blocks.first(), c.colour));
            Render(m_View);
            QCoreApplication::processEvents();
            // Taken anew after drawing, so the list holds both what the Analyze told and what the
            // colouring added. A field refused at both points would give two boxes and fail the
            // count of one.
            boxes = Boxes(prompts).filter(QRegularExpression("^(information|warning|critical) "));
            if (c.told.isEmpty())
                ExpectSameFields(Listed(simulationId, read), read);
        }
        if (c.told.isEmpty()) {
            EXPECT_NE(simulation, nullptr);
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        } else {
            ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
            EXPECT_TRUE(boxes.first().contains(c.told)) << boxes.first().toStdString();
            if (!c.colour.isEmpty()) {
                // The texts in 'told' have the field's name without quotes, so this asks in
                // addition that the box quotes the variable the user chose.
                EXPECT_TRUE(boxes.first().contains("'" + c.colour + "'")) << boxes.first().toStdString();
            }
        }
        if (simulation != nullptr)
            CSimulationManager::Instance()->DiscardSimulation(simulation->GetSimulationId());
        QCoreApplication::processEvents();
    }
}

// The probe on a wall of a cell-centred field reads what the face under it
// is painted with: the value the library reads of the face's cell, not the
// mean of the cells around the node; shown as contours, which paint nothing
// of a wall, it reads the same.
TEST_F(CgnsCellFieldsWindowTest, TheProbeOnAWallReadsTheValueOfItsFacesCell)
{
    struct SCase
    {
        const char *name;
        SZone zone;
        const char *display;
    };
    // The contour case repeats the zone of the case before it, so that the display is the one
    // difference between the two.
    const SCase cases[] = {
        {"2 x 2 x 2 cubes of TETRA_4, TRI_3 wall", Cells::WithFields(Cells::Tetrahedra(2), false), "Shaded"},
        {"four HEXA_8 cubes, QUAD_4 wall", Cells::WithFields(Cells::Hexahedra(4), true), "Shaded"},
        {"four HEXA_8 cubes, QUAD_4 wall, contours", Cells::WithFields(Cells::Hexahedra(4), true), "Contour"},
    };
    int n = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> pressures;
        CScriptedPromptService prompts;
        // The pressures come back filled, one per cell in the order of the cells, and serve as the
        // expected values below.
        ISimulation *simulation =
            AnalyzeCellZone(Folder(QStringLiteral("probe%1").arg(n++)), c.zone, pressures, prompts);
        ASSERT_NE(simulation, nullptr);
        const qint64 simulationId = simulation->GetSimulationId();
        const QVector<CItem *> blocks = simulation->GetItemList(CUnsBlock::kItemType);
        ASSERT_EQ(blocks.size(), 1);
        ASSERT_TRUE(ColourWalls(simulationId, *blocks.first(), "Pressure", c.display));
        // Contours may paint nothing on a wall, so a count of 0 is accepted for them. Render
        // stands to the left of the ||, so a frame is drawn in that case too before the wait ends.
        ASSERT_TRUE(WaitUntil([&] { return Render(m_View) > 0 || QLatin1String(c.display) == "Contour"; }));

        // The cells of the wall faces at each wall node, and of all cells there.
        const std::vector<size_t> owners = Cells::WallCells(c.zone);
        // A node shared by several wall faces can be read through any of them, so the cells of all
        // its faces are kept as a set and a match with one is enough.
        std::map<qint64, std::set<size_t>> faceCells;
        for (const CCgnsWriter::SSection &section : c.zone.sections) {
            // The connectivity is a flat list, so the face number is the offset divided by the
            // corners: with TRI_3, offset 6 starts face 2, whose cell is owners[2]. Sections not
            // named "wall" are skipped by the loop's condition.
            const size_t corners = section.elementType == CGNS_ENUMV(TRI_3) ? 3 : 4;
            for (size_t at = 0; section.name == "wall" && at + corners <= section.connectivity.size(); at += corners)
                for (size_t k = 0; k < corners; ++k)
                    faceCells[section.connectivity[at + k]].insert(owners.at(at / corners));
        }
        std::map<qint64, std::pair<double, int>> around;
        const std::vector<std::vector<qint64>> cells = Cells::Cells(c.zone);
        for (size_t e = 0; e < cells.size(); ++e)
            for (const qint64 node : cells[e]) {
                around[node].first += pressures.at(e);
                ++around[node].second;
            }
        // The tolerance is relative for large values and absolute below 1: at b = 1000 a
        // difference of 1e-6 still passes, at b = 0 one of 1e-9. The value read back has gone
        // through text, so equality to the last bit is not asked for.
        const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); };
        int meansApart = 0;
        for (const auto &[node, faces] : faceCells) {
            const DVector3D &at = c.zone.nodes.at(size_t(node - 1));
            SCOPED_TRACE("wall node " + std::to_string(node));
            // The pointer must be moved first, because the box that ProbeRect searches is taken
            // from where the pointer stands.
            SendMouse(m_View, QEvent::MouseMove, m_View->ProjectToWidget(at), Qt::NoButton, Qt::NoButton);
            m_View->ProbeRect(m_View->SelectionBoxAtPointer());
            ASSERT_TRUE(m_View->IsProbeFound());
            const DVector3D &picked = m_View->GetProbePosition();
            // The comparison is exact on purpose: the probe must have found this very node. A
            // neighbour close by in the view would have other faces, and its value would be
            // checked against the wrong cells.
            ASSERT_TRUE(picked.x == at.x && picked.y == at.y && picked.z == at.z);
            const QString text = m_View->ProbeText(true);
            ASSERT_TRUE(text.contains("Pressure: ")) << qPrintable(text);
            const double value = text.section("Pressure: ", -1).toDouble();
            const auto faceHas = [&](double v) {
                return std::any_of(faces.begin(), faces.end(),
                                   [&](size_t cell) { return near(v, pressures.at(cell)); });
            };
            EXPECT_TRUE(faceHas(value)) << qPrintable(text);
            // A node within a single cell has a mean equal to that cell's value and tells nothing.
            // Counting the nodes where the two differ, and asking for at least one, makes sure the
            // test can tell a mean from a face's value.
            if (!faceHas(around[node].first / around[node].second))
                ++meansApart;
        }
        // Where the node mean differs from every face's cell, it is not read.
        EXPECT_GT(meansApart, 0);
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}

// The first colouring after "Analyze..." finds its field's flow solution
// as the Analyze listing read it, while the file is as it was then; a file
// rewritten in between, its solutions the other way round and its
// temperatures moved, is read as it is now.
TEST_F(CgnsCellFieldsWindowTest, TheFirstColouringReadsTheFileAsItIsThen)
{
    struct SCase
    {
        const char *name;
        // The file rewritten as this after the Analyze, if it is.
        std::optional<SZone> rewritten;
    };
    const SZone analysed = Cells::WithFields(Cells::Hexahedra(4), false);
    // The rewritten file swaps the two solutions and moves the values by 1000. A position
    // remembered from the Analyze would now lead to the CellCenter solution, and remembered values
    // would be 1000 off, so either mistake shows.
    const SCase cases[] = {
        {"the file as analysed", std::nullopt},
        {"rewritten, CellCenter first", Cells::WithFields(Cells::Hexahedra(4), true, 1000.0)},
    };
    int n = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("rewrite%1").arg(n++));
        const QString path = folder + "/flow.cgns";
        ASSERT_TRUE(WriteFiles(folder, {{"flow.cgns", {analysed}}}));
        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts);
        ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
        if (c.rewritten) {
            // Written over the same path while the simulation stays open, after the listing and
            // before any colouring has read values.
            ASSERT_TRUE(WriteFiles(folder, {{"flow.cgns", {*c.rewritten}}}));
        }
        std::vector<double> library;
        QString error;
        // Read after the rewrite, so the expected values are those the file holds now. For the
        // case that is not rewritten they are the analysed ones.
        ASSERT_TRUE(Cells::LibraryValues(path, 1, "Temperature", 1, library, error)) << qPrintable(error);

        const qint64 simulationId = simulation->GetSimulationId();
        const QVector<CItem *> blocks = simulation->GetItemList(CUnsBlock::kItemType);
        ASSERT_EQ(blocks.size(), 1);
        const qint64 temperature = CVariableManager::Instance()->FindByName(simulationId, "Temperature", 1);
        ASSERT_NE(temperature, -1);
        ASSERT_NE(ColourBy(*blocks.first(), "Temperature"), nullptr);
        // Makes sure the view really took the variable; the values checked below are fetched
        // separately and would not show that.
        ASSERT_EQ(simulation->GetViewScalarVariable(m_View->m_nViewId), temperature);
        ASSERT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));
        const QStringList boxes = Boxes(prompts).filter(QRegularExpression("^(information|warning|critical) "));
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        const double time = CSimulationManager::Instance()->GetSimulationTime(m_View->m_nViewId, simulationId, false);
        TDisposeHandle<ISolution> values(CSolutionManager::Instance().GetSolution(
            temperature, simulationId, blocks.first()->GetId(), time, {1, 1, 1}, {32000, 32000, 32000}));
        ASSERT_TRUE(values);
        // Compared exactly, unlike the node means of the cell-centred field: vertex values are
        // taken over as read, with no arithmetic that could round.
        for (size_t v = 0; v < library.size(); ++v)
            EXPECT_EQ(values.Get()->GetValue(qint64(v)), library[v]) << "node " << v;
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        QCoreApplication::processEvents();
    }
}

// The colouring after "Analyze..." of a flow solution of many fields, the
// file as analysed, opens its field's node alone, the solution's other
// children left unlisted, and reads the values the library reads past the
// solution's Rind; a file whose field was damaged since is listed anew and
// the field refused with its reason, once. A file rewritten in place since,
// its size and modification time set back, is listed anew too: its new
// values are read, and a field node that holds another name or label than
// the listing found is refused as the file now holds it.
TEST_F(CgnsCellFieldsWindowTest, ColouringAfterAnalyzeOpensTheOneFieldOfAManyFieldSolution)
{
    // Large enough to tell two ways of reading apart by the count of listed children: listing the
    // solution again adds at least 400, while opening the one field's node stays below that.
    constexpr int kFields = 400;
    const QByteArray temperature = "/Base/hexes/NodeData/Temperature";
    struct SCase
    {
        const char *name;
        CCgnsWriter::EFormat format;
        // The damage written after the Analyze, if any, and what it tells.
        std::function<bool(const QString &)> damage;
        QString told;
        // The file's size and modification time as analysed set back after it.
        bool sizeAndTimeKept = false;
    };
    // Told when the node no longer counts as the field. "Temperaturf" is as long as "Temperature",
    // and "DataArray_x" as the label DataArray_t that CGNS gives a field, so either can be
    // replaced without changing the file's size.
    const QString unlisted = "zone 'hexes' in base 'Base' holds no field 'Temperature' at Vertex";
    const SCase cases[] = {
        {"HDF5 as analysed", CCgnsWriter::EFormat::Hdf5, nullptr, ""},
        {"ADF as analysed", CCgnsWriter::EFormat::Adf, nullptr, ""},
        {"HDF5, the field rewritten of 13 values",
         CCgnsWriter::EFormat::Hdf5,
         [&](const QString &path) {
             // With the Rind the node should hold 20 + 2 = 22 values, so 13 fits neither the
             // vertices alone nor the vertices with their Rind.
             return CCgnsNodeEditor::WriteFloats(path, temperature, {13}, std::vector<float>(13, 1.0f));
         },
         "Temperature of zone 'hexes' in base 'Base' holds 13 values, but it lies at Vertex and the zone has 20 "
         "vertices and its Rind 2 more (1 before, 1 after)"},
        {"HDF5, the field's label rewritten of 41 bytes", CCgnsWriter::EFormat::Hdf5,
         [&](const QString &path) { return Cells::WriteWideLabel(path, temperature, 41); },
         "Temperature of zone 'hexes' in base 'Base' is damaged: its label takes 41 bytes"},
        {"HDF5, the name the field holds rewritten, the stamp kept", CCgnsWriter::EFormat::Hdf5,
         [&](const QString &path) { return CCgnsNodeEditor::WriteNodeName(path, temperature, "Temperaturf"); },
         unlisted, true},
        {"HDF5, the field's label rewritten, the stamp kept", CCgnsWriter::EFormat::Hdf5,
         [&](const QString &path) { return CCgnsNodeEditor::RelabelNode(path, temperature, "DataArray_x"); },
         unlisted, true},
        {"HDF5, the field's values rewritten in place, the stamp kept", CCgnsWriter::EFormat::Hdf5,
         [&](const QString &path) {
             // As many values as the node already holds, 20 vertices and one Rind value at each
             // end, so they can be overwritten in place. They run from 500 down to 479; past the
             // Rind the vertices read 499 to 480.
             std::vector<double> values(22);
             for (size_t v = 0; v < values.size(); ++v)
                 values[v] = 500.0 - double(v);
             return CCgnsNodeEditor::OverwriteReals(path, temperature, values);
         },
         "", true},
    };
    SZone zone = Cells::WithFields(Cells::Hexahedra(4), false, 0.0, {1, 1}, {2, 0});
    // The Vertex solution comes first because WithFields is given false, and it is the one that
    // holds Temperature. The reference makes the additions below part of the zone that is written.
    std::vector<CCgnsWriter::SField> &fields = zone.solutions[0].fields;
    // Each extra field is as long as the first one, Rind included, so none of them can be refused
    // for its size. They are there to be listed, not read.
    for (int f = 0; f < kFields; ++f)
        fields.push_back({"Extra" + QByteArray::number(f), std::vector<double>(fields[0].values.size(), f)});
    int n = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("onefield%1").arg(n++));
        const QString path = folder + "/flow.cgns";
        ASSERT_TRUE(CCgnsWriter::Write(path, {CCgnsWriter::MakeBase({zone})}, c.format));
        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts);
        ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
        if (c.damage) {
            // Size and time are noted before the damage, since afterwards the file could no longer
            // tell them.
            const qint64 size = QFileInfo(path).size();
            const QDateTime modified = QFileInfo(path).lastModified();
            ASSERT_TRUE(c.damage(path));
            if (c.sizeAndTimeKept) {
                // QFile sets a file time only on an open file. The time is set back after the
                // damage has been written, because a later write would move it again.
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite) &&
                            file.setFileTime(modified, QFileDevice::FileModificationTime));
                // The size cannot be set back the way the time is, so it is checked instead: a
                // damage marked this way must leave the length of the file as it was.
                ASSERT_EQ(QFileInfo(path).size(), size);
                ASSERT_EQ(QFileInfo(path).lastModified(), modified);
            }
        }

        const qint64 simulationId = simulation->GetSimulationId();
        const QVector<CItem *> blocks = simulation->GetItemList(CUnsBlock::kItemType);
        ASSERT_EQ(blocks.size(), 1);
        const qint64 variable = CVariableManager::Instance()->FindByName(simulationId, "Temperature", 1);
        ASSERT_NE(variable, -1);
        // Taken after the Analyze and right before the colouring, so the listing done by the
        // Analyze itself does not enter the difference.
        const qint64 listed = CCgnsFile::ListedChildCount();
        ASSERT_NE(ColourBy(*blocks.first(), "Temperature"), nullptr);
        ASSERT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));
        QCoreApplication::processEvents();
        const QStringList boxes = Boxes(prompts).filter(QRegularExpression("^(information|warning|critical) "));
        if (c.told.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
            std::vector<double> library;
            QString error;
            ASSERT_TRUE(Cells::LibraryValues(path, 1, "Temperature", 1, library, error)) << qPrintable(error);
            ASSERT_EQ(simulation->GetViewScalarVariable(m_View->m_nViewId), variable);
            const double time =
                CSimulationManager::Instance()->GetSimulationTime(m_View->m_nViewId, simulationId, false);
            TDisposeHandle<ISolution> values(CSolutionManager::Instance().GetSolution(
                variable, simulationId, blocks.first()->GetId(), time, {1, 1, 1}, {32000, 32000, 32000}));
            ASSERT_TRUE(values);
            // The node holds 22 values, but the library gives the 20 of the vertices. The index v
            // therefore counts vertices from 0 and needs no Rind offset here.
            ASSERT_EQ(library.size(), 20u);
            for (size_t v = 0; v < library.size(); ++v)
                EXPECT_EQ(values.Get()->GetValue(qint64(v)), library[v]) << "node " << v;
            // The solution's children were not listed again, unless the
            // file changed since the Analyze.
            if (c.damage)
                EXPECT_GE(CCgnsFile::ListedChildCount() - listed, kFields);
            else
                EXPECT_LT(CCgnsFile::ListedChildCount() - listed, kFields);
            // The values the rewrite wrote past the Rind, 500 - 1 first.
            EXPECT_EQ(library.front() == 499.0, bool(c.damage));
        } else {
            // The wait above may have drawn several frames, and each could have tried the field
            // again; one box in all shows that the refusal is not repeated.
            ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
            EXPECT_TRUE(boxes.first().contains(c.told)) << boxes.first().toStdString();
            // A refusal must also come from a fresh listing of the changed file, which counts the
            // 400 extra fields again, even where size and time are those of the Analyze.
            EXPECT_GE(CCgnsFile::ListedChildCount() - listed, kFields);
        }
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        QCoreApplication::processEvents();
    }
}
