#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVector>
#include <QtCore/qnamespace.h>
#include <QtGlobal>

// The newest version of the restart files, which complete restart files are
// written with (from 1.8 they name their simulations); newer files are
// skipped. Simulation restart files keep the version their layout has.
constexpr double kRestartFileVersion = 1.8;
constexpr double kSimulationRestartFileVersion = 1.7;
constexpr double kNamedSimulationsVersion = 1.8;

// One pane of a layout record: kind 0 a 3D pane (last: its pane number),
// kind 2 an analysis pane (last: the id of the analysis item it shows).
struct SPaneEntry
{
    static constexpr qint64 kViewPane = 0;
    static constexpr qint64 kAnalysisPane = 2;

    qint64 kind = kViewPane;
    qint64 paneId = -1;
    qint64 viewId = -1;
    qint64 last = -1;

    bool operator==(const SPaneEntry &other) const
    {
        return kind == other.kind && paneId == other.paneId && viewId == other.viewId && last == other.last;
    }
};

// One splitter of the pane tree: two nested splitters or one pane.
struct SPaneLayoutNode
{
    qint64 orientation = Qt::Horizontal;
    QVector<qint32> sizes;
    QVector<SPaneLayoutNode> children;
    QVector<SPaneEntry> panes;
};

// One simulation of a view simulations record.
struct SViewSimulation
{
    qint64 moduleType = -1;
    QByteArray restartData;
    QByteArray displayState;
};

// The contents of a simulation restart file (".srst").
struct SSimulationRestart
{
    double version = kSimulationRestartFileVersion;
    qint64 moduleType = -1;
    QByteArray restartData;
    QByteArray displayState;
    QByteArray viewState;
};

// The contents of a complete restart file (".crst"), each record parsed.
struct SCompleteRestart
{
    double version = kRestartFileVersion;
    QByteArray filterState;
    QByteArray itemState;
    qint64 nextPaneId = 1;
    SPaneLayoutNode layout;
    QVector<qint64> viewIds;
    QVector<QVector<SViewSimulation>> viewSimulations; // one list per view id
    // The names the simulations' tabs showed, as many per view as its list;
    // none in files before 1.8.
    QVector<QStringList> viewSimulationNames;
    QVector<QByteArray> paneStates;                    // one per 3D pane, in tree order
    QVector<QByteArray> analysisItemKeys;              // one per analysis pane, in tree order
};
