#include "modules/frisa/model/log/GlobalLogFields.h"

SLogEntry SplitLogEntry(const QString &line)
{
    QString text = line;
    text.remove(QLatin1Char('#'));
    const QStringList pieces = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    SLogEntry entry;
    if (!pieces.isEmpty())
        entry.label = pieces[0];
    if (pieces.size() > 1)
        entry.value = pieces[1];
    return entry;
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
    text.replace(QStringLiteral(" %1=").arg(keyword), QStringLiteral("#"));
    const QStringList pieces = text.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    return pieces.size() > 1 ? pieces[1] : QString();
}
