/*
 * Compiles formula texts into CFieldExpr objects and checks what is left there: message, position,
 * token and detail after a failure, and shape, nodes, registers and gradient sources after a
 * success. The resolver from CFakeFieldExprNames::Standard() offers six inputs of three registers
 * each, so input i starts at register 3 * i and whatever the compiler adds itself comes from
 * register 18 on. The cases in kCompileErrors serve two tests: one compares each outcome in full,
 * the other uses TableRow to show that they reach the whole of kMessageTable. A new message
 * therefore needs a table row and a formula that provokes it.
 */
#include "data/formula/CFieldExpr.h"
#include "data/formula/FormulaParser.h"

#include "support/data/CFakeFieldExprNames.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <iterator>
#include <ostream>
#include <set>

namespace {

// The compiler's messages as its callers know them, %1 .. %4 standing for
// the names and shape words filled in.
const char *const kMessageTable[] = {
    "the formula is empty",
    "this is not a number",
    "missing '>' after a variable name",
    "unknown function '%1'",
    "'%1' cannot be used here",
    "this is left over at the end of the formula",
    "something is missing here",
    "missing ')'",
    "the formula is nested more than %1 levels deep",
    "unknown variable '<%1>'",
    "'<%1>' has a shape this formula cannot use",
    "'%1' needs both sides to be the same shape, got %2 and %3",
    "'*' between %1 and %2 is ambiguous - use dot(), cross() or outer()",
    "cannot divide by %1 - divide by mag() or norm() instead",
    "'%' needs scalars on both sides",
    "'^' needs scalars on both sides",
    "'%1' takes no arguments",
    "%1() needs a scalar, got %2%3",
    "'%1' needs its arguments in brackets",
    "'%1' needs 2 arguments",
    "'%1' needs exactly 2 arguments",
    "'%1' takes exactly 1 argument",
    "'%1' needs %2 arguments",
    "'%1' needs exactly %2 arguments",
    "%1() needs %2, got %3%4",
    "%1() needs a single variable, as in %2(<P>) - for an expression, define an intermediate variable first",
    "'<%1>' has a shape %2() cannot differentiate",
    "%1() needs a vector variable, got %2",
};

// Shared by the cases where an operand is absent. They differ in position, token and detail, and
// the detail names the neighbours of the gap.
const char *const kMissing = "something is missing here";

// One formula that must fail, with its expected outcome. The position counts characters of the
// text from 0 and equals the text's length when the error lies at the end, as 4 for "(1+2". The
// token may be empty, as it is at the end of the text or for a malformed number.
struct SCompileError {
    const char *text;
    const char *message;
    int position;
    const char *token;
    // The sentence the message leaves to tell; none when null.
    const char *detail = nullptr;
};

// GoogleTest prints a parameter with this operator, so a failing case shows its formula instead of
// the raw bytes of the struct. It has to stay in the namespace of the struct to be found.
std::ostream &operator<<(std::ostream &os, const SCompileError &c)
{
    return os << "'" << c.text << "'";
}

// Only the first error of a formula is reported: "1+*2)" gives the gap at 2 and not the stray
// bracket at 4. In "1e" the exponent has no digits, so the number ends after "1" and "e" is left
// over at position 1. Errors of an operator point at the operator, as 3 in "<V>+1", and errors in
// the number or shape of arguments point at the function name. A capital outside angle brackets
// yields a one-letter token, while the detail quotes the whole word: "R" against 'RU'.
const SCompileError kCompileErrors[] = {
    SCompileError{"", "the formula is empty", 0, ""},
    SCompileError{" \t\r\n ", "the formula is empty", 0, ""},
    SCompileError{"#", "'#' cannot be used here", 0, "#"},
    SCompileError{"1 + \x01", "'\x01' cannot be used here", 4, "\x01"},
    SCompileError{"1\v", "'\v' cannot be used here", 1, "\v"},
    SCompileError{"Sin(1)", "'S' cannot be used here", 0, "S",
                  "'Sin' is not a known name: variables are written in angle brackets, as <Sin>, and functions "
                  "in lower case"},
    SCompileError{"sqrt(RU*RU+RV*RV+RW*RW)/R", "'R' cannot be used here", 5, "R",
                  "'RU' is not a known name: variables are written in angle brackets, as <RU>, and functions "
                  "in lower case"},
    SCompileError{"foo(1)", "unknown function 'foo'", 0, "foo"},
    SCompileError{"2 * sin_2(1)", "unknown function 'sin_2'", 4, "sin_2"},
    SCompileError{".", "this is not a number", 0, ""},
    SCompileError{"1 + .e5", "this is not a number", 4, ""},
    SCompileError{"1e999", "this is not a number", 0, ""},
    SCompileError{"1e", "this is left over at the end of the formula", 1, "e"},
    SCompileError{"1 2", "this is left over at the end of the formula", 2, "2"},
    SCompileError{"1)", "this is left over at the end of the formula", 1, ")"},
    SCompileError{"<a> <b>", "this is left over at the end of the formula", 4, "b"},
    SCompileError{"<a", "missing '>' after a variable name", 0, "<a"},
    SCompileError{"1 + <zz + 2", "missing '>' after a variable name", 4, "<zz + 2"},
    SCompileError{"<zz>", "unknown variable '<zz>'", 0, "<zz>"},
    SCompileError{"<>", "unknown variable '<>'", 0, "<>"},
    SCompileError{"<spaced>", "unknown variable '<spaced>'", 0, "<spaced>"},
    SCompileError{"2*<T>", "'<T>' has a shape this formula cannot use", 2, "<T>"},
    SCompileError{"1+*2)", kMissing, 2, "*", "a number, a <variable>, a function or a bracket is missing "
                                 "between '+' and '*'"},
    SCompileError{",", kMissing, 0, ",",
                  "a number, a <variable>, a function or a bracket is missing before ',', at the start of the "
                  "formula"},
    SCompileError{"-", kMissing, 1, "",
                  "a number, a <variable>, a function or a bracket is missing after '-', at the end of the "
                  "formula"},
    SCompileError{"sin", kMissing, 3, "",
                  "a number, a <variable>, a function or a bracket is missing after 'sin', at the end of the "
                  "formula"},
    SCompileError{"()", kMissing, 1, ")",
                  "a number, a <variable>, a function or a bracket is missing between '(' and ')'"},
    SCompileError{"<a>*(", kMissing, 5, "",
                  "a number, a <variable>, a function or a bracket is missing after '(', at the end of the "
                  "formula"},
    SCompileError{"2 * (1 +  )", kMissing, 10, ")",
                  "a number, a <variable>, a function or a bracket is missing between '+' and ')'"},
    SCompileError{"(1+2", "missing ')'", 4, ""},
    SCompileError{"(1 x)", "missing ')'", 3, "x"},
    SCompileError{"(1 <a>)", "missing ')'", 3, "a"},
    SCompileError{"(1 2)", "missing ')'", 3, ""},
    SCompileError{"<V>*<V>", "'*' between a vector and a vector is ambiguous - use dot(), cross() or outer()", 3,
                  "*"},
    SCompileError{"1/<V>", "cannot divide by a vector - divide by mag() or norm() instead", 1, "/"},
    SCompileError{"<V>/grad(<V>)", "cannot divide by a tensor - divide by mag() or norm() instead", 3, "/"},
    SCompileError{"<V>+1", "'+' needs both sides to be the same shape, got a vector and a scalar", 3, "+"},
    SCompileError{"1 - grad(<V>)", "'-' needs both sides to be the same shape, got a scalar and a tensor", 2, "-"},
    SCompileError{"<V>%2", "'%' needs scalars on both sides", 3, "%"},
    SCompileError{"2 % <V>", "'%' needs scalars on both sides", 2, "%"},
    SCompileError{"<V>^2", "'^' needs scalars on both sides", 3, "^"},
    SCompileError{"2^<V>", "'^' needs scalars on both sides", 1, "^"},
    SCompileError{"pi(1)", "'pi' takes no arguments", 0, "pi"},
    SCompileError{"1 + e(", "'e' takes no arguments", 4, "e"},
    SCompileError{"sin(<V>)", "sin() needs a scalar, got a vector - reduce it with mag() first", 0, "sin"},
    SCompileError{"sqrt grad(<V>)", "sqrt() needs a scalar, got a tensor - reduce it with norm() first", 0,
                  "sqrt"},
    SCompileError{"max(1, <V>)", "max() needs a scalar, got a vector - reduce it with mag() first", 0, "max"},
    SCompileError{"max 1", "'max' needs its arguments in brackets", 0, "max"},
    SCompileError{"max(1)", "'max' needs 2 arguments", 0, "max"},
    SCompileError{"max(1, 2, 3)", "'max' needs exactly 2 arguments", 0, "max"},
    SCompileError{"dot <V>", "'dot' needs its arguments in brackets", 0, "dot"},
    SCompileError{"mag(<V>, <V>)", "'mag' takes exactly 1 argument", 0, "mag"},
    SCompileError{"vec(1,2)", "'vec' needs 3 arguments", 0, "vec"},
    SCompileError{"vec(1,2,3,4)", "'vec' needs exactly 3 arguments", 0, "vec"},
    SCompileError{"mag(grad(<V>))", "mag() needs a vector, got a tensor - use norm() for a tensor", 0, "mag"},
    SCompileError{"det(<V>)", "det() needs a tensor, got a vector - use mag() for a vector", 0, "det"},
    SCompileError{"dot(<V>, <a>)", "dot() needs a vector, got a scalar", 0, "dot"},
    SCompileError{"vec(<V>, 1, 2)", "vec() needs a scalar, got a vector", 0, "vec"},
    SCompileError{"grad(<a>+<b>)",
                  "grad() needs a single variable, as in grad(<P>) - for an expression, define an intermediate "
                  "variable first",
                  0, "grad"},
    SCompileError{"1 + div(2*<V>)",
                  "div() needs a single variable, as in div(<P>) - for an expression, define an intermediate "
                  "variable first",
                  8, "2"},
    SCompileError{"curl <V>",
                  "curl() needs a single variable, as in curl(<P>) - for an expression, define an intermediate "
                  "variable first",
                  0, "curl"},
    SCompileError{"grad(<zz>)", "unknown variable '<zz>'", 5, "<zz>"},
    SCompileError{"grad(<T>)", "'<T>' has a shape grad() cannot differentiate", 5, "<T>"},
    SCompileError{"div(<a>)", "div() needs a vector variable, got a scalar", 0, "div"},
    SCompileError{"1+curl(<b>)", "curl() needs a vector variable, got a scalar", 2, "curl"}
};

// The table row the message is an instance of, the one with the most fixed
// words where several fit ("'%1' needs exactly %2 arguments" over "'%1'
// needs %2 arguments"); -1 when none.
int TableRow(const QString &message)
{
    // Both start at -1, so the first row that fits is taken whatever its length, and -1 is what
    // remains when no row fits.
    int found = -1;
    int fixed = -1;
    for (int row = 0; row < int(std::size(kMessageTable)); ++row) {
        // Splitting at the placeholders leaves the fixed words. A percent sign without a digit
        // from 1 to 4 after it is kept, which the row about the '%' operator relies on.
        QStringList parts = QString::fromUtf8(kMessageTable[row]).split(QRegularExpression(QStringLiteral("%[1-4]")));
        // Measured before the escaping below, whose added backslashes would otherwise count as
        // fixed words and distort the choice between rows.
        const int length = int(parts.join(QString()).size());
        // The messages contain brackets, '*' and '^', which would act as pattern syntax if left
        // unescaped.
        for (QString &part : parts)
            part = QRegularExpression::escape(part);
        // The pattern has to cover the whole message. A placeholder may also match nothing, as %3
        // does in "dot() needs a vector, got a scalar" once that message is matched as %1() needs
        // %2, got %3%4 with no hint at the end.
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".*"))));
        // "'max' needs exactly 2 arguments" fits three rows, with 28, 27 and 19 fixed characters;
        // the row with 28 wins. With equal lengths the earlier row would stay.
        if (length > fixed && pattern.match(message).hasMatch()) {
            found = row;
            fixed = length;
        }
    }
    return found;
}

