#pragma once

#include "view/models/CRawModel.h"

// A raw model with the three index lists of a surface: slot 0 wireframe
// lines, slot 1 triangles, slot 2 outline lines. The owner stores each count
// right after uploading its list.
class CSurfaceRawModel final : public CRawModel
{
public:
    static constexpr int kWireframeSlot = 0;
    static constexpr int kTriangleSlot = 1;
    static constexpr int kOutlineSlot = 2;

    qint64 m_nOutlineCount = 0;
    qint64 m_nWireframeCount = 0;
    qint64 m_nTriangleCount = 0;

    void DrawWireframe(GLenum mode) { DrawIndices(kWireframeSlot, mode, m_nWireframeCount); }
    void DrawTriangles() { DrawIndices(kTriangleSlot, GL_TRIANGLES, m_nTriangleCount); }
    void DrawOutline(GLenum mode) { DrawIndices(kOutlineSlot, mode, m_nOutlineCount); }
    // Slot 0 or 2 only.
    void DrawPoints(int slot)
    {
        DrawIndices(slot, GL_POINTS, slot == kOutlineSlot ? m_nOutlineCount : m_nWireframeCount);
    }
};
