/*
 * Serves a test's own numbers as a filter column, beside the type column. SetValues stores them,
 * updates the sample count and then refreshes the sample status; ColumnValues reads back through
 * Value and the visibility flags. Assigning Values directly skips the count and the refresh.
 */
#pragma once

#include "analysis/framework/filters/CDataFilter.h"

#include <QDataStream>

// A filter of one column (id 0) whose values the test sets.
class CTestDataFilter : public CDataFilter
{
public:
    explicit CTestDataFilter(const QVector<double> &values = {}, bool registerFilter = false, int type = 6)
        : CDataFilter(type, -1, registerFilter)
    {
        // Called from the body, when the base class and Values are already constructed.
        SetValues(values);
    }

    void SetValues(const QVector<double> &values)
    {
        Values = values;
        // Must be set before the status update, which works on the samples of the filter.
        SampleCount = values.size();
        UpdateSampleStatus(0, false);
    }

    void UpdateSampleStatus(qint64 limit, bool emitChanges) override { ApplySampleStatus(limit, emitChanges); }
    QVector<qint64> ColumnIds() const override { return {0, TypeColumn}; }
    QString ColumnTitle(qint64 id) const override { return id == 0 ? "f" : "Filter Type"; }
    QIcon ColumnIcon(qint64) const override { return QIcon(); }
    // Both ends are inclusive and clamped to the stored samples: with 3 values, first -2 and last
    // 9 cover samples 0 to 2. With visibleOnly, a sample without a flag counts as hidden.
    QVector<double> ColumnValues(qint64 id, int first, int last, bool visibleOnly) const override
    {
        QVector<double> values;
        for (int i = qMax(first, 0); i <= last && i < Values.size(); ++i)
            if (!visibleOnly || VisibleFlags.value(i))
                values.append(Value(i, id));
        return values;
    }
    // The type column gives Type whatever the sample; an unknown id or a sample out of range gives
    // 999999.0.
    double Value(int sample, qint64 id) const override
    {
        if (id == TypeColumn)
            return Type;
        return id == 0 && sample >= 0 && sample < Values.size() ? Values.at(sample) : 999999.0;
    }
    // Writes the id as a 64-bit integer in QDataStream form, the layout DecodeDataId reads back.
    QByteArray EncodeDataId(qint64 id) const override
    {
        QByteArray bytes;
        QDataStream(&bytes, QIODevice::WriteOnly) << id;
        return bytes;
    }
    qint64 DecodeDataId(const QByteArray &bytes) const override
    {
        qint64 id = -1;
        QDataStream(bytes) >> id;
        return id;
    }

    QVector<double> Values;
};
