#pragma once

#include "io/cgns/history/CCgnsConvergenceItem.h"

#include <QString>

// A log file the Kelvo solver writes (item type 1, category 32): its log
// name ("LogName") and its file ("FileName"), shown as the table of its
// columns like a convergence history.
class CKelvoLogItem : public CCgnsConvergenceItem
{
public:
    static constexpr qint64 kItemType = 1;
    static constexpr qint64 kCategory = 32;

    CKelvoLogItem();

    QString GetLogName() const;
    // Reads "FileName" as a dashed table into the item's columns, the cells
    // as the file writes them; a file that does not read as one keeps the
    // table read before. False then, with the reason set when given for a
    // file refused (no regular file, or a table beyond its text or the
    // memory limit).
    bool LoadLogFile(QString *reason = nullptr);
};
