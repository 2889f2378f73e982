#pragma once

#include "foundation/pack/CDataPropertyPack.h"
#include "foundation/pack/IDataFilter.h"
#include "gui/docks/IMouseClickReceiver.h"

#include <QIcon>
#include <QObject>
#include <QPair>
#include <QPointF>
#include <QStringList>
#include <QVector>

#include <functional>

class CDataSource;
class ISelectable;

// Base of every data filter: samples one simulation into rows and columns
// and keeps per sample a selected and a visible ("remaining") flag, a kept
// sample list (empty: all, holding -1: none) and range rows that combine by
// AND with inclusive bounds. Column 999999 is the filter type and also
// stands for no column; a value of 999999 stands for no value.
class CDataFilter : public QObject, public CDataPropertyPack, public IMouseClickReceiver, public IDataFilter
{
    Q_OBJECT

public:
    static constexpr qint64 TypeColumn = 999999;
    static constexpr qint64 SerialColumn = -16;

    CDataFilter(int type, qint64 simulationId, bool registerFilter);
    ~CDataFilter() override;

    virtual void BuildProperties();
    virtual void UpdateVariableProperties() {}
    QByteArray IdentityKey() const override;
    virtual bool MatchesIdentityKey(const QByteArray &key) const;
    virtual bool ShowsInView() const { return false; }
    virtual bool IsValid() const { return true; }
    virtual qint64 SampleIdAt(int index) const;
    // Recomputes flags and counters; visibility changes of samples below
    // limit (-1: all) are signalled when emitChanges is set.
    virtual void UpdateSampleStatus(qint64 limit, bool emitChanges) = 0;
    virtual QVector<qint64> ColumnIds() const = 0;
    virtual QVector<qint64> DataColumnIds() const;
    virtual QVector<qint64> NonDataColumnIds() const;
    virtual bool IsDataColumn(qint64 id) const;
    virtual QString ColumnTitle(qint64 id) const = 0;
    virtual QStringList ColumnTitles() const;
    virtual QIcon ColumnIcon(qint64 id) const = 0;
    virtual QList<QIcon> ColumnIcons() const;
    virtual QVector<double> AllColumnValues(qint64 id, bool visibleOnly) const;
    // Samples first .. last; with visibleOnly hidden samples are skipped.
    virtual QVector<double> ColumnValues(qint64 id, int first, int last, bool visibleOnly) const = 0;
    virtual double Value(int sample, qint64 id) const = 0;
    // (0, 1) when the column has no value.
    virtual QPair<double, double> ColumnRange(qint64 id, bool visibleOnly) const;
    virtual QStringList AllColumnTexts(qint64 id, bool visibleOnly) const;
    virtual QStringList ColumnTexts(qint64 id, int first, int last, bool visibleOnly) const;
    virtual QString ValueText(int sample, qint64 id) const;

    // Common state: property pack, saved position, identity number, sample
    // count and the sample vectors. Load refuses damaged bytes and flag
    // vectors of another length than the sample count, changing nothing.
    QByteArray Save() const override;
    bool Load(const QByteArray &bytes, double version) override;
    void PropertyButtonClicked(const QString &name) override;
    void PropertyParameterChanged(const QString &name, const QString &parameter) override;
    void ReceivePoint(DVector3D point, IVector3D ijk) override;

    qint64 GetId() const override { return FilterId; }
    int GetType() const { return Type; }
    QString TypeText() const;
    // What the "Type" row of the property page shows: the type text, or a
    // caption of its own for a filter whose type has none.
    virtual QString TypeRowText() const { return TypeText(); }

    bool IsSampleSelected(int index) const;
    bool IsSampleVisible(int index) const
    {
        return index >= 0 && index < VisibleFlags.size() && VisibleFlags.at(index);
    }
    QVector<qint64> SelectedVisibleSamples() const;
    void SetSelectedSamples(const QVector<qint64> &indices, qint64 sourceItemId);
    void SetSampleSelected(qint64 index, bool selected, qint64 sourceItemId);
    void SetKeptSamples(const QVector<qint64> &indices, bool append);
    // A minimum above the maximum removes the column's row.
    void SetRangeRow(qint64 columnId, const QPointF &range);
    // Takes the rows of an accepted range dialog when they differ from the
    // filter's, dropping rows whose minimum is above the maximum.
    void SetRangeRows(const QVector<qint64> &columnIds, const QVector<QPointF> &ranges);
    void SetSourceName(const QString &name);
    QString DisplayName() const;
    // The data sources of every analysis item that read this filter.
    QVector<CDataSource *> BoundDataSources() const;
    // Lowers the use count; releasing the last use deletes the filter.
    void ReleaseUse();
    void AddUse() { ++UseCount; }

    qint64 FilterId = -1;
    qint64 IdentityNumber = 0;
    qint64 ViewId = -1;
    qint64 SimulationId = -1;
    qint64 SourceItemId = -1;
    qint64 SavedPosition = -1;
    qint64 RelatedSerial = -1;
    int Type = -1;
    qint64 UseCount = 0;
    qint64 SampleCount = 0;
    QVector<bool> SelectedFlags;
    QVector<bool> VisibleFlags;
    QVector<qint64> SampleIds;
    QVector<qint64> KeptSamples;
    QVector<qint64> RangeColumnIds;
    QVector<QPointF> Ranges;
    QString PendingPickProperty;
    qint64 PendingPickComponent = -1;

signals:
    void SignalSampleCountChanged(qint64 nId, qint64 nSampleCount);
    void SignalSampleSelectionChanged(qint64 nId, qint64 nSampleIndex, qint64 nSourceItemId);
    void SignalSampleSelected(qint64 nId, QVector<qint64> nSampleIndexList, qint64 nSourceItemId);
    void SignalSampleVisibleChanged(qint64 nId, qint64 nSampleIndex);
    void SignalSampleVisibleChanged(qint64 nId, QVector<qint64> nSampleIndexList);
    void SignalSampleDataChanged(qint64 nId);
    void SignalPropertyParameterChanged(qint64 nId, QString sPropertyName, QString sParameterName);
    void SignalMouseClickReceiver(IMouseClickReceiver *pMouseClickReceiver);

public slots:
    void SlotSelectableDeleted(ISelectable *pSelectable);

protected:
    // Whether the deleted selectable of this filter's simulation and view
    // went because the view no longer shows the simulation (it closed).
    bool SimulationLeftView(const ISelectable *deleted) const;
    // Appends the simulation's variables, less those named as a column
    // already listed (a grid's X, Y and Z beside the sample coordinates).
    void AppendSimulationVariables(QVector<qint64> &ids) const;
    // The common status steps around a subclass's own removals from the
    // remaining list, and its display refresh after them.
    void ApplySampleStatus(qint64 limit, bool emitChanges);
    virtual void RemoveFilterSpecific(QVector<qint64> &) {}
    virtual void RefreshDisplay() {}
    // Runs the re-sampling that follows a load, which starts the selection
    // and the kept samples afresh, and then puts the loaded ones back when
    // it gives the saved number of samples.
    void ResampleKeepingLoadedMarks(const std::function<void()> &resample);

private:
    void BuildBaseProperties();
};
