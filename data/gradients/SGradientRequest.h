#pragma once

#include "data/gradients/SGradientFieldHandle.h"

#include <QtGlobal>

#include <memory>

class IGradientField;

// A held gradient field with its first three fields' component arrays
// resolved, the form in which derived solutions read a velocity-gradient
// tensor (or a scalar's gradient, in the first three entries) per node.
struct SGradientRequest
{
    std::unique_ptr<SGradientFieldHandle> handle;
    IGradientField *field = nullptr;
    qint64 nodeCount = 0;
    // arrays[3f + d]: the derivative of field f along direction d; null
    // for fields the gradient field does not have.
    const double *arrays[9] = {};

    // Takes the key's field; false when there is none.
    bool Acquire(const SGradientFieldKey &key);
    // Gives the field back and clears the arrays.
    void Release();
    // Nine values by rows at the node: zeros outside the field, 0 where an
    // array is missing.
    void GetTensorAt(qint64 node, double out[9]) const;

private:
    void ClearArrays();
};
