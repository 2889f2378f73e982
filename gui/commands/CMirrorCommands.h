#pragma once

#include "core/simulation/DisplayTransforms.h"

#include <QList>
#include <QObject>

class CMainWindow;
class QAction;
class QLabel;
class QLineEdit;
class QSpinBox;

// The Mirror toolbar's widgets and the "Display Extension" action.
struct SMirrorCommandWidgets
{
    QList<QAction *> mirror;   // X, Y, Z
    QList<QAction *> periodic; // X, Y, Z
    QLabel *sectorsLabel = nullptr;
    QList<QSpinBox *> sectors; // X, Y, Z
    QLabel *offsetLabel = nullptr;
    QList<QLineEdit *> offsets; // X, Y, Z
    QAction *displayExtension = nullptr;
};

// Mirrored and periodic copies of the active view's simulation from the
// Mirror toolbar, under the copy limits, and the display-extension dialog.
// The toolbar always shows what the simulation manager holds for the pair.
class CMirrorCommands : public QObject
{
    Q_OBJECT

public:
    // Up to this many copies are drawn without asking.
    static constexpr qint64 kQuietTransformCount = 512;

    CMirrorCommands(CMainWindow &window, const SMirrorCommandWidgets &widgets);
    const SMirrorCommandWidgets &Widgets() const { return m_Widgets; }

    // Inverts one mirror flag (0 x, 1 y, 2 z).
    void ToggleMirrorDisplay(int axis);
    // Stores the toolbar's periodic flags and sector counts with the stored
    // mirror record, asking above 512 copies and refusing above the limit.
    void ApplyPeriodicSettings();
    void UpdateMirrorToolBar();

public slots:
    void SlotMirrorOffsetChanged();
    void SlotDisplayExtension();

private:
    bool ActivePair(qint64 &viewId, qint64 &simulationId) const;
    SPeriodicSettings ToolBarPeriodic() const;
    // Asks about the copies of the records when there are many; false when
    // refused or declined.
    static bool AcceptCount(const SMirrorSettings &mirror, const SPeriodicSettings &periodic);
    // Stores a mirror record with the toolbar's periodic record, or nothing
    // when the count is refused or declined.
    void StoreMirror(const SMirrorSettings &mirror);

    CMainWindow &m_Window;
    SMirrorCommandWidgets m_Widgets;
};
