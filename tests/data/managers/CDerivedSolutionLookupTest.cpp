/*
 * Checks what the solution manager hands out for variables computed from others: formulas,
 * gradient quantities, sums whose inputs the tests choose, and the grid's own coordinates. The
 * fixture puts linear fields and the velocity of a rotation on a structured block and a
 * tetrahedral zone, so expected values follow from closed formulas. A test asks through Get,
 * compares node by node in ExpectEverywhere and gives the solution back with Dispose. Lookups that
 * must fail are checked for a null result and, where it matters, for their messages and for inputs
 * still counted as used, which UseCountOfF reads.
 */
#include "data/managers/CSolutionManager.h"
#include "data/memory/CMemoryManager.h"
#include "data/solution/derived/CGradientScalarSolution.h"
#include "data/solution/derived/CSolutionVariable.h"
#include "data/solution/derived/CUnstructredGradientScalarSolution.h"
#include "data/solution/derived/CUnstructredSolutionVariable.h"
#include "data/solution/wrappers/CSolutionGrid.h"
#include "data/variables/CExpressionVariable.h"
#include "data/variables/CGradientScalarVariable.h"
#include "data/variables/CVectorVariable.h"
#include "support/CapturedMessages.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/data/VariableBuilders.h"
#include "support/gui/CScriptedPromptService.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The fields and both geometries are linear, so their gradients are exact up to rounding and an
// absolute tolerance this tight can hold.
constexpr double kTolerance = 1e-7;
constexpr qint64 kBlock = 1;
constexpr qint64 kZone = 2;
// 36 nodes, numbered with i fastest: (i, j, k) is node (i - 1) + 4 (j - 1) + 12 (k - 1).
const IVector3D kDims{4, 3, 3};
const DVector3D kSlope{2.0, -3.0, 0.5};
// Its squared length is 0.09 + 0.16 + 1.44 = 1.69, which makes Q 1.69, lambda2 -1.69 and the
// magnitude of the curl 2.6 in the rotation test.
const DVector3D kOmega{0.3, -0.4, 1.2};

// x and y depend on all three indices and z on two, so grid lines do not follow the axes, and a
// derivative that took index directions for x, y and z would come out wrong. (1, 1, 1) goes to
// (1.75, 1.3, 1.7).
DVector3D Sheared(qint64 i, qint64 j, qint64 k)
{
    return DVector3D{i + 0.5 * j + 0.25 * k, j + 0.4 * k - 0.1 * i, 1.5 * k + 0.2 * i};
}

// A rigid rotation about kOmega with a constant drift along z. The drift has no derivatives, so
// the velocity gradient is purely antisymmetric and the curl is 2 * kOmega at any point.
DVector3D Velocity(const DVector3D &p)
{
    return kOmega.Cross(p) + DVector3D{0.0, 0.0, 0.7};
}

// A derived variable whose inputs the test sets as it likes, even into a
// cycle; its value is the sum of its inputs' values.
class CSumVariable : public IVariable
{
public:
    // Registered on construction, so a lookup by GetId() finds it from then on. Inputs may follow
    // later, which is what lets a variable name itself or one that is created after it.
    explicit CSumVariable(qint64 simulationId) : IVariable(simulationId, false)
    {
        SetPrimary(false);
        Register();
    }
    void UseInputs(const QVector<SVariableInput> &inputs) { SetInputs(inputs); }
    // values holds one number per input or, with tripleLayout, three, of which the first is taken.
    // Two inputs in triple layout add values[0] and values[3]; no inputs give 0.
    double EvaluateScalar(const double *values, qint64 count, bool tripleLayout) const override
    {
        double sum = 0.0;
        for (qint64 n = 0; n < count; ++n)
            sum += values[tripleLayout ? 3 * n : n];
        return sum;
    }
};

// A sheared block and a tetrahedral zone with the fields F (linear) and
// the velocity U, V, W of a rotation.
class DerivedSolutionLookupTest : public ::testing::Test
{
protected:
    // The variables have to exist before the block and the zone are added, since those two calls
    // name no fields themselves.
    void SetUp() override
    {
        // F = 2x - 3y + 0.5z + 4, so its gradient is kSlope everywhere.
        f = scene.AddVariable("F", [](const DVector3D &p) { return kSlope.Dot(p) + 4.0; });
        u = scene.AddVariable("U", [](const DVector3D &p) { return Velocity(p).x; });
        v = scene.AddVariable("V", [](const DVector3D &p) { return Velocity(p).y; });
        w = scene.AddVariable("W", [](const DVector3D &p) { return Velocity(p).z; });
        scene.AddBlock(kBlock, kDims, Sheared);
        scene.AddZone(kZone, zone);
    }

