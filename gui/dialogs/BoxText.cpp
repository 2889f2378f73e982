#include "gui/dialogs/BoxText.h"

#include <QStringList>

namespace
{
const QChar kEllipsis(0x2026);

// The long line cut to kBoxLineLength characters, never inside a surrogate
// pair.
QString CutLine(const QString &line)
{
    int length = kBoxLineLength;
    if (line.at(length - 1).isHighSurrogate())
        --length;
    return line.left(length) + kEllipsis;
}
} // namespace

SBoxText BoxText(const QString &text)
{
    SBoxText box;
    QStringList shown;
    int rows = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const bool cut = lines.at(n).size() > kBoxLineLength;
        const QString line = cut ? CutLine(lines.at(n)) : lines.at(n);
        const int lineRows = 1 + int(line.size()) / kBoxRowLength;
        // The last row is kept for the ellipsis line while more lines follow.
        const int room = n + 1 < lines.size() ? kBoxRows - 1 : kBoxRows;
        if (rows + lineRows > room) {
            shown.append(QString(kEllipsis));
            box.shortened = true;
            break;
        }
        box.shortened = box.shortened || cut;
        shown.append(line);
        rows += lineRows;
    }
    box.shown = shown.join(QLatin1Char('\n'));
    return box;
}
