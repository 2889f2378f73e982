// The fan dock: the current point with its marker, adding and removing
// points, typed points on a plain and a rotated fan, the span box, and
// the points file read through the chooser.
#include "modules/frisa/docks/phantoms/CFanDataDock.h"

#include "foundation/geometry/STransformMatrix.h"
#include "modules/frisa/model/phantoms/CFanPhantom.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/TPhantomDockFixture.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/points/CPointDrawable.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cmath>

namespace
{
// Edits a fan one point at a time: the spin box picks the current point, and the line edit and the
// marker follow it. The spin box counts from 1 while GetPoint() and GetPoints() count from 0, so
// box value 4 is GetPoint(3). The fan, the form and the undo count are read after the same action
// because they have to agree. SetUp() adds the fan without opening it, so a test can also run on a
// dock without an item.
class CFanDataDockTest : public TPhantomDockFixture<CFanDataDock>
{
protected:
    void SetUp() override
    {
        TPhantomDockFixture::SetUp();
        m_pFan = AddItem<CFanPhantom>("F");
    }
    QSpinBox &Current() { return Child<QSpinBox>("m_pPointSB"); }
    void Click(const char *name) { Child<QPushButton>(name).click(); }
    // The marker sits on the point the edit shows.
    void ExpectMarkerOn(const DVector3D &point)
    {
        EXPECT_TRUE(m_Dock.Marker().IsVisible());
        EXPECT_TRUE(m_Dock.Marker().GetPoint().Equals(point));
    }

    CFanPhantom *m_pFan = nullptr;
};

TEST_F(CFanDataDockTest, ANewFanShowsItsFirstPointMarkedAndTheBoxWrapsAround)
{
    Open(m_pFan);
    EXPECT_EQ(Current().value(), 1);
    EXPECT_EQ(Current().maximum(), 4);
    EXPECT_EQ(Edit("m_pXYZE").text(), "0 0 0");
    EXPECT_EQ(Box("m_pSpanE").value(), 1.0);
    EXPECT_DOUBLE_EQ(Box("m_pSpanE").singleStep(), 0.1);
    ExpectMarkerOn(DVector3D{0, 0, 0});
    // A visible flag alone does not show that the marker is registered for this view and
    // simulation, so the manager's list is searched for the same object. The cast only fits the
    // list's type.
    EXPECT_TRUE(CDrawableManager::Instance()
                    ->GetDrawables(kViewId, m_pSimulation->GetSimulationId())
                    .contains(const_cast<CPointDrawable *>(&m_Dock.Marker())));

    Current().setValue(3);
    EXPECT_EQ(Edit("m_pXYZE").text(), "1 1 0");
    ExpectMarkerOn(DVector3D{1, 1, 0});
    Current().setValue(4);
    // One step past the last point, 4, goes to 1. Moving through the points is no edit, so the
    // undo count stays 0.
    Current().stepUp();
    EXPECT_EQ(Current().value(), 1);
    EXPECT_EQ(Edit("m_pXYZE").text(), "0 0 0");
    EXPECT_EQ(Undos(), 0);

    m_Dock.Close();
    EXPECT_FALSE(m_Dock.Marker().IsVisible());
}

TEST_F(CFanDataDockTest, AddingCopiesTheLastPointWhateverPointIsCurrent)
{
    Open(m_pFan);
    Current().setValue(2);
    Click("m_pPointAddB");
    EXPECT_EQ(m_pFan->GetPointCount(), 5);
    // Point 2 is current, yet the new fifth point repeats the fourth, 0 1 0, and becomes the
    // current one.
    EXPECT_TRUE(m_pFan->GetPoint(4).Equals(DVector3D{0, 1, 0}));
    EXPECT_EQ(Current().value(), 5);
    EXPECT_EQ(Edit("m_pXYZE").text(), "0 1 0");
    ExpectMarkerOn(DVector3D{0, 1, 0});
    EXPECT_EQ(Undos(), 1);
    ASSERT_TRUE(m_pSimulation->Undo());
    EXPECT_EQ(m_pFan->GetPointCount(), 4);
}

TEST_F(CFanDataDockTest, RemovingKeepsThreePointsAndShowsThePointBefore)
{
    m_pFan->SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}});
    Open(m_pFan);
    // Each step works on what the one before left. Removing point 1 of five shows the new point 1,
    // as there is none before it; removing point 3 of four takes out 1 2 0 and shows point 2; the
    // third step finds three points and is refused, so three clicks make two undo steps.
    const struct {
        int current;
        int count;
        int shown;
        const char *text;
    } steps[] = {{1, 4, 1, "1 0 0"}, {3, 3, 2, "2 1 0"}, {2, 3, 2, "2 1 0"}};
    for (const auto &s : steps) {
        Current().setValue(s.current);
        Click("m_pPointRemoveB");
        EXPECT_EQ(m_pFan->GetPointCount(), s.count) << s.current;
        EXPECT_EQ(Current().value(), s.shown) << s.current;
        EXPECT_EQ(Current().maximum(), s.count) << s.current;
        EXPECT_EQ(Edit("m_pXYZE").text(), s.text) << s.current;
    }
    EXPECT_EQ(Undos(), 2);
}

