#pragma once

#include <QByteArray>
#include <QString>

enum FormulaTokenKind_e {
    FormulaTokenEnd = 0,       // end of text, also left behind by a bad token
    FormulaTokenNumber = 1,
    FormulaTokenReference = 2, // from "<" to the next ">"
    FormulaTokenName = 3,      // a function or constant
    FormulaTokenOperator = 4,  // + - * / % ^
    FormulaTokenOpen = 5,
    FormulaTokenClose = 6,
    FormulaTokenComma = 7,
};

// A compile error: 0-based character position, offending token, message
// and what the message leaves to be told (often nothing).
struct SFormulaError {
    int position = -1;
    QString token;
    QString message;
    QString detail;
};

// Splits a formula into tokens, one per call of Next.
class FormulaTokenizer {
public:
    explicit FormulaTokenizer(const QString &text);

    // Advances to the next token. On a bad token the kind becomes end of
    // text, the error is filled in and false is returned.
    bool Next(SFormulaError &error);

    int GetKind() const { return m_kind; }
    int GetTokenStart() const { return m_tokenStart; }
    // Name or reference contents; empty for every other token.
    const QString &GetText() const { return m_tokenText; }
    // The token text, or the single character at the token start when that
    // is empty (nothing at the end of the text).
    QString GetTokenOrCharacter() const;
    double GetNumber() const { return m_number; }
    QChar GetOperator() const { return m_operator; }
    // Row of a name in each name table, -1 where it is not the first match.
    int GetBuiltinRow() const { return m_builtinRow; }
    int GetShapeRow() const { return m_shapeRow; }
    int GetDifferentialRow() const { return m_differentialRow; }

private:
    bool ReadNumber(SFormulaError &error);
    bool ReadReference(SFormulaError &error);
    bool ReadName(SFormulaError &error);
    // A word that begins with a capital letter is never a name of the
    // language: most often a variable written without its brackets.
    bool RefuseCapitalWord(SFormulaError &error);
    bool Fail(SFormulaError &error, const QString &token, const QString &message, const QString &detail = QString());
    bool IsDigitAt(int position) const;

    QString m_text;
    QByteArray m_latin1; // same positions as m_text, for number conversion
    int m_position = 0;
    int m_tokenStart = 0;
    int m_kind = FormulaTokenEnd;
    double m_number = 0.0;
    int m_builtinRow = -1;
    int m_shapeRow = -1;
    int m_differentialRow = -1;
    QChar m_operator;
    QString m_tokenText;
};
