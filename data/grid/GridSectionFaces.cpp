/*
 * Resolves a name to a list of faces, first among the grid's boundaries and then among the element
 * sections of an unstructured zone. A boundary's faces are returned in place, while a section's
 * are copied together from its runs.
 */
#include "data/grid/GridSectionFaces.h"

#include "data/grid/CUnstructuredGrid.h"

const GridBoundaryFaces *FindBoundaryPatch(IGrid &grid, const QString &name,
                                           std::shared_ptr<const GridBoundaryFaces> &gathered)
{
    gathered.reset();
    // The flag 1 asks for a load, which has to come before the patches and sections are read.
    const QStringList &names = grid.GetBoundaryNames(1);
    const auto *zone = dynamic_cast<const CUnstructuredGrid *>(grid.GetRootGrid());
    // A zone of many boundaries finds each by its index.
    const qint64 position = zone ? zone->BoundaryPosition(names, name) : names.indexOf(name);
    const std::vector<GridBoundaryFaces> &patches = grid.GetBoundaryFaces(1);
    // A boundary name without a patch ends the search; sections are not tried.
    if (position >= 0)
        return position < qint64(patches.size()) ? &patches[size_t(position)] : nullptr;
    if (!zone)
        return nullptr;
    for (const SGridSectionFaces &section : zone->GetSectionFaces()) {
        if (section.name != name)
            continue;
        auto faces = std::make_shared<GridBoundaryFaces>();
        for (const SGridSectionFaces::SRun &run : section.runs) {
            if (run.boundary < 0 || run.boundary >= qint64(patches.size()))
                continue;
            const GridBoundaryFaces &from = patches[size_t(run.boundary)];
            // Subtracting avoids overflow in first + count. With 10 faces, first 7 and count 3
            // pass, but count 4 is skipped.
            if (run.first < 0 || run.count < 0 || run.first > qint64(from.size()) - run.count)
                continue;
            faces->insert(faces->end(), from.begin() + run.first, from.begin() + run.first + run.count);
        }
        gathered = faces;
        return faces.get();
    }
    return nullptr;
}