// The first three points span the plane z = 0, and a later point is put onto it: 0 0 5 becomes 0 0
// 0, and the form shows the stored point instead of the typed text. Typing 0 0 0 then changes
// nothing and makes no undo step.
TEST_F(CFanDataDockTest, ATypedPointReadsBackOnThePlaneOfTheFirstThree)
{
    Open(m_pFan);
    Current().setValue(4);
    Type("m_pXYZE", "0 0 5");
    EXPECT_TRUE(m_pFan->GetPoint(3).Equals(DVector3D{0, 0, 0}));
    EXPECT_EQ(Edit("m_pXYZE").text(), "0 0 0");
    ExpectMarkerOn(DVector3D{0, 0, 0});
    EXPECT_EQ(Undos(), 1);
    Type("m_pXYZE", "0 0 0");
    EXPECT_EQ(Undos(), 1);
}

TEST_F(CFanDataDockTest, APointLeftAsShownKeepsItsDigits)
{
    const DVector3D fine{0.123456789, 1.000000123, 0};
    m_pFan->SetPoints({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, fine});
    Open(m_pFan);
    Current().setValue(4);
    // The check needs a text that really is rounded: 1.000000123 shows as 1, so storing the text
    // would lose digits.
    ASSERT_EQ(Edit("m_pXYZE").text(), "0.123457 1 0");
    emit Edit("m_pXYZE").editingFinished();
    EXPECT_TRUE(m_pFan->GetPoint(3).Equals(fine));
    EXPECT_EQ(Undos(), 0);
}

TEST_F(CFanDataDockTest, APickGoesToThePointCurrentWhenItArrives)
{
    Open(m_pFan);
    Click("m_pXYZB");
    // The pick starts while point 1 is current, and changing to point 2 does not end it; the point
    // then goes to index 1.
    Current().setValue(2);
    m_Dock.ReceivePoint(DVector3D{3, 0, 0}, IVector3D{});
    EXPECT_TRUE(m_pFan->GetPoint(1).Equals(DVector3D{3, 0, 0}));
    EXPECT_FALSE(m_Dock.IsPickPending());
}

TEST_F(CFanDataDockTest, OnARotatedFanAnEditMovesOnlyTheEditedPoint)
{
    DMatrix4x4 turn;
    turn.Rotation(M_PI / 2.0, DVector3D{0, 0, 1});
    m_pFan->SetAppliedTransform(STransformMatrix::FromMatrix(turn));
    const QVector<DVector3D> before = m_pFan->GetPoints();
    Open(m_pFan);
    Current().setValue(3);
    Type("m_pXYZE", "-2 2 0");
    const QVector<DVector3D> after = m_pFan->GetPoints();
    ASSERT_EQ(after.size(), 4);
    // The typed point and GetPoints() use the same coordinates although the fan carries a
    // transform. The cosine of a quarter turn is not exactly 0 in floating point, so the points
    // are compared within 1e-12.
    for (int n : {0, 1, 3}) {
        EXPECT_NEAR(after[n].Sub(before[n]).Length(), 0.0, 1e-12) << n;
    }
    EXPECT_NEAR(after[2].Sub(DVector3D{-2, 2, 0}).Length(), 0.0, 1e-12);
    EXPECT_EQ(Edit("m_pXYZE").text(), "-2 2 0");
}