class FormulaCompileErrorTest : public ::testing::TestWithParam<SCompileError> {};

// A failed compilation must leave nothing to evaluate: no nodes, no gradient sources and result
// register -1. The expectations do not stop at the first mismatch, so one run shows all the
// differences of a case.
TEST_P(FormulaCompileErrorTest, ReportsFirstErrorWithPositionAndToken)
{
    const SCompileError &c = GetParam();
    const CFakeFieldExprNames names = CFakeFieldExprNames::Standard();
    CFieldExpr expr;
    EXPECT_FALSE(FormulaCompile(expr, QString::fromUtf8(c.text), &names));
    EXPECT_FALSE(expr.IsCompiled());
    EXPECT_TRUE(expr.GetNodes().empty());
    EXPECT_FALSE(expr.HasGradientSources());
    EXPECT_EQ(expr.GetResultRegister(), -1);
    EXPECT_EQ(expr.GetErrorMessage().toStdString(), c.message);
    EXPECT_EQ(expr.GetErrorPosition(), c.position);
    EXPECT_EQ(expr.GetErrorToken().toStdString(), c.token);
    // A case without a detail demands an empty one, so a hint that turns up unannounced fails too.
    EXPECT_EQ(expr.GetErrorDetail().toStdString(), c.detail ? c.detail : "");
    // Ties the expected texts to kMessageTable. Without it, a message missing from the table would
    // pass as long as the case above quoted it correctly.
    EXPECT_GE(TableRow(expr.GetErrorMessage()), 0) << "no message of the table";
}

