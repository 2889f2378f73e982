/*
 * Builds a closed sphere as a plain list of triangles, with three arrays kept parallel to the
 * vertices that give each one its pair of grid nodes and its weight.
 */
#include "support/view/IsoSphere.h"

#include <cmath>

SIsoSurfaceResult IsoSphere()
{
    constexpr int kRings = 8;
    constexpr int kSectors = 16;
    const DVector3D centre = IsoSphereCentre();
    const auto at = [&centre](int ring, int sector) {
        const double theta = M_PI * ring / kRings;
        const double phi = 2.0 * M_PI * sector / kSectors;
        return centre + DVector3D{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                                  std::cos(theta)} * kIsoSphereRadius;
    };
    SIsoSurfaceResult result;
    const auto add = [&](int ring, const DVector3D &p) {
        const bool pole = ring == 0 || ring == kRings;
        result.vertices.push_back(p);
        result.firstNodes.push_back(pole ? IVector3D{1, 1, 1} : IVector3D{2, 2, 2});
        result.secondNodes.push_back(IVector3D{3, 2, 2});
        result.weights.push_back(pole || p.x < centre.x ? 1.0 : 0.0);
    };
    for (int ring = 0; ring < kRings; ++ring) {
        for (int sector = 0; sector < kSectors; ++sector) {
            const int corners[4][2] = {{ring, sector}, {ring + 1, sector}, {ring + 1, sector + 1}, {ring, sector + 1}};
            // Cuts the quad along its diagonal 0-2, so vertices are repeated rather than shared: 8
            // x 16 x 6 = 768. At a pole two corners meet, which leaves one triangle of the pair
            // without area.
            for (int k : {0, 1, 2, 0, 2, 3})
                add(corners[k][0], at(corners[k][0], corners[k][1]));
        }
    }
    return result;
}
