#pragma once

#include "analysis/framework/items/CAnalyzeItem.h"

// The "Custom Table": the i-th column id of every data source fills the
// i-th data column; an id of 999999 leaves its cell empty.
class CTableItem : public CAnalyzeItem
{
    Q_OBJECT

public:
    explicit CTableItem(bool registerItem);

    void BuildProperties() override;
    CAnalyzeItemWidget *Widget(int index) override;
    QPoint DataCoordinateCountRange() const override { return QPoint(1, int(ColumnLimit)); }
    bool IsPlot() const override { return false; }
    bool SelectsBothAxes() const override { return false; }
    void DataSourcesChanged() override;
    bool InitDataSourceProperties(CDataSource &source) override;
    void DataSourcePropertyButtonPressed(qint64 index, const QString &property) override;

    qint64 DataColumnCount() const;
    QString ColumnHeader(qint64 index) const;
    void UpdateColumnProperties();

    const qint64 ColumnLimit = 50;

private:
    QString SourceColumnTitle(const CDataSource &source, qint64 position) const;
};
