#pragma once

#include <vector>

// The children of a node of an HDF5 CGNS file as the CGNS library lists
// them (cgio_children_ids: every group linked from the node's group but
// those named with a leading blank, opened in creation order, else by
// name, the id of each being its opened group; for a link node, those of
// the group its " link" leads to, whatever its " path" says), in one walk
// of the group's links that looks for the read's Cancel between its
// steps. The library opens every child at each call, whatever part of
// them it is asked for, so that listing in parts would cost a walk a part.
class CHdf5ChildListing
{
public:
    // Children opened between two looks for the Cancel.
    static constexpr int kChildrenBetweenLooks = 256;

    enum class EListed
    {
        Listed,
        Cancelled,
        // Not walked, nothing opened: the library is to list them.
        Unwalked
    };

    // Appends the ids of the children of `parent`, which must be no link,
    // to `ids`; false when the read was cancelled, the ids this listing
    // opened released.
    static bool List(double parent, std::vector<double> &ids);
    // The same for the link node `link`: the group its " link" (an
    // external or soft HDF5 link) leads to is opened, walked and closed,
    // as the library does. Unwalked when " link" is no such link or does
    // not lead to a group.
    static EListed ListLinked(double link, std::vector<double> &ids);
};
