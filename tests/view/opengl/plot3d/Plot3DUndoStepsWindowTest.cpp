// Edit > Undo in the real main window on a PLOT3D block goes back one
// finished edit at a time: the creation of an ISO surface or a coordinate
// surface is a step of its own, and every later edit of it in its dock (the
// variable, a typed value) and in the Colormap dialog is its own step too,
// whether or not a Redo came before it. The item panel and the view show
// after each Undo and Redo what they showed at that step.
#include "support/view/CPlot3DCaseWindowFixture.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/dialogs/CColormapDialogForm.h"
#include "gui/commands/CDisplayCommands.h"
#include "gui/docks/CExtremeDataDock.h"
#include "gui/docks/CISOSurfaceDataDock.h"
#include "gui/docks/CommonDocks.h"
#include "gui/docks/sections/CCoordinateSurfaceDataDock.h"
#include "gui/panels/CItemPanel.h"
#include "gui/variables/CVariableDialog.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CSingleSlider.h"
#include "gui/widgets/CSliderHandle.h"
#include "gui/widgets/CTreeWidget.h"
#include "modules/structured/model/CBlock.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CExtremePointSelectable.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/ChooseCommand.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CPlot3DWriter.h"
#include "support/view/CPlot3DWindowScene.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/drawables/IDrawable.h"
#include "view/drawables/iso/CISOSurface.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QDir>
#include <QFileInfo>
#include <QDoubleSpinBox>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <functional>

namespace
{
constexpr qint64 kCoordinateSurfaceMask = 2;
constexpr qint64 kIsoSurfaceMask = 4;
constexpr qint64 kExtremePointMask = 32;

// What the window shows of one step: the item panel's entries and the view.
struct SShown
{
    QStringList panel;
    QImage view;
};

class Plot3DUndoStepsWindowTest : public CPlot3DCaseWindowFixture
{
protected:
    // One 5 x 4 x 3 block over x 0 to 4, z 0 to 2 whose density rises from
    // 1 to 3 as x + z: the ISO surface of R = v is the plane x + z = 3 (v - 1),
    // seen at a slant along each axis. RU rises as x over it.
    bool WriteCase() override
    {
        m_Scene.grid = QDir(m_Folder.path()).filePath("ramp.x");
        m_Scene.q = QDir(m_Folder.path()).filePath("ramp.q");
        const SPlot3DTestBlock nodes = CPlot3DWriter::Lattice({5, 4, 3}, 0.0);
        SPlot3DTestBlock flow;
        flow.dims = nodes.dims;
        flow.arrays.assign(5, {});
        flow.qHeader = {{0.5, 2.5, 1.0e6, 0.0}};
        for (size_t n = 0; n < nodes.arrays[0].size(); ++n) {
            flow.arrays[0].push_back(1.0 + (nodes.arrays[0][n] + nodes.arrays[2][n]) / 3.0);
            flow.arrays[1].push_back(0.5 + nodes.arrays[0][n] / 8.0);
            flow.arrays[2].push_back(0.0);
            flow.arrays[3].push_back(0.0);
            flow.arrays[4].push_back(2.5);
        }
        CPlot3DWriter::SOptions gridOptions;
        CPlot3DWriter::SOptions qOptions;
        qOptions.kind = CPlot3DWriter::KindQ;
        return CPlot3DWriter::WriteFile(m_Scene.grid, gridOptions, {nodes}) &&
               CPlot3DWriter::WriteFile(m_Scene.q, qOptions, {flow});
    }

    bool Choose(const QStringList &path) const { return ChooseShownMenuPath(*m_Window, path); }
    bool Undo() const { return Choose({"Edit", "Undo"}); }
    bool Redo() const { return Choose({"Edit", "Redo"}); }

