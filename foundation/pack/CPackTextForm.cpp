/*
 * Turns typed values into text and back. ValueText and DefaultText choose the text to store and
 * rest on Format. Read goes the other way: for the numeric types it splits the text, converts each
 * part and checks the count, and one bad part or a wrong count gives the caller's default rather
 * than a half-read value. No state is kept between calls.
 */
#include "foundation/pack/CPackTextForm.h"

namespace {

constexpr QChar kComma(QLatin1Char(','));

// Empty parts are dropped, so 3,,4, gives the parts 3 and 4, and an empty text gives no parts at
// all.
QStringList SplitNonEmpty(const QString &text, QChar separator)
{
    return text.split(separator, Qt::SkipEmptyParts);
}

// Each part as a 32-bit base-10 integer; false when any part fails.
bool ReadIntegers(const QStringList &parts, QVector<qint64> &numbers)
{
    // No parts at all is a success with no numbers, so a caller that needs a fixed count must
    // check the size as well.
    numbers.clear();
    for (const QString &part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok, 10);
        if (!ok)
            return false;
        numbers.append(n);
    }
    return true;
}

// Follows the same contract as ReadIntegers. After false, numbers still holds the parts before the
// bad one and must not be used.
bool ReadDoubles(const QStringList &parts, QVector<double> &numbers)
{
    numbers.clear();
    for (const QString &part : parts) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        if (!ok)
            return false;
        numbers.append(v);
    }
    return true;
}

} // namespace

QString CPackTextForm::ValueText(double value, double defaultValue)
{
    // The doubles themselves are compared, not their texts. Read cannot parse the word Default as
    // a number, so it answers with the default its caller passes.
    return value == defaultValue ? QStringLiteral("Default") : Format(value);
}

QString CPackTextForm::ValueText(const QVector<qint64> &value, const QVector<qint64> &)
{
    return Format(value);
}

QString CPackTextForm::ValueText(const QStringList &value, const QStringList &)
{
    return Format(value);
}

// Gives the same text as ValueText does for an equal list, which is what lets an entry equal to
// its default be recognised.
QString CPackTextForm::DefaultText(const QVector<qint64> &defaultValue)
{
    return Format(defaultValue);
}

QString CPackTextForm::DefaultText(const QStringList &defaultValue)
{
    return Format(defaultValue);
}

QString CPackTextForm::Format(double value)
{
    // Ten significant digits at most, without trailing zeros: 1.0 / 3 becomes 0.3333333333 and
    // 2.50 becomes 2.5.
    return QString::number(value, 'g', 10);
}

QString CPackTextForm::Format(qint64 value)
{
    return QString::number(value);
}

QString CPackTextForm::Format(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString CPackTextForm::Format(const QPoint &value)
{
    return QStringLiteral("%1,%2").arg(value.x()).arg(value.y());
}

QString CPackTextForm::Format(const QPointF &value)
{
    return QStringLiteral("%1,%2").arg(Format(value.x()), Format(value.y()));
}

QString CPackTextForm::Format(const QColor &value)
{
    return value.name();
}

QString CPackTextForm::Format(const QFont &value)
{
    return value.toString();
}

QString CPackTextForm::Format(const QVector<qint64> &value)
{
    QStringList parts;
    for (qint64 n : value)
        parts.append(Format(n));
    return parts.join(kComma);
}

QString CPackTextForm::Format(const QStringList &value)
{
    return value.join(kComma);
}

QString CPackTextForm::Format(const IVector3D &value)
{
    return QStringLiteral("%1,%2,%3").arg(value.i).arg(value.j).arg(value.k);
}

QString CPackTextForm::Format(const DVector3D &value)
{
    return QStringLiteral("%1,%2,%3").arg(Format(value.x), Format(value.y), Format(value.z));
}

QString CPackTextForm::Format(const DMatrix4x4 &value)
{
    return value.ToText();
}

double CPackTextForm::Read(const QString &text, double defaultValue)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : defaultValue;
}

