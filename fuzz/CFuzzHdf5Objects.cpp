#include "CFuzzHdf5Objects.h"

#include "FuzzEnvironment.h"

#include <hdf5.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Objects of files, which must all be closed.
struct SFileKind
{
    unsigned types;
    const char *name;
};
constexpr SFileKind kFileKinds[] = {{H5F_OBJ_FILE, "files"},
                                    {H5F_OBJ_GROUP, "groups"},
                                    {H5F_OBJ_DATASET, "data sets"},
                                    {H5F_OBJ_DATATYPE, "named types"},
                                    {H5F_OBJ_ATTR, "attributes"}};
// Names given per kind at most.
constexpr size_t kNamesShown = 8;

// Ids of no file. HDF5 counts them for no caller (H5Inmembers refuses its
// own kinds), but numbers the ids of each kind one after the other and
// never again: those numbered since the last check that are still valid
// were left open.
struct SLooseKind
{
    const char *name;
    hid_t (*make)();
    herr_t (*close)(hid_t);
};
hid_t MakeSpace()
{
    return H5Screate(H5S_SCALAR);
}
hid_t MakeType()
{
    return H5Tcopy(H5T_NATIVE_INT);
}
hid_t MakeList()
{
    return H5Pcreate(H5P_DATASET_XFER);
}
const SLooseKind kLooseKinds[] = {{"data spaces", &MakeSpace, &H5Sclose},
                                  {"types", &MakeType, &H5Tclose},
                                  {"property lists", &MakeList, &H5Pclose},
                                  {"error stacks", &H5Ecreate_stack, &H5Eclose_stack}};
constexpr size_t kLooseCount = sizeof(kLooseKinds) / sizeof(kLooseKinds[0]);

// The last id of each kind made before the inputs since the last check.
hid_t g_last[kLooseCount] = {};

// A new id of the kind, closed again: the last one of its kind.
hid_t LastId(const SLooseKind &kind)
{
    const hid_t id = kind.make();
    kind.close(id);
    return id;
}

// The object's name in its file (its file's name for a file).
std::string ObjectName(hid_t id, unsigned types)
{
    const auto name = [&](char *text, size_t size) {
        return types == H5F_OBJ_FILE   ? H5Fget_name(id, text, size)
               : types == H5F_OBJ_ATTR ? H5Aget_name(id, size, text)
                                       : H5Iget_name(id, text, size);
    };
    const ssize_t length = name(nullptr, 0);
    if (length <= 0)
        return "(no name)";
    std::vector<char> text(size_t(length) + 1, '\0');
    name(text.data(), text.size());
    return text.data();
}

} // namespace

void CFuzzHdf5Objects::NoteBaseline()
{
    for (size_t k = 0; k < kLooseCount; ++k)
        g_last[k] = LastId(kLooseKinds[k]);
}

void CFuzzHdf5Objects::CheckAllClosed()
{
    std::string left;
    // A named type is also an id of the types' kind: told once, as a named type.
    std::set<hid_t> ofFiles;
    for (const SFileKind &kind : kFileKinds) {
        const ssize_t count = H5Fget_obj_count(H5F_OBJ_ALL, kind.types);
        if (count <= 0)
            continue;
        std::vector<hid_t> ids(size_t(count), -1);
        const ssize_t listed = H5Fget_obj_ids(H5F_OBJ_ALL, kind.types, ids.size(), ids.data());
        left += "\n  " + std::to_string(count) + " " + kind.name + ":";
        for (ssize_t i = 0; i < listed; ++i) {
            ofFiles.insert(ids[size_t(i)]);
            if (size_t(i) < kNamesShown)
                left += " " + ObjectName(ids[size_t(i)], kind.types);
        }
    }
    for (size_t k = 0; k < kLooseCount; ++k) {
        const hid_t last = LastId(kLooseKinds[k]);
        long long open = 0;
        for (hid_t id = g_last[k] + 1; id < last; ++id)
            open += H5Iis_valid(id) > 0 && ofFiles.count(id) == 0;
        g_last[k] = last;
        if (open > 0)
            left += "\n  " + std::to_string(open) + " " + kLooseKinds[k].name;
    }
    FuzzCheck(left.empty(), ("HDF5 objects left open after the input:" + left).c_str());
}