INSTANTIATE_TEST_SUITE_P(Messages, FormulaCompileErrorTest, ::testing::ValuesIn(kCompileErrors));

// Each message of the table comes from some formula above, or from too deep
// a nesting (tested below).
TEST(FormulaCompileTest, TheErrorsGiveEveryMessageOfTheTable)
{
    const CFakeFieldExprNames names = CFakeFieldExprNames::Standard();
    std::set<int> given;
    // The brackets are never closed, yet the depth is what gets reported, because the limit is hit
    // before the end of the text is reached. This is the one message that kCompileErrors does not
    // provoke.
    QStringList texts{QStringLiteral("(").repeated(256) + QStringLiteral("1")};
    for (const SCompileError &c : kCompileErrors)
        texts.append(QString::fromUtf8(c.text));
    for (const QString &text : texts) {
        CFieldExpr expr;
        FormulaCompile(expr, text, &names);
        // A set, because several formulas give the same message. A text that matched no row would
        // add -1, which the loop below does not look at; the parameterised test catches that case.
        given.insert(TableRow(expr.GetErrorMessage()));
    }
    for (int row = 0; row < int(std::size(kMessageTable)); ++row)
        EXPECT_EQ(given.count(row), 1u) << kMessageTable[row];
}

// A null resolver is allowed and stands for having no variables at all: the reference fails like a
// misspelt name, at its opening bracket, and the input count is 0.
TEST(FormulaCompileTest, ReferencesAreUnknownWithoutResolver)
{
    CFieldExpr expr;
    EXPECT_FALSE(FormulaCompile(expr, QStringLiteral("1 + <a>"), nullptr));
    EXPECT_EQ(expr.GetErrorMessage(), QStringLiteral("unknown variable '<a>'"));
    EXPECT_EQ(expr.GetErrorPosition(), 4);
    EXPECT_EQ(expr.GetInputCount(), 0);
}