qint64 CPackTextForm::Read(const QString &text, qint64 defaultValue)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v : defaultValue;
}

bool CPackTextForm::Read(const QString &text, bool defaultValue)
{
    // The cast picks the qint64 overload; a plain int would be ambiguous between the double,
    // qint64 and bool ones. An unreadable text comes back as the default's own 1 or 0.
    const qint64 n = Read(text, qint64(defaultValue ? 1 : 0));
    if (n == 1)
        return true;
    if (n == 0)
        return false;
    // A number other than 0 and 1, such as 5, counts as unreadable.
    return defaultValue;
}

QPoint CPackTextForm::Read(const QString &text, const QPoint &defaultValue)
{
    QVector<qint64> n;
    // An empty text passes ReadIntegers with no numbers, so it is the size check that turns it
    // into the default.
    if (!ReadIntegers(SplitNonEmpty(text, kComma), n) || n.size() != 2)
        return defaultValue;
    return QPoint(int(n[0]), int(n[1]));
}

QPointF CPackTextForm::Read(const QString &text, const QPointF &defaultValue)
{
    QVector<double> n;
    if (!ReadDoubles(SplitNonEmpty(text, kComma), n) || n.size() != 2)
        return defaultValue;
    return QPointF(n[0], n[1]);
}

QColor CPackTextForm::Read(const QString &text, const QColor &defaultValue)
{
    // Tested first because QColor would make an invalid colour of an empty text.
    if (text.isEmpty())
        return defaultValue;
    return QColor(text);
}

QFont CPackTextForm::Read(const QString &text, const QFont &defaultValue)
{
    if (text.isEmpty())
        return defaultValue;
    QFont font;
    return font.fromString(text) ? font : defaultValue;
}

QVector<qint64> CPackTextForm::Read(const QString &text, const QVector<qint64> &defaultValue)
{
    if (text.isEmpty())
        return defaultValue;
    QVector<qint64> n;
    // All or nothing: 4,x,6 gives the default, not a list of 4 and 6.
    return ReadIntegers(SplitNonEmpty(text, kComma), n) ? n : defaultValue;
}

QStringList CPackTextForm::Read(const QString &text, const QStringList &defaultValue)
{
    if (text.isEmpty())
        return defaultValue;
    // A text of commas alone is not empty, so it gives an empty list instead of the default.
    return SplitNonEmpty(text, kComma);
}

IVector3D CPackTextForm::Read(const QString &text, const IVector3D &defaultValue)
{
    QVector<qint64> n;
    if (!ReadIntegers(SplitNonEmpty(text, kComma), n) || n.size() != 3)
        return defaultValue;
    return IVector3D::Set(n[0], n[1], n[2]);
}

DVector3D CPackTextForm::Read(const QString &text, const DVector3D &defaultValue)
{
    QStringList parts = SplitNonEmpty(text, kComma);
    // The text 1 2 3 has no comma and comes out as one part, so it is split again at the spaces
    // into three.
    if (parts.size() != 3)
        parts = SplitNonEmpty(text, QChar(' '));
    QVector<double> n;
    if (!ReadDoubles(parts, n) || n.size() != 3)
        return defaultValue;
    return DVector3D::Set(n[0], n[1], n[2]);
}

DMatrix4x4 CPackTextForm::Read(const QString &text, const DMatrix4x4 &defaultValue)
{
    QVector<double> n;
    if (!ReadDoubles(SplitNonEmpty(text, kComma), n))
        return defaultValue;
    DMatrix4x4 matrix;
    if (n.size() == 16) {
        // Sixteen numbers are copied in the order in which the matrix stores its elements.
        for (int i = 0; i < 16; ++i)
            matrix.m[i] = n[i];
        return matrix;
    }
    if (n.size() == 9) {
        // Nine numbers are read row by row: n[5] goes to row 1, column 2. The fourth row and
        // column keep what the new matrix started with.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                matrix.At(r, c) = n[3 * r + c];
        return matrix;
    }
    // Any other count ends here, including the zero of an empty text.
    return defaultValue;
}
