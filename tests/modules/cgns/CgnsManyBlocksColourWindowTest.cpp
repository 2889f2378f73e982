// Every block of a structured file of a few hundred zones coloured by
// "Pressure" from the window as a user colours them ("Select All", the
// field typed as the scalar): each block draws its own values, the legends
// and every block share the range of the whole file, and the colouring is
// one undo step, which redo puts back. Of a file of thousands of zones,
// the read of every block's values shows its progress, whose Cancel leaves
// the view and its scalar field as they were, without a box or an undo
// step; so does a Cancel while the blocks are given the field and the
// colormap, while the view's paint is readied and while the colouring's
// undo step is recorded, which puts every block back. Let finish, that
// step is one, whose undo gives back the view as it was.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CStateSaveScope.h"
#include "data/variables/CVariableManager.h"
#include "io/gridio/CGridIO.h"
#include "modules/structured/model/CBlock.h"
#include "selection/CSelectableManager.h"
#include "support/gui/CCancelAtLook.h"
#include "support/gui/CProgressCancelUser.h"
#include "support/gui/ChooseCommand.h"
#include "support/io/ManyZoneCgnsFiles.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"

#include <QApplication>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include <hdf5.h>

namespace
{
constexpr qint64 kZones = 300;
// Zones enough for more than a second of reading their values in any build.
constexpr qint64 kCancelledZones = 2000;
// Nodes of a zone of ManyZoneCgnsFiles (3 × 3 × 3).
constexpr int kNodes = 27;

// Zone n's "Pressure" at node v (i fastest) is n + v / 1000.
double PressureAt(qint64 zone, int node)
{
    return double(zone) + 0.001 * node;
}

// Writes each zone's own "Pressure" over the one its copy holds.
bool WriteOwnPressures(const QString &path, qint64 zones)
{
    QMutexLocker lock(&CGNSAccessMutex());
    const hid_t file = H5Fopen(QFile::encodeName(path).constData(), H5F_ACC_RDWR, H5P_DEFAULT);
    if (file < 0)
        return false;
    bool ok = true;
    std::vector<double> values(kNodes);
    for (qint64 zone = 0; ok && zone < zones; ++zone) {
        for (int node = 0; node < kNodes; ++node)
            values[size_t(node)] = PressureAt(zone, node);
        const QByteArray name = "/Base/z" + QByteArray::number(zone) + "/FlowSolution/Pressure/ data";
        const hid_t set = H5Dopen2(file, name.constData(), H5P_DEFAULT);
        ok = set >= 0 && H5Dwrite(set, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()) >= 0;
        if (set >= 0)
            H5Dclose(set);
    }
    return H5Fclose(file) >= 0 && ok;
}

QVector<ISelectable *> Selectables(qint64 viewId, qint64 simulationId, const CItem *block, qint64 mask = -1)
{
    return ISelectableRegistry::Instance()->GetItemSelectables(viewId, simulationId, block->GetId(), mask);
}

class CgnsManyBlocksColourWindowTest : public CCgnsAnalyzeWindowFixture
{
protected:
    // "Analyze..." > "CGNS" of a folder holding a file of `zones` zones, each
    // with its own "Pressure"; the simulation shown, or null.
    ISimulation *AnalyzeZones(const char *name, qint64 zones)
    {
        const QString folder = Folder(name);
        const QString path = folder + "/zones.cgns";
        if (!WriteManyStructuredZones(path, zones) || !WriteOwnPressures(path, zones))
            return nullptr;
        QAction *entry = FindToolButtonEntry(*m_Window, "Analyze...", "CGNS");
        if (!entry)
            return nullptr;
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{folder});
        const auto shown = [&] { return CSimulationManager::Instance()->FindViewSimulation(m_View->m_nViewId); };
        const bool analyzed = RunFromEventLoop([entry] { entry->trigger(); },
                                               [&] { return shown() && shown()->GetItemList(0).size() == zones; });
        EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
        return analyzed ? shown() : nullptr;
    }

    // Every block selected and "Pressure" typed as the scalar field.
    void ColourByPressure()
    {
        QAction *selectAll = ShownMenuEntry(*m_Window, "Select All");
        QLineEdit *scalar = m_Window->GetVariableCommands()->Widgets().scalarField;
        ASSERT_TRUE(selectAll && scalar);
        selectAll->trigger();
        scalar->setText("Pressure");
        emit scalar->editingFinished();
    }

    // The simulation gone, the view's context current again.
    void Discard(const ISimulation &simulation)
    {
        CSimulationManager::Instance()->DiscardSimulation(simulation.GetSimulationId());
        QCoreApplication::processEvents();
        m_View->makeCurrent();
    }