TEST_F(CFanDataDockTest, FirstPointsWithoutAPlaneLeaveTheLaterOnesAndStoreNoNaN)
{
    // Each text puts the first three points on one line or almost so. With a normal of length 0,
    // dividing by the length gives NaN. The third text gives a normal of length 1e-14 along y
    // instead; taken as a plane, it would pull the fourth point from 0 1 0 to 0 0 0.
    const struct {
        const char *name;
        int current;
        const char *text;
    } cases[] = {{"repeated", 2, "0 0 0"}, {"on a line", 3, "2 0 0"}, {"nearly on a line", 3, "2 0 1e-14"}};
    for (const auto &c : cases) {
        m_pFan->SetPoints({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        Open(m_pFan);
        m_Dock.RefreshForm();
        Current().setValue(c.current);
        Type("m_pXYZE", QString::fromLatin1(c.text));
        for (const DVector3D &point : m_pFan->GetPoints())
            EXPECT_FALSE(std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z)) << c.name;
        EXPECT_TRUE(m_pFan->GetPoint(3).Equals(DVector3D{0, 1, 0})) << c.name;
    }
}

TEST_F(CFanDataDockTest, TheSpanStepFollowsItsSizeAndAStoredSpanOutsideTheFormRangeIsShown)
{
    Open(m_pFan);
    QDoubleSpinBox &span = Box("m_pSpanE");
    // A span of -3 gives the step 0.3, a span of 0 keeps that step so that the arrows still move
    // the box, and 20 gives 2.
    const struct {
        double span;
        double step;
    } steps[] = {{-3.0, 0.3}, {0.0, 0.3}, {20.0, 2.0}};
    for (const auto &s : steps) {
        span.setValue(s.span);
        EXPECT_EQ(m_pFan->GetSpan(), s.span);
        EXPECT_DOUBLE_EQ(span.singleStep(), s.step) << s.span;
    }
    const int undos = Undos();
    auto *wide = AddItem<CFanPhantom>("W");
    wide->SetSpan(2500.0);
    Open(wide);
    EXPECT_EQ(span.value(), 2500.0);
    emit span.editingFinished();
    EXPECT_EQ(wide->GetSpan(), 2500.0);
    EXPECT_EQ(Undos(), undos);
}

TEST_F(CFanDataDockTest, ImportWithoutAFanOpensNothing)
{
    // No fan was opened here, so the click must end before the file chooser appears.
    CScriptedPromptService prompts;
    Click("m_pImportB");
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

TEST_F(CFanDataDockTest, APointsFileReplacesThePointsInOneStepOrIsRefusedWithItsReason)
{
    const QString unknown = QStringLiteral("Unknown points file type");
    // The first line has to be an integer, and 3 is refused. Later lines are split at spaces: one
    // that does not give three parts is skipped, as x y, 1,2,3 and 1 2 3 4 are, while three parts
    // that are not plain numbers, as in 1, 2, 3 with its commas, refuse the file. The points found
    // may be fewer than the count but not more, and one or two are refused; a file without a point
    // line changes nothing and gives no message.
    const struct {
        const char *name;
        const char *text;
        QVector<DVector3D> points; // empty: the fan keeps its points
        QString message;
    } files[] = {
        {"unit square", "4\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {}},
        {"count of three", "3\n0 0 0\n2 0 0\n2 2 0\n", {}, unknown},
        {"count not an integer", "4.0\n0 0 0\n2 0 0\n2 2 0\n0 2 0\n", {}, unknown},
        {"empty first line", "\n0 0 0\n2 0 0\n2 2 0\n", {}, unknown},
        {"fewer lines than counted", "6\n0 0 0\n2 0 0\n2 2 0\n", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, {}},
        {"more lines than counted", "4\n0 0 0\n2 0 0\n2 2 0\n0 2 0\n0 3 0\n", {}, unknown},
        {"runs of spaces", "4\n  0   0 0  \n3  0 0\n\n3 3   0\n", {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}}, {}},
        {"tabs, commas, four numbers and words skipped",
         "4\nx y\n0 0 0\n1\t2\t3\n1,2,3\n1 2 3 4\n4 0 0\n4 4 0\n",
         {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}},
         {}},
        {"comma and space", "4\n0 0 0\n1, 2, 3\n", {}, unknown},
        {"a letter in a point", "4\n0 0 0\n1 0 a\n1 1 0\n", {}, unknown},
        {"one or two points", "4\n0 0 0\n1 0 0\n", {}, unknown},
        {"no point line", "4\n", {}, {}},
    };
    QTemporaryDir folder;
    // Five points are more than an accepted file in the table brings, so the size alone tells a
    // kept fan from a replaced one.
    const QVector<DVector3D> original{{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}, {-1, 2, 0}};
    Open(m_pFan);
    for (const auto &f : files) {
        const QString path = QDir(folder.path()).filePath("points.dat");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(f.text);
        // Closing writes the buffered text to disk before the dock opens the same path.
        file.close();
        m_pFan->SetPoints(original);
        m_Dock.RefreshForm();
        const int undos = Undos();
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{path});
        Click("m_pImportB");
        ASSERT_GE(prompts.Prompts().size(), 1) << f.name;
        EXPECT_EQ(prompts.Prompts()[0].kind, "open") << f.name;
        EXPECT_EQ(prompts.Prompts()[0].text, "Choose fan points file name") << f.name;
        EXPECT_EQ(prompts.Prompts()[0].filter, "Data Files (*.dat);; All Files (*)") << f.name;
        if (f.message.isEmpty()) {
            EXPECT_EQ(prompts.Prompts().size(), 1) << f.name;
        } else {
            ASSERT_EQ(prompts.Prompts().size(), 2) << f.name;
            EXPECT_EQ(prompts.Prompts()[1].kind, "critical") << f.name;
            EXPECT_EQ(prompts.Prompts()[1].title, "Read Error") << f.name;
            EXPECT_EQ(prompts.Prompts()[1].text, f.message) << f.name;
        }
        const QVector<DVector3D> expected = f.points.isEmpty() ? original : f.points;
        const QVector<DVector3D> points = m_pFan->GetPoints();
        ASSERT_EQ(points.size(), expected.size()) << f.name;
        for (int n = 0; n < points.size(); ++n)
            EXPECT_TRUE(points[n].Equals(expected[n])) << f.name << " point " << n;
        // The whole list is replaced in one undo step; a file that leaves the fan as it was adds
        // none.
        EXPECT_EQ(Undos(), undos + (f.points.isEmpty() ? 0 : 1)) << f.name;
        EXPECT_EQ(Current().value(), 1) << f.name;
        EXPECT_EQ(Current().maximum(), expected.size()) << f.name;
    }
}

