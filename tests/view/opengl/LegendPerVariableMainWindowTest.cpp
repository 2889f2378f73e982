// The legends of a four-block CGNS result in the running main window: the
// simulation's legend shows one colour bar per variable and range shown,
// each titled by its variable; legends go with the last shown block that
// uses them; a block's range is its variable's over all its nodes whatever
// it is drawn as; the bars fit panes of any width a split allows.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/ISelectable.h"
#include "core/simulation/ISimulation.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/dialogs/CColormapDialogForm.h"
#include "selection/CSelectableManager.h"
#include "support/WaitUntil.h"
#include "support/gui/ChooseCommand.h"
#include "support/gui/PaneSplitGestures.h"
#include "support/view/CCgnsBlocksWindowFixture.h"
#include "support/view/LegendDoubleClick.h"
#include "support/view/OverprintedLegends.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace
{
// A legend as the view shows it.
struct SShownLegend
{
    QString title;
    double minimum;
    double maximum;
    bool operator<(const SShownLegend &other) const
    {
        return title < other.title || (title == other.title && minimum < other.minimum);
    }
};

class LegendPerVariableMainWindowTest : public CCgnsBlocksWindowFixture
{
protected:
    // The legends the view shows after a paint, by title.
    QVector<SShownLegend> ShownLegends()
    {
        m_LastFrame = Render(m_pView);
        QVector<SShownLegend> shown;
        QVector<QRect> places;
        for (const CAnnotation *annotation : m_pView->GetShownLegends()) {
            // Each in a place of its own.
            for (const QRect &place : places)
                EXPECT_FALSE(place.intersects(annotation->GetRect()));
            places.append(annotation->GetRect());
            const auto *legend = dynamic_cast<const CAnnotationColormap *>(annotation);
            IDrawable *drawable = legend ? CDrawableManager::Instance()->FindById(legend->GetDrawableId()) : nullptr;
            if (!drawable) {
                ADD_FAILURE() << "a shown legend without a drawable";
                continue;
            }
            const std::pair<double, double> range = drawable->GetColormapRange();
            shown.append({legend->GetShownTitle(), range.first, range.second});
            // Its colour bar is painted.
            EXPECT_TRUE(m_pView->rect().contains(legend->GetRect()));
            EXPECT_NE(m_LastFrame.pixelColor(legend->GetColorbarRect().center()), kBackground);
        }
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    // Resizes the window until the pane is about that wide; false when it
    // cannot be made so.
    bool MakePaneWidth(const COglViewer &pane, int width)
    {
        for (int attempt = 0; attempt < 12; ++attempt) {
            const int delta = width - pane.width();
            if (std::abs(delta) <= 6)
                return true;
            const int before = pane.width();
            m_Window->resize(m_Window->width() + delta * int(m_Window->findChildren<COglViewer *>().size()),
                             m_Window->height());
            WaitUntil([&pane, before] { return pane.width() != before; });
            QCoreApplication::processEvents();
        }
        return std::abs(width - pane.width()) <= 6;
    }

    QImage m_LastFrame;
};

void ExpectLegends(const QVector<SShownLegend> &shown, const QVector<SShownLegend> &expected, const char *step)
{
    SCOPED_TRACE(step);
    ASSERT_EQ(shown.size(), expected.size());
    for (int k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k].title, expected[k].title);
        EXPECT_NEAR(shown[k].minimum, expected[k].minimum, 1e-4) << qPrintable(shown[k].title);
        EXPECT_NEAR(shown[k].maximum, expected[k].maximum, 1e-4) << qPrintable(shown[k].title);
    }
}
} // namespace

