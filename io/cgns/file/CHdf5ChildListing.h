#pragma once

#include <vector>

// The children of a node of an HDF5 CGNS file as the CGNS library lists
// them (cgio_children_ids: every group linked from the node's group but
// those named with a leading blank, opened in creation order, else by
// name, the id of each being its opened group), in one walk of the node's
// links that looks for the read's Cancel between its steps. The library
// opens every child at each call, whatever part of them it is asked for,
// so that listing in parts would cost a walk a part.
class CHdf5ChildListing
{
public:
    // Children opened between two looks for the Cancel.
    static constexpr int kChildrenBetweenLooks = 256;

    // Appends the ids of the children of `parent`, which must be no link
    // (the library lists a link's children through it), to `ids`; false
    // when the read was cancelled, the ids this listing opened released.
    static bool List(double parent, std::vector<double> &ids);
};
