/*
 * Compiles formula text into the step list of a CFieldExpr in a single recursive-descent pass,
 * without a syntax tree. Binding goes from loosest to tightest through list, sum, term, power,
 * sign and operand. A parse method starts on its first token, leaves the tokenizer just past its
 * part, and returns the first register and shape of its value. Operands are emitted before the
 * step that uses them, so running the steps in order finds their inputs ready. The first error
 * sets m_failed, and the callers then unwind with empty values.
 */
#include "data/formula/FormulaParser.h"

#include "data/formula/CFieldExpr.h"
#include "data/formula/FormulaFunctionTables.h"
#include "data/formula/IFieldExprNames.h"

#include <algorithm>
#include <cstring>

namespace {

QString ShapeWord(int shape)
{
    switch (shape) {
    case FieldExprVector:
        return QStringLiteral("a vector");
    case FieldExprTensor:
        return QStringLiteral("a tensor");
    default:
        return QStringLiteral("a scalar");
    }
}

QString ReferenceToken(const QString &reference)
{
    // Puts back the angle brackets, which the reference text comes without.
    return QLatin1Char('<') + reference + QLatin1Char('>');
}

} // namespace

bool FormulaCompile(CFieldExpr &expr, const QString &text, const IFieldExprNames *names)
{
    FormulaParser parser(expr, text, names);
    return parser.Compile();
}

FormulaParser::FormulaParser(CFieldExpr &expr, const QString &text, const IFieldExprNames *names)
    : m_expr(expr)
    , m_names(names)
    , m_text(text)
    , m_tokenizer(text)
{
}

bool FormulaParser::Compile()
{
    // Everything is reset first, so an expression that was compiled before can be compiled again
    // without traces of the old formula.
    m_expr.m_nodes.clear();
    m_expr.m_gradientSources.clear();
    m_expr.m_gradientRegisters.clear();
    m_expr.m_errorPosition = -1;
    m_expr.m_errorToken.clear();
    m_expr.m_errorMessage.clear();
    m_expr.m_errorDetail.clear();
    m_expr.m_resultRegister = -1;
    m_expr.m_resultShape = FieldExprScalar;
    m_expr.m_compiled = false;
    // The new serial is taken before parsing, so it changes even when the compile then fails.
    m_expr.m_serial = CFieldExpr::NextSerial();
    m_expr.m_inputCount = m_names ? std::max(0, m_names->GetCount()) : 0;
    // Each input gets three registers whatever its shape, which is what lets input i start at 3i.
    // Constants and step outputs are appended behind them, so this must run before any parsing.
    m_expr.m_initialRegisters.assign(size_t(3) * size_t(m_expr.m_inputCount), 0.0);

    Advance();
    // Caught here because ParseOperand would otherwise report a missing operand for an empty text.
    if (!m_failed && m_tokenizer.GetKind() == FormulaTokenEnd)
        Fail(0, QString(), QStringLiteral("the formula is empty"));
    SValue result;
    if (!m_failed)
        result = ParseList();
    // ParseList stops at the first token that cannot continue a formula, without an error of its
    // own. In "1)" that is the bracket.
    if (!m_failed && m_tokenizer.GetKind() != FormulaTokenEnd)
        FailHere(QStringLiteral("this is left over at the end of the formula"));

    if (m_failed) {
        // No half-built steps stay behind. The error fields are kept for the caller, and
        // m_compiled is still false from the reset.
        m_expr.m_nodes.clear();
        m_expr.m_gradientSources.clear();
        m_expr.m_gradientRegisters.clear();
        return false;
    }
    // This can be an input or constant register: the formula <a> or 2 compiles to no steps at all.
    m_expr.m_resultRegister = result.reg;
    m_expr.m_resultShape = result.shape;
    m_expr.m_compiled = true;
    return true;
}

// formula and bracket list: sum { "," sum }, the last sum being the value.
FormulaParser::SValue FormulaParser::ParseList()
{
    SValue value = ParseSum();
    // Earlier values are dropped, so (1,2) is 2. Their steps stay in the list, and an error in
    // them still fails the compile.
    while (!m_failed && m_tokenizer.GetKind() == FormulaTokenComma) {
        if (!Advance())
            return {};
        value = ParseSum();
    }
    return value;
}