// The name between the brackets goes to the resolver with its blanks. "<spaced>" is listed as
// unknown above, whereas "< spaced >" resolves to input 5, whose registers start at 3 * 5 = 15.
TEST(FormulaCompileTest, ReferenceTextIsPassedUntrimmed)
{
    const CFakeFieldExprNames names = CFakeFieldExprNames::Standard();
    CFieldExpr expr;
    ASSERT_TRUE(FormulaCompile(expr, QStringLiteral("< spaced >"), &names));
    EXPECT_EQ(expr.GetResultRegister(), 15);
}

// A resolver whose count grows after the registers were sized must not
// lead the compiler past the input registers.
TEST(FormulaCompileTest, InputBeyondInitialCountIsUnknown)
{
    class CGrowingNames : public IFieldExprNames {
    public:
        // The first call reports one input, later calls five. Index 3 from Resolve would pass a
        // check against a count asked for again, but lies outside the registers of a single input,
        // so the compiler has to hold on to the first answer. The counter is mutable because the
        // interface makes this method const.
        int GetCount() const override { return ++m_calls == 1 ? 1 : 5; }
        int Resolve(const QString &, int &shape) const override
        {
            shape = 0;
            return 3;
        }

    private:
        mutable int m_calls = 0;
    } names;
    CFieldExpr expr;
    EXPECT_FALSE(FormulaCompile(expr, QStringLiteral("<late>"), &names));
    EXPECT_EQ(expr.GetErrorMessage(), QStringLiteral("unknown variable '<late>'"));
}

