// The ISO surface and coordinate surface docks in the real main window on a
// PLOT3D block the test writes, driven as a user does: a new ISO variable
// places the value in its range, stores it and is one undo step, and the
// dock, the item panel and the view show what the surface holds; a new
// normal of a coordinate surface limits its sweep to the block along it.
#include "support/view/CPlot3DCaseWindowFixture.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "gui/docks/CISOSurfaceDataDock.h"
#include "gui/docks/CommonDocks.h"
#include "gui/docks/sections/CCoordinateSurfaceDataDock.h"
#include "gui/panels/CItemPanel.h"
#include "gui/variables/CVariableDialog.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CTableWidget.h"
#include "modules/structured/model/CBlock.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CPlot3DWriter.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItem>

#include <algorithm>
#include <memory>

namespace
{
constexpr qint64 kCoordinateSurfaceMask = 2;
constexpr qint64 kIsoSurfaceMask = 4;
constexpr double kZLow = 23.3;
constexpr double kZHigh = 36.2;

QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

class Plot3DSectionDocksWindowTest : public CPlot3DCaseWindowFixture
{
protected:
    void SetUp() override
    {
        CPlot3DCaseWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_pPanel = FindItemPanel(*m_Window, m_nViewId, m_nSimulationId);
        ASSERT_NE(m_pPanel, nullptr);
    }

    // One 6 x 3 x 4 block over x 0 to 16.5, y 0 to 2 and z 23.3 to 36.2,
    // away from z = 0. R rises from 0.2 to 0.7 along x, RU from -1 to 3.
    bool WriteCase() override
    {
        return m_Scene.WriteSlab(
            m_Folder.path(), kZLow, kZHigh, [](double x) { return 0.2 + 0.5 * x / 16.5; },
            [](double x) { return -1.0 + 4.0 * x / 16.5; });
    }

    bool Choose(const QStringList &path) const { return ChooseShownMenuPath(*m_Window, path); }

    template <typename Dock>
    Dock *ShownDock(CommonDock_e which) const
    {
        auto *dock = qobject_cast<Dock *>(m_Window->GetCommonDock(which));
        return dock && dock->isVisible() ? dock : nullptr;
    }
    QVector<ISelectable *> Made(qint64 mask) const
    {
        return CSelectableManager::Instance()->GetSelectablesByMask(m_nViewId, m_nSimulationId, mask, false);
    }
    // The last made selectable of the mask (an Undo may make them anew), or null.
    template <typename Kind>
    Kind *Last(qint64 mask) const
    {
        const QVector<ISelectable *> made = Made(mask);
        return made.isEmpty() ? nullptr : dynamic_cast<Kind *>(made.last());
    }
    // The selectable of the mask that the menu's entry made, or null.
    template <typename Kind>
    Kind *MakeThrough(qint64 mask, const QStringList &menuPath)
    {
        const int before = Made(mask).size();
        if (!Choose(menuPath))
            return nullptr;
        QCoreApplication::processEvents();
        return Made(mask).size() == before + 1 ? Last<Kind>(mask) : nullptr;
    }

    // The dock's variable button, the variable's row clicked, OK.
    static bool PickIsoVariable(CISOSurfaceDataDock &dock, const QString &name)
    {
        TModalDialogDriver<CVariableDialog> driver([name](CVariableDialog *dialog) {
            if (ClickVariableRow(*dialog, name))
                QTest::mouseClick(dialog->findChild<QPushButton *>("m_pOKB"), Qt::LeftButton);
        });
        QTest::mouseClick(dock.m_pVariableB, Qt::LeftButton);
        return driver.Driven();
    }

    // The dock's fields, the item panel's entry and the surface say the same value.
    void ExpectShownAsHeld(const CISOSurfaceDataDock &dock, const CISOSurfaceSelectable &iso, double value)
    {
        EXPECT_DOUBLE_EQ(iso.GetIsoValue(), value);
        EXPECT_EQ(dock.m_pValueCurE->text(), Number(value));
        const QTreeWidgetItem *entry = m_pPanel->FindCategoryEntry(&iso);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text(1), Number(value));
    }

