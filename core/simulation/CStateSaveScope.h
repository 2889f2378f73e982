#pragma once

#include <QtGlobal>

// Marks a save of the program's state (an undo step, a display record) in
// progress on this thread: nothing it reads changes until the outermost
// scope ends, so that what the save works out once may be kept for its
// length.
class CStateSaveScope
{
public:
    CStateSaveScope();
    ~CStateSaveScope();
    CStateSaveScope(const CStateSaveScope &) = delete;
    CStateSaveScope &operator=(const CStateSaveScope &) = delete;

    // The number of the save open on this thread, unique in the process;
    // 0 when none is.
    static quint64 Current();
};