// One formula that must compile, with the shape of its result.
struct SCompileShape {
    const char *text;
    int shape;
};

std::ostream &operator<<(std::ostream &os, const SCompileShape &c)
{
    return os << "'" << c.text << "'";
}

class FormulaCompileShapeTest : public ::testing::TestWithParam<SCompileShape> {};

// An error position of -1 and an empty message stand for success. The input count is the number
// the resolver offers, not the number the formula uses: "pi()" refers to no variable and still has
// 6.
TEST_P(FormulaCompileShapeTest, CompilesToShape)
{
    const CFakeFieldExprNames names = CFakeFieldExprNames::Standard();
    CFieldExpr expr;
    ASSERT_TRUE(FormulaCompile(expr, QString::fromUtf8(GetParam().text), &names)) << expr.GetErrorMessage().toStdString();
    EXPECT_TRUE(expr.IsCompiled());
    EXPECT_EQ(expr.GetResultShape(), GetParam().shape);
    EXPECT_EQ(expr.GetErrorPosition(), -1);
    EXPECT_TRUE(expr.GetErrorMessage().isEmpty());
    EXPECT_EQ(expr.GetInputCount(), 6);
    ASSERT_GE(expr.GetResultRegister(), 0);
    // The components of the result must lie inside the register file. For "<V>" they start at 6
    // and take 3 registers, so they end at 9 of 18.
    EXPECT_LE(expr.GetResultRegister() + FieldExprComponentCount(expr.GetResultShape()),
              int(expr.GetInitialRegisters().size()));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FormulaCompileShapeTest,
    ::testing::Values(SCompileShape{"<V>", FieldExprVector}, SCompileShape{"<a>", FieldExprScalar},
                      SCompileShape{"dot(<V>,<V>)", FieldExprScalar}, SCompileShape{"<V>/mag(<V>)", FieldExprVector},
                      SCompileShape{"mag <V> * 2", FieldExprScalar}, SCompileShape{"2*<V>", FieldExprVector},
                      SCompileShape{"<V>*<a>", FieldExprVector}, SCompileShape{"-<V>", FieldExprVector},
                      SCompileShape{"grad(<V>)", FieldExprTensor}, SCompileShape{"grad(<a>)", FieldExprVector},
                      SCompileShape{"div(<V>)", FieldExprScalar}, SCompileShape{"curl(<V>)", FieldExprVector},
                      SCompileShape{"grad(<V>)*<W>", FieldExprVector}, SCompileShape{"<W>*grad(<V>)", FieldExprVector},
                      SCompileShape{"grad(<V>)*grad(<W>)", FieldExprTensor},
                      SCompileShape{"grad(<V>)/2 - sym grad(<V>)", FieldExprTensor},
                      SCompileShape{"outer(<V>,<W>)", FieldExprTensor}, SCompileShape{"eig(grad(<V>))", FieldExprVector},
                      SCompileShape{"vec(<a>, <b>, 1)", FieldExprVector}, SCompileShape{"<V>, <a>", FieldExprScalar},
                      SCompileShape{"<a>, <V>", FieldExprVector}, SCompileShape{"pi()", FieldExprScalar},
                      SCompileShape{"sin x(<V>)^2", FieldExprScalar}, SCompileShape{"- - + <V>", FieldExprVector}));

