/*
 * Lets long reads on the application's thread keep the window alive and be cancelled. Scopes form
 * a stack through t_pScope and m_pOuter, with one SState owned by the outermost, so they must end
 * in the reverse order of their making. Step asks Continue, which shows the indicator and runs the
 * event loop when a look is due. The Cancel handler sets a flag in the state, Step then throws
 * SCancelled, and each inner Run passes it on until the outermost turns it into false.
 */
#include "data/task/CReadProgress.h"

#include "data/task/CTaskManager.h"
#include "data/task/ITaskProgress.h"
#include "foundation/IPromptService.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <utility>

namespace
{

// Set on the application's thread only.
thread_local CReadProgress *t_pScope = nullptr;
// Counters rather than flags, because holds nest: t_nHolds keeps Step from throwing, t_nQuiet
// keeps Continue from painting, and t_nPrivateLoads keeps new holds from being quiet.
thread_local int t_nHolds = 0;
thread_local int t_nQuiet = 0;
thread_local int t_nPrivateLoads = 0;

CReadProgress::LookHook &InstalledLookHook()
{
    static CReadProgress::LookHook hook;
    return hook;
}

bool OnApplicationThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

} // namespace

// What the outermost scope keeps for all.
struct CReadProgress::SState
{
    QElapsedTimer clock;
    qint64 nextLook = kDelay;
    qint64 looks = 0;
    std::unique_ptr<ITaskProgress> progress;
    QString label;
    // The title of the outermost Read's gesture.
    QString title;
    bool cancelled = false;
    bool painting = false;
    // Without the Cancel: putting back what a cancelled work left
    // (CPutBack), or work done whole (CWhole).
    bool puttingBack = false;
};

// What was counted is remembered, so the destructor takes back exactly that even if a scope opened
// or closed meanwhile. A hold made before a CPrivateLoads stays quiet.
CReadProgress::CHold::CHold(bool paints)
    : m_bActive(t_pScope != nullptr), m_bQuiet(m_bActive && !paints && t_nPrivateLoads == 0)
{
    if (m_bActive)
        ++t_nHolds;
    if (m_bQuiet)
        ++t_nQuiet;
}

CReadProgress::CHold::~CHold()
{
    if (m_bActive)
        --t_nHolds;
    if (m_bQuiet)
        --t_nQuiet;
}

CReadProgress::CWhole::CWhole(const QString &label) : CWhole(label, false)
{
}

CReadProgress::CWhole::CWhole(const QString &label, bool afterCancel)
{
    SState *state = Shared();
    // Only the object that sets the flag clears it: a CWhole inside another stays inactive and
    // leaves the outer one's label.
    if (state == nullptr || state->puttingBack || (afterCancel && !state->cancelled))
        return;
    m_bActive = true;
    state->puttingBack = true;
    state->label = label;
    if (state->progress) {
        state->progress->SetLabelText(label);
        state->progress->SetCancelButtonText(QString());
    }
}

CReadProgress::CWhole::~CWhole()
{
    if (SState *state = Shared(); m_bActive && state)
        state->puttingBack = false;
}

CReadProgress::CPrivateLoads::CPrivateLoads() : m_bActive(t_pScope != nullptr)
{
    if (m_bActive)
        ++t_nPrivateLoads;
}

CReadProgress::CPrivateLoads::~CPrivateLoads()
{
    if (m_bActive)
        --t_nPrivateLoads;
}

CReadProgress::CReadProgress(const QString &label) : m_label(label), m_bActive(OnApplicationThread())
{
    if (!m_bActive)
        return;
    m_pOuter = t_pScope;
    if (m_pOuter == nullptr) {
        m_pState = std::make_unique<SState>();
        m_pState->clock.start();
    }
    // Set before ShowLabel, which finds the shared state by way of t_pScope.
    t_pScope = this;
    ShowLabel(m_label);
}

CReadProgress::~CReadProgress()
{
    if (!m_bActive)
        return;
    t_pScope = m_pOuter;
    if (m_pOuter) {
        m_pOuter->ShowLabel(m_pOuter->m_label);
        return;
    }
    if (m_pState->progress) {
        // The handler refers to the state, which is destroyed with this scope, so it is taken off
        // before the indicator closes.
        m_pState->progress->SetAbortHandler(nullptr);
        m_pState->progress->Close();
    }
}

void CReadProgress::ShowLabel(const QString &label)
{
    SState &state = *Shared();
    state.label = label;
    if (state.progress)
        state.progress->SetLabelText(label);
}

bool CReadProgress::Run(const std::function<void()> &read)
{
    try {
        read();
        return true;
    } catch (const SCancelled &) {
        if (m_bActive && m_pOuter)
            throw;
        return false;
    }
}

