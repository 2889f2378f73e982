// The formula language: FormulaCompile of the input as UTF-8 text over a
// few scalar and vector inputs, and one evaluation of what compiles.
#include "FuzzEnvironment.h"

#include "data/formula/CFieldExpr.h"
#include "data/formula/FormulaParser.h"
#include "data/formula/SFieldExprState.h"
#include "support/data/CFakeFieldExprNames.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const CFakeFieldExprNames names = CFakeFieldExprNames::Standard();
    const QString text = QString::fromUtf8(FuzzBytes(data, size));
    auto expr = std::make_shared<CFieldExpr>();
    if (!FormulaCompile(*expr, text, &names)) {
        FuzzCheck(!expr->GetErrorMessage().isEmpty(), "a refused formula has a message");
        return 0;
    }
    SFieldExprState state;
    FormulaBind(state, expr);
    const int inputs = expr->GetInputCount();
    for (int i = 0; i < 3 * inputs && i < int(state.registers.size()); ++i)
        state.registers[size_t(i)] = 0.5 + i;
    double vector[3];
    FormulaEvaluateVector(state, nullptr, 0, vector);
    FormulaEvaluateScalar(state, nullptr, 0);
    return 0;
}