// Four blocks coloured by four variables: the simulation's legend shown
// through the colormap dialog is a colour bar per variable, each titled by
// its own; all coloured by one variable over one range, a single bar.
TEST_F(LegendPerVariableMainWindowTest, TheSimulationsLegendShowsABarPerVariableShown)
{
    ISimulation *simulation = OpenBlocksEachByItsField(4);
    ASSERT_NE(simulation, nullptr);
    QVector<SShownLegend> four;
    for (int b = 0; b < 4; ++b)
        four.append({kFields[b], BlockRange(b, b).first, BlockRange(b, b).second});
    std::sort(four.begin(), four.end());

    ASSERT_TRUE(Choose("Select All"));
    ShowLegendInColormapDialog();
    ExpectLegends(ShownLegends(), four, "four variables");

    // A double click on another variable's bar edits the simulation's legend.
    auto *own = dynamic_cast<CAnnotationColormap *>(simulation->GetColormapAnnotation(m_pView->m_nViewId, false));
    ASSERT_NE(own, nullptr);
    const CAnnotation *bar = nullptr;
    for (const CAnnotation *shown : m_pView->GetShownLegends()) {
        const auto *legend = dynamic_cast<const CAnnotationColormap *>(shown);
        if (legend && legend != own && legend->GetShownTitle() == "RV")
            bar = legend;
    }
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(Choose("Deselect All"));
    const CAnnotationColormap *edited = nullptr;
    int selected = 0;
    DoubleClickLegendAndAccept(m_pView, bar->GetRect().center(), [&](CColormapDialog &dialog) {
        edited = dialog.GetLegend();
        for (int b = 0; b < 4; ++b)
            selected += Block(*simulation, b)->IsSelected();
    });
    EXPECT_EQ(edited, own);
    EXPECT_EQ(selected, 4);
    ExpectLegends(ShownLegends(), four, "after the editor");

    // A title naming a variable of the result is not told for the others.
    ASSERT_TRUE(Choose("Select All"));
    ASSERT_TRUE(Choose("Colormap"));
    CColormapDialog *dialog = m_Window->GetVariableCommands()->GetColormapDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->ShowLegendTab();
    EXPECT_EQ(dialog->Form().m_pTitleE->text(), "various variables");
    dialog->Form().m_pTitleE->setText("ViscosityEddy");
    QTest::mouseClick(dialog->Form().m_pOKB, Qt::LeftButton);
    ExpectLegends(ShownLegends(), four, "a variable's name typed");

    // All four coloured by one variable over the union of their ranges.
    ASSERT_TRUE(Choose("Select All"));
    EnterScalar("ViscosityEddy");
    ShowLegendInColormapDialog();
    const QVector<SShownLegend> one{{"ViscosityEddy", BlockRange(4, 0).first, BlockRange(4, 3).second}};
    ExpectLegends(ShownLegends(), one, "one variable");

    // A title of the user's own that names no variable stays on the bar.
    ASSERT_TRUE(Choose("Colormap"));
    dialog = m_Window->GetVariableCommands()->GetColormapDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->ShowLegendTab();
    EXPECT_EQ(dialog->Form().m_pTitleE->text(), "ViscosityEddy");
    dialog->Form().m_pTitleE->setText("Eddy viscosity");
    QTest::mouseClick(dialog->Form().m_pOKB, Qt::LeftButton);
    ExpectLegends(ShownLegends(), {{"Eddy viscosity", one[0].minimum, one[0].maximum}}, "a title of one's own");
    m_pView->makeCurrent();
}