    CItemPanel *m_pPanel = nullptr;
};

// A new ISO variable takes the value clamped into its range, or from exactly
// 0 to the middle of a range that does not start at 0, and the surface holds
// and draws what the dock shows; the change and the value are one step, a
// variable chosen again is none.
TEST_F(Plot3DSectionDocksWindowTest, ANewIsoVariablePlacesAndStoresTheValueTheDockShowsInOneStep)
{
    if (IsSkipped())
        return;
    // The block in outline, so that an ISO surface inside it shows.
    ASSERT_TRUE(Choose({"Selection", "Select All"}));
    ASSERT_TRUE(Choose({"Display", "Outline"}));
    ASSERT_TRUE(Choose({"Selection", "Deselect All"}));
    const QImage bare = SceneImage();
    const struct
    {
        const char *first;
        const char *typed; // nullptr: the value the first variable placed
        double held;
        const char *second;
        const char *low;
        const char *high;
        double placed;
    } cases[] = {
        {"X", nullptr, 0.0, "R", "0.2", "0.7", 0.45},  // 0, R not from 0: its middle
        {"X", "10", 10.0, "R", "0.2", "0.7", 0.7},     // above R: its maximum
        {"R", "0.3", 0.3, "X", "0", "16.5", 0.3},      // inside X: kept
        {"X", "0", 0.0, "RU", "-1", "3", 1.0},         // 0 inside RU from -1: its middle
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << (c.typed ? c.typed : "-") << " then " << c.second);
        auto *iso = MakeThrough<CISOSurfaceSelectable>(kIsoSurfaceMask, {"Create", "ISO Surface"});
        ASSERT_NE(iso, nullptr);
        auto *dock = ShownDock<CISOSurfaceDataDock>(CommonDock_e::ISOSurface);
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(PickIsoVariable(*dock, c.first));
        if (c.typed)
            TypeIntoField(*dock->m_pValueCurE, c.typed);
        ExpectShownAsHeld(*dock, *iso, c.held);
        const qint64 firstVariable = iso->GetIsoVariable();
        const int steps = m_pSimulation->GetUndoCount();

        ASSERT_TRUE(PickIsoVariable(*dock, c.second));
        EXPECT_EQ(dock->m_pVariableE->text(), c.second);
        EXPECT_EQ(dock->m_pValueMinE->text(), c.low);
        EXPECT_EQ(dock->m_pValueMaxE->text(), c.high);
        ExpectShownAsHeld(*dock, *iso, c.placed);
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);
        const qint64 secondVariable = iso->GetIsoVariable();
        ASSERT_TRUE(Choose({"Selection", "Deselect All"}));
        EXPECT_GT(ChangedPixels(bare, SceneImage()), 0);

        // The same variable again changes nothing.
        ASSERT_TRUE(PickIsoVariable(*dock, c.second));
        ExpectShownAsHeld(*dock, *iso, c.placed);
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);

        // One Undo takes back the variable and its value together.
        QTest::mouseClick(dock->m_pCloseB, Qt::LeftButton);
        ASSERT_TRUE(Choose({"Edit", "Undo"}));
        ASSERT_NE(iso = Last<CISOSurfaceSelectable>(kIsoSurfaceMask), nullptr);
        EXPECT_EQ(iso->GetIsoVariable(), firstVariable);
        EXPECT_DOUBLE_EQ(iso->GetIsoValue(), c.held);
        ASSERT_TRUE(Choose({"Edit", "Redo"}));
        ASSERT_NE(iso = Last<CISOSurfaceSelectable>(kIsoSurfaceMask), nullptr);
        EXPECT_EQ(iso->GetIsoVariable(), secondVariable);
        EXPECT_DOUBLE_EQ(iso->GetIsoValue(), c.placed);
    }
}

