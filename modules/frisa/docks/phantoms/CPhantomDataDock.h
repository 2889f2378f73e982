#pragma once

#include "gui/docks/IMimeDataHandler.h"
#include "gui/docks/IMimeDataSupplier.h"
#include "modules/frisa/docks/items/CFrisaSingleItemDock.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class CItemListTable;
class CPhantom;
class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QTableWidgetItem;

// What the phantom docks share: the name, the "Cut Outside" choice, the kill
// (list 0) and revive (list 1) tables with their drops, drags, Delete,
// context menus and choosers, and the initial flow values. Each shape's dock
// adds its geometry page and binds the shared widgets of its form by name.
class CPhantomDataDock : public CFrisaSingleItemDock, public IMimeDataHandler, public IMimeDataSupplier
{
    Q_OBJECT

public:
    // The parameter names, in form order, and their edits' object names.
    static const QStringList &ParameterNames();

    explicit CPhantomDataDock(int shapeKind, QWidget *parent = nullptr);
    ~CPhantomDataDock() override;

    void RefreshForm() override;
    // Adds the dropped zones, bodies and formations to the list of the table.
    void DropMimeData(qint64 nWidgetId, const QMimeData *pData) override;
    // The record of the dragged rows, kind the list id.
    QMimeData *CreateTableMimeData(qint64 nTableId, const QList<QTableWidgetItem *> &items) override;
    // A point picked for the pending field; without one, the dock withdraws.
    void ReceivePoint(DVector3D point, IVector3D ijk) override;

    // A point typed as one to three numbers split by the separator, missing
    // ones 0; false for an empty text, more parts or a part that is no number.
    static bool ParsePointText(const QString &text, QChar separator, DVector3D &point);
    // Blanks first, then commas.
    static bool ParsePoint(const QString &text, DVector3D &point);
    // "%1 %2 %3", six significant digits.
    static QString PointText(const DVector3D &point);

public slots:
    void SlotSelectableDoubleClicked(ISelectable *pSelectable) override;
    void SlotSelectableDeleted(ISelectable *pSelectable) override;
    void SlotDeleteItem(QList<QTableWidgetItem *> pTableWidgetItemList, qint64 nId);
    void SlotRefreshRelativeLists();
    void SlotMouseRelease(Qt::MouseButton eButton, qint64 nId);
    void SlotRefreshAll() override;

protected slots:
    void on_m_pCloseB_clicked() { Close(); }
    void on_m_pNameE_editingFinished() { StoreName(0); }
    void on_m_pPosNameE_editingFinished() { StoreName(1); }
    void on_m_pInitialParameterCB_clicked(bool checked);
    void on_m_pUE_editingFinished() { SetParameterFromText(0); }
    void on_m_pVE_editingFinished() { SetParameterFromText(1); }
    void on_m_pWE_editingFinished() { SetParameterFromText(2); }
    void on_m_pPE_editingFinished() { SetParameterFromText(3); }
    void on_m_pTE_editingFinished() { SetParameterFromText(4); }
    void on_m_pGasFractionE_editingFinished() { SetParameterFromText(5); }
    void on_m_pVaporFractionE_editingFinished() { SetParameterFromText(6); }
    void on_m_pExternalCB_currentIndexChanged(int index);
    void on_actionSelect_Kill_Items_triggered() { SelectItems(0); }
    void on_actionSelect_Revive_Items_triggered() { SelectItems(1); }
    void on_actionModify_Killed_Items_triggered() { ModifyItems(0); }
    void on_actionModify_Revive_Items_triggered() { ModifyItems(1); }

protected:
    qint64 FrisaMask() const override;
    // Finds the shared widgets of the built form and wires the tables.
    void BindForm();
    CPhantom *CurrentPhantom() const;
    // The shape's geometry page.
    virtual void FillGeometry(const CPhantom &phantom) = 0;
    virtual void ResetGeometry() = 0;
    virtual void SetGeometryEnabled(bool enabled) = 0;
    // A double-click on a phantom of the dock's shape is taken, before the
    // other docks close.
    virtual void Accepting(const ISelectable &) {}
    // Writes the picked point into the target's field and applies it.
    virtual void ApplyPickedPoint(qint64 target, const DVector3D &point) = 0;
    // The widgets the geometry page does not cover, on or off.
    void SetFormEnabled(bool enabled);
    void ResetForm();
    virtual void EnableInitialParameters(bool enabled);
    // Ends the pick of the field when it is the pending one.
    void EndPickOf(qint64 target);
    // Applies a typed or picked point to the field: ends the field's pick,
    // and unless the field's point is already that one stores it in one
    // bracket and redraws.
    void ApplyPoint(const DVector3D &point, qint64 target);
    // Reads the field's point from the text (blanks, then commas) and applies it.
    void ApplyPointText(const QString &text, qint64 target);
    // The field's point as shown, and its setter, of the shape.
    virtual DVector3D FieldPoint(const CPhantom &, qint64) const { return DVector3D{}; }
    virtual void StoreFieldPoint(CPhantom &, qint64, const DVector3D &) {}
    // Whether the box shows the stored value at its own precision; a stored
    // value that is not a number never is.
    static bool BoxShows(const QDoubleSpinBox &box, double stored);
    // The box's value stored in one bracket unless the guard is on, nothing
    // is bound or the box shows the stored value; true when it was stored.
    bool StoreBoxValue(const QDoubleSpinBox &box, double stored, const std::function<void(CPhantom &, double)> &store);

private:
    void StoreName(int index);
    void SetParameterFromText(int parameter);
    void RefreshList(int list);
    CItemListTable &List(int list) const;
    void SelectItems(int list);
    void ModifyItems(int list);

    int m_nShapeKind;
    std::unique_ptr<CItemListTable> m_pKill;
    std::unique_ptr<CItemListTable> m_pRevive;
    QLineEdit *m_pName = nullptr;
    QLineEdit *m_pPosition = nullptr;
    QComboBox *m_pExternal = nullptr;
    QCheckBox *m_pInitial = nullptr;
    QList<QLineEdit *> m_Parameters;
    QList<QWidget *> m_ParameterLabels;
    QList<QWidget *> m_SharedWidgets;
    QAction *m_pActions[4] = {};
};