TEST_F(CFanDataDockTest, ACancelledChooserOrAnUnreadableFileLeavesTheFan)
{
    Open(m_pFan);
    const QVector<DVector3D> original = m_pFan->GetPoints();
    const QString missing = QDir(QDir::tempPath()).filePath("no-such-folder-82/points.dat");
    // An invalid QVariant stands for a chooser closed without a choice, which ends the import
    // silently. A path in a folder that does not exist gets as far as opening the file, and the
    // message names that path.
    const struct {
        const char *name;
        QVariant answer;
        QStringList kinds;
        QString message;
    } cases[] = {{"cancelled", QVariant(), {"open"}, {}},
                 {"unreadable", QStringList{missing}, {"open", "critical"}, "Failed to open file " + missing}};
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        prompts.Answer(c.answer);
        Click("m_pImportB");
        EXPECT_EQ(prompts.Kinds(), c.kinds) << c.name;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(prompts.Prompts().last().text, c.message) << c.name;
        }
        EXPECT_EQ(m_pFan->GetPoints(), original) << c.name;
    }
    EXPECT_EQ(Undos(), 0);
}

TEST_F(CFanDataDockTest, ImportedPointsOfARotatedFanAreWhereTheFileSays)
{
    DMatrix4x4 turn;
    turn.Rotation(M_PI / 2.0, DVector3D{0, 0, 1});
    m_pFan->SetAppliedTransform(STransformMatrix::FromMatrix(turn));
    Open(m_pFan);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("points.dat");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("4\n0 0 0\n2 0 0\n2 2 0\n0 2 0\n");
    file.close();
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{path});
    Click("m_pImportB");
    // The file's numbers are final positions, so the quarter turn must not show in the result: 2 0
    // 0 comes back as 2 0 0 within rounding.
    const QVector<DVector3D> expected{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    const QVector<DVector3D> points = m_pFan->GetPoints();
    ASSERT_EQ(points.size(), 4);
    for (int n = 0; n < 4; ++n)
        EXPECT_NEAR(points[n].Sub(expected[n]).Length(), 0.0, 1e-12) << n;
}
} // namespace