    static qint64 Pressure(const ISimulation &simulation)
    {
        return CVariableManager::Instance()->FindByName(simulation.GetSimulationId(), "Pressure", 1);
    }

    // The shown faces of the blocks coloured by the variable.
    qint64 ColouredFaces(const ISimulation &simulation, qint64 variableId) const
    {
        qint64 count = 0;
        for (CItem *block : simulation.GetItemList(0)) {
            for (ISelectable *face :
                 Selectables(m_View->m_nViewId, simulation.GetSimulationId(), block, CBlock::kFaceMask)) {
                const auto *selectable = dynamic_cast<CSelectable *>(face);
                count += selectable && selectable->IsVisible(false) && selectable->GetScalarVariable() == variableId;
            }
        }
        return count;
    }
};

TEST_F(CgnsManyBlocksColourWindowTest, EveryBlockIsColouredByItsOwnValuesWithTheRangeOfTheFile)
{
    ISimulation *simulation = AnalyzeZones("blocks", kZones);
    ASSERT_NE(simulation, nullptr);
    const qint64 simulationId = simulation->GetSimulationId();
    const qint64 viewId = m_View->m_nViewId;
    CScriptedPromptService prompts;
    QAction *undo = ShownMenuEntry(*m_Window, "Undo");
    ASSERT_NE(undo, nullptr);
    const qint64 pressure = Pressure(*simulation);
    ASSERT_NE(pressure, -1);
    ASSERT_TRUE(RunFromEventLoop([&] { ColourByPressure(); },
                                 [&] { return simulation->GetViewScalarVariable(viewId) == pressure; }))
        << Boxes(prompts).join('\n').toStdString();
    EXPECT_GT(Render(m_View), 0);
    EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();

    // Each block's faces draw values of one zone only, every zone's by
    // one block, under the range of the whole file (values are kept as
    // floats).
    const std::pair<double, double> file{PressureAt(0, 0), PressureAt(kZones - 1, kNodes - 1)};
    QSet<qint64> zones;
    for (CItem *block : simulation->GetItemList(0)) {
        SCOPED_TRACE(block->GetName(0).toStdString());
        qint64 zone = -1;
        qint64 drawn = 0;
        for (ISelectable *face : Selectables(viewId, simulationId, block)) {
            auto *selectable = dynamic_cast<CSelectable *>(face);
            if (!selectable || !selectable->IsVisible(false))
                continue;
            EXPECT_EQ(selectable->GetScalarVariable(), pressure);
            const SColormapSettings colormap = selectable->GetColormapSettings();
            EXPECT_FLOAT_EQ(float(colormap.EffectiveRange().first), float(file.first));
            EXPECT_FLOAT_EQ(float(colormap.EffectiveRange().second), float(file.second));
            for (IDrawable *drawable : selectable->GetDrawables(false)) {
                const std::pair<double, double> own = drawable->GetValueRange();
                ASSERT_LE(own.first, own.second);
                if (zone == -1)
                    zone = qint64(std::floor(own.first + 1e-6));
                EXPECT_GE(own.first, PressureAt(zone, 0) - 1e-4);
                EXPECT_LE(own.second, PressureAt(zone, kNodes - 1) + 1e-4);
                ++drawn;
            }
        }
        EXPECT_GT(drawn, 0);
        EXPECT_FALSE(zones.contains(zone)) << zone;
        zones.insert(zone);
    }
    EXPECT_EQ(zones.size(), kZones);
    EXPECT_FALSE(zones.contains(-1));

    // Shown, the blocks' legends are drawn once, telling the file's range.
    ASSERT_TRUE(ChooseCommand(*m_Window, "Show / Hide Legend"));
    EXPECT_GT(Render(m_View), 0);
    QStringList told;
    for (const CAnnotation *shown : m_View->GetShownLegends()) {
        if (const auto *legend = dynamic_cast<const CAnnotationColormap *>(shown))
            told.append(legend->ToldContent());
    }
    ASSERT_EQ(told.size(), 1);
    const QStringList content = told.first().split(QChar(0));
    ASSERT_EQ(content.size(), 4);
    EXPECT_EQ(content.at(1), "Pressure");
    EXPECT_FLOAT_EQ(content.at(2).toFloat(), float(file.first));
    EXPECT_FLOAT_EQ(content.at(3).toFloat(), float(file.second));

    // Undo takes the legends, then the colouring, back from every block.
    for (int step = 0; step < 2; ++step) {
        ASSERT_TRUE(undo->isEnabled());
        undo->trigger();
        QCoreApplication::processEvents();
    }
    // The blocks' faces; their wall conditions' surfaces stay coloured.
    const auto colouredFaces = [&] { return ColouredFaces(*simulation, pressure); };
    EXPECT_EQ(colouredFaces(), 0);
    // Redo finds the field again from what the step holds.
    QAction *redo = ShownMenuEntry(*m_Window, "Redo");
    ASSERT_TRUE(redo && redo->isEnabled());
    redo->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(colouredFaces(), 6 * kZones);
    Discard(*simulation);
}

