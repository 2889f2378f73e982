#pragma once

#include "io/text/CRowLines.h"
#include "modules/frisa/model/simulation/CFrisaItem.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantList>
#include <QVector>

#include <memory>
#include <vector>

class CTextLines;

// A text log the solver writes during a run ("FileName"), read into a table
// of named columns offered as the item's history. A header is five lines:
// "#!", three "#" title lines and a "#" line with a group of "-" under each
// column; the rows follow, one value per column within its dash group. The
// table covers the last header and the runs before it written with the
// same columns.
class CLogItem : public CFrisaItem
{
public:
    static constexpr qint64 kItemType = 6;
    static constexpr qint64 kCategory = 262144;
    static constexpr qint64 kTabularFilterType = 6;
    static constexpr double kNoValue = 999999.0;
    // What a cell of the log's table is asked of the memory budget at: its
    // value.
    static constexpr qint64 kBytesPerCell = static_cast<qint64>(sizeof(double));
    // A column's (position, length) in its lines.
    using Span = QPair<int, int>;

    CLogItem();
    ~CLogItem() override;

    QString GetFileName() const;
    void SetFileName(const QString &fileName);
    // What the solver was told to log: "LogName", "LogEvery" (0 per
    // iteration, 1 per step, 2 per cycle) and the columns as parallel lists
    // of scope ids and parameter keywords.
    QString GetLogName() const;
    void SetLogName(const QString &name);
    qint64 GetLogEvery() const;
    void SetLogEvery(qint64 every);
    QVector<qint64> GetScopeIds() const;
    QStringList GetParameterKeywords() const;
    void AddColumn(qint64 scopeId, const QString &keyword);
    // Reads the file into the table; false, with the table as it was, when
    // the file cannot be read or has no sound header. A file that is no
    // regular file, or whose table would exceed its text or the memory
    // limit, is refused with the reason, naming the file.
    bool ReadLogFile(QString *reason = nullptr);
    // The header whose "#!" line is at the index; false when it is not five
    // "#" lines followed by a data line, or its dash line has no "-".
    static bool ParseHeader(const QVector<QStringView> &lines, int index, QStringList &names, QVector<Span> &spans);

    bool HasHistory() const override { return true; }
    QString GetHistoryTitle() const override { return GetFileName(); }
    QStringList GetHistoryColumnNames() const override { return m_ColumnNames; }
    qint64 GetHistoryRowCount() const override { return qint64(m_RowLines.size()); }
    // Per row a list of the cell texts.
    QVariantList GetHistoryData() const override;
    // Per row a list of the cell values, 999999 where a cell holds no number.
    QVariantList GetHistoryLabels() const override;
    QVariantList GetHistoryValues() const { return GetHistoryLabels(); }
    // False for a column that has a cell without a number, or out of range.
    bool IsHistoryColumnEnabled(int column) const override;
    double GetValue(qint64 row, int column) const;
    QString GetText(qint64 row, int column) const;

protected:
    ISelectable *MakeMainSelectable(qint64 viewId) override;

private:
    // The cell's text within the line: trimmed, a trailing "*" dropped.
    static QStringView Cell(QStringView line, const Span &span);
    // The same of line index of the lines.
    static QString CellText(const CTextLines &lines, int line, const Span &span);

    QStringList m_ColumnNames;
    QVector<Span> m_Spans;
    QVector<bool> m_Enabled;
    // The file's lines; row r is its line m_RowLines[r]. The values run row
    // by row.
    std::shared_ptr<const CTextLines> m_Lines;
    CRowLines m_RowLines;
    std::vector<double> m_Values;
    mutable QVariantList m_DataCache;
    mutable QVariantList m_ValueCache;
};