    // Asks for the whole index window. A non-null result carries a use that the caller gives back
    // with Dispose; null means that there is no solution.
    ISolution *Get(qint64 variableId, qint64 item, double time = -1.0)
    {
        return CSolutionManager::Instance().GetSolution(variableId, scene.SimulationId(), item, time,
                                                        CSolutionManager::WholeWindowMin(),
                                                        CSolutionManager::WholeWindowMax());
    }
    // Makes a formula over the fixture's four fields and those in used. An invalid text is
    // reported here, so that a null solution later on can be told from a formula that was wrong to
    // begin with.
    qint64 Formula(const QString &name, const QString &text, QVector<qint64> used = {})
    {
        used << f << u << v << w;
        CExpressionVariable *formula = MakeFormula(scene.SimulationId(), name, used, text);
        EXPECT_TRUE(formula->IsValid()) << text.toStdString();
        return formula->GetId();
    }
    // The points of the item's nodes in linear order.
    std::vector<DVector3D> Points(qint64 item) const
    {
        // The zone keeps its own node list. The block's points are rebuilt with i running fastest,
        // so that index n here is the n of GetValue and GetVector.
        if (item == kZone)
            return zone.nodes;
        std::vector<DVector3D> points;
        for (qint64 k = 1; k <= kDims.k; ++k)
            for (qint64 j = 1; j <= kDims.j; ++j)
                for (qint64 i = 1; i <= kDims.i; ++i)
                    points.push_back(Sheared(i, j, k));
        return points;
    }
    // The solution's value and vector at every node against the functions.
    void ExpectEverywhere(ISolution *solution, qint64 item, const std::function<double(const DVector3D &)> &value,
                          const std::function<DVector3D(const DVector3D &)> &vector, const char *what)
    {
        // A failed ASSERT leaves this helper but not the test that called it, so the caller goes
        // on even after a null solution.
        ASSERT_NE(solution, nullptr) << what;
        const std::vector<DVector3D> points = Points(item);
        for (qint64 n = 0; n < static_cast<qint64>(points.size()); ++n) {
            const DVector3D &p = points[static_cast<size_t>(n)];
            // An empty function skips its half of the comparison; callers pass {} for the half
            // that does not apply.
            if (value) {
                EXPECT_NEAR(solution->GetValue(n), value(p), kTolerance) << what << " node " << n;
            }
            if (vector) {
                const DVector3D got = solution->GetVector(n);
                const DVector3D expected = vector(p);
                EXPECT_NEAR(got.x, expected.x, kTolerance) << what << " node " << n;
                EXPECT_NEAR(got.y, expected.y, kTolerance) << what << " node " << n;
                EXPECT_NEAR(got.z, expected.z, kTolerance) << what << " node " << n;
            }
        }
    }
    // F must have a solution on the item. The count is taken after this lookup has been disposed,
    // so 0 means that no earlier lookup kept its use, while a formula that gave up with F still
    // taken would leave 1.
    qint64 UseCountOfF(qint64 item)
    {
        ISolution *solution = Get(f, item);
        const qint64 memoryId = solution->GetMemoryId();
        solution->Dispose();
        return CMemoryManager::Instance().GetUseCount(memoryId);
    }

    // Members are built in order of declaration and destroyed in reverse, so the zone is there
    // before scene and outlives it.
    const STetrahedralLattice zone = MakeTetrahedralLattice({2, 3, 2}, Sheared);
    CDerivedDataScene scene;
    qint64 f = -1, u = -1, v = -1, w = -1;
};

