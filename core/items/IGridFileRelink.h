#pragma once

#include <QString>

// An item whose grid file, not found where it was saved, can be found
// again in another file: it says why a file cannot be its grid and takes
// one it accepts. The grid issues dialog asks items that have it.
class IGridFileRelink
{
public:
    virtual ~IGridFileRelink() = default;

    // Why the file cannot be the item's grid, naming the fault in the
    // user's words; empty when it can.
    virtual QString GridFileRefusal(const QString &file) const = 0;
    // Takes the file as its grid and registers it; the grid status says
    // whether that worked. What the user is to hear of the file taken, in
    // the user's words: how its mesh differs from the one the item stood
    // on; empty when it does not.
    virtual QString TakeGridFile(const QString &file) = 0;
};