    // The panel's entries and the view with nothing selected, so that no
    // highlight tells the steps apart.
    SShown Shown()
    {
        EXPECT_TRUE(Choose({"Selection", "Deselect All"}));
        // The docks that edit the made objects are closed and the item
        // panel keeps its width: the view keeps its size.
        for (QDockWidget *dock : m_Window->findChildren<QDockWidget *>()) {
            auto *close = dock->isVisible() ? dock->findChild<QPushButton *>("m_pCloseB") : nullptr;
            if (close)
                QTest::mouseClick(close, Qt::LeftButton);
        }
        if (auto *panel = m_Window->findChild<QDockWidget *>("m_pSimulationItemPanel"))
            panel->setFixedWidth(panel->width());
        QCoreApplication::processEvents();
        SShown shown;
        CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, m_nSimulationId);
        EXPECT_NE(panel, nullptr);
        if (panel) {
            for (QTreeWidgetItemIterator it(panel->GetCategoryTree()); *it; ++it)
                shown.panel.append((*it)->text(0));
        }
        shown.view = SceneImage();
        return shown;
    }
    void ExpectShown(const SShown &expected, const char *step)
    {
        SCOPED_TRACE(step);
        const SShown now = Shown();
        EXPECT_EQ(now.panel, expected.panel);
        ASSERT_EQ(now.view.size(), expected.view.size());
        EXPECT_EQ(ChangedPixels(expected.view, now.view), 0);
    }

    CSelectable *Block() const
    {
        const CItem *block = m_pSimulation->GetItemList(CBlock::kItemType).value(0);
        return block ? dynamic_cast<CSelectable *>(block->GetMainSelectable(m_nViewId)) : nullptr;
    }
    QVector<ISelectable *> Made(qint64 mask) const
    {
        return CSelectableManager::Instance()->GetSelectablesByMask(m_nViewId, m_nSimulationId, mask, false);
    }
    CISOSurfaceSelectable *Iso() const
    {
        const QVector<ISelectable *> isos = Made(kIsoSurfaceMask);
        return isos.size() == 1 ? dynamic_cast<CISOSurfaceSelectable *>(isos.first()) : nullptr;
    }
    CCoordinateSurfaceSelectable *Cut() const
    {
        const QVector<ISelectable *> cuts = Made(kCoordinateSurfaceMask);
        return cuts.size() == 1 ? dynamic_cast<CCoordinateSurfaceSelectable *>(cuts.first()) : nullptr;
    }
    template <typename Dock>
    Dock *CommonDock(CommonDock_e which) const
    {
        auto *dock = qobject_cast<Dock *>(m_Window->GetCommonDock(which));
        return dock && dock->isVisible() ? dock : nullptr;
    }

    // "Create ISO surface", R chosen with the dock's variable button, the
    // value typed, the dock closed.
    void CreateIso(const QString &value)
    {
        QAction *create = FindToolBarAction(*m_Window, "Create ISO surface");
        ASSERT_NE(create, nullptr);
        create->trigger();
        QCoreApplication::processEvents();
        auto *dock = CommonDock<CISOSurfaceDataDock>(CommonDock_e::ISOSurface);
        ASSERT_NE(dock, nullptr);
        {
            TModalDialogDriver<CVariableDialog> driver([](CVariableDialog *dialog) {
                if (ClickVariableRow(*dialog, "R"))
                    QTest::mouseClick(dialog->findChild<QPushButton *>("m_pOKB"), Qt::LeftButton);
            });
            QTest::mouseClick(dock->findChild<QPushButton *>("m_pVariableB"), Qt::LeftButton);
            ASSERT_TRUE(driver.Driven());
        }
        TypeIntoField(*dock->findChild<QLineEdit *>("m_pValueCurE"), value);
        QTest::mouseClick(dock->findChild<QPushButton *>("m_pCloseB"), Qt::LeftButton);
        ASSERT_NE(Iso(), nullptr);
        ASSERT_EQ(Iso()->GetIsoValue(), value.toDouble());
    }

