#pragma once

#include "foundation/geometry/DVector3D.h"
#include "modules/frisa/model/zones/SZoneFaceRange.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Finds the pairs of zone faces that lie on one another: a face of one zone
// and a face of another qualify where nodes of each lie within the distance
// tolerance of the other face's surface and the face normals there differ
// by at most the angle tolerance, over a patch (not just a shared edge or
// corner). Each side's range is the IJK box of its qualifying nodes. The cells of every face are indexed in a uniform
// hash grid, so a node only meets the cells around it.
class CFaceProximitySearch
{
public:
    // The nodes of one face of a zone, M fastest (M = face axis + 1, N =
    // face axis + 2, modulo 3).
    struct SFace {
        qint64 zoneId = -1;
        qint32 face = 4;
        IVector3D dims{1, 1, 1};
        std::vector<DVector3D> nodes;
    };
    using Pair = std::pair<SZoneFaceRange, SZoneFaceRange>;
    using NodeAt = std::function<DVector3D(const IVector3D &)>;

    // The face of a zone of the dimensions, its nodes read through the
    // callable (1-based IJK).
    static SFace MakeFace(qint64 zoneId, qint32 face, const IVector3D &dims, const NodeAt &node);
    // Face axis, M and N axes of a face number.
    static int FaceAxis(qint32 face) { return face / 2; }
    static int MAxis(qint32 face) { return (face / 2 + 1) % 3; }
    static int NAxis(qint32 face) { return (face / 2 + 2) % 3; }

    CFaceProximitySearch(double angleDegrees, double distance);
    ~CFaceProximitySearch();

    void AddFace(SFace face);
    // The qualifying pairs, in the order their faces were added.
    std::vector<Pair> Search();

private:
    struct SIndexedFace;

    // The box of the face's nodes that lie near the other face, false when none.
    bool NearBox(const SIndexedFace &from, const SIndexedFace &to, SZoneFaceRange &range) const;

    double m_CosAngle;
    double m_Distance;
    std::vector<std::unique_ptr<SIndexedFace>> m_Faces;
};