// A lone variable needs no step: the result is read straight from the input, here input 3 at
// register 3 * 3 = 9. The register file then holds just the 6 * 3 input registers, set to zero
// until values are written into them.
TEST(FormulaCompileTest, BareReferenceUsesInputRegisters)
{
    const CFakeFieldExprNames names = CFakeFieldExprNames::Standard();
    CFieldExpr expr;
    ASSERT_TRUE(FormulaCompile(expr, QStringLiteral("<W>"), &names));
    EXPECT_TRUE(expr.GetNodes().empty());
    EXPECT_EQ(expr.GetResultRegister(), 9);
    EXPECT_EQ(expr.GetInitialRegisters(), std::vector<double>(18, 0.0));
}

// Registers are handed out in the order the formula needs them, so constants and step outputs
// alternate: 18 holds 0.0015, 19 takes the product, 20 holds 1e5 and 21 takes the sum, which is
// the result. An output register starts at zero.
TEST(FormulaCompileTest, ConstantsFollowInputsInTheRegisterFile)
{
    const CFakeFieldExprNames names = CFakeFieldExprNames::Standard();
    CFieldExpr expr;
    ASSERT_TRUE(FormulaCompile(expr, QStringLiteral("1.5E-3 * <a> + 1e5"), &names));
    const std::vector<double> &registers = expr.GetInitialRegisters();
    ASSERT_EQ(registers.size(), 18u + 4u); // two constants, two step outputs
    // Compared exactly, so the number in the formula must be converted to the same double as the
    // literal here.
    EXPECT_EQ(registers[18], 0.0015);
    EXPECT_EQ(registers[19], 0.0);
    EXPECT_EQ(registers[20], 1e5);
    ASSERT_EQ(expr.GetNodes().size(), 2u);
    EXPECT_EQ(expr.GetNodes()[0].opcode, 3);
    EXPECT_EQ(expr.GetNodes()[1].opcode, 0);
    EXPECT_EQ(expr.GetResultRegister(), 21);
}

// x, y and z compile to the same step. Its inputA stays at 6, the first register of <V>, and the
// component goes into extra; adding it to inputA as well would select the wrong register. An
// inputB of -1 marks a step with one operand.
TEST(FormulaCompileTest, ComponentFunctionsSelectTheirComponent)
{
    const CFakeFieldExprNames names = CFakeFieldExprNames::Standard();
    const struct {
        const char *text;
        int extra;
    } cases[] = {{"x(<V>)", 0}, {"y(<V>)", 1}, {"z <V>", 2}};
    for (const auto &c : cases) {
        CFieldExpr expr;
        ASSERT_TRUE(FormulaCompile(expr, QString::fromLatin1(c.text), &names)) << c.text;
        ASSERT_EQ(expr.GetNodes().size(), 1u) << c.text;
        const SFieldExprNode &node = expr.GetNodes()[0];
        EXPECT_EQ(node.opcode, 14) << c.text;
        EXPECT_EQ(node.componentCount, 1) << c.text;
        EXPECT_EQ(node.inputA, 6) << c.text;
        EXPECT_EQ(node.inputB, -1) << c.text;
        EXPECT_EQ(node.extra, c.extra) << c.text;
    }
}

// Four differential calls on two variables give two sources, listed in the order of first use: <b>
// as input 1, then <W> as input 3. Here div and curl share the gradient of <W>, and grad(<b>) is
// used twice without a second source.
TEST(FormulaCompileTest, EachDifferentiatedInputHasOneGradientSource)
{
    const CFakeFieldExprNames names = CFakeFieldExprNames::Standard();
    CFieldExpr expr;
    ASSERT_TRUE(FormulaCompile(expr, QStringLiteral("mag(grad(<b>)) + div(<W>) + x(grad(<b>)) + mag(curl(<W>))"), &names));
    const auto &sources = expr.GetGradientSources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].inputIndex, 1);
    EXPECT_EQ(sources[0].shape, FieldExprScalar);
    EXPECT_EQ(sources[1].inputIndex, 3);
    EXPECT_EQ(sources[1].shape, FieldExprVector);
    ASSERT_EQ(expr.GetGradientRegisters().size(), 2u);
    // Scalar gradient registers come first (3 of them), then the vector's 9, without overlap.
    EXPECT_GE(expr.GetGradientRegisters()[0], 18);
    EXPECT_GE(expr.GetGradientRegisters()[1], expr.GetGradientRegisters()[0] + 3);
}

