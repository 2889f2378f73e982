/*
 * Checks three routines for symmetric 3 x 3 matrices: one finds the eigenvalues, one the unit
 * eigenvector of a given eigenvalue, and one the full decomposition, which takes the sorted
 * eigenvalues of the first as input. Expected values come from small matrices with known solutions
 * and from random ones built around chosen eigenvalues. Where the vectors are not known
 * beforehand, the tests check their defining properties: unit length, A v = l v and right angles
 * between them. Matrices are stored row by row, and vector k of a decomposition starts at entry 3
 * k.
 */
#include "data/gradients/SymmetricEigen3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct SEigenCase {
    const char *name;
    double matrix[9];
    bool ok;
    double eigenvalues[3];
    double tolerance; // relative to the largest magnitude; 0 for exact
};

std::ostream &operator<<(std::ostream &os, const SEigenCase &c)
{
    return os << c.name;
}

class SymmetricEigenvaluesTest : public ::testing::TestWithParam<SEigenCase> {};

TEST_P(SymmetricEigenvaluesTest, GivesEigenvaluesLargestFirst)
{
    const SEigenCase &c = GetParam();
    double e[3] = {7, 7, 7};
    EXPECT_EQ(SymmetricEigenvalues3(c.matrix, e), c.ok);
    // The values are written also when the result is false.
    const double scale = std::max({std::fabs(c.eigenvalues[0]), std::fabs(c.eigenvalues[2]), 1e-300});
    for (int i = 0; i < 3; ++i) {
        // NaN compares unequal to itself and needs its own branch. The infinite cases have
        // tolerance 0 and take the exact comparison, as the difference of two equal infinities is
        // NaN.
        if (std::isnan(c.eigenvalues[i]))
            EXPECT_TRUE(std::isnan(e[i])) << i << ": " << e[i];
        else if (c.tolerance == 0.0)
            EXPECT_EQ(e[i], c.eigenvalues[i]) << i;
        else
            EXPECT_NEAR(e[i], c.eigenvalues[i], c.tolerance * scale) << i;
    }
    // After a failure the values may be NaN, which fails every ordered comparison.
    if (!c.ok)
        return;
    EXPECT_GE(e[0], e[1]);
    EXPECT_GE(e[1], e[2]);
}

// The matrix with 2 on the diagonal and -1 next to it has the eigenvalue 2 and, this root above
// and below it, two more.
const double kRoot2 = std::sqrt(2.0);