    // Everything coloured by R, an ISO surface at 1.5 made, undone and redone.
    void ColourAndRedoAnIso()
    {
        ColourEverythingBy("R");
        ASSERT_NO_FATAL_FAILURE(CreateIso("1.5"));
        ASSERT_TRUE(Undo());
        ASSERT_TRUE(Redo());
        ASSERT_NE(Block(), nullptr);
    }

    // The selectable's dock opened from its entry in the item panel.
    template <typename Dock>
    Dock *OpenDock(const ISelectable *selectable, CommonDock_e which)
    {
        CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, m_nSimulationId);
        if (!Choose({"Selection", "Deselect All"}) || !panel || !selectable ||
            !DoubleClickItemPanelEntry(*panel, selectable))
            return nullptr;
        return CommonDock<Dock>(which);
    }

};

TEST_F(Plot3DUndoStepsWindowTest, AnIsoSurfaceEditAfterARedoUndoesThatEditAlone)
{
    if (IsSkipped())
        return;
    // The block in outline, so that the ISO surface inside shows.
    ASSERT_TRUE(Choose({"Selection", "Select All"}));
    ASSERT_TRUE(Choose({"Display", "Outline"}));
    const SShown bare = Shown();
    const int before = m_pSimulation->GetUndoCount();
    CreateIso("1.5");
    const SShown atFirstValue = Shown();
    EXPECT_NE(atFirstValue.panel, bare.panel);
    EXPECT_GT(ChangedPixels(bare.view, atFirstValue.view), 0);
    // The creation, the variable and the value: three steps.
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 3);

    ASSERT_TRUE(Undo());
    ASSERT_NE(Iso(), nullptr);
    EXPECT_EQ(Iso()->GetIsoValue(), 2.0); // the middle of R's range, placed with the variable
    ASSERT_TRUE(Undo());
    ASSERT_NE(Iso(), nullptr);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Iso(), nullptr);
    ExpectShown(bare, "everything undone");
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(Redo()) << n;
    ASSERT_NE(Iso(), nullptr);
    EXPECT_EQ(Iso()->GetIsoValue(), 1.5);
    ExpectShown(atFirstValue, "redone");

    auto *dock = OpenDock<CISOSurfaceDataDock>(Iso(), CommonDock_e::ISOSurface);
    ASSERT_NE(dock, nullptr);
    TypeIntoField(*dock->findChild<QLineEdit *>("m_pValueCurE"), "2.5");
    ASSERT_NE(Iso(), nullptr);
    EXPECT_EQ(Iso()->GetIsoValue(), 2.5);
    const SShown atSecondValue = Shown();
    EXPECT_GT(ChangedPixels(atFirstValue.view, atSecondValue.view), 0);

    ASSERT_TRUE(Undo());
    ASSERT_NE(Iso(), nullptr);
    EXPECT_EQ(Iso()->GetIsoValue(), 1.5);
    ExpectShown(atFirstValue, "the typed value undone");
    ASSERT_TRUE(Redo());
    ASSERT_NE(Iso(), nullptr);
    EXPECT_EQ(Iso()->GetIsoValue(), 2.5);
    ExpectShown(atSecondValue, "the typed value redone");
}

