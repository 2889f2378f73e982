#pragma once

#include <cstdint>

// Supplies the gradients of a formula's differentiated inputs at a node.
class IFieldExprGradientSource {
public:
    virtual ~IFieldExprGradientSource() = default;

    // Writes the gradient of gradient source `source` (its position in the
    // formula's gradient sources) at the node: 3 doubles (d/dx, d/dy, d/dz)
    // for a scalar input, 9 for a vector input with the derivative of
    // component i along axis j at 3i + j.
    virtual void GetGradientAt(int source, std::int64_t node, double *out) = 0;
};
