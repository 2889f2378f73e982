#pragma once

#include "analysis/framework/tables/CTableItem.h"

class CDataFilter;
class CSelectable;

// A table of a flux or force filter's columns whose data come only from
// dropped surfaces: one filter and one data source per simulation and view,
// each dropped surface another subject of that filter. The flux and force
// tables differ in the surfaces they take and the filter they make.
class CSurfaceIntegralTableItem : public CTableItem
{
    Q_OBJECT

public:
    void BuildProperties() override;
    bool InitDataSourceProperties(CDataSource &source) override;
    QVector<qint64> AcceptedSelectables(const QMimeData *data) const override;
    bool CanDropMimeData(const QMimeData *data) const override;
    void AddDataFromSelectables(const QVector<qint64> &serials, int filterType) override;

protected:
    // Not registered: the derived constructor sets the type and registers.
    CSurfaceIntegralTableItem();
    void Register();

    virtual bool Accepts(const CSelectable &selectable) const = 0;
    // A registered filter of the table's kind, empty.
    virtual CDataFilter *MakeFilter(qint64 simulationId, qint64 viewId) const = 0;
};
