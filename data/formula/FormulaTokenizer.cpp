/*
 * Cuts a formula into tokens, one for each call of Next, which skips blanks, clears what the last
 * token left behind and picks a reader by the first character. The readers share m_position, the
 * scan cursor, and m_tokenStart, which stays on the token's first character so that slices and
 * errors can refer to it. Names are looked up while they are read, so an unknown function already
 * fails here. Failures go through Fail, which fills in the caller's error and leaves the kind at
 * end of text.
 */
#include "data/formula/FormulaTokenizer.h"

#include "data/formula/FormulaFunctionTables.h"

#include <string_view>

namespace {

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Plain ASCII only: an accented letter ends a name and is then refused by the default case in
// Next.
bool IsLowerLetter(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

bool IsUpperLetter(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

FormulaTokenizer::FormulaTokenizer(const QString &text)
    : m_text(text)
    , m_latin1(text.toLatin1())
{
}

QString FormulaTokenizer::GetTokenOrCharacter() const
{
    if (!m_tokenText.isEmpty())
        return m_tokenText;
    // An empty reference "<>" has no text either, so it is reported by its first character, "<".
    if (m_tokenStart < m_text.size())
        return QString(m_text.at(m_tokenStart));
    return QString();
}

// A position past the end counts as no digit, which lets ReadNumber look one or two characters
// ahead without its own bounds check.
bool FormulaTokenizer::IsDigitAt(int position) const
{
    return position < m_text.size() && IsAsciiDigit(m_text.at(position));
}

bool FormulaTokenizer::Fail(SFormulaError &error, const QString &token, const QString &message,
                            const QString &detail)
{
    m_kind = FormulaTokenEnd;
    // The error points at the start of the token, even though the reader may already have moved
    // m_position beyond it.
    error.position = m_tokenStart;
    error.token = token;
    error.message = message;
    error.detail = detail;
    return false;
}

bool FormulaTokenizer::Next(SFormulaError &error)
{
    while (m_position < m_text.size() && IsBlank(m_text.at(m_position)))
        ++m_position;
    m_tokenStart = m_position;
    m_tokenText.clear();
    // ReadName stops at the first table that matches, so the rows it does not reach must already
    // be -1.
    m_builtinRow = m_shapeRow = m_differentialRow = -1;

    if (m_position >= m_text.size()) {
        m_kind = FormulaTokenEnd;
        return true;
    }
    const QChar c = m_text.at(m_position);
    if (IsAsciiDigit(c) || c == QLatin1Char('.'))
        return ReadNumber(error);
    if (c == QLatin1Char('<'))
        return ReadReference(error);
    if (IsLowerLetter(c))
        return ReadName(error);
    if (IsUpperLetter(c))
        return RefuseCapitalWord(error);

    // The character is consumed before it is judged, so even a refused one is not met again. Signs
    // are operators and not part of a number: "-2" comes out as the operator '-' and then the
    // number 2.
    ++m_position;
    switch (c.unicode()) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '^':
        m_kind = FormulaTokenOperator;
        m_operator = c;
        return true;
    case '(':
        m_kind = FormulaTokenOpen;
        return true;
    case ')':
        m_kind = FormulaTokenClose;
        return true;
    case ',':
        m_kind = FormulaTokenComma;
        return true;
    default:
        return Fail(error, QString(c), QStringLiteral("'%1' cannot be used here").arg(c));
    }
}

bool FormulaTokenizer::ReadNumber(SFormulaError &error)
{
    while (IsDigitAt(m_position))
        ++m_position;
    if (m_position < m_text.size() && m_text.at(m_position) == QLatin1Char('.')) {
        ++m_position;
        while (IsDigitAt(m_position))
            ++m_position;
    }
    // An exponent is taken only when a digit follows, directly or after one sign. In "2e-3" digits
    // becomes 3 and the whole text is the number; in "2e" or "2e+" the number is 2 and the 'e' is
    // left for the next token.
    if (m_position < m_text.size() && (m_text.at(m_position) == QLatin1Char('e') || m_text.at(m_position) == QLatin1Char('E'))) {
        int digits = -1;
        if (IsDigitAt(m_position + 1))
            digits = m_position + 1;
        else if (m_position + 1 < m_text.size()
                 && (m_text.at(m_position + 1) == QLatin1Char('+') || m_text.at(m_position + 1) == QLatin1Char('-'))
                 && IsDigitAt(m_position + 2))
            digits = m_position + 2;
        if (digits >= 0) {
            m_position = digits;
            while (IsDigitAt(m_position))
                ++m_position;
        }
    }
    bool ok = false;
    m_number = m_latin1.mid(m_tokenStart, m_position - m_tokenStart).toDouble(&ok);
    // A lone "." gets this far without any digit and is refused here.
    if (!ok)
        return Fail(error, QString(), QStringLiteral("this is not a number"));
    m_kind = FormulaTokenNumber;
    return true;
}

bool FormulaTokenizer::ReadReference(SFormulaError &error)
{
    // Everything up to the first '>' belongs to the reference, blanks and operators included: "<a
    // - b>" gives "a - b", untrimmed.
    const int close = m_text.indexOf(QLatin1Char('>'), m_position + 1);
    if (close < 0) {
        const QString rest = m_text.mid(m_position);
        m_position = m_text.size();
        return Fail(error, rest, QStringLiteral("missing '>' after a variable name"));
    }
    m_tokenText = m_text.mid(m_position + 1, close - m_position - 1);
    m_position = close + 1;
    m_kind = FormulaTokenReference;
    return true;
}

bool FormulaTokenizer::ReadName(SFormulaError &error)
{
    ++m_position;
    while (m_position < m_text.size()) {
        const QChar c = m_text.at(m_position);
        if (!IsLowerLetter(c) && !IsAsciiDigit(c) && c != QLatin1Char('_'))
            break;
        ++m_position;
    }
    m_tokenText = m_text.mid(m_tokenStart, m_position - m_tokenStart);
    const std::string_view name(m_latin1.constData() + m_tokenStart, size_t(m_position - m_tokenStart));
    // The order of the lookups is the precedence between the tables, since a match skips the later
    // ones. The name holds ASCII characters only, so its Latin-1 bytes are the same characters as
    // in m_text.
    if ((m_builtinRow = FindBuiltinFunction(name)) < 0 && (m_shapeRow = FindShapeFunction(name)) < 0
        && (m_differentialRow = FindDifferentialFunction(name)) < 0)
        return Fail(error, m_tokenText, QStringLiteral("unknown function '%1'").arg(m_tokenText));
    m_kind = FormulaTokenName;
    return true;
}

bool FormulaTokenizer::RefuseCapitalWord(SFormulaError &error)
{
    int end = m_position + 1;
    while (end < m_text.size()) {
        const QChar c = m_text.at(end);
        if (!IsLowerLetter(c) && !IsUpperLetter(c) && !IsAsciiDigit(c) && c != QLatin1Char('_'))
            break;
        ++end;
    }
    const QString word = m_text.mid(m_position, end - m_position);
    // For "Abc + 1" the offending token is "A", while the detail names the whole word "Abc", which
    // is skipped.
    const QString letter = word.left(1);
    m_position = end;
    return Fail(error, letter, QStringLiteral("'%1' cannot be used here").arg(letter),
                QStringLiteral("'%1' is not a known name: variables are written in angle brackets, as <%1>, and "
                               "functions in lower case")
                    .arg(word));
}