// One level of left-associative binary operators over the next tighter level.
FormulaParser::SValue FormulaParser::ParseLevel(const char *operators, SValue (FormulaParser::*next)(),
                                                SValue (FormulaParser::*combine)(QChar, int, SValue, SValue))
{
    SValue left = (this->*next)();
    while (!m_failed && m_tokenizer.GetKind() == FormulaTokenOperator
           && std::strchr(operators, m_tokenizer.GetOperator().toLatin1())) {
        // The operator and its position are copied because Advance replaces the token; the
        // position lets an error point at the operator rather than at what follows.
        const QChar op = m_tokenizer.GetOperator();
        const int position = m_tokenizer.GetTokenStart();
        if (!Advance())
            return {};
        const SValue right = (this->*next)();
        if (m_failed)
            return {};
        // Folding each result into the left side makes the level left-associative: 8-3-2 becomes
        // (8-3)-2 = 3. If combine fails, the loop condition ends the loop.
        left = (this->*combine)(op, position, left, right);
    }
    return left;
}

FormulaParser::SValue FormulaParser::ParseSum()
{
    return ParseLevel("+-", &FormulaParser::ParseTerm, &FormulaParser::CombineSum);
}

FormulaParser::SValue FormulaParser::ParseTerm()
{
    return ParseLevel("*/%", &FormulaParser::ParsePower, &FormulaParser::CombineTerm);
}

// "^" is left-associative here: 2^3^2 is (2^3)^2.
FormulaParser::SValue FormulaParser::ParsePower()
{
    return ParseLevel("^", &FormulaParser::ParseSigned, &FormulaParser::CombinePower);
}

// Signs bind tighter than "^": -2^2 is (-2)^2. Every operand passes here, so
// the nesting count bounds the recursion.
FormulaParser::SValue FormulaParser::ParseSigned()
{
    bool negative = false;
    // Signs cancel in pairs, so --2 emits no negation and ---2 emits one.
    while (!m_failed && (IsOperator('+') || IsOperator('-'))) {
        if (m_tokenizer.GetOperator() == QLatin1Char('-'))
            negative = !negative;
        Advance();
    }
    if (m_failed)
        return {};
    // Checked before going deeper, since brackets and function arguments come back here through
    // ParseOperand. Without the limit, a long run of "(" could exhaust the stack.
    if (m_depth >= kMaxNesting) {
        FailHere(QStringLiteral("the formula is nested more than %1 levels deep").arg(kMaxNesting));
        return {};
    }
    ++m_depth;
    const SValue value = ParseOperand();
    --m_depth;
    if (m_failed || !negative)
        return value;
    // The sign is a step of its own: -2 is the constant 2 followed by a negation into a new
    // register.
    return Emit(2, value.shape, value.reg);
}

FormulaParser::SValue FormulaParser::ParseOperand()
{
    switch (m_tokenizer.GetKind()) {
    case FormulaTokenNumber: {
        // The number has to be read before Advance moves on. It becomes the starting value of a
        // new register and needs no step.
        const SValue value{AllocateRegisters(1, m_tokenizer.GetNumber()), FieldExprScalar};
        Advance();
        return value;
    }
    case FormulaTokenReference:
        return ParseReference();
    case FormulaTokenName:
        // The first two tables are tried in turn, and what remains is taken to be grad, div or
        // curl. ParseDifferential indexes its table without a check, so a name token must have a
        // row in one of the three.
        if (m_tokenizer.GetBuiltinRow() >= 0)
            return ParseBuiltin();
        if (m_tokenizer.GetShapeRow() >= 0)
            return ParseShapeFunction();
        return ParseDifferential();
    case FormulaTokenOpen: {
        if (!Advance())
            return {};
        // A bracket holds a whole list, not just a sum, so (1,2)*3 is valid and gives 6.
        const SValue value = ParseList();
        if (m_failed)
            return {};
        if (m_tokenizer.GetKind() != FormulaTokenClose) {
            Fail(m_tokenizer.GetTokenStart(), m_tokenizer.GetText(), QStringLiteral("missing ')'"));
            return {};
        }
        Advance();
        return value;
    }
    default:
        FailHere(QStringLiteral("something is missing here"), MissingOperandDetail());
        return {};
    }
}

