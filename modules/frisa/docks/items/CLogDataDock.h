#pragma once

#include "modules/frisa/docks/items/CFrisaSingleItemDock.h"

#include <memory>

namespace Ui
{
class CLogDataDock;
}

// The read-only table of one solver log item of a Frisa, Kelvo, Tarno or
// CGNS simulation: its file and its history columns and rows, re-read on
// request.
class CLogDataDock : public CFrisaSingleItemDock
{
    Q_OBJECT

public:
    explicit CLogDataDock(QWidget *parent = nullptr);
    ~CLogDataDock() override;

    // The log items' selectable mask in a simulation of the type; 0 where
    // there are none.
    static qint64 LogMask(qint64 simulationType);

    void RefreshForm() override;
    using CFrisaSingleItemDock::SlotSelectableDoubleClicked;

public slots:
    // Only a list of exactly one selectable opens it.
    void SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList) override;

private slots:
    void on_m_pCloseB_clicked() { Close(); }
    void on_m_pRefreshB_clicked();

protected:
    qint64 AcceptedMask(qint64 simulationType) const override { return LogMask(simulationType); }
    bool ServesModuleType(qint64 moduleType) const override;
    qint64 FrisaMask() const override;

private:
    void ResetForm();

    std::unique_ptr<Ui::CLogDataDock> m_pUi;
};