// A value typed beyond the ISO variable's range is stored clamped into it,
// as the dock shows it, in the step of the typing: the dock, the item panel
// and the view agree, leaving the field adds no step, and one Undo gives
// back the value before.
TEST_F(Plot3DSectionDocksWindowTest, AValueTypedOutsideTheRangeIsStoredAsShownInOneStep)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(Choose({"Selection", "Select All"}));
    ASSERT_TRUE(Choose({"Display", "Outline"}));
    auto *iso = MakeThrough<CISOSurfaceSelectable>(kIsoSurfaceMask, {"Create", "ISO Surface"});
    ASSERT_NE(iso, nullptr);
    auto *dock = ShownDock<CISOSurfaceDataDock>(CommonDock_e::ISOSurface);
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(PickIsoVariable(*dock, "R"));
    ExpectShownAsHeld(*dock, *iso, 0.45);
    const struct
    {
        const char *typed;
        const char *limit;
        double held;
    } cases[] = {{"5", "0.7", 0.7}, {"-5", "0.2", 0.2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const int steps = m_pSimulation->GetUndoCount();
        const QImage before = SceneImage();
        TypeIntoField(*dock->m_pValueCurE, c.typed);
        ExpectShownAsHeld(*dock, *iso, c.held);
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);
        // Into another field: the value stays and no step is added.
        QTest::mouseClick(dock->m_pValueMinE, Qt::LeftButton);
        if (dock->m_pValueCurE->hasFocus()) {
            QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
            QApplication::sendEvent(dock->m_pValueCurE, &out);
        }
        ExpectShownAsHeld(*dock, *iso, c.held);
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + 1);
        const QImage clamped = SceneImage();

        ASSERT_TRUE(Choose({"Edit", "Undo"}));
        ASSERT_NE(iso = Last<CISOSurfaceSelectable>(kIsoSurfaceMask), nullptr);
        ASSERT_TRUE(dock->isVisible());
        ExpectShownAsHeld(*dock, *iso, 0.45);
        EXPECT_EQ(ChangedPixels(before, SceneImage()), 0);
        // The surface drawn is the one of the limit typed as it is.
        TypeIntoField(*dock->m_pValueCurE, c.limit);
        ExpectShownAsHeld(*dock, *iso, c.held);
        EXPECT_EQ(ChangedPixels(clamped, SceneImage()), 0);
        ASSERT_TRUE(Choose({"Edit", "Undo"}));
        ASSERT_NE(iso = Last<CISOSurfaceSelectable>(kIsoSurfaceMask), nullptr);
    }
}

// Create > Coordinate Surface with the ISO surface selected cuts the block,
// not the ISO surface, which it could not cut; an ISO surface dragged from
// the item panel onto its dock's list is not taken either.
TEST_F(Plot3DSectionDocksWindowTest, AnIsoSurfaceIsNoSubjectOfACoordinateSurface)
{
    if (IsSkipped())
        return;
    auto *iso = MakeThrough<CISOSurfaceSelectable>(kIsoSurfaceMask, {"Create", "ISO Surface"});
    ASSERT_NE(iso, nullptr);
    auto *isoDock = ShownDock<CISOSurfaceDataDock>(CommonDock_e::ISOSurface);
    ASSERT_NE(isoDock, nullptr);
    ASSERT_TRUE(PickIsoVariable(*isoDock, "R"));
    ASSERT_TRUE(ClickItemPanelEntries(*m_pPanel, {iso}));
    const CItem *block = m_pSimulation->GetItemList(CBlock::kItemType).value(0);
    ASSERT_NE(block, nullptr);
    const ISelectable *blockMain = block->GetMainSelectable(m_nViewId);
    ASSERT_NE(blockMain, nullptr);

    auto *cut = MakeThrough<CCoordinateSurfaceSelectable>(kCoordinateSurfaceMask, {"Create", "Coordinate Surface"});
    ASSERT_NE(cut, nullptr);
    auto *dock = ShownDock<CCoordinateSurfaceDataDock>(CommonDock_e::CoordinateSurface);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(cut->GetIntersector()->GetSubjects(), QVector<qint64>{blockMain->GetSerial()});
    ASSERT_EQ(dock->m_pItemList->rowCount(), 1);
    EXPECT_FALSE(dock->m_pNoIntersectionWarningLabel->isVisible());

    ASSERT_TRUE(ClickItemPanelEntries(*m_pPanel, {iso}));
    const std::unique_ptr<QMimeData> drag = ItemPanelSelectionDrag(*m_pPanel);
    ASSERT_NE(drag, nullptr);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*m_pPanel, cut));
    ASSERT_EQ(ShownDock<CCoordinateSurfaceDataDock>(CommonDock_e::CoordinateSurface), dock);
    dock->DropMimeData(0, drag.get());
    EXPECT_EQ(cut->GetIntersector()->GetSubjects(), QVector<qint64>{blockMain->GetSerial()});
    EXPECT_EQ(dock->m_pItemList->rowCount(), 1);
    EXPECT_FALSE(dock->m_pNoIntersectionWarningLabel->isVisible());
}

