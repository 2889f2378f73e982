#pragma once

#include "core/simulation/ISimulation.h"
#include "gui/docks/CDockWidget.h"
#include "gui/docks/TDockSelection.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"

#include <QString>
#include <QVector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;

// One boundary-condition face of a block: the block's item id and the id
// under which its condition is kept in the item's "BC" pack.
struct SKelvoBCFace {
    qint64 itemId = -1;
    qint64 bcId = -1;
    bool operator==(const SKelvoBCFace &other) const { return itemId == other.itemId && bcId == other.bcId; }
};

// What the boundary-condition docks of the unstructured modules share: the
// faces double-clicked in a view, kept per simulation; the values they
// have in common; parameter edits as one undo step over every selected
// face (and the blocks linked to its block); the title with its link; the
// faces' transparency and colormap. Each module's dock has its own form
// and its own refresh.
class CUnsBCDataDock : public CDockWidget
{
    Q_OBJECT

public:
    // The value of a parameter that differs between the selected faces.
    static const double kMixed;

    // Only simulations of the type, -1 for Kelvo and unstructured CGNS.
    void ServeOnly(qint64 simulationType) { m_nServedType = simulationType; }

    // Forgets the selections of every simulation and hides; the texts of
    // marked fields go with it, and the user hears which were not stored,
    // as when the dock shows other faces.
    void Close() override;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;

    // Stores "BC.%1.Parameter.<name>" on every selected face: an empty text
    // clears it, a text that is no finite number stores nothing.
    void SetBCParameter(const QString &name, const QString &text);
    // The value the selected faces share: type 4, subtype 0 and parameter
    // kMixed when they differ.
    int GetSelectedBCType() const;
    int GetSelectedBCSubType() const;
    double GetSelectedBCParameter(const QString &name) const;

    const QVector<SKelvoBCFace> &GetSelection() const { return m_Selection.Get(); }

public slots:
    void SlotSelectableDoubleClicked(ISelectable *selectable) override;
    void SlotSelectableDoubleClicked(QVector<ISelectable *> selectables) override;
    void SlotSelectableDeleted(ISelectable *selectable) override;
    // Only while visible.
    void SlotRefreshAll() override;

protected slots:
    void on_m_pCloseB_clicked();
    void SlotTransparencyChanged(int value);
    void SlotTransparencySliderReleased();
    void on_m_pColormapB_clicked();
    void ShowSelectedBCNames();

protected:
    // The parameter edits with the parameter each stores.
    struct SParameterEdit {
        QLineEdit *edit;
        QString name;
    };

    explicit CUnsBCDataDock(QWidget *parent);
    // After the form is set up: the edits store their parameter when
    // edited; the transparency controls and the title label are wired.
    void UseFormControls(const QVector<SParameterEdit> &edits, QSlider *slider, QSpinBox *spinBox);

    virtual void RefreshAll() = 0;
    // Whether a refresh has faces to show: a simulation and a selection whose
    // first face still has its block, unless several are selected.
    bool HasShownSelection() const;
    // Shows the subtype row only for a type with subtypes; with the first
    // face's block present fills the combo with the names and selects the
    // first under the refreshing flag. True when it filled the combo.
    bool FillSubTypes(QWidget *label, QComboBox *combo, const QStringList &names);
    // Empties every parameter edit under the refreshing flag.
    void ClearFields();
    // Shows the common value of every parameter: empty, "-Multiple-" or
    // the number.
    void ShowParameters();
    // The transparency and colormap of the first selected face in the view.
    void ShowFaceDisplay(QAbstractButton *colormapButton);
    void UpdateTitleLabel();

    ISimulation *CurrentSimulation() const;
    // The face's block when it still holds the face's condition.
    CUnsBlock *FaceBlock(const SKelvoBCFace &face) const;
    qint64 ReadInt(const SKelvoBCFace &face, const QString &key, qint64 fallback) const;
    // One undo step storing through the function on every selected face of
    // every block linked to its block; then the follow-up, inside the step.
    template <typename Store, typename FollowUp> void Edit(Store store, FollowUp followUp)
    {
        ISimulation *simulation = CurrentSimulation();
        if (!simulation)
            return;
        simulation->BeginEdit();
        for (const SKelvoBCFace &face : m_Selection.Get()) {
            for (CItem *item : simulation->GetLinkedItems(face.itemId, true)) {
                if (auto *block = dynamic_cast<CUnsBlock *>(item))
                    store(*block, face.bcId);
            }
        }
        followUp();
        simulation->EndEdit(false);
    }
    ISelectable *FaceSelectable(const SKelvoBCFace &face) const;
    static QString Key(qint64 bcId, const QString &name);

    TDockSelection<QVector<SKelvoBCFace>> m_Selection;
    qint64 m_nViewId = -1;
    bool m_bRefreshing = true;
    QVector<SParameterEdit> m_ParameterEdits;

private:
    void ApplyTransparency(int value);
    void TellDroppedValues();

    qint64 m_nServedType = -1;
    QSlider *m_pTransparencySlider = nullptr;
    QSpinBox *m_pTransparencySpinBox = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    int m_nPendingTransparency = 0;
    bool m_bTransparencyPending = false;
};