// The block is added without fields, so the coordinates can come from its grid alone. Node 5 is
// (2, 2, 1), as 5 = 1 + 4 * 1. Item 44 has no grid and gives null.
TEST_F(DerivedSolutionLookupTest, GridCoordinatesAreServedFromTheGridOfTheItem)
{
    IVariable *coordinates = MakeField(scene.SimulationId(), "XYZ");
    coordinates->SetGridField(true);
    scene.AddBlockWith(3, kDims, Sheared, {});
    ISolution *solution = Get(coordinates->GetId(), 3);
    ASSERT_NE(dynamic_cast<CSolutionGrid *>(solution), nullptr);
    EXPECT_EQ(solution->GetVector(5), Sheared(2, 2, 1));
    solution->Dispose();
    EXPECT_EQ(Get(coordinates->GetId(), 44), nullptr);
}

// Told from the registrations alone, without reading anything: each case
// gives values on an item exactly when its solution is there to be had.
TEST_F(DerivedSolutionLookupTest, GivesValuesTellsWhetherTheSolutionIsThereWithoutReadingIt)
{
    IVariable *coordinates = MakeField(scene.SimulationId(), "XYZ");
    coordinates->SetGridField(true);
    const qint64 missing = MakeField(scene.SimulationId(), "Missing")->GetId();
    // The second input is an id with no variable behind it. Ids are cast because the input's
    // member is floating point and braces refuse to narrow a qint64.
    auto *unknownInput = new CSumVariable(scene.SimulationId());
    unknownInput->UseInputs({{double(f), -1.0}, {987654.0, -1.0}});
    // The id is known only once the variable exists, so making it its own input takes a second
    // step.
    auto *self = new CSumVariable(scene.SimulationId());
    self->UseInputs({{double(self->GetId()), -1.0}});
    const struct
    {
        const char *what;
        qint64 variableId;
        bool given;
    } cases[] = {
        {"a field", f, true},
        {"a field without solutions", missing, false},
        {"no variable", -1, false},
        {"an unknown variable", 987654, false},
        {"the grid's coordinates", coordinates->GetId(), true},
        {"a formula of fields", Formula("Sum", "<F> + <U>"), true},
        {"a formula of a field without solutions", Formula("Broken", "<F> + <Missing>", {missing}), false},
        {"an input that is not there", unknownInput->GetId(), false},
        {"a variable of itself", self->GetId(), false},
    };
    CSolutionManager &solutions = CSolutionManager::Instance();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (qint64 item : {kBlock, kZone}) {
            // GivesValues has to answer while the bytes held stay the same; after that a real
            // lookup must agree with the answer.
            const qint64 loaded = CMemoryManager::Instance().GetBytesHeld();
            EXPECT_EQ(solutions.GivesValues(c.variableId, scene.SimulationId(), item), c.given) << item;
            EXPECT_EQ(CMemoryManager::Instance().GetBytesHeld(), loaded);
            ISolution *solution = Get(c.variableId, item);
            EXPECT_EQ(solution != nullptr, c.given) << item;
            if (solution)
                solution->Dispose();
        }
        // With item -1 the question is not tied to one item, and the answer is the same as for the
        // block and the zone. An unknown simulation gives false even for a variable that has
        // values.
        EXPECT_EQ(solutions.GivesValues(c.variableId, scene.SimulationId(), -1), c.given);
        EXPECT_FALSE(solutions.GivesValues(c.variableId, scene.SimulationId() + 100, kBlock));
    }
    EXPECT_FALSE(solutions.GivesValues(f, scene.SimulationId(), 44));
    // Takes the variable out of its own inputs before the fixture is taken down.
    self->UseInputs({});
}

// The class of the result depends on the kind of item, the expected numbers do not. At the first
// node F = 3.5 - 3.9 + 0.85 + 4 = 4.45 and U = -0.4 * 1.7 - 1.2 * 1.3 = -2.24, so the sum 2 F + U
// is 6.66.
TEST_F(DerivedSolutionLookupTest, FormulasAreEvaluatedOnBlocksAndZones)
{
    const qint64 sum = Formula("Sum", "2 * <F> + <U>");
    const qint64 slope = Formula("Slope", "grad(<F>)");
    for (qint64 item : {kBlock, kZone}) {
        ISolution *plain = Get(sum, item);
        const bool rightClass = item == kBlock ? dynamic_cast<CSolutionVariable *>(plain) != nullptr
                                               : dynamic_cast<CUnstructredSolutionVariable *>(plain) != nullptr;
        EXPECT_TRUE(rightClass) << item;
        ExpectEverywhere(
            plain, item, [](const DVector3D &p) { return 2 * (kSlope.Dot(p) + 4.0) + Velocity(p).x; }, {}, "sum");
        plain->Dispose();

        // f = a x + b y + c z differentiates to (a, b, c).
        ISolution *gradient = Get(slope, item);
        ExpectEverywhere(gradient, item, {}, [](const DVector3D &) { return kSlope; }, "grad");
        gradient->Dispose();
    }
}

