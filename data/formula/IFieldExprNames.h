#pragma once

#include <QString>

// Resolves the variable references of a formula ("<name>") to inputs. The
// compiler asks for the number n of inputs once per compile and again for
// every reference, and resolves each reference by its exact text between the
// angle brackets.
class IFieldExprNames {
public:
    virtual ~IFieldExprNames() = default;

    virtual int GetCount() const = 0;

    // The input index of the reference, or a value outside 0..n-1 when it is
    // unknown; shape receives 0 for a scalar and 1 for a vector input.
    virtual int Resolve(const QString &reference, int &shape) const = 0;
};