QString FormulaParser::MissingOperandDetail() const
{
    const QString missing = QStringLiteral("a number, a <variable>, a function or a bracket is missing");
    const int start = m_tokenizer.GetTokenStart();
    // The text from the start of the previous token up to the current one, less spaces, is the
    // previous token. In "2 * )" the starts are 2 and 4, which gives "*" and the wording "between
    // '*' and ')'". A negative start means nothing came before.
    const QString before =
        m_previousStart < 0 ? QString() : m_text.mid(m_previousStart, start - m_previousStart).trimmed();
    if (m_tokenizer.GetKind() == FormulaTokenEnd)
        return before.isEmpty() ? QStringLiteral("%1 at the end of the formula").arg(missing)
                                : QStringLiteral("%1 after '%2', at the end of the formula").arg(missing, before);
    const QString met = m_tokenizer.GetTokenOrCharacter();
    if (before.isEmpty())
        return QStringLiteral("%1 before '%2', at the start of the formula").arg(missing, met);
    return QStringLiteral("%1 between '%2' and '%3'").arg(missing, before, met);
}

FormulaParser::SValue FormulaParser::ParseReference()
{
    const QString reference = m_tokenizer.GetText();
    const int position = m_tokenizer.GetTokenStart();
    int index = -1;
    int shape = FieldExprScalar;
    if (!ResolveReference(reference, position,
                          QStringLiteral("'<%1>' has a shape this formula cannot use").arg(reference), index, shape))
        return {};
    Advance();
    // The value is the input's own register, with no copy and no step: input 2 starts at register
    // 6. A scalar uses just the first of its three.
    return {3 * index, shape};
}

FormulaParser::SValue FormulaParser::ParseBuiltin()
{
    const int row = m_tokenizer.GetBuiltinRow();
    const SBuiltinFunction &function = BuiltinFunctionTable[row];
    const QString name = m_tokenizer.GetText();
    const int position = m_tokenizer.GetTokenStart();
    // Errors about the arguments point at the function name, whose text and position were saved
    // before the tokenizer moved on.
    auto failName = [&](const QString &message) {
        Fail(position, name, message);
        return SValue{};
    };
    // Returns true when the argument is unsuitable, with the error already recorded.
    auto needsScalar = [&](const SValue &argument) {
        if (argument.shape == FieldExprScalar)
            return false;
        const QString hint = argument.shape == FieldExprVector ? QStringLiteral(" - reduce it with mag() first")
                                                               : QStringLiteral(" - reduce it with norm() first");
        failName(QStringLiteral("%1() needs a scalar, got %2%3").arg(name, ShapeWord(argument.shape), hint));
        return true;
    };

    if (!Advance())
        return {};

    // Both pi and pi() are accepted. Each mention takes a register of its own.
    if (function.arity == 0) {
        const SValue value{AllocateRegisters(1, function.constant), FieldExprScalar};
        if (m_tokenizer.GetKind() == FormulaTokenOpen) {
            if (!Advance())
                return {};
            if (m_tokenizer.GetKind() != FormulaTokenClose)
                return failName(QStringLiteral("'%1' takes no arguments").arg(name));
            Advance();
        }
        return value;
    }

    // The argument is a signed operand, so brackets are optional and the function binds tighter
    // than any binary operator: sin 2^2 is (sin 2)^2. A bracket is read as a list, so sin(1,2) is
    // sin(2).
    if (function.arity == 1) {
        const SValue argument = ParseSigned();
        if (m_failed || needsScalar(argument))
            return {};
        return Emit(7, FieldExprScalar, argument.reg, -1, -1, row);
    }

    SValue arguments[2];
    // The order matters: the shapes may be looked at only once both arguments have been parsed.
    // The first unsuitable argument ends the test.
    if (!ParseBracketedArguments(name, position, 2, arguments) || needsScalar(arguments[0])
        || needsScalar(arguments[1]))
        return {};
    // The table row travels in the extra field, since all two-argument built-ins share opcode 8,
    // as the one-argument ones share 7.
    return Emit(8, FieldExprScalar, arguments[0].reg, arguments[1].reg, -1, row);
}

