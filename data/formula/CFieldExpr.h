#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class FormulaParser;

// Shape of a formula value.
enum FieldExprShape_e : std::int32_t {
    FieldExprScalar = 0, // one component
    FieldExprVector = 1, // x, y, z
    FieldExprTensor = 2, // 3x3 by rows: (row r, column c) at 3r + c
};

// Number of register components of a value of the shape (1, 3 or 9).
int FieldExprComponentCount(int shape);

// One evaluation step over the register file.
struct SFieldExprNode {
    std::uint8_t opcode = 0;         // 0 to 28
    std::uint8_t componentCount = 1; // 1, 3 or 9 output components
    std::int32_t inputA = -1;        // first register of the first operand
    std::int32_t inputB = -1;        // first register of the second operand, -1 when unused
    std::int32_t inputC = -1;        // register of the third operand, -1 when unused
    std::int32_t output = -1;        // first output register
    std::int32_t extra = 0;          // built-in row (opcodes 7, 8) or component (opcode 14)
};

// A differentiated input: its gradient is fetched per node before the steps run.
struct SFieldExprGradientSource {
    std::int32_t inputIndex = -1;
    std::int32_t shape = FieldExprScalar; // shape of the input: scalar or vector
};

// A compiled formula: a flat list of steps over a register file of doubles.
// Inputs occupy registers 3i..3i+2; constants, step outputs and gradient
// registers follow. FormulaCompile (FormulaParser.h) fills it.
//
// Compile an instance before sharing it: evaluation states on any number of
// threads may then read one instance at the same time. To change a shared
// formula, compile a new instance and hand that out; an instance compiled
// again in place changes its serial, and states bound before refuse to run it.
class CFieldExpr {
public:
    CFieldExpr();
    CFieldExpr(const CFieldExpr &) = delete;
    CFieldExpr &operator=(const CFieldExpr &) = delete;

    bool IsCompiled() const { return m_compiled; }
    std::int64_t GetSerial() const { return m_serial; }
    std::int32_t GetInputCount() const { return m_inputCount; }
    std::int32_t GetResultRegister() const { return m_resultRegister; }
    std::int32_t GetResultShape() const { return m_resultShape; }

    const std::vector<SFieldExprNode> &GetNodes() const { return m_nodes; }
    const std::vector<double> &GetInitialRegisters() const { return m_initialRegisters; }
    const std::vector<SFieldExprGradientSource> &GetGradientSources() const { return m_gradientSources; }
    // First register of each gradient source, parallel to GetGradientSources.
    const std::vector<std::int32_t> &GetGradientRegisters() const { return m_gradientRegisters; }
    bool HasGradientSources() const { return !m_gradientSources.empty(); }

    // The first compile error: 0-based character position (-1 when none),
    // the offending token and the message.
    std::int32_t GetErrorPosition() const { return m_errorPosition; }
    const QString &GetErrorToken() const { return m_errorToken; }
    const QString &GetErrorMessage() const { return m_errorMessage; }
    // What the message leaves to be told, for a sentence of its own: what is
    // missing and where, what a capitalised word is taken for; often empty.
    const QString &GetErrorDetail() const { return m_errorDetail; }

private:
    friend class FormulaParser;

    static std::int64_t NextSerial();

    std::vector<SFieldExprNode> m_nodes;
    std::vector<double> m_initialRegisters;
    std::vector<SFieldExprGradientSource> m_gradientSources;
    std::vector<std::int32_t> m_gradientRegisters;
    std::int32_t m_errorPosition = -1;
    QString m_errorToken;
    QString m_errorMessage;
    QString m_errorDetail;
    std::int32_t m_resultRegister = -1;
    std::int64_t m_serial = 0;
    std::int32_t m_inputCount = 0;
    std::int32_t m_resultShape = FieldExprScalar;
    bool m_compiled = false;
};