// Rank one is the product of (1, 2, 2) with itself, so its eigenvalue is 1 + 4 + 4 = 9 and the
// others are 0. In the repeated case the block 2, 1, 1, 2 gives 3 and 1, and the lone 3 doubles
// the first. Squares of the huge and tiny entries, about 1e400 and 1e-400, leave the range of
// double and cannot be formed without scaling. Off-diagonals of 1e-17 have to count as zero, since
// the diagonal is expected exactly.
INSTANTIATE_TEST_SUITE_P(
    Matrices, SymmetricEigenvaluesTest,
    ::testing::Values(
        SEigenCase{"zero", {0, 0, 0, 0, 0, 0, 0, 0, 0}, true, {0, 0, 0}, 0},
        SEigenCase{"diagonal", {1, 0, 0, 0, 3, 0, 0, 0, 2}, true, {3, 2, 1}, 0},
        SEigenCase{"negative_diagonal", {-1, 0, 0, 0, -3, 0, 0, 0, 5}, true, {5, -1, -3}, 0},
        SEigenCase{"identity_multiple", {4, 0, 0, 0, 4, 0, 0, 0, 4}, true, {4, 4, 4}, 0},
        SEigenCase{"tiny_off_diagonal", {2, 1e-17, 1e-17, 1e-17, 5, 1e-17, 1e-17, 1e-17, 1}, true, {5, 2, 1}, 0},
        // Repeated eigenvalues are found to about the square root of the rounding error.
        SEigenCase{"rank_one", {1, 2, 2, 2, 4, 4, 2, 4, 4}, true, {9, 0, 0}, 1e-7},
        SEigenCase{"repeated", {2, 1, 0, 1, 2, 0, 0, 0, 3}, true, {3, 3, 1}, 1e-7},
        SEigenCase{"tridiagonal", {2, -1, 0, -1, 2, -1, 0, -1, 2}, true, {2 + kRoot2, 2, 2 - kRoot2}, 1e-14},
        SEigenCase{"huge", {2e200, 1e200, 0, 1e200, 2e200, 0, 0, 0, 4e200}, true, {4e200, 3e200, 1e200}, 1e-14},
        SEigenCase{"huge_off_diagonal", {0, 1e200, 0, 1e200, 0, 0, 0, 0, 0}, true, {1e200, 0, -1e200}, 1e-14},
        SEigenCase{"tiny", {2e-200, 1e-200, 0, 1e-200, 2e-200, 0, 0, 0, 4e-200}, true, {4e-200, 3e-200, 1e-200},
                   1e-14},
        SEigenCase{"nan_diagonal", {kNaN, 0, 0, 0, 1, 0, 0, 0, 1}, false, {kNaN, kNaN, kNaN}, 0},
        SEigenCase{"nan_off_diagonal", {1, kNaN, 0, kNaN, 1, 0, 0, 0, 1}, false, {kNaN, kNaN, kNaN}, 0},
        // Infinite diagonals count as diagonal matrices: sorted, written, false.
        SEigenCase{"infinite_diagonal", {kInf, 0, 0, 0, 1, 0, 0, 0, 1}, false, {kInf, 1, 1}, 0},
        SEigenCase{"infinite_diagonal_sorted", {kInf, 0, 0, 0, 1, 0, 0, 0, 2}, false, {kInf, 2, 1}, 0},
        SEigenCase{"negative_infinite_diagonal", {1, 0, 0, 0, -kInf, 0, 0, 0, 2}, false, {2, 1, -kInf}, 0},
        SEigenCase{"opposite_infinite_diagonal", {kInf, 0, 0, 0, -kInf, 0, 0, 0, 0}, false, {kInf, 0, -kInf}, 0},
        // Passes the diagonal test with finite values; the entry still fails it.
        SEigenCase{"infinite_off_diagonal", {1, 0, kInf, 0, 1, 0, kInf, 0, 1}, false, {1, 1, 1}, 0}));

// Random symmetric matrices with known eigenvalues: R diag(l) R^T.
void MakeMatrix(std::mt19937 &random, double eigenvalues[3], double matrix[9], double rotation[9])
{
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    // Orthonormal rows from Gram-Schmidt of random vectors.
    double r[9];
    for (double &v : r)
        v = uniform(random);
    // Row k loses its part along each finished row before it is scaled to unit length. The
    // finished rows must already have length 1, or d would not be the right amount to subtract.
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < k; ++j) {
            const double d = r[3 * k] * r[3 * j] + r[3 * k + 1] * r[3 * j + 1] + r[3 * k + 2] * r[3 * j + 2];
            for (int i = 0; i < 3; ++i)
                r[3 * k + i] -= d * r[3 * j + i];
        }
        const double n = std::sqrt(r[3 * k] * r[3 * k] + r[3 * k + 1] * r[3 * k + 1] + r[3 * k + 2] * r[3 * k + 2]);
        for (int i = 0; i < 3; ++i)
            r[3 * k + i] /= n;
    }
    for (int i = 0; i < 3; ++i)
        eigenvalues[i] = 10 * uniform(random);
    // Sorted before the matrix is built, so row k of r is the eigenvector of eigenvalues[k] and
    // the order matches that of SymmetricEigenvalues3.
    std::sort(eigenvalues, eigenvalues + 3, std::greater<double>());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += r[3 * k + i] * eigenvalues[k] * r[3 * k + j];
            matrix[3 * i + j] = sum;
        }
    std::copy(r, r + 9, rotation);
}

TEST(SymmetricEigenvaluesTest, RandomMatricesGiveTheirEigenvalues)
{
    // A fixed seed repeats the same matrices on each run, so a failing trial can be found again.
    // The eigenvalues lie within 10 of zero, which lets the tolerance be absolute.
    std::mt19937 random(17);
    for (int trial = 0; trial < 200; ++trial) {
        double expected[3], matrix[9], rotation[9], e[3];
        MakeMatrix(random, expected, matrix, rotation);
        ASSERT_TRUE(SymmetricEigenvalues3(matrix, e)) << trial;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(e[i], expected[i], 1e-10) << trial << " " << i;
    }
}