FormulaParser::SValue FormulaParser::ParseShapeFunction()
{
    const SShapeFunction &function = ShapeFunctionTable[m_tokenizer.GetShapeRow()];
    const QString name = m_tokenizer.GetText();
    const int position = m_tokenizer.GetTokenStart();
    auto failName = [&](const QString &message) {
        Fail(position, name, message);
        return SValue{};
    };

    if (!Advance())
        return {};

    SValue arguments[3];
    // Without a bracket the argument is a single signed operand, so mag <v>*2 is (mag <v>)*2.
    if (function.arity == 1 && m_tokenizer.GetKind() != FormulaTokenOpen) {
        arguments[0] = ParseSigned();
        if (m_failed)
            return {};
    } else if (function.arity == 1) {
        if (!Advance())
            return {};
        // A sum is parsed here rather than a list, so that a comma is left standing and
        // mag(<a>,<b>) is rejected, unlike with the scalar built-ins.
        arguments[0] = ParseSum();
        if (m_failed)
            return {};
        if (m_tokenizer.GetKind() != FormulaTokenClose)
            return failName(QStringLiteral("'%1' takes exactly 1 argument").arg(name));
        if (!Advance())
            return {};
    } else if (!ParseBracketedArguments(name, position, function.arity, arguments)) {
        return {};
    }

    // Only the shapes within the arity are compared, as the unused ones are filler. Shapes are
    // never converted; a hint is added just for mixing up a vector and a tensor.
    for (int i = 0; i < function.arity; ++i) {
        const int wanted = function.argumentShapes[i];
        const int given = arguments[i].shape;
        if (given == wanted)
            continue;
        QString hint;
        if (wanted == FieldExprVector && given == FieldExprTensor)
            hint = QStringLiteral(" - use norm() for a tensor");
        else if (wanted == FieldExprTensor && given == FieldExprVector)
            hint = QStringLiteral(" - use mag() for a vector");
        return failName(QStringLiteral("%1() needs %2, got %3%4").arg(name, ShapeWord(wanted), ShapeWord(given), hint));
    }

    // Opcode 14 needs the component number, taken from the letter itself: x gives 0, y 1 and z 2.
    const int extra = function.opcode == 14 ? name.at(0).unicode() - 'x' : 0;
    return Emit(function.opcode, function.resultShape, arguments[0].reg, function.arity > 1 ? arguments[1].reg : -1,
                function.arity > 2 ? arguments[2].reg : -1, extra);
}

// "(" sum { "," sum } ")" with exactly `count` sums; reads past the ")".
bool FormulaParser::ParseBracketedArguments(const QString &name, int position, int count, SValue *arguments)
{
    if (m_tokenizer.GetKind() != FormulaTokenOpen) {
        Fail(position, name, QStringLiteral("'%1' needs its arguments in brackets").arg(name));
        return false;
    }
    const QString countText = QString::number(count);
    for (int i = 0; i < count; ++i) {
        // Each round steps over the "(" or the "," that the previous check has confirmed.
        if (!Advance())
            return false;
        arguments[i] = ParseSum();
        if (m_failed)
            return false;
        // Too few arguments show up as a missing comma, too many as a missing ")": max(1) fails in
        // the first round, max(1,2,3) in the second.
        const bool last = i == count - 1;
        if (!last && m_tokenizer.GetKind() != FormulaTokenComma) {
            Fail(position, name, QStringLiteral("'%1' needs %2 arguments").arg(name, countText));
            return false;
        }
        if (last && m_tokenizer.GetKind() != FormulaTokenClose) {
            Fail(position, name, QStringLiteral("'%1' needs exactly %2 arguments").arg(name, countText));
            return false;
        }
    }
    // The result is also false when the token after the ")" cannot be read, so callers need no
    // separate check.
    return Advance();
}