// Each quantity is asked for twice, as a formula over the gradient of a vector variable and as a
// gradient variable of that kind, and both must meet the analytic number. An antisymmetric
// velocity gradient gives Q = |omega|^2, lambda2 = -|omega|^2 and a curl of 2 * omega.
TEST_F(DerivedSolutionLookupTest, FormulasAndGradientVariablesOfARotationGiveItsAnalyticValues)
{
    auto *velocity = new CVectorVariable(scene.SimulationId(), IVector3D{u, v, w}, true);
    const double rate2 = kOmega.Dot(kOmega);
    const struct
    {
        const char *name;
        QString formula;
        qint32 kind;
        double expected;
    } cases[] = {
        {"Q", "q(grad(<Vel>))", GradientQCriterion, rate2},
        {"lambda2", "lambda2(grad(<Vel>))", GradientLambda2, -rate2},
        {"curl magnitude", "mag(curl(<Vel>))", GradientCurlMagnitude, 2 * std::sqrt(rate2)},
    };
    // The formulas refer to the vector as Vel, so it needs its name before Formula builds them.
    velocity->SetName("Vel");
    for (const auto &c : cases) {
        const qint64 formula = Formula(QString("Formula %1").arg(c.name), c.formula, {velocity->GetId()});
        auto *gradient = new CGradientScalarVariable(scene.SimulationId(), c.kind, IVector3D{u, v, w}, true);
        for (qint64 item : {kBlock, kZone}) {
            const auto constant = [&c](const DVector3D &) { return c.expected; };
            ISolution *byFormula = Get(formula, item);
            ExpectEverywhere(byFormula, item, constant, {}, c.name);
            if (byFormula)
                byFormula->Dispose();
            ISolution *byKind = Get(gradient->GetId(), item);
            const bool rightClass = item == kBlock
                                        ? dynamic_cast<CGradientScalarSolution *>(byKind) != nullptr
                                        : dynamic_cast<CUnstructredGradientScalarSolution *>(byKind) != nullptr;
            EXPECT_TRUE(rightClass) << c.name << " on item " << item;
            ExpectEverywhere(byKind, item, constant, {}, c.name);
            if (byKind)
                byKind->Dispose();
        }
    }
    // The curl as a vector, by both routes.
    auto *curl = new CGradientScalarVariable(scene.SimulationId(), GradientCurl, IVector3D{u, v, w}, true);
    const qint64 curlFormula = Formula("Curl", "curl(<Vel>)", {velocity->GetId()});
    // Compared by component, so direction and sign of the curl count too, which its magnitude
    // above cannot show.
    for (qint64 id : {curl->GetId(), curlFormula}) {
        ISolution *solution = Get(id, kBlock);
        ExpectEverywhere(solution, kBlock, {}, [](const DVector3D &) { return kOmega * 2.0; }, "curl");
        if (solution)
            solution->Dispose();
    }
}

