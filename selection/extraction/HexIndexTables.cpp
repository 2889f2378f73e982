/*
 * Builds the triangle list of each of the 256 corner patterns by turning and mirroring the cube
 * until the pattern matches one of 15 base patterns. The base triangles are then renamed through
 * the same mapping. The finished table is held in a function-local static, which the file also
 * touches during static initialisation.
 */
#include "selection/extraction/HexIndexTables.h"

#include <array>

namespace
{
struct SBase
{
    // Bit c is set for corner c, so code 3 means that corners 0 and 1 are below.
    int code;
    std::vector<int> triangles; // corner pairs, six per triangle
};

const std::array<SBase, 15> &Bases()
{
    static const std::array<SBase, 15> bases = {{
        {0, {}},
        {1, {0, 1, 0, 4, 0, 2}},
        {3, {0, 4, 1, 5, 0, 2, 0, 2, 1, 5, 1, 3}},
        {9, {0, 1, 0, 4, 0, 2, 2, 3, 3, 7, 1, 3}},
        {129, {0, 1, 0, 4, 0, 2, 3, 7, 6, 7, 5, 7}},
        {50, {0, 1, 0, 4, 1, 3, 0, 4, 4, 6, 1, 3, 1, 3, 5, 7, 4, 6}},
        {131, {0, 4, 1, 5, 0, 2, 0, 2, 1, 5, 1, 3, 3, 7, 6, 7, 5, 7}},
        {134, {2, 3, 2, 6, 2, 0, 0, 1, 3, 1, 5, 1, 3, 7, 6, 7, 5, 7}},
        {51, {0, 2, 1, 3, 5, 7, 0, 2, 4, 6, 5, 7}},
        {113, {0, 1, 0, 2, 1, 5, 0, 2, 1, 5, 2, 6, 2, 6, 1, 5, 5, 7, 2, 6, 5, 7, 6, 7}},
        {165, {0, 4, 0, 1, 2, 3, 0, 4, 2, 6, 2, 3, 1, 5, 4, 5, 3, 7, 6, 7, 4, 5, 3, 7}},
        {177, {0, 1, 0, 2, 4, 6, 0, 1, 4, 6, 3, 7, 4, 6, 3, 7, 6, 7, 0, 1, 1, 5, 3, 7}},
        {54, {2, 0, 2, 3, 2, 6, 0, 1, 0, 4, 4, 6, 0, 1, 4, 6, 1, 3, 1, 3, 4, 6, 5, 7}},
        {105, {0, 1, 0, 4, 0, 2, 5, 1, 5, 4, 5, 7, 3, 1, 3, 2, 3, 7, 6, 2, 6, 4, 6, 7}},
        {114, {0, 1, 0, 4, 2, 6, 0, 1, 2, 6, 5, 7, 2, 6, 5, 7, 6, 7, 0, 1, 1, 3, 5, 7}},
    }};
    return bases;
}

// Initialising this constant forces the build at start-up; an earlier call from another static
// initialiser still works, because Instance builds on first use.
const bool kBuilt = (HexIndexTables::Instance(), true);
} // namespace

const HexIndexTables &HexIndexTables::Instance()
{
    static const HexIndexTables tables = [] {
        HexIndexTables built;
        built.Build();
        return built;
    }();
    (void)kBuilt;
    return tables;
}

void HexIndexTables::Build()
{
    static constexpr int kPermutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}};
    for (int m = 0; m < 256; ++m) {
        int set = m;
        int corners = 0;
        for (int c = 0; c < 8; ++c)
            corners += (m >> c) & 1;
        // With more than four corners set the complement is looked up, as it is cut along the same
        // edges: case 254 uses corner 0 alone.
        if (corners > 4)
            set = 255 & ~m;
        m_Cases[m].clear();
        bool found = false;
        for (int p = 0; p < 6 && !found; ++p) {
            for (int f = 0; f < 8 && !found; ++f) {
                // Bit 2 of f mirrors x, bit 1 y and bit 0 z.
                const int flips[3] = {(f >> 2) & 1, (f >> 1) & 1, f & 1};
                int sigma[8];
                int inverse[8];
                for (int e = 0; e < 8; ++e) {
                    int image = 0;
                    for (int a = 0; a < 3; ++a)
                        image |= (flips[a] ^ ((e >> a) & 1)) << kPermutations[p][a];
                    // sigma takes a base corner to the cell's corner, and inverse takes it back.
                    sigma[e] = image;
                    inverse[image] = e;
                }
                // Moves the pattern into base numbering. For m = 2, mirroring x sends corner 1 to
                // 0, giving code 1; its pairs 0-1, 0-4, 0-2 then become 1-0, 1-5, 1-3.
                int code = 0;
                for (int v = 0; v < 8; ++v) {
                    if ((set >> v) & 1)
                        code |= 1 << inverse[v];
                }
                for (const SBase &base : Bases()) {
                    if (base.code != code)
                        continue;
                    for (int q : base.triangles)
                        m_Cases[m].push_back(sigma[q]);
                    found = true;
                    break;
                }
            }
        }
    }
}
