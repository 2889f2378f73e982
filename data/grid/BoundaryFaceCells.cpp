#include "data/grid/BoundaryFaceCells.h"

#include "data/grid/CUnstructuredGrid.h"

#include <algorithm>
#include <unordered_map>

std::vector<qint64> BoundaryFaceCells(const CUnstructuredGrid &zone, const GridBoundaryFaces &faces)
{
    std::vector<qint64> owners(faces.size(), -1);
    // The cells around each node of the patch, by the node's position here.
    std::unordered_map<qint64, size_t> position;
    for (const std::vector<qint64> &face : faces) {
        for (const qint64 node : face) {
            if (face.size() > 2)
                position.emplace(node, position.size());
        }
    }
    if (position.empty())
        return owners;
    std::vector<std::vector<qint64>> around(position.size());
    std::vector<qint64> nodes;
    const qint64 cells = zone.GetElementTableSize();
    for (qint64 e = 0; e < cells; ++e) {
        zone.GetElementNodes(e, nodes);
        for (const qint64 node : nodes) {
            const auto at = position.find(node);
            if (at != position.end())
                around[at->second].push_back(e);
        }
    }
    const auto holds = [&](qint64 node, qint64 cell) {
        const std::vector<qint64> &list = around[position.at(node)];
        return std::find(list.begin(), list.end(), cell) != list.end();
    };
    for (size_t f = 0; f < faces.size(); ++f) {
        const std::vector<qint64> &face = faces[f];
        if (face.size() < 3)
            continue;
        for (const qint64 cell : around[position.at(face.front())]) {
            if (std::all_of(face.begin() + 1, face.end(), [&](qint64 node) { return holds(node, cell); })) {
                owners[f] = cell;
                break;
            }
        }
    }
    return owners;
}