TEST_F(Plot3DUndoStepsWindowTest, ADragOfTheIsoValueSliderIsOneStep)
{
    if (IsSkipped())
        return;
    CreateIso("1.5");
    const int before = m_pSimulation->GetUndoCount();
    auto *dock = OpenDock<CISOSurfaceDataDock>(Iso(), CommonDock_e::ISOSurface);
    ASSERT_NE(dock, nullptr);
    auto *slider = dock->findChild<CSingleSlider *>("m_pValueSlider");
    ASSERT_NE(slider, nullptr);
    CSliderHandle *handle = slider->GetHandles().value(0);
    ASSERT_NE(handle, nullptr);
    // Pressed, moved over three places along the groove, released.
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    for (const double along : {0.6, 0.7, 0.8}) {
        const QPoint at(int(slider->width() * along), slider->height() / 2);
        QMouseEvent move(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(slider, &move);
    }
    const QPoint end(int(slider->width() * 0.8), slider->height() / 2);
    QMouseEvent release(QEvent::MouseButtonRelease, end, slider->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(slider, &release);
    QCoreApplication::processEvents();
    ASSERT_NE(Iso(), nullptr);
    EXPECT_GT(Iso()->GetIsoValue(), 2.0);
    EXPECT_EQ(m_pSimulation->GetUndoCount(), before + 1);

    ASSERT_TRUE(Undo());
    ASSERT_NE(Iso(), nullptr);
    EXPECT_EQ(Iso()->GetIsoValue(), 1.5);
}

TEST_F(Plot3DUndoStepsWindowTest, ATypedDistanceIsUndoneApartFromTheCoordinateSurfacesCreation)
{
    if (IsSkipped())
        return;
    const SShown bare = Shown();
    QAction *create = FindToolBarAction(*m_Window, "Create coordinate surface");
    ASSERT_NE(create, nullptr);
    create->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(Cut(), nullptr);
    const double created = Cut()->GetIntersector()->GetValue();
    const SShown made = Shown();
    EXPECT_NE(made.panel, bare.panel);

    // In the session that created it, then again after an Undo and a Redo.
    for (const char *typed : {"1", "3"}) {
        SCOPED_TRACE(typed);
        auto *dock = OpenDock<CCoordinateSurfaceDataDock>(Cut(), CommonDock_e::CoordinateSurface);
        ASSERT_NE(dock, nullptr);
        TypeIntoField(*dock->m_pPlaneCurE, typed);
        ASSERT_NE(Cut(), nullptr);
        ASSERT_EQ(Cut()->GetIntersector()->GetValue(), QString(typed).toDouble());
        const SShown moved = Shown();
        EXPECT_GT(ChangedPixels(made.view, moved.view), 0);

        ASSERT_TRUE(Undo());
        ASSERT_NE(Cut(), nullptr);
        EXPECT_EQ(Cut()->GetIntersector()->GetValue(), created);
        ExpectShown(made, "the distance undone");
        ASSERT_TRUE(Undo());
        EXPECT_EQ(Cut(), nullptr);
        ExpectShown(bare, "the creation undone");
        ASSERT_TRUE(Redo());
        ASSERT_NE(Cut(), nullptr);
        EXPECT_EQ(Cut()->GetIntersector()->GetValue(), created);
        ExpectShown(made, "the creation redone");
    }
}

TEST_F(Plot3DUndoStepsWindowTest, ADisplayCommandAfterARedoAndTheNextEditAreTwoSteps)
{
    if (IsSkipped())
        return;
    ASSERT_NO_FATAL_FAILURE(ColourAndRedoAnIso());
    CSelectable *block = Block();
    const int shaded = block->GetDisplayType();
    const std::pair<double, double> range = block->GetColormapValueRange(false);
    const SShown start = Shown();

    // Display > Outline on the block, then Max typed in the Colormap dialog.
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, m_nSimulationId);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ClickItemPanelEntries(*panel, {block}));
    ASSERT_TRUE(Choose({"Display", "Outline"}));
    const int outline = block->GetDisplayType();
    ASSERT_NE(outline, shaded);
    const SShown outlined = Shown();
    ASSERT_TRUE(ClickItemPanelEntries(*panel, {block}));
    ASSERT_TRUE(ChooseCommand(*m_Window, "Colormap"));
    CColormapDialog *colormap = m_Window->GetVariableCommands()->GetColormapDialog();
    ASSERT_NE(colormap, nullptr);
    TypeIntoField(*colormap->Form().m_pMaxE, "2.5");
    QTest::mouseClick(colormap->Form().m_pOKB, Qt::LeftButton);
    ASSERT_EQ(block->GetColormapValueRange(false).second, 2.5);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(block->GetColormapValueRange(false), range);
    EXPECT_EQ(block->GetDisplayType(), outline);
    ExpectShown(outlined, "Max undone");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(block->GetDisplayType(), shaded);
    ExpectShown(start, "Outline undone");

    // Display > Shaded after a Redo, then the ISO value typed in its dock.
    ASSERT_TRUE(Redo());
    ASSERT_TRUE(ClickItemPanelEntries(*panel, {block}));
    ASSERT_TRUE(Choose({"Display", "Shaded"}));
    ASSERT_EQ(block->GetDisplayType(), shaded);
    const SShown shadedAgain = Shown();
    auto *dock = OpenDock<CISOSurfaceDataDock>(Iso(), CommonDock_e::ISOSurface);
    ASSERT_NE(dock, nullptr);
    TypeIntoField(*dock->findChild<QLineEdit *>("m_pValueCurE"), "2.5");
    ASSERT_EQ(Iso()->GetIsoValue(), 2.5);
    ASSERT_TRUE(Undo());
    ASSERT_NE(Iso(), nullptr);
    EXPECT_EQ(Iso()->GetIsoValue(), 1.5);
    EXPECT_EQ(block->GetDisplayType(), shaded);
    ExpectShown(shadedAgain, "the ISO value undone");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(block->GetDisplayType(), outline);
    ExpectShown(outlined, "Shaded undone");
}