// A formula's range over stored blocks runs in chunks of rows on several
// threads; ties and non-finite values come out as in a plain scan of the
// node reads with i outermost, where the first strictly lower or higher
// value takes over.
TEST_F(DerivedSolutionLookupTest, AFormulaRangeOverStoredBlocksIsThePlainScanOfItsNodes)
{
    // G has to exist before block 6 is added to have a solution there. Its x * y term makes the
    // gradient (0.01 y, 0.01 x, -1), which changes from node to node, unlike that of F.
    const qint64 g = scene.AddVariable("G", [](const DVector3D &p) { return 0.01 * p.x * p.y - p.z; });
    // 147456 nodes against the 36 of the other blocks, so that there are rows enough to split into
    // chunks.
    const IVector3D dims{64, 48, 48};
    scene.AddBlock(6, dims, Sheared);
    // Rounded sines and cosines take just the values -1, 0 and 1, so a great many nodes share the
    // extremes, and dividing by such a value gives an infinity where it is 0. The last formula
    // puts ties in two components and infinities in the third.
    const char *const formulas[] = {"round(sin(<F>))", "1 / round(sin(<F> + <G>))",
                                    "round(sin(<F>)) * x(grad(<G>)) + y(grad(<G>))",
                                    "vec(round(sin(<F>)), round(cos(<U>)), 1 / round(sin(<G>)))"};
    for (const char *text : formulas) {
        ISolution *found = Get(Formula(text, text, {g}), 6);
        auto *solution = dynamic_cast<CSolutionVariable *>(found);
        ASSERT_NE(solution, nullptr) << text;
        // If concurrent reads were not on offer, the comparison below would no longer cover the
        // threaded path.
        EXPECT_TRUE(solution->SupportsConcurrentRowReads()) << text;
        for (int c = 0; c < 3; ++c) {
            SolutionRange range = UnsetSolutionRange();
            // If a component has no finite value, both locations stay at (1, 1, 1) and the range
            // stays unset, and the solution has to report just that.
            IVector3D minAt{1, 1, 1}, maxAt{1, 1, 1};
            for (qint64 i = 1; i <= dims.i; ++i)
                for (qint64 j = 1; j <= dims.j; ++j)
                    for (qint64 k = 1; k <= dims.k; ++k) {
                        const DVector3D vector = solution->GetVectorAt(i, j, k);
                        const double value = c == 0 ? vector.x : (c == 1 ? vector.y : vector.z);
                        if (!std::isfinite(value))
                            continue;
                        // The strict comparison keeps the first node of a tie. The test for the
                        // maximum is not an else branch, because the first finite value is the
                        // lowest and the highest so far.
                        if (value < range.first) {
                            range.first = value;
                            minAt = IVector3D{i, j, k};
                        }
                        if (value > range.second) {
                            range.second = value;
                            maxAt = IVector3D{i, j, k};
                        }
                    }
            // Compared without tolerance: the chunked scan must pick the very same value, and
            // below the same node among equal ones.
            EXPECT_EQ(solution->GetValueRange(c, true), range) << text << " component " << c;
            EXPECT_EQ(solution->GetValueMinLocation(c), minAt) << text << " component " << c;
            EXPECT_EQ(solution->GetValueMaxLocation(c), maxAt) << text << " component " << c;
        }
        found->Dispose();
    }
}

// Item 9 has solutions for all four fields but no grid to differentiate them on, so the missing
// grid is what makes both lookups fail. F itself can still be had there, and its count of 0 shows
// that neither failed lookup kept hold of it.
TEST_F(DerivedSolutionLookupTest, WithoutAGradientFieldThereIsNoSolution)
{
    auto *gradient = new CGradientScalarVariable(scene.SimulationId(), GradientQCriterion, IVector3D{u, v, w}, true);
    const qint64 formula = Formula("Slope", "grad(<F>)");
    // Solutions but no grid.
    CSolutionManager::Instance().AddStructuredSolution(scene.SimulationId(), 9, f, scene.LastFile(), 0, 0, -1.0,
                                                       {2, 2, 2}, {1, 1, 1}, false);
    // The Q variable reads U, V and W. Without them it would lack its inputs and the test would
    // say nothing about the grid.
    for (qint64 id : {u, v, w})
        CSolutionManager::Instance().AddStructuredSolution(scene.SimulationId(), 9, id, scene.LastFile(), 0, 0, -1.0,
                                                           {2, 2, 2}, {1, 1, 1}, false);
    CCapturedMessages messages;
    EXPECT_EQ(Get(gradient->GetId(), 9), nullptr);
    EXPECT_EQ(Get(formula, 9), nullptr);
    EXPECT_TRUE(messages.AnyContains("CSolutionVariable: no gradient field for request 0 of item 9 at time -1 - "
                                     "formula unavailable"));
    EXPECT_EQ(UseCountOfF(9), 0);
}

