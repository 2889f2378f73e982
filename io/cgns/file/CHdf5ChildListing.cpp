#include "io/cgns/file/CHdf5ChildListing.h"

#include "data/task/CReadProgress.h"

#include <hdf5.h>

#include <cstring>

namespace {

struct SWalk
{
    std::vector<double> *ids = nullptr;
    size_t first = 0;
    bool cancelled = false;
};

herr_t OpenChild(hid_t group, const char *name, const H5L_info_t *, void *data)
{
    auto &walk = *static_cast<SWalk *>(data);
    // The library keeps a node's data and link texts under such names.
    if (*name == ' ')
        return 0;
    const hid_t child = H5Gopen2(group, name, H5P_DEFAULT);
    // The library's listing ends at a child it cannot open.
    if (child < 0)
        return 1;
    double id = 0;
    static_assert(sizeof(child) == sizeof(id), "the library keeps HDF5 ids in doubles");
    std::memcpy(&id, &child, sizeof(id));
    walk.ids->push_back(id);
    const size_t opened = walk.ids->size() - walk.first;
    if (opened % CHdf5ChildListing::kChildrenBetweenLooks == 0 && !CReadProgress::Continue() &&
        CReadProgress::Stopping()) {
        walk.cancelled = true;
        return 1;
    }
    return 0;
}

// Appends the ids of the group's children as the library lists them.
bool Walk(hid_t group, std::vector<double> &ids)
{
    SWalk walk{&ids, ids.size()};
    H5E_BEGIN_TRY
    {
        // A group whose links are not indexed by creation fails the first
        // walk at once: the library then lists them by name.
        H5Literate(group, H5_INDEX_CRT_ORDER, H5_ITER_INC, nullptr, OpenChild, &walk);
        if (ids.size() == walk.first && !walk.cancelled)
            H5Literate(group, H5_INDEX_NAME, H5_ITER_INC, nullptr, OpenChild, &walk);
        if (walk.cancelled) {
            for (size_t c = walk.first; c < ids.size(); ++c) {
                hid_t child = -1;
                std::memcpy(&child, &ids[c], sizeof(child));
                H5Gclose(child);
            }
            ids.resize(walk.first);
        }
    }
    H5E_END_TRY;
    return !walk.cancelled;
}

} // namespace

bool CHdf5ChildListing::List(double parent, std::vector<double> &ids)
{
    hid_t group = -1;
    std::memcpy(&group, &parent, sizeof(group));
    return Walk(group, ids);
}

CHdf5ChildListing::EListed CHdf5ChildListing::ListLinked(double link, std::vector<double> &ids)
{
    hid_t node = -1;
    std::memcpy(&node, &link, sizeof(node));
    hid_t target = -1;
    H5E_BEGIN_TRY
    {
        H5L_info_t info;
        if (H5Lget_info(node, " link", &info, H5P_DEFAULT) >= 0 &&
            (info.type == H5L_TYPE_EXTERNAL || info.type == H5L_TYPE_SOFT))
            target = H5Gopen2(node, " link", H5P_DEFAULT);
    }
    H5E_END_TRY;
    if (target < 0)
        return EListed::Unwalked;
    const bool listed = Walk(target, ids);
    H5Gclose(target);
    return listed ? EListed::Listed : EListed::Cancelled;
}
