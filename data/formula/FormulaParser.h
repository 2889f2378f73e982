#pragma once

#include "data/formula/FormulaTokenizer.h"

#include <QString>

class CFieldExpr;
class IFieldExprNames;

// Compiles a formula into `expr` (which is reset first), resolving variable
// references through `names` (may be null: then every reference is unknown).
// Returns false with the first error recorded in `expr`. A tensor result
// compiles; refusing it is up to the caller.
bool FormulaCompile(CFieldExpr &expr, const QString &text, const IFieldExprNames *names);

// Recursive-descent compiler of one formula; lives for one compile.
class FormulaParser {
public:
    static constexpr int kMaxNesting = 256;

    FormulaParser(CFieldExpr &expr, const QString &text, const IFieldExprNames *names);
    bool Compile();

private:
    struct SValue {
        int reg = -1;
        int shape = 0;
    };

    SValue ParseList();
    SValue ParseSum();
    SValue ParseTerm();
    SValue ParsePower();
    SValue ParseSigned();
    SValue ParseOperand();
    SValue ParseReference();
    SValue ParseBuiltin();
    SValue ParseShapeFunction();
    SValue ParseDifferential();
    bool ParseBracketedArguments(const QString &name, int position, int count, SValue *arguments);

    SValue ParseLevel(const char *operators, SValue (FormulaParser::*next)(),
                      SValue (FormulaParser::*combine)(QChar, int, SValue, SValue));
    SValue CombineSum(QChar op, int position, SValue left, SValue right);
    SValue CombineTerm(QChar op, int position, SValue left, SValue right);
    SValue CombinePower(QChar op, int position, SValue left, SValue right);

    bool ResolveReference(const QString &reference, int position, const QString &badShapeMessage,
                          int &index, int &shape);
    int FindOrAddGradientSource(int inputIndex, int shape);

    int AllocateRegisters(int count, double value = 0.0);
    SValue Emit(int opcode, int shape, int a, int b = -1, int c = -1, int extra = 0);

    // Reads the next token; false once any error has been recorded.
    bool Advance();
    bool IsOperator(char op) const;
    void Fail(int position, const QString &token, const QString &message, const QString &detail = QString());
    void FailHere(const QString &message, const QString &detail = QString());
    // What is missing where an operand is wanted, and where: after the
    // token read last, before the one met or at the end.
    QString MissingOperandDetail() const;

    CFieldExpr &m_expr;
    const IFieldExprNames *m_names;
    QString m_text;
    FormulaTokenizer m_tokenizer;
    // Where the token read last starts; -1 before the first.
    int m_previousStart = -1;
    bool m_failed = false;
    int m_depth = 0;
};
