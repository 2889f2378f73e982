/*
 * Keeps one constructor pointer for each common dock, filled by static objects at load time and
 * looked up later by dock.
 */
#include "gui/docks/CommonDocks.h"

namespace
{
CommonDockConstructor &Constructor(CommonDock_e dock)
{
    // A local static can be used whichever source file's static objects run first; entries start
    // as null.
    static CommonDockConstructor table[int(CommonDock_e::Count)] = {};
    return table[int(dock)];
}
} // namespace

void InstallCommonDockConstructor(CommonDock_e dock, CommonDockConstructor constructor)
{
    // Count is the table's size, not a valid index. A second installation for a dock replaces the
    // first.
    if (dock != CommonDock_e::Count)
        Constructor(dock) = constructor;
}

CommonDockConstructor FindCommonDockConstructor(CommonDock_e dock)
{
    return dock == CommonDock_e::Count ? nullptr : Constructor(dock);
}
