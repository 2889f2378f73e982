#pragma once

#include "gui/dialogs/CColormapDialog.h"
#include "view/colormaps/SColormapSettings.h"

#include <QObject>
#include <QPointer>

class CDisplayCommands;
class CMainWindow;
class CRangeSlider;
class CSelectable;
class QAction;
class QCheckBox;
class QLineEdit;

// The window's widgets the variable, threshold and colormap commands read
// or answer.
struct SVariableCommandWidgets
{
    QLineEdit *scalarField = nullptr;
    QLineEdit *vectorField = nullptr;
    QAction *browseScalar = nullptr;
    QAction *browseVector = nullptr;
    QAction *browseThreshold = nullptr;
    QCheckBox *thresholdEnable = nullptr;
    CRangeSlider *thresholdSlider = nullptr;
    QLineEdit *thresholdMin = nullptr;
    QLineEdit *thresholdMax = nullptr;
    QCheckBox *bindLocal = nullptr;
    QAction *localRange = nullptr;
    QAction *globalRange = nullptr;
    QAction *toggleLegend = nullptr;
    QAction *colormap = nullptr;
    QAction *colormapDialog = nullptr;
    QAction *vectorDialog = nullptr;
};

// The scalar, vector and threshold variables of the selection, the
// threshold range, the colormap ranges, bindings and legends, and the
// colormap and vector dialogs, on the active view's selection.
class CVariableCommands : public QObject
{
    Q_OBJECT

public:
    enum Kind_e { Scalar = 0, Vector = 1, Threshold = 2 };

    CVariableCommands(CMainWindow &window, CDisplayCommands &display, const SVariableCommandWidgets &widgets);
    const SVariableCommandWidgets &Widgets() const { return m_Widgets; }

    // Gives the selection the variable (-1 for none) of the kind; a scalar
    // also unbinds the colormaps from their local range and gives them a
    // copy of the window's colormap over the selection's own range.
    void ApplyVariable(int kind, qint64 variableId);
    // The variable of the simulation whose name is the text, case ignored,
    // of the kind; -1 when none is.
    static qint64 FindVariableByName(qint64 simulationId, int kind, const QString &text);

    // The template the variable commands copy; the colormap tools edit it.
    SColormapSettings &Colormap() { return m_Colormap; }
    CColormapDialog *GetColormapDialog() const { return m_pColormapDialog; }
    // The items that "Colormap Dialog" edits while it runs; it deselects
    // them until it closes. Empty otherwise.
    QVector<ISelectable *> ColormapDialogItems() const;

public slots:
    void SlotOnScalarFunctionEntered();
    void SlotOnVectorFunctionEntered();
    void SlotBrowseScalar() { Browse(Scalar); }
    void SlotBrowseVector() { Browse(Vector); }
    void SlotBrowseThreshold() { Browse(Threshold); }
    void SlotMinThresholdChanged(double value) { HandleMoved(0, value); }
    void SlotMaxThresholdChanged(double value) { HandleMoved(1, value); }
    void SlotMinThresholdEditingFinished() { FieldEdited(0); }
    void SlotMaxThresholdEditingFinished() { FieldEdited(1); }
    void SlotThresholdEnable(bool enable);
    void SlotLocalRange() { ApplyRange(true); }
    void SlotGlobalRange() { ApplyRange(false); }
    void SlotBindLocalRange(bool bind);
    void SlotToggleColormapLegend();
    void SlotColormap();
    void SlotColormapDialog();
    void SlotVectorDialog();

private:
    void FunctionEntered(int kind);
    // The targets take the variable of the kind (a threshold also the
    // range), a scalar the colormap over their range; the views drawn.
    // With `looks`, a scalar's giving and the readying of the view's paint
    // look at the read progress between blocks: false once its Cancel
    // stopped them, nothing drawn.
    bool GiveVariable(int kind, qint64 variableId, const std::pair<double, double> &range,
                      const QVector<CSelectable *> &targets, bool looks = false);
    // The kind's field shows the variable the targets share again (a read
    // of its values was cancelled).
    void ShowCommonVariable(int kind, const QVector<CSelectable *> &targets);
    void Browse(int kind);
    void HandleMoved(int handle, double value);
    void FieldEdited(int handle);
    void ApplySliderRange();
    void ApplyRange(bool local);

    CMainWindow &m_Window;
    CDisplayCommands &m_Display;
    SVariableCommandWidgets m_Widgets;
    SColormapSettings m_Colormap;
    QPointer<CColormapDialog> m_pColormapDialog;
    const CColormapDialog *m_pRunningColormapDialog = nullptr;
};
