#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QVector>

#include <functional>
#include <utility>

class CMainWindow;
class CSelectable;
class ISimulation;
class QAction;
class QSlider;
struct SColormapSettings;

// The window's widgets the display commands read or answer.
struct SDisplayCommandWidgets
{
    QAction *applyToChildren = nullptr;
    QAction *show = nullptr;
    QAction *hide = nullptr;
    QList<QAction *> displayTypes; // Outline ... Vector, types 0 to 6
    QAction *gridOnNodes = nullptr;
    QAction *gridOnCellCenter = nullptr;
    QAction *showNodes = nullptr;
    QAction *hideNodes = nullptr;
    QAction *showHoles = nullptr;
    QAction *hideHoles = nullptr;
    QAction *geometryColor = nullptr;
    QAction *scalarColor = nullptr;
    QAction *shadeColor = nullptr;
    QAction *wireframeColor = nullptr;
    QAction *lineThickness = nullptr;
    QAction *rainbowColor = nullptr;
    QAction *transparency = nullptr;       // the transparency button's action
    QAction *globalTransparency = nullptr; // opens the transparency dialog
    QList<QAction *> demotion;             // None, Wireframe, Bounding Box
    QSlider *transparencySlider = nullptr;
};

// The display commands on the selected objects of the active view: each
// finds the selection of the view's simulation and gives every object one
// value, with the state of "Apply to children", inside one edit bracket,
// then redraws the view.
class CDisplayCommands : public QObject
{
    Q_OBJECT

public:
    CDisplayCommands(CMainWindow &window, const SDisplayCommandWidgets &widgets);
    const SDisplayCommandWidgets &Widgets() const { return m_Widgets; }

    // The active view id and the id of the simulation it shows, -1 for none.
    qint64 ViewId() const;
    qint64 SimulationId() const;
    ISimulation *ViewSimulation() const;
    // The selected objects of the active view's simulation, registry order.
    QVector<CSelectable *> Selection() const;
    bool ApplyToChildren() const;

    // Calls the operation with the children flag on every selected object
    // in the frame of one command; nothing without a selection. Show and
    // Hide close the bracket before the redraw (closeFirst).
    void ApplyToSelection(const std::function<void(CSelectable &, bool)> &operation, bool closeFirst = false);

    void ApplyVisible(bool visible);
    void ApplyDisplayType(int type);
    void ApplyNodeVisible(bool visible);
    void ApplyDisplayOnNodes(bool onNodes);
    void ApplyShowHoles(bool show);
    void ApplyGeometricColor(bool geometric);
    // The stored wireframe (true) or shade colour.
    void ApplyStoredColor(bool wireframe);
    void ApplyLineThickness(double thickness);
    void ApplyThresholdEnable(bool enable);
    void ApplyThresholdRange(const std::pair<double, double> &range);
    void ApplyColormapSettings(const SColormapSettings &settings);
    // The selection, else every object of the view's simulation; no bracket.
    void ApplyAlphaPercent(int percent);
    // Every object of the view's simulation, selected or not.
    void ApplyLineThicknessToAll(double thickness);
    // 0 none, 1 wireframe, 2 bounding boxes while any view's camera moves.
    void SetDemotionMode(int mode);

    QColor GetShadeColor() const { return m_ShadeColor; }
    QColor GetWireframeColor() const { return m_WireframeColor; }

public slots:
    void SlotShadedColor();
    void SlotWireframeColor();
    // Asks for the thickness and applies it on OK only.
    void SlotLineThickness();
    void SlotRainbowColor();
    void SlotTransparency();
    void SlotGlobalTransparency();

private:
    // The objects transparency reaches.
    QVector<CSelectable *> TransparencyTargets() const;
    void AskAndApplyColor(bool wireframe);

    CMainWindow &m_Window;
    SDisplayCommandWidgets m_Widgets;
    QColor m_ShadeColor;
    QColor m_WireframeColor;
};