// After a Redo, each of these edits of the selected block, and the size of
// an extreme point typed in its dock, is one step: Undo takes it back alone.
TEST_F(Plot3DUndoStepsWindowTest, AnEditOfTheSelectionAfterARedoIsItsOwnStep)
{
    if (IsSkipped())
        return;
    ASSERT_NO_FATAL_FAILURE(ColourAndRedoAnIso());
    CSelectable *block = Block();
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, m_nSimulationId);
    ASSERT_NE(panel, nullptr);
    QSlider *transparency = m_Window->GetDisplayCommands()->Widgets().transparencySlider;
    QCheckBox *bindLocal = m_Window->GetVariableCommands()->Widgets().bindLocal;
    ASSERT_TRUE(transparency && bindLocal);
    const struct
    {
        const char *name;
        std::function<void()> edit;
        std::function<double()> state;
    } cases[] = {
        {"Show / Hide Legend", [this] { ChooseCommand(*m_Window, "Show / Hide Legend"); },
         [block] { return double(block->GetAnnotationColormap()->IsVisible()); }},
        {"the local range's binding", [bindLocal] { bindLocal->click(); },
         [block] { return double(block->GetColormapBindToLocal()); }},
        {"the transparency slider", [transparency] { QTest::keyClick(transparency, Qt::Key_PageUp); },
         [block] { return block->GetDrawables(false).first()->GetAlphaValue(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Choose({"Selection", "Deselect All"}));
        ASSERT_TRUE(ClickItemPanelEntries(*panel, {block}));
        const double before = c.state();
        const int steps = m_pSimulation->GetUndoCount();
        c.edit();
        QCoreApplication::processEvents();
        ASSERT_NE(c.state(), before);
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);
        ASSERT_TRUE(Undo());
        EXPECT_EQ(c.state(), before);
        ASSERT_NE(Iso(), nullptr);
        EXPECT_EQ(Iso()->GetIsoValue(), 1.5);
    }

    QAction *create = FindToolBarAction(*m_Window, "Create extreme point");
    ASSERT_NE(create, nullptr);
    create->trigger();
    QCoreApplication::processEvents();
    const QVector<ISelectable *> extremes = Made(kExtremePointMask);
    ASSERT_EQ(extremes.size(), 1);
    auto *extreme = dynamic_cast<CExtremePointSelectable *>(extremes.first());
    auto *dock = CommonDock<CExtremeDataDock>(CommonDock_e::Extreme);
    ASSERT_TRUE(extreme && dock);
    const double size = extreme->GetPointSize();
    QApplication::setActiveWindow(m_Window.get());
    dock->m_pSizeSB->setFocus();
    dock->m_pSizeSB->selectAll();
    QTest::keyClicks(dock->m_pSizeSB, "7");
    QTest::keyClick(dock->m_pSizeSB, Qt::Key_Return);
    ASSERT_EQ(extreme->GetPointSize(), 7.0);
    ASSERT_TRUE(Undo());
    ASSERT_EQ(Made(kExtremePointMask).size(), 1);
    EXPECT_EQ(dynamic_cast<CExtremePointSelectable *>(Made(kExtremePointMask).first())->GetPointSize(), size);
}
} // namespace

