#pragma once

#include <cstdint>
#include <string_view>

// The name tables of the formula language. Each is sorted by the bytes of
// the name; lookups are binary searches returning the row or -1.

// A scalar built-in: a constant (arity 0) or a function of one or two scalars.
struct SBuiltinFunction {
    std::string_view name;
    int arity;
    double constant;
    double (*unary)(double);
    double (*binary)(double, double);
};

// A vector or tensor function with fixed argument and result shapes.
struct SShapeFunction {
    std::string_view name;
    int arity;
    std::uint8_t opcode;
    int argumentShapes[3]; // unused ones 0
    int resultShape;
    int group; // row of the help groups
};

enum FormulaDifferentialKind_e { FormulaCurl = 0, FormulaDiv = 1, FormulaGrad = 2 };

// grad, div and curl: applied to a single variable reference.
struct SDifferentialFunction {
    std::string_view name;
    int kind;
};

constexpr int kBuiltinFunctionCount = 27;
constexpr int kShapeFunctionCount = 19;
constexpr int kDifferentialFunctionCount = 3;

extern const SBuiltinFunction BuiltinFunctionTable[kBuiltinFunctionCount];
extern const SShapeFunction ShapeFunctionTable[kShapeFunctionCount];
extern const SDifferentialFunction DifferentialFunctionTable[kDifferentialFunctionCount];

int FindBuiltinFunction(std::string_view name);
int FindShapeFunction(std::string_view name);
int FindDifferentialFunction(std::string_view name);
