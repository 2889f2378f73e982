#pragma once

#include "support/gui/WindowGestures.h"

#include "foundation/geometry/DVector3D.h"

#include <QList>
#include <QVector>
#include <QPair>
#include <QStringList>
#include <Qt>

#include <functional>

class CMainWindow;
class CPlot3DWindowScene;
class CZone;
class ISimulation;
class CItemPanel;
class COpenGLDrawer;
class ISelectable;
class QAction;
class QMainWindow;
class QWidget;

// The window's own action with the text ("Delete", "Undo"), or null.
QAction *WindowAction(CMainWindow &window, const QString &text);
// Triggers the shown, enabled entry and lets the window handle it; false
// for a missing or disabled entry.
bool TriggerEntry(QAction *entry);
// The lines of the text file, or one line saying it cannot be read.
QStringList FileLines(const QString &fileName);
// "File" > "Import" > "Plot3D..." of the wing the scene writes into the
// folder, both blocks chosen; the simulation's zones, none when the grid or
// the entry is missing.
QVector<CZone *> ImportWingZones(const QMainWindow &window, CPlot3DWindowScene &scene, const QString &folder,
                                 const ISimulation &simulation);
// The view turned, from the start camera, so that the wing's first zone
// shows its I faces and the second zone its Imin face.
void TurnToWingFaces(COpenGLDrawer &view);
// Picks the zone's face under the point in the pane, with the modifiers, as
// PickInView does; false when it is not under the point.
bool PickZoneFace(COpenGLDrawer &view, qint64 viewId, const CZone &zone, qint64 face, const DVector3D &point,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Closes the boundary-condition dock that a new BC opens, by its Close
// button, so that the pane gets its width back.
void CloseBCDock(const QMainWindow &window);
// Closes the shown dock of the object name by its Close button.
void CloseDock(const QMainWindow &window, const QString &objectName);
// Closes the shown dock, a new item's dock, by its Close button.
void CloseDockByButton(QWidget *dock);

// Drawn afresh, the pointer put over the point and Toggle Hover (the space
// key) pressed until a wanted candidate is highlighted, then that candidate
// clicked with the modifiers, as a user picks what lies under the pointer;
// the picked selectable, or null when none under the point is wanted.
ISelectable *PickInView(COpenGLDrawer &view, qint64 viewId, const DVector3D &point,
                        const std::function<bool(const ISelectable &)> &wanted,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The lines of the written input file against the expected file, each
// placeholder of the expected text ("<version>" and the like) replaced
// first; the second line, the time of writing, only has to have its form.
void ExpectInputFileLines(const QString &written, const QString &expectedFile,
                          const QList<QPair<QString, QString>> &placeholders);
// "File" > "Export" > "Input File..." to the path through the scripted save
// dialog; the written geometry file against the expected file, with the
// product version and the grid put in.
void ExpectExportedGeometry(const QMainWindow &window, const QString &path, const QString &expectedFile,
                            const QString &grid);
