#pragma once

#include "gui/docks/CDockWidget.h"
#include "gui/docks/TDockSelection.h"

#include <QString>
#include <QVector>

class CItem;
class CUnsBlock;
class ISimulation;
class QLabel;
class QLineEdit;
class Ui_CKelvoBCDataDock;

// One boundary-condition face of a block: the block's item id and the id
// under which its condition is kept in the item's "BC" pack.
struct SKelvoBCFace {
    qint64 itemId = -1;
    qint64 bcId = -1;
    bool operator==(const SKelvoBCFace &other) const { return itemId == other.itemId && bcId == other.bcId; }
};

// The boundary conditions of the faces double-clicked in a view of a Kelvo
// or unstructured CGNS simulation: type, subtype, wall distance, flow
// entry and parameters, each edit one undo step over every selected face
// (and the blocks linked to its block); the faces' transparency and
// colormap. One selection is kept per simulation.
class CKelvoBCDataDock : public CDockWidget
{
    Q_OBJECT

public:
    // The value of a parameter that differs between the selected faces.
    static const double kMixed;

    explicit CKelvoBCDataDock(QWidget *parent = nullptr);
    // As the block dock's: only simulations of the type, -1 for both.
    void ServeOnly(qint64 simulationType) { m_nServedType = simulationType; }
    ~CKelvoBCDataDock() override;

    // Forgets the selections of every simulation and hides.
    void Close() override;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;

    // Stores "BC.%1.Parameter.<name>" on every selected face: an empty text
    // clears it, a text that is no finite number stores nothing.
    void SetBCParameter(const QString &name, const QString &text);
    // The value the selected faces share: type 4, subtype 0, wall distance
    // -1 and parameter kMixed when they differ.
    int GetSelectedBCType() const;
    int GetSelectedBCSubType() const;
    double GetSelectedBCParameter(const QString &name) const;
    int GetSelectedIsDistance() const;

    const QVector<SKelvoBCFace> &GetSelection() const { return m_Selection.Get(); }

public slots:
    void SlotSelectableDoubleClicked(ISelectable *selectable) override;
    void SlotSelectableDoubleClicked(QVector<ISelectable *> selectables) override;
    void SlotSelectableDeleted(ISelectable *selectable) override;
    // Only while visible.
    void SlotRefreshAll() override;

private slots:
    void on_m_pTypeCB_currentIndexChanged(int row);
    void on_m_pSubTypeCB_currentIndexChanged(int row);
    void on_m_pIsDistanceCB_currentIndexChanged(int row);
    void on_m_pFlowEntryCB_currentIndexChanged(int row);
    void on_m_pCloseB_clicked();
    void SlotTransparencyChanged(int value);
    void SlotTransparencySliderReleased();
    void on_m_pColormapB_clicked();
    void ShowSelectedBCNames();

private:
    qint64 m_nServedType = -1;
    // The parameter edits with the parameter each stores.
    struct SParameterEdit {
        QLineEdit *edit;
        QString name;
    };

    void RefreshAll();
    void ClearFields();
    void EnableFields(bool enable);
    void FillSubTypeCombo(bool applyFirst);
    void UpdateFlowEntryFields();
    void UpdateTitleLabel();
    void ApplyTransparency(int value);

    ISimulation *CurrentSimulation() const;
    // The face's block when it still holds the face's condition.
    CUnsBlock *FaceBlock(const SKelvoBCFace &face) const;
    qint64 ReadInt(const SKelvoBCFace &face, const QString &key, qint64 fallback) const;
    // One undo step storing through the function on every selected face of
    // every block linked to its block; then the follow-up, inside the step.
    template <typename Store, typename FollowUp> void Edit(Store store, FollowUp followUp);
    ISelectable *FaceSelectable(const SKelvoBCFace &face) const;

    Ui_CKelvoBCDataDock *m_pForm = nullptr;
    TDockSelection<QVector<SKelvoBCFace>> m_Selection;
    qint64 m_nViewId = -1;
    bool m_bRefreshing = true;
    QLabel *m_pTitleLabel = nullptr;
    int m_nPendingTransparency = 0;
    bool m_bTransparencyPending = false;
    QVector<SParameterEdit> m_ParameterEdits;
};
