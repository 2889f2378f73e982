#pragma once

#include "data/gradients/CGradientFieldBase.h"
#include "foundation/geometry/IVector3D.h"

// The gradient field of a structured block; nodes in the block's linear
// order i + ni (j + nj k), counted from 0.
class CStructuredGradientField : public CGradientFieldBase
{
public:
    ~CStructuredGradientField() override = default;

    // The block's node counts; (0, 0, 0) until computed.
    IVector3D GetDims() const { return m_dims; }
    void SetDims(const IVector3D &dims) { m_dims = dims; }

private:
    IVector3D m_dims;
};
