#pragma once

#include "selection/selectables/CSelectable.h"
#include <QObject>
#include <QPointer>

class CDisplayCommands;
class CMainWindow;
class QAction;

// The window's actions the edit and selection commands answer.
struct SEditCommandWidgets
{
    QAction *deleteItems = nullptr;
    QAction *duplicate = nullptr;
    QAction *selectAll = nullptr;
    QAction *deselectAll = nullptr;
    QAction *toggleSelection = nullptr;
    QAction *selectAdjacent = nullptr;
    QAction *resetTransform = nullptr;
    QAction *unify = nullptr;
    QAction *angleLimit = nullptr;
};

// Delete and duplicate, the selection commands, Reset Transform, the angle
// limit dialog and Unify, which copies one object's display settings to the
// objects selected after it.
class CEditCommands : public QObject
{
    Q_OBJECT

public:
    CEditCommands(CMainWindow &window, CDisplayCommands &display, const SEditCommandWidgets &widgets);
    const SEditCommandWidgets &Widgets() const { return m_Widgets; }

    CSelectable *GetUnifySource() const { return m_pUnifySource; }
    bool IsUnifyWaiting() const { return m_bUnifyWaiting; }

public slots:
    void SlotDelete() { EditSelection(false); }
    void SlotDuplicate() { EditSelection(true); }
    void SlotSelectAll();
    void SlotDeselectAll();
    void SlotToggleSelection();
    void SlotSelectAdjacent();
    void SlotResetTransform();
    void SlotAngleLimit();
    void SlotUnify();
    void SlotSelectionChangedForUnify(qint64 viewId, qint64 simulationId);

private:
    void EditSelection(bool duplicate);
    // Runs the registry's selection command for the view and simulation,
    // then redraws the view.
    void Select(void (*command)(qint64, qint64));

    CMainWindow &m_Window;
    CDisplayCommands &m_Display;
    SEditCommandWidgets m_Widgets;
    QPointer<CSelectable> m_pUnifySource;
    bool m_bUnifyWaiting = false;
};
