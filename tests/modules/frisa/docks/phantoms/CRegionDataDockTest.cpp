// The region dock: the six corner fields with open sides, fields that are
// no number, picked corners and the shown precision.
#include "modules/frisa/docks/phantoms/CRegionDataDock.h"

#include "modules/frisa/model/phantoms/CEllipsePhantom.h"
#include "modules/frisa/model/phantoms/CRegionPhantom.h"
#include "support/modules/frisa/TPhantomDockFixture.h"

#include <QPushButton>
#include <QSignalSpy>

namespace
{
// Stores the two corners of a region from six text fields, where an empty field stands for kOpen,
// a side without a limit. Finishing one field stores both corners, so text put into another field
// without finishing it is stored along with it, while a field still as the dock wrote it keeps the
// full digits of its component. A picked point goes the same way: it fills three fields as text,
// and the corner is then read from that text.
constexpr double kOpen = CPhantom::kNotSet;

class CRegionDataDockTest : public TPhantomDockFixture<CRegionDataDock>
{
protected:
    void SetUp() override
    {
        TPhantomDockFixture::SetUp();
        m_pRegion = AddItem<CRegionPhantom>("Box");
    }

    CRegionPhantom *m_pRegion = nullptr;
};

TEST_F(CRegionDataDockTest, FieldsStoreWholeCornersAsEnteredWithEmptyOnesOpen)
{
    m_pRegion->SetStart(DVector3D{1, 2, 3});
    m_pRegion->SetEnd(DVector3D{4, 5, 6});
    Open(m_pRegion);
    // The steps build on each other. A lower x of 5 with an upper x of 4 is stored as typed,
    // neither swapped nor refused, and each of the four edits makes one undo step.
    const struct {
        const char *field;
        const char *text;
        DVector3D start;
        DVector3D end;
    } steps[] = {
        {"m_pXminE", "", {kOpen, 2, 3}, {4, 5, 6}},
        {"m_pXminE", "5", {5, 2, 3}, {4, 5, 6}},
        {"m_pXmaxE", "1", {5, 2, 3}, {1, 5, 6}},
        {"m_pZmaxE", "", {5, 2, 3}, {1, 5, kOpen}},
    };
    for (const auto &s : steps) {
        Type(s.field, QString::fromUtf8(s.text));
        EXPECT_TRUE(m_pRegion->GetStart().Equals(s.start)) << s.field << " " << s.text;
        EXPECT_TRUE(m_pRegion->GetEnd().Equals(s.end)) << s.field << " " << s.text;
    }
    EXPECT_EQ(Undos(), 4);
    m_Dock.RefreshForm();
    EXPECT_EQ(Edit("m_pXminE").text(), "5");
    EXPECT_EQ(Edit("m_pXmaxE").text(), "1");
    EXPECT_EQ(Edit("m_pZmaxE").text(), "");
    EXPECT_EQ(Edit("m_pZmaxE").placeholderText(), QString::fromUtf8("∞"));
    EXPECT_EQ(Edit("m_pXminE").placeholderText(), QString::fromUtf8("-∞"));
}

TEST_F(CRegionDataDockTest, FieldsLeftAsShownKeepCornersOfMoreDigits)
{
    m_pRegion->SetStart(DVector3D{0.123456789, kOpen, -1.0000001});
    m_pRegion->SetEnd(DVector3D{4.5e-9, 5, 6.00000006});
    // The saved bytes are compared because they show a change in digits that the form hides, such
    // as 6.00000006 shown as 6.
    const QByteArray stored = m_pRegion->Save();
    Open(m_pRegion);
    ASSERT_EQ(Edit("m_pXminE").text(), "0.123457");
    for (const char *field : {"m_pXminE", "m_pYminE", "m_pZminE", "m_pXmaxE", "m_pYmaxE", "m_pZmaxE"}) {
        emit Edit(field).editingFinished();
        EXPECT_EQ(m_pRegion->Save(), stored) << field;
    }
    EXPECT_EQ(Undos(), 0);
    // An edited field stores its number, the others keep theirs.
    Type("m_pYmaxE", "7");
    EXPECT_TRUE(m_pRegion->GetStart().Equals(DVector3D{0.123456789, kOpen, -1.0000001}));
    EXPECT_TRUE(m_pRegion->GetEnd().Equals(DVector3D{4.5e-9, 7, 6.00000006}));
}

TEST_F(CRegionDataDockTest, AFieldThatIsNoNumberKeepsItsComponentWhileEditedFieldsStore)
{
    m_pRegion->SetStart(DVector3D{0, 0, 0});
    m_pRegion->SetEnd(DVector3D{1, 2, 3});
    Open(m_pRegion);
    for (const char *bad : {"abc", "2,5"}) {
        // This field is changed without being finished; the edit of the other field stores it.
        // Both bad texts leave the upper y at 2 and stay in their field.
        Edit("m_pXminE").setText("-1");
        Type("m_pYmaxE", QString::fromLatin1(bad));
        EXPECT_TRUE(m_pRegion->GetStart().Equals(DVector3D{-1, 0, 0})) << bad;
        EXPECT_TRUE(m_pRegion->GetEnd().Equals(DVector3D{1, 2, 3})) << bad;
        EXPECT_EQ(Edit("m_pYmaxE").text(), bad);
    }
}

TEST_F(CRegionDataDockTest, APickedEndFillsItsFieldsStoresBothCornersAndEndsThePick)
{
    Open(m_pRegion);
    Edit("m_pXminE").setText("0");
    QSignalSpy receivers(&m_Dock, &CDockWidget::SignalMouseClickReceiver);
    Child<QPushButton>("m_pEndB").click();
    m_Dock.ReceivePoint(DVector3D{1.23456789, 0.5, -2}, IVector3D{});
    EXPECT_EQ(Edit("m_pXmaxE").text(), "1.23457");
    EXPECT_EQ(Edit("m_pYmaxE").text(), "0.5");
    EXPECT_EQ(Edit("m_pZmaxE").text(), "-2");
    // The stored number is the shown one: 1.23456789 is written as 1.23457 and read back from the
    // field.
    EXPECT_TRUE(m_pRegion->GetEnd().Equals(DVector3D{1.23457, 0.5, -2}));
    EXPECT_TRUE(m_pRegion->GetStart().Equals(DVector3D{0, kOpen, kOpen}));
    EXPECT_FALSE(m_Dock.IsPickPending());
    // The pick is over, so a second point is ignored.
    m_Dock.ReceivePoint(DVector3D{9, 9, 9}, IVector3D{});
    EXPECT_TRUE(m_pRegion->GetEnd().Equals(DVector3D{1.23457, 0.5, -2}));
    EXPECT_EQ(receivers.count(), 3);
}

TEST_F(CRegionDataDockTest, EditingAnyFieldEndsAPendingPick)
{
    Open(m_pRegion);
    Child<QPushButton>("m_pStartB").click();
    ASSERT_TRUE(m_Dock.IsPickPending());
    // The pick is for the start corner, yet an edit in an end field is enough to end it.
    Type("m_pZmaxE", "4");
    EXPECT_FALSE(m_Dock.IsPickPending());
}

// The region exists but was not opened in the dock, so there is nothing to store into and the
// point reaches the fields alone.
TEST_F(CRegionDataDockTest, WithoutARegionAPickFillsTheFieldsAndStoresNothing)
{
    Child<QPushButton>("m_pStartB").click();
    EXPECT_TRUE(Child<QPushButton>("m_pStartB").isEnabled());
    m_Dock.ReceivePoint(DVector3D{1, 2, 3}, IVector3D{});
    EXPECT_EQ(Edit("m_pXminE").text(), "1");
    EXPECT_FALSE(m_Dock.IsPickPending());
    EXPECT_TRUE(m_pRegion->GetStart().Equals(DVector3D{kOpen, kOpen, kOpen}));
    EXPECT_EQ(Undos(), 0);
}

TEST_F(CRegionDataDockTest, ComponentsShowSixSignificantDigits)
{
    m_pRegion->SetStart(DVector3D{0.0000001, 123456789, kOpen});
    Open(m_pRegion);
    EXPECT_EQ(Edit("m_pXminE").text(), "1e-07");
    EXPECT_EQ(Edit("m_pYminE").text(), "1.23457e+08");
    EXPECT_EQ(Edit("m_pZminE").text(), "");
}

TEST_F(CRegionDataDockTest, ADoubleClickOnAnotherShapeLeavesTheDockAsItWas)
{
    auto *ellipse = AddItem<CEllipsePhantom>("E");
    QSignalSpy closes(&m_Dock, &CDockWidget::SignalCloseExcept);
    Open(ellipse);
    EXPECT_EQ(closes.count(), 0);
    // The title still has the name shown without a phantom.
    EXPECT_EQ(m_Dock.windowTitle(), "Phantom: NONAME");
}
} // namespace