void ExpectEigenpair(const double matrix[9], double eigenvalue, const double *v, const std::string &what)
{
    // The zero vector also satisfies A v = l v, so the length has to be checked as well.
    EXPECT_NEAR(v[0] * v[0] + v[1] * v[1] + v[2] * v[2], 1.0, 1e-12) << what;
    for (int i = 0; i < 3; ++i) {
        const double Av = matrix[3 * i] * v[0] + matrix[3 * i + 1] * v[1] + matrix[3 * i + 2] * v[2];
        EXPECT_NEAR(Av, eigenvalue * v[i], 1e-9) << what << " row " << i;
    }
}

TEST(SymmetricEigenvectorTest, GivesUnitEigenvector)
{
    const double matrix[9] = {2, -1, 0, -1, 2, -1, 0, -1, 2};
    const struct {
        double eigenvalue;
        double vector[3]; // up to sign
    } cases[] = {{2, {1 / kRoot2, 0, -1 / kRoot2}},
                 {2 + kRoot2, {0.5, -kRoot2 / 2, 0.5}},
                 {2 - kRoot2, {0.5, kRoot2 / 2, 0.5}}};
    for (const auto &c : cases) {
        double v[3];
        ASSERT_TRUE(SymmetricEigenvector3(matrix, c.eigenvalue, v)) << c.eigenvalue;
        // An eigenvector is defined up to sign, so the result is turned to the side of the
        // expected vector before the entries are compared.
        const double sign = (v[0] * c.vector[0] + v[1] * c.vector[1] + v[2] * c.vector[2]) < 0 ? -1 : 1;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(sign * v[i], c.vector[i], 1e-15) << c.eigenvalue;
        ExpectEigenpair(matrix, c.eigenvalue, v, "tridiagonal");
    }
}

TEST(SymmetricEigenvectorTest, FailsWithoutADistinctDirection)
{
    // For this matrix each direction is an eigenvector, and for the double eigenvalue 3 below each
    // one in the plane of (1, 1, 0) and (0, 0, 1), so there is no single answer to give.
    const double identity[9] = {5, 0, 0, 0, 5, 0, 0, 0, 5};
    const double repeated[9] = {2, 1, 0, 1, 2, 0, 0, 0, 3}; // 3 is a double eigenvalue
    const double withNaN[9] = {kNaN, 0, 0, 0, 1, 0, 0, 0, 2};
    double v[3];
    EXPECT_FALSE(SymmetricEigenvector3(identity, 5, v));
    EXPECT_FALSE(SymmetricEigenvector3(repeated, 3, v));
    EXPECT_FALSE(SymmetricEigenvector3(withNaN, 1, v));
    EXPECT_FALSE(SymmetricEigenvector3(identity, kInf, v));
}

void ExpectDecomposition(const double matrix[9], const std::string &what)
{
    double sorted[3], eigenvalues[3], vectors[9];
    ASSERT_TRUE(SymmetricEigenvalues3(matrix, sorted)) << what;
    ASSERT_TRUE(SymmetricEigenDecomposition3(matrix, sorted, eigenvalues, vectors)) << what;
    for (int k = 0; k < 3; ++k)
        ExpectEigenpair(matrix, eigenvalues[k], vectors + 3 * k, what + " pair " + std::to_string(k));
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            EXPECT_NEAR(vectors[3 * a] * vectors[3 * b] + vectors[3 * a + 1] * vectors[3 * b + 1]
                            + vectors[3 * a + 2] * vectors[3 * b + 2],
                        0.0, 1e-12)
                << what;
    // Only the last two are sure to be in order: the first is the most separated one and can be
    // the smallest, as in 0, 5, 4.
    EXPECT_GE(eigenvalues[1], eigenvalues[2]) << what;
}