// grad, div and curl of exactly one variable reference.
FormulaParser::SValue FormulaParser::ParseDifferential()
{
    const SDifferentialFunction &function = DifferentialFunctionTable[m_tokenizer.GetDifferentialRow()];
    const QString name = m_tokenizer.GetText();
    const int position = m_tokenizer.GetTokenStart();
    const QString singleVariable =
        QStringLiteral("%1() needs a single variable, as in %2(<P>)").arg(name, name)
        + QStringLiteral(" - for an expression, define an intermediate variable first");

    if (!Advance())
        return {};
    if (m_tokenizer.GetKind() != FormulaTokenOpen) {
        Fail(position, name, singleVariable);
        return {};
    }
    if (!Advance())
        return {};
    if (m_tokenizer.GetKind() != FormulaTokenReference) {
        FailHere(singleVariable);
        return {};
    }
    // Saved now and resolved only after the ")" has been seen, so a wrong form such as grad(<a>+1)
    // is reported before an unknown name.
    const QString reference = m_tokenizer.GetText();
    const int referencePosition = m_tokenizer.GetTokenStart();
    if (!Advance())
        return {};
    if (m_tokenizer.GetKind() != FormulaTokenClose) {
        Fail(position, name, singleVariable);
        return {};
    }

    int index = -1;
    int shape = FieldExprScalar;
    if (!ResolveReference(reference, referencePosition,
                          QStringLiteral("'<%1>' has a shape %2() cannot differentiate").arg(reference, name), index,
                          shape))
        return {};
    // The gradient of a scalar is a vector, which has no trace or curl to take; only grad accepts
    // both shapes.
    if (function.kind != FormulaGrad && shape != FieldExprVector) {
        Fail(position, name, QStringLiteral("%1() needs a vector variable, got %2").arg(name, ShapeWord(shape)));
        return {};
    }
    if (!Advance())
        return {};

    const int gradient = FindOrAddGradientSource(index, shape);
    // div is the trace of the gradient tensor and curl its vorticity, so they reuse opcodes 15 and
    // 24 of trace and vort. grad needs no step, because the gradient registers already hold its
    // value: 9 for a vector, 3 for a scalar.
    switch (function.kind) {
    case FormulaDiv:
        return Emit(15, FieldExprScalar, gradient);
    case FormulaCurl:
        return Emit(24, FieldExprVector, gradient);
    default:
        return {gradient, shape == FieldExprVector ? FieldExprTensor : FieldExprVector};
    }
}

FormulaParser::SValue FormulaParser::CombineSum(QChar op, int position, SValue left, SValue right)
{
    // A scalar is not spread over the components of a vector or tensor, so <v>+1 is an error.
    if (left.shape != right.shape) {
        Fail(position, QString(op),
             QStringLiteral("'%1' needs both sides to be the same shape, got %2 and %3")
                 .arg(QString(op), ShapeWord(left.shape), ShapeWord(right.shape)));
        return {};
    }
    return Emit(op == QLatin1Char('+') ? 0 : 1, left.shape, left.reg, right.reg);
}

FormulaParser::SValue FormulaParser::CombineTerm(QChar op, int position, SValue left, SValue right)
{
    auto fail = [&](const QString &message) {
        Fail(position, QString(op), message);
        return SValue{};
    };
    if (op == QLatin1Char('*')) {
        // The operands are swapped so that opcode 3 finds the shaped value in A and the scalar in
        // B: 2*<v> is emitted as <v> times 2. The next test covers a scalar on the right,
        // including two scalars.
        if (left.shape == FieldExprScalar && right.shape != FieldExprScalar)
            return Emit(3, right.shape, right.reg, left.reg);
        if (right.shape == FieldExprScalar)
            return Emit(3, left.shape, left.reg, right.reg);
        // These products do not commute, so the operands keep their written order, and tensor
        // times vector has a different opcode from vector times tensor.
        if (left.shape == FieldExprTensor && right.shape == FieldExprVector)
            return Emit(26, FieldExprVector, left.reg, right.reg);
        if (left.shape == FieldExprVector && right.shape == FieldExprTensor)
            return Emit(27, FieldExprVector, left.reg, right.reg);
        if (left.shape == FieldExprTensor && right.shape == FieldExprTensor)
            return Emit(28, FieldExprTensor, left.reg, right.reg);
        // The one pair left over is vector times vector, which has several possible products.
        return fail(QStringLiteral("'*' between %1 and %2 is ambiguous - use dot(), cross() or outer()")
                        .arg(ShapeWord(left.shape), ShapeWord(right.shape)));
    }
    if (op == QLatin1Char('/')) {
        // The left side may have any shape; only the divisor must be a scalar. Its value is not
        // known at this point, so zero is not looked for.
        if (right.shape != FieldExprScalar)
            return fail(QStringLiteral("cannot divide by %1 - divide by mag() or norm() instead").arg(ShapeWord(right.shape)));
        return Emit(4, left.shape, left.reg, right.reg);
    }
    if (left.shape != FieldExprScalar || right.shape != FieldExprScalar)
        return fail(QStringLiteral("'%' needs scalars on both sides"));
    return Emit(5, FieldExprScalar, left.reg, right.reg);
}

// The operator is not needed, as this level has just one; the parameter keeps the signature
// ParseLevel expects.
FormulaParser::SValue FormulaParser::CombinePower(QChar, int position, SValue left, SValue right)
{
    if (left.shape != FieldExprScalar || right.shape != FieldExprScalar) {
        Fail(position, QStringLiteral("^"), QStringLiteral("'^' needs scalars on both sides"));
        return {};
    }
    return Emit(6, FieldExprScalar, left.reg, right.reg);
}

