#pragma once

#include <QString>
#include <QVector>

class CFrisaItem;

// The item's block of the input file as WriteInput writes it, with the
// excluded ids; its result in written when asked.
QString ItemBlockText(CFrisaItem &item, const QVector<qint64> &excludedIds = {}, bool *written = nullptr);