TEST(SymmetricEigenDecompositionTest, GivesOrthonormalEigenvectors)
{
    const struct {
        const char *name;
        double matrix[9];
    } cases[] = {
        {"repeated_largest", {2, 1, 0, 1, 2, 0, 0, 0, 3}},
        {"repeated_smallest", {4, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"tridiagonal", {2, -1, 0, -1, 2, -1, 0, -1, 2}},
        {"rank_one", {1, 2, 2, 2, 4, 4, 2, 4, 4}},
        {"first_vector_along_x", {9, 0, 0, 0, 1, 0.5, 0, 0.5, 2}},
    };
    for (const auto &c : cases)
        ExpectDecomposition(c.matrix, c.name);

    std::mt19937 random(3);
    for (int trial = 0; trial < 200; ++trial) {
        double expected[3], matrix[9], rotation[9];
        MakeMatrix(random, expected, matrix, rotation);
        ExpectDecomposition(matrix, "random " + std::to_string(trial));
    }
}

TEST(SymmetricEigenDecompositionTest, OrdersByTheMostSeparatedEigenvalue)
{
    // The gaps in the sorted list decide. For 5, 1, 0 they are 4 and 1, so 5 leads; for 5, 4, 0
    // they are 1 and 4, so 0 leads and the other two follow, larger first.
    const struct {
        double matrix[9];
        double eigenvalues[3];
    } cases[] = {
        {{5, 0, 0, 0, 1, 0, 0, 0, 0}, {5, 1, 0}},  // largest stands apart
        {{5, 0, 0, 0, 4, 0, 0, 0, 0}, {0, 5, 4}},  // smallest stands apart
        {{1, 2, 2, 2, 4, 4, 2, 4, 4}, {9, 0, 0}},  // rank one
    };
    for (const auto &c : cases) {
        double sorted[3], eigenvalues[3], vectors[9];
        ASSERT_TRUE(SymmetricEigenvalues3(c.matrix, sorted));
        ASSERT_TRUE(SymmetricEigenDecomposition3(c.matrix, sorted, eigenvalues, vectors));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(eigenvalues[i], c.eigenvalues[i], 1e-12) << i;
    }
}

TEST(SymmetricEigenDecompositionTest, RankOneFirstVectorIsTheDirection)
{
    const double matrix[9] = {1, 2, 2, 2, 4, 4, 2, 4, 4};
    double sorted[3], eigenvalues[3], vectors[9];
    ASSERT_TRUE(SymmetricEigenvalues3(matrix, sorted));
    ASSERT_TRUE(SymmetricEigenDecomposition3(matrix, sorted, eigenvalues, vectors));
    // The first entry is 1/3 in size, far enough from zero to settle the sign. The direction is
    // (1, 2, 2) / 3.
    const double sign = vectors[0] < 0 ? -1 : 1;
    EXPECT_NEAR(sign * vectors[0], 1.0 / 3, 1e-12);
    EXPECT_NEAR(sign * vectors[1], 2.0 / 3, 1e-12);
    EXPECT_NEAR(sign * vectors[2], 2.0 / 3, 1e-12);
}

TEST(SymmetricEigenDecompositionTest, HugeMatrixKeepsItsScale)
{
    const double matrix[9] = {2e200, 1e200, 0, 1e200, 2e200, 0, 0, 0, 5e200};
    double sorted[3], eigenvalues[3], vectors[9];
    ASSERT_TRUE(SymmetricEigenvalues3(matrix, sorted));
    ASSERT_TRUE(SymmetricEigenDecomposition3(matrix, sorted, eigenvalues, vectors));
    // Divided by the expected value, so the tolerance is relative. Both gaps are 2e200 here, and
    // the largest eigenvalue is expected first.
    EXPECT_NEAR(eigenvalues[0] / 5e200, 1, 1e-14);
    EXPECT_NEAR(eigenvalues[1] / 3e200, 1, 1e-14);
    EXPECT_NEAR(eigenvalues[2] / 1e200, 1, 1e-14);
}

TEST(SymmetricEigenDecompositionTest, FailsForAMultipleOfTheIdentity)
{
    const double matrix[9] = {3, 0, 0, 0, 3, 0, 0, 0, 3};
    double sorted[3], eigenvalues[3], vectors[9];
    ASSERT_TRUE(SymmetricEigenvalues3(matrix, sorted));
    // The eigenvalues 3, 3, 3 are found, but with no gap between them none stands apart to come
    // first.
    EXPECT_FALSE(SymmetricEigenDecomposition3(matrix, sorted, eigenvalues, vectors));
}

} // namespace
