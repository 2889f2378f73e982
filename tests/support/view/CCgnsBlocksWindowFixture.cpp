/*
 * Writes lattice blocks with computed fields to a CGNS file, opens them in the main window through
 * the Analyze entry and drives the colouring and legend widgets as a user would. The openers build
 * on each other: one writes and loads, the next selects and colours all blocks, the last recolours
 * them one at a time. FieldValue feeds both the file and BlockRange, so a test can compare what
 * the window shows with ranges computed without it.
 */
#include "support/view/CCgnsBlocksWindowFixture.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/dialogs/CColormapDialogForm.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/ChooseCommand.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CCgnsWriter.h"
#include "view/opengl/COpenGLDrawer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <vector>

namespace
{
const std::array<qint64, 3> kDims{5, 4, 3};
} // namespace

const char *const CCgnsBlocksWindowFixture::kFields[kFieldCount] = {"R", "RU", "RV", "TurbulentDistance",
                                                                     "ViscosityEddy"};

double CCgnsBlocksWindowFixture::FieldValue(int f, int z, const std::array<qint64, 3> &ijk)
{
    // Each direction adds index times distance to the far end, which is zero on that direction's
    // two faces. For f = 1, z = 2 at node (2, 1, 1) inner is 4 + 2 + 1 = 7, giving 10 + 2 + 0.02 +
    // 0.7 = 12.72. A block spans 10f + z to 10f + z + 0.72, so ranges stay apart while z is below
    // 10.
    double inner = 0.0;
    for (size_t a = 0; a < 3; ++a)
        inner += double(ijk[a] * (kDims[a] - 1 - ijk[a]));
    return 10.0 * f + z + 0.01 * double(ijk[0]) + 0.1 * inner;
}

std::pair<double, double> CCgnsBlocksWindowFixture::BlockRange(int f, int z)
{
    // Starts inverted, so that the first node sets both ends.
    std::pair<double, double> range{1e300, -1e300};
    for (qint64 k = 0; k < kDims[2]; ++k)
        for (qint64 j = 0; j < kDims[1]; ++j)
            for (qint64 i = 0; i < kDims[0]; ++i) {
                const double v = FieldValue(f, z, {i, j, k});
                range = {std::min(range.first, v), std::max(range.second, v)};
            }
    return range;
}

bool CCgnsBlocksWindowFixture::WriteBlocks(const QString &path, int count)
{
    std::vector<CCgnsWriter::SZone> zones;
    for (int z = 0; z < count; ++z) {
        CCgnsWriter::SZone zone = CCgnsWriter::Lattice({kDims[0], kDims[1], kDims[2]}, DVector3D{6.0 * z, 0.0, 0.0});
        std::vector<CCgnsWriter::SField> fields;
        for (int f = 0; f < kFieldCount; ++f) {
            std::vector<double> values;
            // i runs fastest, then j, then k, the order in which CGNS stores a structured zone's
            // nodes.
            for (qint64 k = 0; k < kDims[2]; ++k)
                for (qint64 j = 0; j < kDims[1]; ++j)
                    for (qint64 i = 0; i < kDims[0]; ++i)
                        values.push_back(FieldValue(f, z, {i, j, k}));
            fields.push_back({kFields[f], values});
        }
        zone.solutions = {CCgnsWriter::MakeSolution("FlowSolution", 2, fields)};
        zones.push_back(CCgnsWriter::Named(zone, "Zone"));
    }
    return CCgnsWriter::Write(path, {CCgnsWriter::MakeBase(zones)});
}

bool CCgnsBlocksWindowFixture::Choose(const QString &text) const
{
    return ChooseCommand(*m_Window, text);
}

ISimulation *CCgnsBlocksWindowFixture::OpenBlocks(int count)
{
    const QString folder = QDir(m_Root.path()).filePath("blocks");
    if (!QDir().mkpath(folder) || !WriteBlocks(folder + "/blocks.cgns", count))
        return nullptr;
    CScriptedPromptService prompts;
    QAction *analyze = FindToolButtonEntry(*m_Window, "Analyze...", "CGNS");
    if (!analyze)
        return nullptr;
    // Queued before the trigger, because trigger() runs the connected command at once and the
    // folder prompt then needs its answer.
    prompts.Answer(QStringList{folder});
    analyze->trigger();
    QCoreApplication::processEvents();
    ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(m_pView->m_nViewId);
    // A simulation that loaded with another number of items than blocks written counts as a
    // failure too.
    return simulation && simulation->GetItemList(0).size() == count ? simulation : nullptr;
}

ISimulation *CCgnsBlocksWindowFixture::OpenBlocksShadedBy(int count, const QString &variable)
{
    ISimulation *simulation = OpenBlocks(count);
    if (!simulation || !Choose("Select All") || !Choose("Shaded"))
        return nullptr;
    EnterScalar(variable);
    return simulation;
}

ISimulation *CCgnsBlocksWindowFixture::OpenBlocksEachByItsField(int count)
{
    ISimulation *simulation = OpenBlocksShadedBy(count, kFields[0]);
    // The count may be at most kFieldCount, since block b takes kFields[b]. Each block is selected
    // alone first so that the name entered reaches only that one; the last block stays selected
    // afterwards.
    for (int b = 0; simulation && b < count; ++b) {
        SelectOnly(*simulation, b);
        EnterScalar(kFields[b]);
    }
    return simulation;
}

ISelectable *CCgnsBlocksWindowFixture::Block(ISimulation &simulation, int b) const
{
    // The index is not checked, so b must be below the number of items.
    return simulation.GetItemList(0)[b]->GetMainSelectable(m_pView->m_nViewId);
}

void CCgnsBlocksWindowFixture::SelectOnly(ISimulation &simulation, int b)
{
    ASSERT_TRUE(Choose("Deselect All"));
    Block(simulation, b)->SetSelected(true);
}

void CCgnsBlocksWindowFixture::EnterScalar(const QString &name)
{
    QLineEdit *field = m_Window->GetVariableCommands()->Widgets().scalarField;
    ASSERT_NE(field, nullptr);
    field->setText(name);
    // QLineEdit does not emit this for setText(), only when the user ends the editing, so it is
    // sent by hand.
    emit field->editingFinished();
}

void CCgnsBlocksWindowFixture::ShowLegendInColormapDialog()
{
    ASSERT_TRUE(Choose("Colormap"));
    CColormapDialog *dialog = m_Window->GetVariableCommands()->GetColormapDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->ShowLegendTab();
    ASSERT_TRUE(dialog->Form().m_pLegendTab->isEnabled());
    // A click toggles the box, so one that is already checked is left alone. The click goes near
    // the top left corner, not to the widget's centre, which is QTest's default.
    if (!dialog->Form().m_pShowLegendCB->isChecked())
        QTest::mouseClick(dialog->Form().m_pShowLegendCB, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    ASSERT_TRUE(dialog->Form().m_pShowLegendCB->isChecked());
    QTest::mouseClick(dialog->Form().m_pOKB, Qt::LeftButton);
    QCoreApplication::processEvents();
}