// Legends go with the last shown block that uses them: hidden blocks leave
// none over the view nor in a movie frame.
TEST_F(LegendPerVariableMainWindowTest, HiddenBlocksLeaveNoLegend)
{
    ISimulation *simulation = OpenBlocksShadedBy(3, "R");
    ASSERT_NE(simulation, nullptr);
    // Blocks 1 and 2 tell one legend, block 3 its own.
    SelectOnly(*simulation, 2);
    EnterScalar("RU");
    ASSERT_TRUE(Choose("Select All"));
    ASSERT_TRUE(Choose("Show / Hide Legend"));
    // R keeps the range it took over all three.
    const std::pair<double, double> r{BlockRange(0, 0).first, BlockRange(0, 2).second};
    const SShownLegend ru{"RU", BlockRange(1, 2).first, BlockRange(1, 2).second};
    ExpectLegends(ShownLegends(), {{"R", r.first, r.second}, ru}, "three shown");
    const auto frameShowsLegends = [this] {
        return m_pView->GrabImage(1.0, 0, true, true, true) != m_pView->GrabImage(1.0, 0, true, false, true);
    };
    EXPECT_TRUE(frameShowsLegends());

    SelectOnly(*simulation, 0);
    ASSERT_TRUE(Choose("Hide"));
    ExpectLegends(ShownLegends(), {{"R", r.first, r.second}, ru}, "the first hidden");
    SelectOnly(*simulation, 1);
    Block(*simulation, 2)->SetSelected(true);
    ASSERT_TRUE(Choose("Hide"));
    ExpectLegends(ShownLegends(), {}, "all hidden");
    EXPECT_FALSE(frameShowsLegends());

    // The simulation's legend, too, shows only what is shown.
    ASSERT_TRUE(Choose("Select All"));
    ASSERT_TRUE(Choose("Show"));
    ASSERT_TRUE(Choose("Show / Hide Legend"));
    ShowLegendInColormapDialog();
    ExpectLegends(ShownLegends(), {{"R", r.first, r.second}, ru}, "the simulation's legend");
    SelectOnly(*simulation, 2);
    ASSERT_TRUE(Choose("Hide"));
    ExpectLegends(ShownLegends(), {{"R", r.first, r.second}}, "RU hidden");
    ASSERT_TRUE(Choose("Select All"));
    ASSERT_TRUE(Choose("Hide"));
    ExpectLegends(ShownLegends(), {}, "the simulation's blocks hidden");
    EXPECT_FALSE(frameShowsLegends());
    m_pView->makeCurrent();
}

// Two blocks shaded by one variable share a legend; one drawn as its outline
// keeps its range, the variable's on the block, and the legend stays one.
TEST_F(LegendPerVariableMainWindowTest, ARangeIsTheVariablesWhateverTheBlockIsDrawnAs)
{
    ISimulation *simulation = OpenBlocksShadedBy(2, "R");
    ASSERT_NE(simulation, nullptr);
    ASSERT_TRUE(Choose("Show / Hide Legend"));
    const SShownLegend both{"R", BlockRange(0, 0).first, BlockRange(0, 1).second};
    ExpectLegends(ShownLegends(), {both}, "shaded");

    SelectOnly(*simulation, 0);
    for (const char *type : {"Outline", "Wireframe", "Nodes", "Outline"}) {
        ASSERT_TRUE(Choose(type));
        ExpectLegends(ShownLegends(), {both}, type);
        const std::pair<double, double> own = CSelectableManager::GetLocalValueRange({Block(*simulation, 0)}, true);
        EXPECT_NEAR(own.first, BlockRange(0, 0).first, 1e-4) << type;
        EXPECT_NEAR(own.second, BlockRange(0, 0).second, 1e-4) << type;
    }
    // A variable given to the outlined block takes its range on the block.
    EnterScalar("RU");
    ExpectLegends(ShownLegends(), {both, {"RU", BlockRange(1, 0).first, BlockRange(1, 0).second}}, "RU on the outline");
    m_pView->makeCurrent();
}

// Four blocks coloured by four variables show four bars. In the panes of a
// split of 600 and of 200 pixels, the view and the Instance beside it lay
// them out to fit: none on another, all inside, each readable.
TEST_F(LegendPerVariableMainWindowTest, TheBarsFitPanesOf600AndOf200Pixels)
{
    ISimulation *simulation = OpenBlocksEachByItsField(4);
    ASSERT_NE(simulation, nullptr);
    ASSERT_TRUE(Choose("Select All"));
    ShowLegendInColormapDialog();
    ASSERT_EQ(ShownLegends().size(), 4);

    // Split horizontally > Instance, from the pane's headline.
    COglViewer *pane = m_Window->GetActiveViewer();
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(ChooseSplitEntry(*pane, "m_pSplitHB", "Instance"));
    QCoreApplication::processEvents();
    const QList<COglViewer *> panes = m_Window->findChildren<COglViewer *>();
    ASSERT_EQ(panes.size(), 2);
    // Room for the narrowest panes.
    for (QDockWidget *dock : m_Window->findChildren<QDockWidget *>())
        dock->close();
    for (const int width : {600, 200}) {
        SCOPED_TRACE(width);
        ASSERT_TRUE(MakePaneWidth(*pane, width)) << pane->width();
        for (COglViewer *shown : panes) {
            COpenGLDrawer *view = shown->m_pDrawer;
            Render(view);
            EXPECT_EQ(view->GetShownLegends().size(), 4);
            EXPECT_EQ(OverprintedLegends(*view).join(", ").toStdString(), "");
        }
    }
    // Made wide again, the bars get their own height back.
    ASSERT_TRUE(MakePaneWidth(*pane, 600));
    Render(m_pView);
    for (const CAnnotation *annotation : m_pView->GetShownLegends()) {
        const auto *legend = dynamic_cast<const CAnnotationColormap *>(annotation);
        ASSERT_NE(legend, nullptr);
        EXPECT_EQ(legend->GetColorbarRect().size(), legend->GetColorbarSize());
    }
    m_pView->makeCurrent();
}

