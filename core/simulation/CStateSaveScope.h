#pragma once

#include <QtGlobal>

#include <functional>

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

    // Between two items' records of a save or a put-back: the look of
    // the caller's progress (CLooks) on this thread, if any.
    static void Look();

    // While one lives, the saves on this thread look at `look` between the
    // records of their items, so that a progress the caller shows paints
    // and takes its Cancel, which the caller reads after the save.
    class CLooks
    {
    public:
        explicit CLooks(std::function<void()> look);
        ~CLooks();
        CLooks(const CLooks &) = delete;
        CLooks &operator=(const CLooks &) = delete;

    private:
        std::function<void()> m_Look;
        const std::function<void()> *m_pBefore;
    };
};