bool FormulaParser::ResolveReference(const QString &reference, int position, const QString &badShapeMessage,
                                     int &index, int &shape)
{
    index = -1;
    // Starting from -1 means a shape that Resolve leaves unset ends in the bad-shape error instead
    // of passing as a scalar.
    shape = -1;
    if (m_names) {
        // Inputs beyond those the registers were sized for at the start count as unknown.
        const int count = std::min(m_names->GetCount(), m_expr.m_inputCount);
        index = m_names->Resolve(reference, shape);
        if (index >= count)
            index = -1;
    }
    // Without a name source the index is still -1, so any reference is reported as unknown.
    if (index < 0) {
        Fail(position, ReferenceToken(reference), QStringLiteral("unknown variable '<%1>'").arg(reference));
        return false;
    }
    // A tensor would need nine registers, but an input has three.
    if (shape != FieldExprScalar && shape != FieldExprVector) {
        Fail(position, ReferenceToken(reference), badShapeMessage);
        return false;
    }
    return true;
}

int FormulaParser::FindOrAddGradientSource(int inputIndex, int shape)
{
    auto &sources = m_expr.m_gradientSources;
    // Each input is differentiated once: div(<u>) + mag(curl(<u>)) reads both from the same nine
    // registers.
    for (size_t k = 0; k < sources.size(); ++k)
        if (sources[k].inputIndex == inputIndex)
            return m_expr.m_gradientRegisters[k];
    const int first = AllocateRegisters(shape == FieldExprVector ? 9 : 3);
    // The two lists are matched by position, so a source and its first register must be added
    // together.
    sources.push_back({inputIndex, shape});
    m_expr.m_gradientRegisters.push_back(first);
    return first;
}

int FormulaParser::AllocateRegisters(int count, double value)
{
    auto &registers = m_expr.m_initialRegisters;
    // Registers are only ever appended, so a number handed out stays valid while the vector grows.
    const int first = int(registers.size());
    registers.insert(registers.end(), size_t(count), value);
    return first;
}

FormulaParser::SValue FormulaParser::Emit(int opcode, int shape, int a, int b, int c, int extra)
{
    SFieldExprNode node;
    node.opcode = std::uint8_t(opcode);
    node.componentCount = std::uint8_t(FieldExprComponentCount(shape));
    node.inputA = a;
    node.inputB = b;
    node.inputC = c;
    // The output is new space behind the operands, so a step never overwrites an input, a constant
    // or its own operands. With one scalar input, <a>+2*3 puts 2 in register 3 and 3 in register
    // 4, the product in 5 and the sum in 6.
    node.output = AllocateRegisters(node.componentCount);
    node.extra = extra;
    m_expr.m_nodes.push_back(node);
    return {node.output, shape};
}

bool FormulaParser::Advance()
{
    // The start has to be noted before Next replaces the token. An end token with nothing noted
    // yet means reading has not begun, so the value stays negative and MissingOperandDetail knows
    // that nothing came before.
    if (m_tokenizer.GetKind() != FormulaTokenEnd || m_previousStart >= 0)
        m_previousStart = m_tokenizer.GetTokenStart();
    SFormulaError error;
    // Tokenizer errors go through Fail like the parser's own, so the first of either kind is the
    // one kept.
    if (!m_tokenizer.Next(error))
        Fail(error.position, error.token, error.message, error.detail);
    return !m_failed;
}

bool FormulaParser::IsOperator(char op) const
{
    return m_tokenizer.GetKind() == FormulaTokenOperator && m_tokenizer.GetOperator() == QLatin1Char(op);
}

void FormulaParser::Fail(int position, const QString &token, const QString &message, const QString &detail)
{
    // The first error is the one reported; any later one recorded while the callers unwind would
    // only be a consequence of it.
    if (!m_failed) {
        m_expr.m_errorPosition = position;
        m_expr.m_errorToken = token;
        m_expr.m_errorMessage = message;
        m_expr.m_errorDetail = detail;
    }
    m_failed = true;
}

void FormulaParser::FailHere(const QString &message, const QString &detail)
{
    Fail(m_tokenizer.GetTokenStart(), m_tokenizer.GetTokenOrCharacter(), message, detail);
}
