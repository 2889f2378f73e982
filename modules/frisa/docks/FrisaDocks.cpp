/*
 * Keeps one maker per dock in a table that starts out null, with Count as a bound and not a dock.
 */
#include "modules/frisa/docks/FrisaDocks.h"

namespace
{
FrisaDockMaker &Maker(FrisaDock_e dock)
{
    // Built on first use, so installers running during static initialisation find it ready in
    // whatever order the sources are initialised.
    static FrisaDockMaker table[int(FrisaDock_e::Count)] = {};
    return table[int(dock)];
}
} // namespace

void InstallFrisaDockMaker(FrisaDock_e dock, FrisaDockMaker maker)
{
    if (dock != FrisaDock_e::Count)
        Maker(dock) = maker;
}

FrisaDockMaker FindFrisaDockMaker(FrisaDock_e dock)
{
    return dock == FrisaDock_e::Count ? nullptr : Maker(dock);
}