// S is registered with its first node at (1, 1, 2), one layer in k above the grid's first node.
// Both sides have 4 * 3 * 3 = 36 nodes, so their counts agree while node n of one is not node n of
// the other; gradients taken by node number would belong to the wrong place.
TEST_F(DerivedSolutionLookupTest, ABlockWindowNotStartingAtTheFirstNodeCannotUseGradients)
{
    const qint64 shifted = scene.AddVariable("S", [](const DVector3D &p) { return p.x; });
    const qint64 formula = Formula("Slope S", "grad(<S>)", {shifted});
    scene.AddBlockWith(4, kDims, Sheared, {});
    CSolutionManager::Instance().AddStructuredSolution(scene.SimulationId(), 4, shifted, QStringLiteral("s.f"), 0, 0,
                                                       -1.0, kDims, {1, 1, 2}, false);
    CCapturedMessages messages;
    CScriptedPromptService prompts;
    EXPECT_EQ(Get(formula, 4), nullptr);
    EXPECT_TRUE(messages.AnyContains("CSolutionVariable: gradient field has 36 nodes but the solution spans 36 - "
                                     "formula disabled for item 4"));
    // S has no file: the user is told so, once.
    QCoreApplication::processEvents();
    // The warning is raised from the event loop, so it can be counted only after the pending
    // events have run.
    ASSERT_EQ(prompts.Warnings().size(), 1);
    EXPECT_TRUE(prompts.Warnings().first().contains("The field 'S' is not available: block 1 of 's.f'"))
        << prompts.Warnings().first().toStdString();
}

// One input, F, is there and the other is not. Whatever use the lookup took on F must be given
// back when it gives up, or F's storage would count as in use from then on. Both an input without
// solutions and an unknown id are tried.
TEST_F(DerivedSolutionLookupTest, AnUnavailableInputGivesNothingAndLeavesNoUseRaised)
{
    const qint64 missing = MakeField(scene.SimulationId(), "Missing")->GetId();
    const qint64 formula = Formula("Broken", "<F> + <Missing>", {missing});
    for (qint64 item : {kBlock, kZone}) {
        EXPECT_EQ(Get(formula, item), nullptr) << item;
        EXPECT_EQ(UseCountOfF(item), 0) << item;
    }
    auto *unknownInput = new CSumVariable(scene.SimulationId());
    unknownInput->UseInputs({{double(f), -1.0}, {987654.0, -1.0}});
    EXPECT_EQ(Get(unknownInput->GetId(), kBlock), nullptr);
    EXPECT_EQ(UseCountOfF(kBlock), 0);
}

// An input time of -1 takes over the time of the request, while a time of its own, here 10, is
// kept. With x = 1.75 at the first node, the following sum gives 2001.75 at time 20, and the fixed
// one gives 1001.75 for requests at 20 and at -1.
TEST_F(DerivedSolutionLookupTest, InputsFollowTheRequestedTimeUnlessTheyNameTheirOwn)
{
    // A series of F at times 10 and 20 on item 5: F + 100 t.
    scene.AddBlockWith(5, kDims, Sheared, {});
    for (double time : {10.0, 20.0}) {
        // T10 and T20 serve to get values stored under a file name. F on item 5 is then registered
        // on those files, so it reads p.x + 1000 at time 10 and p.x + 2000 at time 20.
        const qint64 timed = scene.AddVariable(QString("T%1").arg(time), [time](const DVector3D &p) {
            return p.x + 100 * time;
        });
        // Item 6 is just the carrier of the values. LastFile() is read right after it, before
        // another block is added.
        scene.AddBlockWith(6, kDims, Sheared, {timed});
        CSolutionManager::Instance().AddStructuredSolution(scene.SimulationId(), 5, f, scene.LastFile(), 0, 0, time,
                                                           kDims, {1, 1, 1}, false);
    }
    auto *follows = new CSumVariable(scene.SimulationId());
    follows->UseInputs({{double(f), -1.0}});
    auto *fixed = new CSumVariable(scene.SimulationId());
    fixed->UseInputs({{double(f), 10.0}});
    const double x = Sheared(1, 1, 1).x;
    const struct
    {
        qint64 variable;
        double time;
        double expected;
    } cases[] = {
        {follows->GetId(), 20.0, x + 2000},
        {follows->GetId(), 10.0, x + 1000},
        {fixed->GetId(), 20.0, x + 1000},
        {fixed->GetId(), -1.0, x + 1000},
    };
    for (const auto &c : cases) {
        ISolution *solution = Get(c.variable, 5, c.time);
        ASSERT_NE(solution, nullptr) << c.time;
        EXPECT_NEAR(solution->GetValue(0), c.expected, kTolerance) << c.variable << " at " << c.time;
        solution->Dispose();
    }
}