// Compiles one object three times, good, bad and good again, so that leftovers would show in both
// directions: the gradient source of the first formula after the failure, and the error of the
// second after the last success. The serial changes with a failed compilation as well, which lets
// a holder of the expression notice that its contents are no longer those it was bound to.
TEST(FormulaCompileTest, RecompilingResetsAndRenewsTheSerial)
{
    const CFakeFieldExprNames names = CFakeFieldExprNames::Standard();
    CFieldExpr expr;
    CFieldExpr other;
    EXPECT_NE(expr.GetSerial(), other.GetSerial());
    const std::int64_t constructed = expr.GetSerial();

    ASSERT_TRUE(FormulaCompile(expr, QStringLiteral("div(<V>) + 1"), &names));
    const std::int64_t first = expr.GetSerial();
    EXPECT_NE(first, constructed);
    EXPECT_TRUE(expr.HasGradientSources());

    EXPECT_FALSE(FormulaCompile(expr, QStringLiteral("div(<V>) +"), &names));
    EXPECT_NE(expr.GetSerial(), first);
    EXPECT_FALSE(expr.IsCompiled());
    EXPECT_TRUE(expr.GetNodes().empty());
    EXPECT_FALSE(expr.HasGradientSources());
    EXPECT_TRUE(expr.GetGradientRegisters().empty());

    ASSERT_TRUE(FormulaCompile(expr, QStringLiteral("<a>"), &names));
    EXPECT_EQ(expr.GetErrorPosition(), -1);
    EXPECT_TRUE(expr.GetErrorToken().isEmpty());
    EXPECT_TRUE(expr.GetErrorMessage().isEmpty());
    EXPECT_EQ(expr.GetResultShape(), FieldExprScalar);
}

// Wraps inner in depth copies of open and close. Functions written without brackets pass an empty
// close.
QString Nested(int depth, const QString &open, const QString &inner, const QString &close)
{
    return open.repeated(depth) + inner + close.repeated(depth);
}

TEST(FormulaCompileTest, NestingIsLimited)
{
    // Brackets and functions without brackets count as levels, signs do not: 100000 minus signs
    // compile, while the 256th bracket is refused. The position is that of the character after the
    // last opening, 256 for brackets and 256 * 5 = 1280 for "-sin ", which has five characters.
    // The text with 100000 brackets fails at the same place as the one with 256, which shows that
    // the descent stops at the limit instead of using up the stack.
    const struct {
        QString text;
        bool compiles;
        int position;
    } cases[] = {
        {Nested(255, "(", "1", ")"), true, -1},
        {Nested(256, "(", "1", ")"), false, 256},
        {Nested(255, "sin ", "1", ""), true, -1},
        {Nested(256, "-sin ", "1", ""), false, 256 * 5},
        {Nested(100000, "(", "1", ")"), false, 256},
        {QStringLiteral("-").repeated(100000) + "1", true, -1},
    };
    // No formula here has a variable, so a null resolver will do. Failure output quotes 20
    // characters, as the longest texts have 200001.
    for (const auto &c : cases) {
        CFieldExpr expr;
        EXPECT_EQ(FormulaCompile(expr, c.text, nullptr), c.compiles) << c.text.left(20).toStdString();
        EXPECT_EQ(expr.GetErrorPosition(), c.position) << c.text.left(20).toStdString();
        if (!c.compiles) {
            EXPECT_EQ(expr.GetErrorMessage(), QStringLiteral("the formula is nested more than 256 levels deep"));
        }
    }
}

} // namespace
