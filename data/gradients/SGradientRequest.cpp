/*
 * Holds a gradient field through a handle created on first use and caches its raw array pointers,
 * so that reading a tensor at a node needs no virtual calls. The pointers are valid only while the
 * handle holds the field.
 */
#include "data/gradients/SGradientRequest.h"

#include "data/gradients/IGradientField.h"

#include <algorithm>

void SGradientRequest::ClearArrays()
{
    field = nullptr;
    nodeCount = 0;
    std::fill(std::begin(arrays), std::end(arrays), nullptr);
}

bool SGradientRequest::Acquire(const SGradientFieldKey &key)
{
    if (!handle)
        handle = std::make_unique<SGradientFieldHandle>();
    // Cleared first, because the handle gives back the previous field, and a failure must not
    // leave pointers into it.
    ClearArrays();
    field = handle->Acquire(key);
    if (!field)
        return false;
    nodeCount = field->GetNodeCount();
    // The table has room for three fields; a single scalar fills entries 0 to 2 and leaves the
    // others null.
    const int fields = std::min(field->GetFieldCount(), 3);
    for (int f = 0; f < fields; ++f)
        for (int d = 0; d < 3; ++d)
            arrays[3 * f + d] = field->GetGradientArray(f, d);
    return true;
}

void SGradientRequest::Release()
{
    ClearArrays();
    if (handle)
        handle->Release();
}

void SGradientRequest::GetTensorAt(qint64 node, double out[9]) const
{
    if (node < 0 || node >= nodeCount) {
        std::fill(out, out + 9, 0.0);
        return;
    }
    for (int e = 0; e < 9; ++e)
        out[e] = arrays[e] ? arrays[e][node] : 0.0;
}
