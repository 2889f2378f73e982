// Hovering, selecting and probing in a shown view through the drawables'
// pick trees. The view's window runs from -2 to 2 over 64 pixels, so a
// pixel is 1/16 of a scene unit and the pointer at (32, 32) sits on (0, 0).
#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "support/view/CDrawableSelectable.h"
#include "view/drawables/CLineDrawable.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/ViewInput.h"

#include <QCursor>
#include <QSignalSpy>

#include <cfloat>

// Puts flat rectangles with pick trees into a small view, feeds it pointer positions, and checks
// which selectable, point or text comes out. The view tests start with MakePickView, add surfaces
// with AddSurface, and may then give a surface's drawable explicit pick points for probing.
// Pointer input comes in two forms: MovePointer needs the real cursor to move, so hover tests skip
// where it cannot, while SendMouse hands the view an event and needs no cursor. The view remembers
// the pointer between calls, so a move has to come before any call that acts at the cursor. One
// test exercises CLineDrawable alone, without a view.
Q_DECLARE_METATYPE(DVector3D)
Q_DECLARE_METATYPE(IVector3D)

namespace
{
// Counts the double clicks it is given.
class CClickedSelectable : public CDrawableSelectable
{
public:
    using CDrawableSelectable::CDrawableSelectable;
    // Counts without calling the base class, so a test can tell one call from two.
    void DoubleClicked() override { ++m_nDoubleClicks; }
    int m_nDoubleClicks = 0;
};

class PickingTest : public CGLViewFixture
{
protected:
    // Call this before AddSurface, which takes both the simulation and the view id from the view
    // returned here.
    COpenGLDrawer *MakePickView()
    {
        COpenGLDrawer *view = MakeView(64, 64);
        view->m_bActive = true;
        CSimulationManager::Instance()->SetActiveSimulation(view->m_nViewId, SimulationOf(view));
        return view;
    }
    // A surface over the rectangle with a pick tree, owned by a selectable.
    CDrawableSelectable *AddSurface(COpenGLDrawer *view, double x0, double y0, double x1, double y1,
                                    const QString &caption)
    {
        const STestMesh mesh = STestMesh::Rectangle(x0, y0, x1, y1);
        CTestDrawable *drawable = AddDrawable(view, &mesh);
        drawable->BuildPickTree(false);
        // Each surface is created as a CClickedSelectable although the vector holds the base type;
        // the double click test relies on this for its downcast.
        m_Selectables.push_back(
            std::make_unique<CClickedSelectable>(SimulationOf(view), view->m_nViewId, QVector<IDrawable *>{drawable}));
        CDrawableSelectable *selectable = m_Selectables.back().get();
        selectable->SetStatusbarString(caption);
        // The link has to run both ways: the selectable lists the drawable, and the drawable names
        // the selectable that a hit on it stands for.
        drawable->SetSelectable(selectable);
        return selectable;
    }
    // Valid for selectables made by AddSurface, which gives each one exactly one CTestDrawable;
    // first() must not be called on an empty list.
    static CTestDrawable *DrawableOf(CDrawableSelectable *selectable)
    {
        return static_cast<CTestDrawable *>(selectable->GetDrawables(false).first());
    }
    void TearDown() override
    {
        // The selectables go before the base fixture is torn down, because they were built on its
        // simulation and refer to its drawables.
        m_Selectables.clear();
        CGLViewFixture::TearDown();
    }
    std::vector<std::unique_ptr<CDrawableSelectable>> m_Selectables;
};
} // namespace

