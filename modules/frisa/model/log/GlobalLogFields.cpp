/*
 * Cuts lines of the global log into labels, values and index boxes, and turns their text into
 * numbers. The helpers share no state and work on their arguments alone. The two number readers
 * trim the text, let Qt convert it and write their result only on success. The list and box
 * readers are built on them and stop at the first piece that fails.
 */
#include "modules/frisa/model/log/GlobalLogFields.h"

SLogEntry SplitLogEntry(const QString &line)
{
    QString text = line;
    text.remove(QLatin1Char('#'));
    // Blanks stay in the pieces: "# Mach : 0.5" gives the label " Mach " and the value " 0.5".
    // Text after a second ":" is dropped, so "a:b:c" has the value "b".
    const QStringList pieces = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    SLogEntry entry;
    if (!pieces.isEmpty())
        entry.label = pieces[0];
    if (pieces.size() > 1)
        entry.value = pieces[1];
    return entry;
}

QString ShownLogText(QString text)
{
    for (QChar &c : text) {
        // A tab is a control character too and is shown as "?".
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return text;
}

QString RemoveBlanks(QString text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

bool ReadLogDouble(const QString &text, double &value)
{
    bool ok = false;
    const double read = text.trimmed().toDouble(&ok);
    if (ok)
        value = read;
    return ok;
}

bool ReadLogInteger(const QString &text, qint64 &value)
{
    bool ok = false;
    const qint64 read = text.trimmed().toLongLong(&ok, 10);
    if (ok)
        value = read;
    return ok;
}

bool ReadLogNumbers(const QStringList &words, int count, QVector<double> &numbers)
{
    // On failure the list keeps what was read so far: count 3 with "1", "2", "x" returns false and
    // leaves {1, 2}.
    numbers.clear();
    for (int n = 0; n < count; ++n) {
        double value = 0.0;
        if (n >= words.size() || !ReadLogDouble(words[n], value))
            return false;
        numbers.append(value);
    }
    return true;
}

QString TextAfterKeyword(const QString &line, const QString &keyword)
{
    QString text = line;
    // For the keyword "dt", "#a dt=5 #b" becomes "#a#5 #b". The empty piece before the first "#"
    // is dropped, so piece two is "5 ".
    text.replace(QStringLiteral(" %1=").arg(keyword), QStringLiteral("#"));
    const QStringList pieces = text.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    return pieces.size() > 1 ? pieces[1] : QString();
}

bool ReadLogIndexBox(const QString &text, const IVector3D &size, Qt::SplitBehavior pieces, IVector3D &start,
                     IVector3D &end)
{
    // With empty pieces skipped, text after a second corner is ignored. A missing corner reads as
    // empty text and fails the test for three indices.
    const QStringList corners = text.split(QLatin1Char('-'), pieces);
    if (pieces == Qt::KeepEmptyParts && corners.size() != 2)
        return false;
    const QStringList low = corners.value(0).split(QLatin1Char(','), pieces);
    const QStringList high = corners.value(1).split(QLatin1Char(','), pieces);
    if (low.size() != 3 || high.size() != 3)
        return false;
    const qint64 sizes[3] = {size.i, size.j, size.k};
    qint64 from[3] = {0, 0, 0};
    qint64 to[3] = {0, 0, 0};
    for (int axis = 0; axis < 3; ++axis) {
        // For the size 17,9,5 the box "1,1,1-17,9,5" passes, while a first index of 0 or a last
        // one of 18 is refused.
        if (!ReadLogInteger(low[axis], from[axis]) || !ReadLogInteger(high[axis], to[axis]) || from[axis] < 1 ||
            from[axis] > to[axis] || to[axis] > sizes[axis])
            return false;
    }
    // Written only after all three axes pass, so a refused box leaves the caller's values as they
    // were.
    start = IVector3D{from[0], from[1], from[2]};
    end = IVector3D{to[0], to[1], to[2]};
    return true;
}