// What every drawable of the blocks' faces draws them with, as their
// settings tell it.
QVector<QByteArray> FacesDrawn(const ISimulation &simulation, qint64 viewId)
{
    QVector<QByteArray> drawn;
    for (CItem *block : simulation.GetItemList(0)) {
        for (ISelectable *face : Selectables(viewId, simulation.GetSimulationId(), block, CBlock::kFaceMask)) {
            if (auto *selectable = dynamic_cast<CSelectable *>(face)) {
                for (IDrawable *drawable : selectable->GetDrawables(false))
                    drawn.append(QJsonDocument(drawable->DisplaySettingsToJson()).toJson(QJsonDocument::Compact));
            }
        }
    }
    return drawn;
}

// The colouring's edit open and no snapshot taken: the blocks are given the
// field and the colormap, then the view's paint readied.
bool Giving(const ISimulation *simulation)
{
    return simulation->GetEditDepth() > 0 && CStateSaveScope::Current() == 0;
}

// Where the colouring records its undo step: the blocks' changes made, the
// edit open, its last snapshot taken.
bool Recording(const ISimulation *simulation)
{
    return simulation->GetEditDepth() > 0 && CStateSaveScope::Current() != 0;
}

// Where a Cancel of the colouring comes: while every block's values are
// read (by the user, once the progress shows past its delay), while the
// blocks are given the field and the colormap (some but not all of their
// faces coloured), while the view's paint is readied (every block given
// its colormap) or while its undo step is recorded.
enum class EStretch
{
    Read,
    Given,
    Readied,
    Recorded,
};

struct SColourCancel
{
    const char *name;
    qint64 zones;
    EStretch stretch;
};

std::ostream &operator<<(std::ostream &out, const SColourCancel &c)
{
    return out << c.name;
}

class CgnsManyBlocksColourCancelWindowTest : public CgnsManyBlocksColourWindowTest,
                                             public ::testing::WithParamInterface<SColourCancel>
{
protected:
    // Whether the colouring is in the stretch at a look of its progress.
    bool InStretch(EStretch stretch, const ISimulation &simulation, qint64 pressure) const
    {
        if (stretch == EStretch::Recorded)
            return Recording(&simulation);
        if (!Giving(&simulation))
            return false;
        const qint64 all = 6 * simulation.GetItemList(0).size();
        if (stretch == EStretch::Given) {
            const qint64 coloured = ColouredFaces(simulation, pressure);
            return coloured > 0 && coloured < all;
        }
        // The colormap is given last, to the selection in its order.
        const QVector<ISelectable *> selected = CSelectableManager::Instance()->GetSelectedSelectables(
            m_View->m_nViewId, simulation.GetSimulationId(), -1);
        const auto *last = selected.isEmpty() ? nullptr : dynamic_cast<const CSelectable *>(selected.last());
        const double top = PressureAt(simulation.GetItemList(0).size() - 1, kNodes - 1);
        return last && std::abs(last->GetColormapSettings().EffectiveRange().second - top) < 1e-3 &&
               ColouredFaces(simulation, pressure) == all;
    }
};

TEST_P(CgnsManyBlocksColourCancelWindowTest, LeavesTheViewItsColoursAndTheUndoStepsAsTheyWere)
{
    const SColourCancel &c = GetParam();
    ISimulation *simulation = AnalyzeZones(c.name, c.zones);
    ASSERT_NE(simulation, nullptr);
    const qint64 viewId = m_View->m_nViewId;
    const qint64 pressure = Pressure(*simulation);
    ASSERT_NE(pressure, -1);
    QAction *undo = ShownMenuEntry(*m_Window, "Undo");
    ASSERT_NE(undo, nullptr);
    const bool couldUndo = undo->isEnabled();
    const int undoSteps = simulation->GetUndoCount();
    const int redoSteps = simulation->GetRedoCount();
    const qint64 scalarBefore = simulation->GetViewScalarVariable(viewId);
    const QVector<QByteArray> drawnBefore = FacesDrawn(*simulation, viewId);
    CScriptedPromptService prompts;
    std::optional<CProgressCancelUser> user;
    std::optional<CCancelAtLook> atLook;
    if (c.stretch == EStretch::Read)
        user.emplace();
    else
        atLook.emplace([&] { return InStretch(c.stretch, *simulation, pressure); });
    ColourByPressure();
    QCoreApplication::processEvents();
    ASSERT_TRUE(atLook ? atLook->Clicked() : user->Cancelled()) << "no progress to cancel";
    EXPECT_EQ(atLook ? atLook->Label() : user->Label(), "Reading the values of 'Pressure'...");
    // What the colouring gave is put back under the progress, which paints
    // meanwhile without a Cancel.
    if (atLook) {
        EXPECT_EQ(atLook->LabelsAfter(), QStringList{"Putting back the colours as they were..."});
        EXPECT_FALSE(atLook->CancelShownAfter());
    }
    EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
    EXPECT_EQ(simulation->GetEditDepth(), 0);
    EXPECT_EQ(simulation->GetViewScalarVariable(viewId), scalarBefore);
    EXPECT_EQ(ColouredFaces(*simulation, pressure), 0);
    EXPECT_TRUE(FacesDrawn(*simulation, viewId) == drawnBefore);
    // The scalar field shows what the blocks are coloured by: nothing.
    EXPECT_EQ(m_Window->GetVariableCommands()->Widgets().scalarField->text(), "");
    EXPECT_EQ(simulation->GetUndoCount(), undoSteps);
    EXPECT_EQ(simulation->GetRedoCount(), redoSteps);
    EXPECT_EQ(undo->isEnabled(), couldUndo);
    EXPECT_GT(Render(m_View), 0);
    Discard(*simulation);
}

