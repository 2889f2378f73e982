/*
 * Captures what an item's WriteInput puts on a stream as a string, so a test can check one block
 * without a file.
 */
#include "support/modules/frisa/ItemBlockText.h"

#include "modules/frisa/model/simulation/CFrisaItem.h"

#include <QTextStream>

QString ItemBlockText(CFrisaItem &item, const QVector<qint64> &excludedIds, bool *written)
{
    QString text;
    QTextStream out(&text);
    const bool result = item.WriteInput(out, excludedIds);
    out.flush();
    if (written)
        *written = result;
    return text;
}