// Each new normal of a coordinate surface limits its sweep range into the
// block along that normal, at once; a range wholly outside takes the whole
// new range instead of collapsing onto one end.
TEST_F(Plot3DSectionDocksWindowTest, ANewNormalLimitsTheSweepToTheBlockAlongIt)
{
    if (IsSkipped())
        return;
    auto *cut = MakeThrough<CCoordinateSurfaceSelectable>(kCoordinateSurfaceMask, {"Create", "Coordinate Surface"});
    ASSERT_NE(cut, nullptr);
    auto *dock = ShownDock<CCoordinateSurfaceDataDock>(CommonDock_e::CoordinateSurface);
    ASSERT_NE(dock, nullptr);
    const auto shownRange = [dock] { return dock->m_pAnimMinE->text() + " / " + dock->m_pAnimMaxE->text(); };
    EXPECT_EQ(shownRange(), "0 / 16.5");
    const struct
    {
        int axis; // -1: the range typed
        const char *typedMin, *typedMax;
        const char *shown;
    } steps[] = {
        {2, nullptr, nullptr, "23.3 / 36.2"}, // wholly outside z: the whole of it
        {-1, "25", "30", "25 / 30"},
        {0, nullptr, nullptr, "0 / 16.5"},    // wholly outside x
        {-1, "1", "10", "1 / 10"},
        {1, nullptr, nullptr, "1 / 2"},       // partly inside y: limited
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(testing::Message() << "axis " << step.axis << " " << (step.typedMin ? step.typedMin : ""));
        if (step.axis >= 0) {
            QTest::mouseClick(dock->m_pAxisB[step.axis], Qt::LeftButton);
        } else {
            TypeIntoField(*dock->m_pAnimMaxE, step.typedMax);
            TypeIntoField(*dock->m_pAnimMinE, step.typedMin);
        }
        EXPECT_EQ(shownRange(), step.shown);
        EXPECT_EQ(QString("%1 / %2").arg(Number(cut->m_dAnimationMinimum), Number(cut->m_dAnimationMaximum)),
                  step.shown);
    }

    // Z and a distance of 30, then swept forward: the plane stays in the block.
    QTest::mouseClick(dock->m_pAxisB[2], Qt::LeftButton);
    TypeIntoField(*dock->m_pPlaneCurE, "30");
    ASSERT_EQ(cut->GetIntersector()->GetValue(), 30.0);
    EXPECT_EQ(shownRange(), "23.3 / 36.2");
    dock->m_pAnimateCB->setCurrentIndex(1); // Forward
    ASSERT_TRUE(cut->IsAnimating());
    dock->m_pAnimRecSkipSB->setValue(7);
    for (int click = 0; click < 6; ++click) {
        SCOPED_TRACE(click);
        QTest::mouseClick(dock->m_pAnimForwardB, Qt::LeftButton);
        const double z = cut->GetIntersector()->GetValue();
        EXPECT_GE(z, kZLow);
        EXPECT_LE(z, kZHigh);
        EXPECT_FALSE(dock->m_pNoIntersectionWarningLabel->isVisible());
    }
    dock->m_pAnimateCB->setCurrentIndex(0); // Off
    EXPECT_FALSE(cut->IsAnimating());
    EXPECT_EQ(cut->GetIntersector()->GetValue(), 30.0);
    EXPECT_EQ(shownRange(), "23.3 / 36.2");
}
} // namespace
