/*
 * Reads and checks a section count; count is overwritten even when the result is false, so callers
 * must test the result first.
 */
#include "modules/frisa/model/simulation/ReadDisplaySectionCount.h"

#include <QDataStream>
#include <QDebug>

bool ReadDisplaySectionCount(QDataStream &stream, qint64 &count, const QString &section)
{
    stream >> count;
    if (stream.status() == QDataStream::Ok && count >= 0)
        return true;
    qWarning().noquote() << "Failed to load Frisa display section count:" << section;
    return false;
}
