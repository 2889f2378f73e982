#pragma once

#include "modules/frisa/docks/items/CFrisaSingleItemDock.h"

#include <memory>

namespace Ui
{
class CVertexDataDock;
}
class CVertex;

// The dock of one vertex: its name, position name and coordinates, typed or
// picked in a view. A pick goes on until the dock closes.
class CVertexDataDock : public CFrisaSingleItemDock
{
    Q_OBJECT

public:
    explicit CVertexDataDock(QWidget *parent = nullptr);
    ~CVertexDataDock() override;

    void RefreshForm() override;
    // Writes the point into the coordinate fields and stores it, while a
    // pick is pending; otherwise ends the dock's point request.
    void ReceivePoint(DVector3D point, IVector3D ijk) override;

public slots:
    void SlotRefreshRelativeLists() {}
    void SlotRefreshAll() override;

private slots:
    void on_m_pNameE_editingFinished();
    void on_m_pPositionE_editingFinished();
    void on_m_pXE_editingFinished() { ApplyPosition(false); }
    void on_m_pYE_editingFinished() { ApplyPosition(false); }
    void on_m_pZE_editingFinished() { ApplyPosition(false); }
    void on_m_pPickB_clicked() { StartPick(0); }
    void on_m_pCloseB_clicked() { Close(); }

protected:
    qint64 FrisaMask() const override;
    void Shown() override;

private:
    CVertex *CurrentVertex() const;
    // Stores the position of the fields: an empty field is 0, a field that
    // does not read as a number keeps its component, and a field the user
    // did not change keeps it too (all: every field is taken).
    void ApplyPosition(bool all);
    void ResetForm();

    std::unique_ptr<Ui::CVertexDataDock> m_pUi;
};
