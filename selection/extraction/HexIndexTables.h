#pragma once

#include <vector>

// The marching-cubes cases of a hexahedral cell, corner c = x + 2y + 4z for
// the offsets along I, J and K: case m has bit c set when corner c lies
// below the iso value. Each triangle is three cell edges, each edge two
// corners, so a case holds six corner numbers per triangle. Built from the
// 15 base configurations under the 48 symmetries of the cube, once, before
// main; read-only afterwards, so any thread may read it.
class HexIndexTables
{
public:
    static const HexIndexTables &Instance();

    // The corner pairs of case m's triangles, six per triangle.
    const std::vector<int> &Case(int m) const { return m_Cases[m]; }
    // Six times the triangle count of case m.
    int Count(int m) const { return int(m_Cases[m].size()); }

    void Build();

private:
    std::vector<int> m_Cases[256];
};