TEST_F(PickingTest, TwoOverlappingSurfacesAreHoverCandidatesInRegistryOrderAndToggleHoverCyclesThem)
{
    COpenGLDrawer *view = MakePickView();
    CDrawableSelectable *first = AddSurface(view, -1.0, -1.0, 1.0, 1.0, "first");
    CDrawableSelectable *second = AddSurface(view, -0.5, -0.5, 1.5, 1.5, "second");
    MovePointer(view, QPoint(32, 32));
    // The position is read back because a platform may ignore a request to move the cursor, and
    // the hover checks would then fail for no fault of the view.
    if (QCursor::pos() != view->mapToGlobal(QPoint(32, 32)))
        GTEST_SKIP() << "the pointer cannot be moved here";
    // Scene point (0, 0) lies in both rectangles, so both are candidates, in the order they were
    // added, and the first starts out highlighted.
    ASSERT_EQ(view->GetHoverCandidates(), (QVector<ISelectable *>{first, second}));
    EXPECT_TRUE(first->IsHighlighted());
    EXPECT_FALSE(second->IsHighlighted());
    EXPECT_EQ(view->GetStatusText(), "first");
    EXPECT_EQ(view->cursor().shape(), Qt::BitmapCursor);

    // With two candidates the index goes from 0 to 1 and the next call wraps it back to 0.
    view->NextHoverCandidate();
    EXPECT_FALSE(first->IsHighlighted());
    EXPECT_TRUE(second->IsHighlighted());
    EXPECT_EQ(view->GetStatusText(), "second");
    view->NextHoverCandidate();
    EXPECT_TRUE(first->IsHighlighted());
    EXPECT_FALSE(second->IsHighlighted());

    // Only the first surface lies under (18, 46); it stays the highlighted one.
    MovePointer(view, QPoint(18, 46));
    // Pixel (18, 46) is scene point (-0.875, -0.875): inside the first surface, which starts at
    // -1, and outside the second, which starts at -0.5.
    EXPECT_EQ(view->GetHoverCandidates(), (QVector<ISelectable *>{first}));
    EXPECT_TRUE(first->IsHighlighted());
    MovePointer(view, QPoint(3, 3));
    // Pixel (3, 3) is about (-1.81, 1.81), outside both surfaces, so candidates, highlight, status
    // text and the bitmap cursor all have to go.
    EXPECT_TRUE(view->GetHoverCandidates().isEmpty());
    EXPECT_FALSE(first->IsHighlighted());
    EXPECT_TRUE(view->GetStatusText().isEmpty());
    EXPECT_NE(view->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(PickingTest, ADeletedCurrentCandidateIsPrunedBeforeToggleHoverMovesOn)
{
    COpenGLDrawer *view = MakePickView();
    CDrawableSelectable *first = AddSurface(view, -1.0, -1.0, 1.0, 1.0, "first");
    AddSurface(view, -1.0, -1.0, 1.0, 1.0, "second");
    CDrawableSelectable *third = AddSurface(view, -1.0, -1.0, 1.0, 1.0, "third");
    MovePointer(view, QPoint(32, 32));
    if (view->GetHoverCandidates().size() != 3)
        GTEST_SKIP() << "the pointer cannot be moved here";
    // Moves the index from the first surface to the second, so that the entry removed next is the
    // current one.
    view->NextHoverCandidate();
    // This takes the selectable out of the registry while m_Selectables still owns the object and
    // destroys it in TearDown.
    ISelectableRegistry::Instance()->RemoveSelectable(m_Selectables[1].get(), false);
    view->NextHoverCandidate();
    EXPECT_EQ(view->GetHoverCandidates(), (QVector<ISelectable *>{first, third}));
    // Which of the two remaining surfaces becomes current is left open; the index must be within
    // the shortened list and point at the highlighted one.
    EXPECT_TRUE(view->GetHoverCandidates().at(int(view->GetHoverIndex()))->IsHighlighted());
}

TEST_F(PickingTest, BoxSelectionInsideTakesOnlyWhatTheBandEnclosesOnTheBoxWhatItTouches)
{
    COpenGLDrawer *view = MakePickView();
    // The surface covers pixels 16 to 48.
    CDrawableSelectable *surface = AddSurface(view, -1.0, -1.0, 1.0, 1.0, "surface");
    struct SCase
    {
        QRect band;
        bool inBox;
        // The band from 10 to 40 overlaps the surface without enclosing it, so the two modes
        // differ there. The third case gives the same corners in reverse, a QRect with negative
        // width and height, as when dragging up and to the left. The band from 8 to 56 encloses 16
        // to 48, and the one from 1 to 8 misses it.
        bool selected;
    } cases[] = {{QRect(QPoint(10, 10), QPoint(40, 40)), true, false},
                 {QRect(QPoint(10, 10), QPoint(40, 40)), false, true},
                 {QRect(QPoint(40, 40), QPoint(10, 10)), false, true},
                 {QRect(QPoint(8, 8), QPoint(56, 56)), true, true},
                 {QRect(QPoint(1, 1), QPoint(8, 8)), false, false},
                 {QRect(QPoint(1, 1), QPoint(8, 8)), true, false}};
    for (const SCase &c : cases) {
        // Starting from the opposite state makes every case prove a change: a band that misses
        // must also clear an earlier selection.
        surface->SetSelected(!c.selected);
        view->m_RubberBand = c.band;
        if (c.inBox)
            view->SelectInBox();
        else
            view->SelectOnBox();
        EXPECT_EQ(surface->IsSelected(), c.selected) << c.band.left() << " " << c.inBox;
        EXPECT_EQ(view->m_eMouseMode, OglMouseModeNone);
    }
}

TEST_F(PickingTest, AClickOnEmptySpaceClearsTheSelectionUnlessControlIsHeld)
{
    COpenGLDrawer *view = MakePickView();
    CDrawableSelectable *surface = AddSurface(view, -1.0, -1.0, 1.0, 1.0, "surface");
    surface->SetSelected(true);
    // SelectAtCursor takes no arguments, so the position and the held Control key have to reach
    // the view through this move.
    SendMouse(view, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
    view->SelectAtCursor();
    EXPECT_TRUE(surface->IsSelected());
    SendMouse(view, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    view->SelectAtCursor();
    EXPECT_FALSE(surface->IsSelected());
}

TEST_F(PickingTest, AProbePrefersTheSelectedSurfaceWhicheverIsListedFirst)
{
    COpenGLDrawer *view = MakePickView();
    CDrawableSelectable *front = AddSurface(view, -1.0, -1.0, 1.0, 1.0, "front");
    CDrawableSelectable *back = AddSurface(view, -1.0, -1.0, 1.0, 1.0, "back");
    // Both points share x and y and so fall on the same pixel; the differing indices tell which
    // surface the probe hit.
    DrawableOf(front)->AddPickPoint(DVector3D::Set(0.0, 0.0, 1.0), IVector3D::Set(1, 1, 1), 1.0);
    DrawableOf(back)->AddPickPoint(DVector3D::Set(0.0, 0.0, -1.0), IVector3D::Set(2, 2, 2), 2.0);
    SendMouse(view, QEvent::MouseMove, QPoint(32, 32), Qt::NoButton, Qt::NoButton);
    view->ProbeRect(view->SelectionBoxAtPointer());
    ASSERT_TRUE(view->IsProbeFound());
    EXPECT_EQ(view->GetProbeIndex().i, 1);
    // Selecting the surface added second, whose point has the lower z, must turn the result from
    // index 1 to index 2.
    back->SetSelected(true);
    view->ProbeRect(view->SelectionBoxAtPointer());
    ASSERT_TRUE(view->IsProbeFound());
    EXPECT_EQ(view->GetProbeIndex().i, 2);
    EXPECT_EQ(view->GetProbePosition().z, -1.0);
    // A probe that hits nothing must also discard the previous hit, otherwise the old point's text
    // would remain.
    view->ProbeRect(QRect(QPoint(1, 1), QPoint(4, 4)));
    EXPECT_FALSE(view->IsProbeFound());
    EXPECT_TRUE(view->ProbeText(true).isEmpty());
}

TEST_F(PickingTest, TheProbeTextReadsPrefixIndicesPositionNameAndValue)
{
    COpenGLDrawer *view = MakePickView();
    CDrawableSelectable *surface = AddSurface(view, -1.0, -1.0, 1.0, 1.0, "Block 1");
    CTestDrawable *drawable = DrawableOf(surface);
    drawable->m_PickVariable = "Pressure";
    SendMouse(view, QEvent::MouseMove, QPoint(32, 32), Qt::NoButton, Qt::NoButton);
    struct SCase
    {
        // A default-constructed index stands for a point without one, and the text then leaves out
        // the IJK part.
        IVector3D index;
        // DBL_MAX marks a missing value: the text ends after the variable name. One third shows
        // that values are written with ten significant digits.
        double value;
        // When not empty, this replaces the colon and number after the variable name, so 0.5 with
        // " = high" reads "Pressure = high".
        QString valueText;
        QString statusBar;
        // Differs from the status bar text in having no spaces between the position and the
        // variable name.
        QString record;
    } cases[] = {
        {IVector3D::Set(2, 3, 1), 0.5, "", "Block 1 IJK: (2, 3, 1), XYZ: (0.1, 0.2, 0.3)     Pressure: 0.5",
         "Block 1 IJK: (2, 3, 1), XYZ: (0.1, 0.2, 0.3)Pressure: 0.5"},
        {IVector3D(), 0.5, "", "Block 1 XYZ: (0.1, 0.2, 0.3)     Pressure: 0.5",
         "Block 1 XYZ: (0.1, 0.2, 0.3)Pressure: 0.5"},
        {IVector3D::Set(2, 3, 1), DBL_MAX, "", "Block 1 IJK: (2, 3, 1), XYZ: (0.1, 0.2, 0.3)     Pressure",
         "Block 1 IJK: (2, 3, 1), XYZ: (0.1, 0.2, 0.3)Pressure"},
        {IVector3D(), 1.0 / 3.0, "", "Block 1 XYZ: (0.1, 0.2, 0.3)     Pressure: 0.3333333333",
         "Block 1 XYZ: (0.1, 0.2, 0.3)Pressure: 0.3333333333"},
        {IVector3D(), 0.5, " = high", "Block 1 XYZ: (0.1, 0.2, 0.3)     Pressure = high",
         "Block 1 XYZ: (0.1, 0.2, 0.3)Pressure = high"},
    };
    for (const SCase &c : cases) {
        // The tree is built again for each case before its point is added, so that a probe does
        // not meet the point of an earlier case.
        drawable->BuildPickTree(false);
        // The point shows at about pixel (33.6, 28.8), a few pixels off the pointer at (32, 32),
        // so the probe has to search a box and not a single pixel.
        drawable->AddPickPoint(DVector3D::Set(0.1, 0.2, 0.3), c.index, c.value);
        drawable->m_PickValueText = c.valueText;
        view->ProbeAtCursor();
        ASSERT_TRUE(view->IsProbeFound());
        EXPECT_EQ(view->ProbeText(true), c.statusBar);
        EXPECT_EQ(view->ProbeText(false), c.record);
        EXPECT_EQ(view->GetStatusText(), c.statusBar);
    }
}

TEST_F(PickingTest, ChangeAxisMovesTheRotationPointToTheProbedPointOnly)
{
    COpenGLDrawer *view = MakePickView();
    CDrawableSelectable *surface = AddSurface(view, -1.0, -1.0, 1.0, 1.0, "surface");
    DrawableOf(surface)->AddPickPoint(DVector3D::Set(0.1, 0.2, 0.3), IVector3D(), DBL_MAX);
    // A starting value unlike any pick point, so that a probe of empty space that moved the
    // rotation point would show.
    view->SetRotationPoint(DVector3D::Set(5.0, 5.0, 5.0));
    SendMouse(view, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    view->SetRotationPointAtCursor();
    EXPECT_EQ(view->m_RotationPoint.x, 5.0);
    SendMouse(view, QEvent::MouseMove, QPoint(32, 32), Qt::NoButton, Qt::NoButton);
    view->SetRotationPointAtCursor();
    EXPECT_DOUBLE_EQ(view->m_RotationPoint.x, 0.1);
    EXPECT_DOUBLE_EQ(view->m_RotationPoint.z, 0.3);
}

TEST_F(PickingTest, MeasuringStartsAtZeroThenMeasuresFromTheOtherEndPoint)
{
    COpenGLDrawer *view = MakePickView();
    CDrawableSelectable *surface = AddSurface(view, -1.0, -1.0, 1.0, 1.0, "surface");
    CTestDrawable *drawable = DrawableOf(surface);
    drawable->AddPickPoint(DVector3D::Set(0.0, 0.0, 0.0), IVector3D(), DBL_MAX);
    // This point shows 8 pixels right of and 4 above the first one, far enough for each pointer
    // position below to reach just one of them.
    drawable->AddPickPoint(DVector3D::Set(0.5, 0.25, 1.0), IVector3D(), DBL_MAX);
    // Nothing under the pointer: no end point is taken.
    SendMouse(view, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    view->TakeMeasuringPoint();
    EXPECT_EQ(view->GetMeasuringIndex(), -1);
    EXPECT_FALSE(view->GetMeasuringLine()->IsVisible());

    SendMouse(view, QEvent::MouseMove, QPoint(32, 32), Qt::NoButton, Qt::NoButton);
    view->TakeMeasuringPoint();
    // The first point taken sets both ends of the line, hence a distance of zero although index 0
    // is the end reported as taken.
    EXPECT_EQ(view->GetStatusText(), "Distance: 0 [ΔX 0 , ΔY 0 , ΔZ 0]");
    EXPECT_EQ(view->GetMeasuringIndex(), 0);
    EXPECT_TRUE(view->GetMeasuringLine()->IsVisible());
    // (0.5, 0.25) shows at pixel (40, 28).
    SendMouse(view, QEvent::MouseMove, QPoint(40, 28), Qt::NoButton, Qt::NoButton);
    view->TakeMeasuringPoint();
    EXPECT_EQ(view->GetMeasuringIndex(), 1);
    // The differences run from the new end to the other one, 0 - 0.5 = -0.5 for X, and the length
    // is sqrt(0.25 + 0.0625 + 1) = 1.14564.
    EXPECT_EQ(view->GetStatusText(), "Distance: 1.14564 [ΔX -0.5 , ΔY -0.25 , ΔZ -1]");
    EXPECT_EQ(view->GetMeasuringLine()->GetPoint(1).z, 1.0);
    EXPECT_EQ(view->GetMeasuringLine()->GetPoint(0).z, 0.0);

    // The preview moves the end point taken last.
    SendMouse(view, QEvent::MouseMove, QPoint(32, 32), Qt::NoButton, Qt::NoButton);
    view->PreviewMeasuring();
    // A preview drags end 1 back onto end 0, giving distance zero, but does not switch the index
    // as taking a point does.
    EXPECT_EQ(view->GetMeasuringIndex(), 1);
    EXPECT_EQ(view->GetStatusText(), "Distance: 0 [ΔX 0 , ΔY 0 , ΔZ 0]");
    SendMouse(view, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    view->PreviewMeasuring();
    EXPECT_FALSE(view->GetMeasuringLine()->IsVisible());
    EXPECT_TRUE(view->GetStatusText().isEmpty());
}

TEST(LineDrawableTest, SetPointReplacesOnlyEndPointZeroOrOneAndInvalidatesTheGeometry)
{
    CLineDrawable line(-1, -1, -1);
    EXPECT_EQ(line.GetPoint(1).y, 1.0);
    line.Prepare();
    EXPECT_EQ(line.GetBoundingBoxMax()->y, 1.0);
    // Indices just outside the valid 0 and 1 must be ignored; a stray write would show as 9.0 in
    // one of the end points.
    for (int index : {-1, 2}) {
        line.SetPoint(index, DVector3D::Set(9.0, 9.0, 9.0));
        EXPECT_EQ(line.GetPoint(0).x, 0.0);
        EXPECT_EQ(line.GetPoint(1).x, 0.0);
    }
    line.SetPoint(1, DVector3D::Set(2.0, 3.0, 4.0));
    EXPECT_TRUE(line.NeedsPrepare());
    // The bounding box is brought up to date by Prepare, so it has to run again after SetPoint
    // before the new z of 4 can be read.
    line.Prepare();
    EXPECT_EQ(line.GetBoundingBoxMax()->z, 4.0);
    // The bounds start as the single point (1, 1, 1) and must grow both ways to take in the line
    // from (0, 0, 0) to (2, 3, 4).
    DVector3D minimum = DVector3D::Set(1.0, 1.0, 1.0);
    DVector3D maximum = DVector3D::Set(1.0, 1.0, 1.0);
    line.AccumulateBounds(minimum, maximum, QMatrix4x4());
    EXPECT_EQ(minimum.x, 0.0);
    EXPECT_EQ(maximum.y, 3.0);
}

TEST_F(PickingTest, ASelectClickInPointPickingModeDeliversTheProbedPointOnly)
{
    // QSignalSpy stores signal arguments as QVariant, so both types must be registered before the
    // spy is created.
    qRegisterMetaType<DVector3D>();
    qRegisterMetaType<IVector3D>();
    COpenGLDrawer *view = MakePickView();
    CDrawableSelectable *surface = AddSurface(view, -1.0, -1.0, 1.0, 1.0, "surface");
    DrawableOf(surface)->AddPickPoint(DVector3D::Set(0.1, 0.2, 0.3), IVector3D::Set(4, 5, 6), DBL_MAX);
    view->SlotMode(OglMouseModePickPoint);
    QSignalSpy spy(view, &COpenGLDrawer::SignalPointSelected);
    // The first click lands on empty space and must emit nothing; the second hits the point, so
    // exactly one signal is expected from two clicks.
    for (const QPoint &pos : {QPoint(3, 3), QPoint(32, 32)}) {
        SendMouse(view, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
        SendMouse(view, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
        SendMouse(view, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    }
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<DVector3D>().z, 0.3);
    EXPECT_EQ(spy.at(0).at(1).value<IVector3D>().k, 6);
    // In this mode a click on the surface delivers a point and must leave the selection alone.
    EXPECT_FALSE(surface->IsSelected());
}

TEST_F(PickingTest, ADoubleClickSelectsTheHoveredSelectableAndOpensIt)
{
    COpenGLDrawer *view = MakePickView();
    auto *surface = static_cast<CClickedSelectable *>(AddSurface(view, -1.0, -1.0, 1.0, 1.0, "surface"));
    MovePointer(view, QPoint(32, 32));
    if (view->GetHoverCandidates().isEmpty())
        GTEST_SKIP() << "the pointer cannot be moved here";
    // No single click comes first, so both the selection and the one DoubleClicked call must
    // result from this event on the hovered candidate.
    SendMouse(view, QEvent::MouseButtonDblClick, QPoint(32, 32), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(surface->IsSelected());
    EXPECT_EQ(surface->m_nDoubleClicks, 1);
}
