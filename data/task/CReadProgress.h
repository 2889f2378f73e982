#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

class ITaskProgress;

// The progress of file work the user waits for in the program's own
// process (an Analyze, an import). The gesture makes a scope on the
// application's thread; reads call Step between their steps. Past kDelay
// the task manager's modal indicator shows with Cancel, and each Step after
// it lets the window paint (every kPaintInterval at most, and after a paint
// at least kPaintShare times as long as it took). Once the user
// cancelled, Step throws SCancelled, which the gesture's Run catches.
// Scopes nest: the outermost one owns the indicator and the inner ones
// name their work in it; a cancel ends the outermost. Outside a scope, off
// the application's thread and while the window paints, Step does
// nothing.
class CReadProgress
{
public:
    struct SCancelled
    {
    };

    // While one lives, Step does not throw: work runs beside the caller
    // that an unwinding would leave behind, or what is made must be made
    // whole. Unless `paints`, the window does not paint either: an item
    // loads under its own lock, which a paint may ask for.
    class CHold
    {
    public:
        explicit CHold(bool paints = false);
        ~CHold();
        CHold(const CHold &) = delete;
        CHold &operator=(const CHold &) = delete;

    private:
        bool m_bActive = false;
        bool m_bQuiet = false;
    };

    // While one lives, the items that load are the caller's own, which no
    // paint reaches: the holds of their loads let the window paint, though
    // a cancel still waits until they are loaded.
    class CPrivateLoads
    {
    public:
        CPrivateLoads();
        ~CPrivateLoads();
        CPrivateLoads(const CPrivateLoads &) = delete;
        CPrivateLoads &operator=(const CPrivateLoads &) = delete;

    private:
        bool m_bActive = false;
    };

    // While one lives, the indicator shows `label` without its Cancel and
    // the looks (Continue) paint it: the work under it is done whole (an
    // undo step applied). Outside a scope, or while another one lives, it
    // does nothing.
    class CWhole
    {
    public:
        explicit CWhole(const QString &label);
        ~CWhole();
        CWhole(const CWhole &) = delete;
        CWhole &operator=(const CWhole &) = delete;

    protected:
        CWhole(const QString &label, bool afterCancel);

    private:
        bool m_bActive = false;
    };

    // The same after the user's Cancel only, the looks still answering
    // false: what the cancelled work left is put back under it. Before a
    // Cancel it does nothing.
    class CPutBack : public CWhole
    {
    public:
        explicit CPutBack(const QString &label) : CWhole(label, true) {}
    };

    explicit CReadProgress(const QString &label);
    ~CReadProgress();
    CReadProgress(const CReadProgress &) = delete;
    CReadProgress &operator=(const CReadProgress &) = delete;

    // Runs `read` in this scope; false when the user cancelled it. An inner
    // scope passes the cancel on to the outermost one.
    bool Run(const std::function<void()> &read);
    // Runs `read` in a scope labelled "Reading <what>..." and returns what
    // it returns. Cancelled, it returns false, and the outermost scope
    // notes so once its indicator is closed, in a plain note under `title`
    // less a trailing " Error": "Reading <what> was cancelled.".
    static bool Read(const QString &title, const QString &what, const std::function<bool()> &read);
    // The title of the gesture the outermost Read on this thread runs for,
    // under which what it refuses is told ("CGNS" for Analyze... > CGNS,
    // "Import CGNS Files Error" for an import); `fallback` outside one.
    static QString Title(const QString &fallback);

    // Between two steps of a read. Throws SCancelled once cancelled.
    static void Step();
    // The same for a caller that tidies up before it stops: false once
    // cancelled; never throws.
    static bool Continue();
    // Whether a scope is open on this thread.
    static bool Active();
    // After the user answered a question: an indicator that has not shown
    // yet waits its delay again.
    static void Restart();
    // Whether Step would throw here: the user cancelled and no hold waits.
    static bool Stopping();
    // Whether the user cancelled the read this thread runs in, held or not.
    static bool Cancelled();

    // For tests: called at each look of a read on the application's thread
    // (Step, Continue; not while the window paints) with its number from
    // the outermost scope's start; true shows the indicator at the next
    // look that may paint, as past its delay. Returns the hook before.
    using LookHook = std::function<bool(qint64 look)>;
    static LookHook SetLookHook(LookHook hook);

    // Milliseconds from the outermost scope's start until the indicator
    // shows, and between two paints.
    static constexpr int kDelay = 1000;
    static constexpr int kPaintInterval = 100;
    static constexpr int kPaintShare = 4;

private:
    struct SState;
    // The outermost scope's state; null outside a scope.
    static SState *Shared();
    void ShowLabel(const QString &label);

    QString m_label;
    CReadProgress *m_pOuter = nullptr;
    std::unique_ptr<SState> m_pState;
    bool m_bActive = false;
};
