#pragma once

class ISimulation;
class QByteArray;

// One command's frame: the wait cursor, shown before the work by one pass of
// pending events, and one edit bracket on the simulation when there is one.
// The bracket may end early; what is still open ends with the scope.
class CCommandScope
{
public:
    // With held, the bracket of the holder of the simulation's held edit
    // (ISimulation::BeginHeldEdit).
    explicit CCommandScope(ISimulation *simulation, bool waitCursor = true, bool held = false);
    ~CCommandScope();
    CCommandScope(const CCommandScope &) = delete;
    CCommandScope &operator=(const CCommandScope &) = delete;

    void EndEdit();
    // The bracket closed with the state the caller took since its last
    // change (ISimulation::EndEditAt), or closed discarded.
    void EndEditAt(const QByteArray &now);
    void DiscardEdit();

private:
    ISimulation *m_pSimulation;
    bool m_bWaitCursor;
};