INSTANTIATE_TEST_SUITE_P(Colouring, CgnsManyBlocksColourCancelWindowTest,
                         ::testing::Values(SColourCancel{"read", kCancelledZones, EStretch::Read},
                                           SColourCancel{"given", kZones, EStretch::Given},
                                           SColourCancel{"readied", kZones, EStretch::Readied},
                                           SColourCancel{"recorded", kZones, EStretch::Recorded}),
                         [](const ::testing::TestParamInfo<SColourCancel> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(CgnsManyBlocksColourWindowTest, TheColouringRecordedUnderItsProgressIsOneStepThatUndoesWhole)
{
    ISimulation *simulation = AnalyzeZones("finished", kZones);
    ASSERT_NE(simulation, nullptr);
    const qint64 viewId = m_View->m_nViewId;
    const qint64 pressure = Pressure(*simulation);
    ASSERT_NE(pressure, -1);
    QAction *selectAll = ShownMenuEntry(*m_Window, "Select All");
    QAction *undo = ShownMenuEntry(*m_Window, "Undo");
    ASSERT_TRUE(selectAll && undo);
    selectAll->trigger();
    QCoreApplication::processEvents();
    const int undoSteps = simulation->GetUndoCount();
    const QVector<QByteArray> drawnBefore = FacesDrawn(*simulation, viewId);
    ASSERT_FALSE(drawnBefore.isEmpty());
    CScriptedPromptService prompts;
    {
        const CCancelAtLook seen([simulation] { return Recording(simulation); }, false);
        ColourByPressure();
        QCoreApplication::processEvents();
        EXPECT_TRUE(seen.Seen()) << "no progress while the step was recorded";
        EXPECT_FALSE(seen.Clicked());
    }
    EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
    EXPECT_EQ(simulation->GetViewScalarVariable(viewId), pressure);
    EXPECT_EQ(ColouredFaces(*simulation, pressure), 6 * kZones);
    EXPECT_EQ(simulation->GetUndoCount(), undoSteps + 1);
    EXPECT_GT(Render(m_View), 0);

    // Undo and Redo, shown as past their delay, paint their progress
    // without a Cancel: a step is applied whole.
    const QVector<QByteArray> drawnColoured = FacesDrawn(*simulation, viewId);
    struct SStep
    {
        QAction *action;
        QString label;
        int steps;
        int coloured;
        QVector<QByteArray> drawn;
    };
    QAction *redo = ShownMenuEntry(*m_Window, "Redo");
    ASSERT_NE(redo, nullptr);
    for (const SStep &step : {SStep{undo, "Undoing...", undoSteps, 0, drawnBefore},
                              SStep{redo, "Redoing...", undoSteps + 1, 6 * kZones, drawnColoured}}) {
        SCOPED_TRACE(step.label.toStdString());
        ASSERT_TRUE(step.action->isEnabled());
        const CCancelAtLook seen([] { return true; }, false);
        step.action->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(seen.LabelsAfter(), QStringList{step.label});
        EXPECT_FALSE(seen.CancelShownAfter());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(simulation->GetUndoCount(), step.steps);
        EXPECT_EQ(ColouredFaces(*simulation, pressure), step.coloured);
        EXPECT_TRUE(FacesDrawn(*simulation, viewId) == step.drawn);
        EXPECT_GT(Render(m_View), 0);
    }
    EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
    Discard(*simulation);
}
} // namespace