// A colormap Max typed on an ISO surface coloured by RU is what it is drawn
// over, also after the next draw, and comes back so after "Save As...", the tab's close and "Open...".
TEST_F(Plot3DUndoStepsWindowTest, AColormapMaxTypedOnAnIsoSurfaceIsKeptThroughSaveAndOpen)
{
    if (IsSkipped())
        return;
    // The block in outline, so that the ISO surface inside shows.
    ASSERT_TRUE(Choose({"Selection", "Select All"}));
    ASSERT_TRUE(Choose({"Display", "Outline"}));
    ASSERT_NO_FATAL_FAILURE(CreateIso("1.5"));
    ASSERT_NE(OpenDock<CISOSurfaceDataDock>(Iso(), CommonDock_e::ISOSurface), nullptr);
    QLineEdit *scalar = m_Window->GetVariableCommands()->Widgets().scalarField;
    ASSERT_TRUE(scalar && scalar->isEnabled());
    scalar->setText("RU");
    emit scalar->editingFinished();
    ASSERT_TRUE(Choose({"Display", "Scalar"}));
    const auto range = [this] {
        const SColormapSettings settings = Iso()->GetDrawable()->GetColormapSettings();
        return std::make_pair(settings.rangeMin, settings.rangeMax);
    };
    ASSERT_NE(Iso(), nullptr);
    const QImage before = Shown().view;
    // The range RU is coloured over, from 0.5; the surface's values reach
    // 0.6875 (x + z = 1.5).
    const std::pair<double, double> coloured = range();
    ASSERT_DOUBLE_EQ(coloured.first, 0.5);
    ASSERT_GE(coloured.second, 0.6875);

    ASSERT_NE(OpenDock<CISOSurfaceDataDock>(Iso(), CommonDock_e::ISOSurface), nullptr);
    ASSERT_TRUE(TypeColormapMaximum(*m_Window, "0.6"));
    const std::pair<double, double> typed{coloured.first, 0.6};
    EXPECT_EQ(range(), typed);
    const QImage typedImage = Shown().view;
    EXPECT_EQ(range(), typed);
    EXPECT_GT(ChangedPixels(before, typedImage), 0);

    CScriptedPromptService prompts;
    const QString morva = QDir(m_Folder.path()).filePath("ramp-case");
    prompts.Answer(QStringList{morva});
    QAction *saveAs = FindMenuAction(*m_Window, "Save As...");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    ASSERT_TRUE(QFileInfo::exists(morva + ".morva"));
    prompts.Answer(1); // "Close"
    ASSERT_TRUE(CloseTab(m_nSimulationId));
    ASSERT_EQ(ActiveSimulation(), nullptr);

    // The display file the close wrote is offered too, and chosen.
    prompts.Answer(QStringList{morva + ".morva"});
    prompts.Answer(0);
    QAction *open = FindMenuAction(*m_Window, "Open...");
    ASSERT_NE(open, nullptr);
    open->trigger();
    m_pSimulation = ActiveSimulation();
    ASSERT_NE(m_pSimulation, nullptr);
    m_nSimulationId = m_pSimulation->GetSimulationId();
    ASSERT_NE(Iso(), nullptr);
    const QImage opened = Shown().view;
    EXPECT_EQ(range(), typed);
    ASSERT_EQ(opened.size(), typedImage.size());
    EXPECT_EQ(ChangedPixels(typedImage, opened), 0);
}