// The blocks' own legends, one per variable, side by side: one hidden with
// its block leaves its place, and those after it move up.
TEST_F(LegendPerVariableMainWindowTest, AHiddenBlocksLegendLeavesItsPlaceToTheNext)
{
    ISimulation *simulation = OpenBlocksEachByItsField(3);
    ASSERT_NE(simulation, nullptr);
    ASSERT_TRUE(Choose("Select All"));
    ASSERT_TRUE(Choose("Show / Hide Legend"));
    ASSERT_EQ(ShownLegends().size(), 3);
    // Where the view shows the bar of the block's variable.
    const auto place = [this](int b) {
        for (const CAnnotation *shown : m_pView->GetShownLegends()) {
            const auto *legend = dynamic_cast<const CAnnotationColormap *>(shown);
            if (legend && legend->GetShownTitle() == kFields[b])
                return legend->GetRect().topLeft();
        }
        return QPoint(-1, -1);
    };
    const QPoint first = place(0), second = place(1), third = place(2);
    ASSERT_NE(first, QPoint(-1, -1));
    ASSERT_EQ(second.y(), first.y());
    ASSERT_EQ(third.y(), first.y());
    ASSERT_LT(first.x(), second.x());
    ASSERT_LT(second.x(), third.x());

    SelectOnly(*simulation, 0);
    ASSERT_TRUE(Choose("Hide"));
    ASSERT_EQ(ShownLegends().size(), 2);
    EXPECT_EQ(place(1), first);
    // The third follows the second, as near as its width lets it.
    EXPECT_EQ(place(2).y(), first.y());
    EXPECT_LT(place(2).x(), third.x());
    EXPECT_EQ(OverprintedLegends(*m_pView).join(", ").toStdString(), "");
    m_pView->makeCurrent();
}

// Two blocks by one variable and range show one bar for both. A title typed
// on it in its editor titles that bar, still one.
TEST_F(LegendPerVariableMainWindowTest, ATitleTypedOnASharedBarTitlesThatBarAlone)
{
    ISimulation *simulation = OpenBlocksShadedBy(2, "R");
    ASSERT_NE(simulation, nullptr);
    ASSERT_TRUE(Choose("Show / Hide Legend"));
    const QVector<SShownLegend> shared = ShownLegends();
    ASSERT_EQ(shared.size(), 1);
    ASSERT_EQ(m_pView->GetShownLegends().size(), 1);
    const CAnnotation *bar = *m_pView->GetShownLegends().begin();
    ASSERT_TRUE(Choose("Deselect All"));
    DoubleClickLegendAndAccept(m_pView, bar->GetRect().center(), [](CColormapDialog &dialog) {
        QLineEdit *title = dialog.Form().m_pTitleE;
        title->setFocus();
        title->selectAll();
        QTest::keyClicks(title, "Speed x2");
    });
    ExpectLegends(ShownLegends(), {{"Speed x2", shared[0].minimum, shared[0].maximum}}, "titled");
    // Hiding either block leaves the other's legend so titled.
    for (int b = 0; b < 2; ++b) {
        SelectOnly(*simulation, b);
        ASSERT_TRUE(Choose("Hide"));
        ExpectLegends(ShownLegends(), {{"Speed x2", shared[0].minimum, shared[0].maximum}}, "one hidden");
        ASSERT_TRUE(Choose("Show"));
    }
    m_pView->makeCurrent();
}
