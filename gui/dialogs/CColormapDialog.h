#pragma once

#include "view/annotations/CAnnotationColormap.h"
#include "view/colormaps/SColormapSettings.h"

#include <QDialog>
#include <QVector>

#include <functional>
#include <memory>
#include <utility>

class CSelectable;
class ISelectable;
class ISimulation;
class QHideEvent;
class QShowEvent;
struct SColormapDialogForm;

// Edits, live, how the objects selected in one view of one simulation are
// coloured (preset, range, contour count) and the colour legends that go
// with them. OK keeps the changes; Cancel, Escape and the close button put
// back what the objects and legends held when the dialog was loaded. It owns
// neither the objects nor the legends and forgets those that go away.
// Whoever opens it, modal or modeless, what one load changes is one undo
// step when accepted and none when cancelled: while shown it holds the
// simulation's edit, from each load until it closes or loads again.
class CColormapDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CColormapDialog(QWidget *parent = nullptr);
    ~CColormapDialog() override;

    // Fills the dialog for the selection of the view and simulation; with
    // deselect the objects are drawn unselected while it is open. A
    // selection of everything shown edits the simulation's legend, unless
    // ownLegends asks for the objects' own.
    void LoadState(qint64 viewId, qint64 simulationId, bool deselect, bool ownLegends = false);
    // Takes the record's preset and shows its effective range.
    void SetColormap(const SColormapSettings &settings);
    void ShowLegendTab();
    // Restores the loaded state, then rejects.
    void reject() override;


    // What the dialog edits, for its callers and tests.
    const QVector<ISelectable *> &GetSelectables() const { return m_SelectableList; }
    CAnnotationColormap *GetLegend() const;
    int GetLegendCount() const;
    const SColormapSettings &GetSettings() const { return m_Settings; }
    std::pair<double, double> GetGlobalRange() const { return m_GlobalRange; }
    SColormapDialogForm &Form() { return *m_pForm; }

protected:
    // Shown, it holds the simulation's edit; hidden, it lets go.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void SlotMinValueChanged(double value);
    void SlotMaxValueChanged(double value);
    void SlotSelectableDeleted(ISelectable *selectable);

    void on_m_pColormapCB_currentIndexChanged(int index);
    void on_m_pRangeCB_activated(int index);
    void on_m_pMinE_editingFinished();
    void on_m_pMaxE_editingFinished();
    void on_m_pContourAmountE_valueChanged(int count);
    void on_m_pShowLegendCB_clicked(bool checked);
    void on_m_pTitleE_textChanged(const QString &text);
    void on_m_pTitleColorB_clicked();
    void on_m_pTitleFontB_clicked();
    void on_m_pTitleVisibleB_clicked();
    void on_m_pSubTitleE_textChanged(const QString &text);
    void on_m_pSubTitleColorB_clicked();
    void on_m_pSubTitleFontB_clicked();
    void on_m_pSubTitleVisibleB_clicked();
    void on_m_pLabelE_valueChanged(int count);
    void on_m_pLabelColorB_clicked();
    void on_m_pLabelFontB_clicked();
    void on_m_pLabelVisibleB_clicked();
    void on_m_pNumericalFormatCB_currentIndexChanged(int index);
    void on_m_pFloatingPointE_valueChanged(int digits);
    void on_m_pColorbarWidthE_valueChanged(int width);
    void on_m_pColorbarHeightE_valueChanged(int height);
    void on_m_pBackgroundCB_currentIndexChanged(int index);
    void on_m_pBackgroundColorB_clicked();
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked();

private:
    // A legend being edited, the drawable that embeds it (-1 for the
    // simulation's own legend) and its state at loading.
    struct SEditedLegend
    {
        CAnnotationColormap *legend;
        qint64 ownerDrawableId;
        CAnnotationColormap backup;
    };

    void LoadLegend();
    void ShowPreset();
    ISimulation *FindSimulation() const;
    // While it holds the simulation's edit, every change is part of it.
    void HoldEdit();
    void ReleaseEdit(bool keep);
    void ApplyRange();
    // Runs the change on every legend still alive, lays them out when asked
    // and redraws the view.
    void ForEachLegend(const std::function<void(CAnnotationColormap &)> &change, bool layout);
    bool IsAlive(const SEditedLegend &edited) const;
    void UpdateViews() const;
    void ShowRange(double minimum, double maximum);
    void SetVisibleIcon(QWidget *button, bool visible) const;
    void ToggleVisible(bool (CAnnotationColormap::*get)() const, void (CAnnotationColormap::*set)(bool),
                       QWidget *button);
    void ChooseColor(QColor (CAnnotationColormap::*get)() const, void (CAnnotationColormap::*set)(const QColor &));
    void ChooseFont(QFont (CAnnotationColormap::*get)() const, void (CAnnotationColormap::*set)(const QFont &));
    void Restore();
    QVector<CSelectable *> Selectables() const;

    std::unique_ptr<SColormapDialogForm> m_pForm;
    qint64 m_nViewId = -1;
    qint64 m_nSimulationId = -1;
    bool m_bLoading = false;
    bool m_bRestored = false;
    bool m_bHolding = false; // holds the edit of m_nSimulationId
    SColormapSettings m_Settings;
    std::pair<double, double> m_GlobalRange{0.0, 0.0};
    std::pair<double, double> m_SelectionRange{0.0, 0.0};
    QVector<ISelectable *> m_SelectableList;
    QVector<SEditedLegend> m_LegendList;
};