bool CReadProgress::Read(const QString &title, const QString &what, const std::function<bool()> &read)
{
    bool result = false;
    bool outermost = false;
    {
        // The block around this scope ends it, and with it the indicator, before the note below
        // opens.
        CReadProgress reading(QStringLiteral("Reading %1...").arg(what));
        outermost = reading.m_pOuter == nullptr;
        // Off the application's thread m_pOuter is null too, but there is no state to hold a
        // title.
        if (outermost && reading.m_pState)
            reading.m_pState->title = title;
        if (reading.Run([&] { result = read(); }))
            return result;
    }
    // A cancel is no fault: it is noted under the gesture's name.
    if (outermost) {
        QString gesture = title;
        if (gesture.endsWith(QLatin1String(" Error")))
            gesture.chop(6);
        IPromptService::Instance().Information(nullptr, gesture, QStringLiteral("Reading %1 was cancelled.").arg(what));
    }
    return false;
}

QString CReadProgress::Title(const QString &fallback)
{
    const SState *state = Shared();
    return state != nullptr && !state->title.isEmpty() ? state->title : fallback;
}

bool CReadProgress::Active()
{
    return t_pScope != nullptr;
}

CReadProgress::SState *CReadProgress::Shared()
{
    CReadProgress *scope = t_pScope;
    if (scope == nullptr)
        return nullptr;
    // Only the outermost scope has an m_pState.
    while (scope->m_pOuter)
        scope = scope->m_pOuter;
    return scope->m_pState.get();
}

bool CReadProgress::Continue()
{
    SState *shared = Shared();
    if (shared == nullptr)
        return true;
    SState &state = *shared;
    // While puttingBack is set, work goes on after a Cancel: looks may still paint but answer
    // false, so Step throws there unless a CHold lives.
    if (state.cancelled && !state.puttingBack)
        return false;
    // The event loop below may run code that looks again; it must not start a second paint inside
    // the first.
    if (state.painting)
        return !state.cancelled;
    // A nextLook of zero is already past on the clock, so the time check below lets the look
    // through.
    if (const LookHook &hook = InstalledLookHook(); hook && hook(++state.looks))
        state.nextLook = 0;
    // The hook may have played the user's Cancel.
    if (state.cancelled && !state.puttingBack)
        return false;
    if (t_nQuiet > 0)
        return !state.cancelled;
    const qint64 now = state.clock.elapsed();
    if (now < state.nextLook)
        return !state.cancelled;
    state.nextLook = now + kPaintInterval;
    state.painting = true;
    // If no indicator could be made the events still run, and the next due look tries again.
    if (!state.progress) {
        state.progress = CTaskManager::Instance()->CreateProgress();
        if (state.progress) {
            state.progress->SetLabelText(state.label);
            state.progress->SetCancelButtonText(state.puttingBack ? QString() : QStringLiteral("Cancel"));
            state.progress->SetAbortHandler([&state] { state.cancelled = true; });
            state.progress->Open();
        }
    }
    QCoreApplication::processEvents();
    // A window that takes long to paint (views of many objects) is painted
    // less often, so that the read keeps most of the time.
    const qint64 painted = state.clock.elapsed();
    // A paint from 1000 to 1300 ms puts the next one at 1300 + max(100, 4 * 300) = 2500; one from
    // 1000 to 1020 puts it at 1020 + max(100, 80) = 1120.
    state.nextLook = painted + std::max<qint64>(kPaintInterval, kPaintShare * (painted - now));
    state.painting = false;
    return !state.cancelled;
}

void CReadProgress::Restart()
{
    SState *state = Shared();
    // After an answer at 5000 ms the indicator comes at 6000 at the earliest.
    if (state != nullptr && !state->progress)
        state->nextLook = state->clock.elapsed() + kDelay;
}

bool CReadProgress::Stopping()
{
    // Reads the flag without a look, so it neither paints nor takes in a new Cancel.
    const SState *state = Shared();
    return state != nullptr && t_nHolds == 0 && state->cancelled;
}

bool CReadProgress::Cancelled()
{
    const SState *state = Shared();
    return state != nullptr && state->cancelled;
}

CReadProgress::LookHook CReadProgress::SetLookHook(LookHook hook)
{
    return std::exchange(InstalledLookHook(), std::move(hook));
}

void CReadProgress::Step()
{
    if (t_pScope == nullptr)
        return;
    // Continue comes first so that a hold stops only the throw: a look still happens under it, and
    // a Cancel noted there makes the first Step after the last hold throw.
    if (!Continue() && t_nHolds == 0)
        throw SCancelled();
}