// The sum belongs to one simulation and reads an input from another, where the matching block is
// item 7 instead of 1. Equal grid keys are what links the two, so unlike keys give null. With
// equal keys the first node gives 4.45 + 10 * 1.3 = 17.45.
TEST_F(DerivedSolutionLookupTest, AnInputOfAnotherSimulationIsReadOnTheItemWithTheSameGridKey)
{
    CDerivedDataScene other;
    const qint64 remote = other.AddVariable("R", [](const DVector3D &p) { return 10 * p.y; });
    other.AddBlock(7, kDims, Sheared);
    auto *here = static_cast<CTestBlockItem *>(scene.Simulation()->Add(TestModule::kBlockType, kBlock));
    auto *there = static_cast<CTestBlockItem *>(other.Simulation()->Add(TestModule::kBlockType, 7));
    ASSERT_NE(here, nullptr);
    ASSERT_NE(there, nullptr);
    auto *sum = new CSumVariable(scene.SimulationId());
    sum->UseInputs({{double(f), -1.0}, {double(remote), -1.0}});

    here->SetGridKey("same grid");
    there->SetGridKey("another grid");
    EXPECT_EQ(Get(sum->GetId(), kBlock), nullptr);

    // The failure before must not stick: once the keys match, the same request has to succeed.
    there->SetGridKey("same grid");
    ISolution *solution = Get(sum->GetId(), kBlock);
    ExpectEverywhere(
        solution, kBlock, [](const DVector3D &p) { return kSlope.Dot(p) + 4.0 + 10 * p.y; }, {}, "across");
    if (solution)
        solution->Dispose();
}

// first and second name each other, self names itself, and outside leads into a cycle without
// being part of it; all four must end in null. twice reaches once through two inputs, which is no
// cycle, so refusing a variable merely because it was met before would be too strict. Its value is
// 2 * F, 8.9 at the first node.
TEST_F(DerivedSolutionLookupTest, ACycleOfInputsGivesNoSolutionInsteadOfEndlessRecursion)
{
    auto *first = new CSumVariable(scene.SimulationId());
    auto *second = new CSumVariable(scene.SimulationId());
    auto *self = new CSumVariable(scene.SimulationId());
    // F stands ahead of the cyclic input, so a lookup may have taken it before meeting the cycle;
    // the count of 0 below shows that it was released.
    first->UseInputs({{double(f), -1.0}, {double(second->GetId()), -1.0}});
    second->UseInputs({{double(first->GetId()), -1.0}});
    self->UseInputs({{double(self->GetId()), -1.0}});
    // Outside the cycle, leading into it.
    auto *outside = new CSumVariable(scene.SimulationId());
    outside->UseInputs({{double(second->GetId()), -1.0}});
    // Reaching one variable twice without a cycle is fine.
    auto *twice = new CSumVariable(scene.SimulationId());
    auto *once = new CSumVariable(scene.SimulationId());
    once->UseInputs({{double(f), -1.0}});
    twice->UseInputs({{double(once->GetId()), -1.0}, {double(once->GetId()), -1.0}});

    CCapturedMessages messages;
    for (const IVariable *variable : {static_cast<IVariable *>(first), static_cast<IVariable *>(second),
                                      static_cast<IVariable *>(self), static_cast<IVariable *>(outside)}) {
        EXPECT_EQ(Get(variable->GetId(), kBlock), nullptr) << variable->GetId();
        EXPECT_EQ(UseCountOfF(kBlock), 0);
    }
    const QString cycle = QString("CSolutionManager: variable %1 depends on itself through its inputs - no solution");
    // Checked for self, whose cycle has a single variable that the message can name.
    EXPECT_TRUE(messages.AnyContains(cycle.arg(self->GetId())));
    ISolution *diamond = Get(twice->GetId(), kBlock);
    ExpectEverywhere(
        diamond, kBlock, [](const DVector3D &p) { return 2 * (kSlope.Dot(p) + 4.0); }, {}, "twice");
    if (diamond)
        diamond->Dispose();

    // Breaks the cycles before the fixture is taken down. The other variables are in no cycle and
    // keep their inputs.
    for (CSumVariable *variable : {first, second, self})
        variable->UseInputs({});
}

} // namespace
