#include "io/text/TextFileLines.h"

#include <QFile>
#include <QTextCodec>

namespace {

constexpr qint64 kChunkBytes = 1 << 16;
// Longer lines, or more lines, than a string list can hold fail the read.
constexpr int kMaxLineBytes = 1 << 28;
constexpr int kMaxLines = 1 << 26;
const QByteArray kByteOrderMark("\xef\xbb\xbf");

// The lines of a device as bytes, without their line ends, handed on one by
// one; false when a read fails or a line or the count grows too long.
template <typename Take>
bool ForEachByteLine(QIODevice &device, Take take)
{
    QByteArray chunk(static_cast<int>(kChunkBytes), Qt::Uninitialized);
    QByteArray line;
    int count = 0;
    // The last byte ended a line with CR: an LF right after it belongs to it.
    bool afterCr = false;
    const auto append = [&line](const char *bytes, qint64 size) {
        if (line.size() + size > kMaxLineBytes)
            return false;
        line.append(bytes, static_cast<int>(size));
        return true;
    };
    for (;;) {
        const qint64 got = device.read(chunk.data(), kChunkBytes);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        const char *bytes = chunk.constData();
        qint64 start = 0;
        for (qint64 i = 0; i < got; ++i) {
            const char c = bytes[i];
            const bool lfOfCrLf = afterCr && c == '\n';
            afterCr = false;
            if (lfOfCrLf) {
                start = i + 1;
                continue;
            }
            if (c != '\n' && c != '\r')
                continue;
            if (count == kMaxLines || !append(bytes + start, i - start))
                return false;
            take(line);
            ++count;
            line.clear();
            start = i + 1;
            afterCr = c == '\r';
        }
        if (!append(bytes + start, got - start))
            return false;
    }
    // A final line end starts no further line.
    if (!line.isEmpty()) {
        if (count == kMaxLines)
            return false;
        take(line);
    }
    return true;
}

// Decodes one line as UTF-8; false at the first byte that is not.
bool DecodeUtf8Line(QTextCodec &utf8, const QByteArray &bytes, QString &text)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    text = utf8.toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

} // namespace

QString DecodeTextBytes(const QByteArray &bytes)
{
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    const QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    if (QTextCodec *windows = QTextCodec::codecForName("Windows-1252"))
        return windows->toUnicode(bytes);
    return QString::fromLatin1(bytes);
}

QStringList SplitTextLines(const QString &text)
{
    QStringList lines;
    int start = 0;
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

bool ReadTextLines(QIODevice &device, QStringList &lines)
{
    // UTF-8 first; at the first line that is not, the whole text again as
    // Windows-1252, as DecodeTextBytes decides for all bytes at once.
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QStringList read;
    bool utf8Valid = true;
    bool first = true;
    const qint64 start = device.pos();
    const bool readable = ForEachByteLine(device, [&](QByteArray &line) {
        if (!utf8Valid)
            return;
        if (first && line.startsWith(kByteOrderMark))
            line.remove(0, kByteOrderMark.size());
        first = false;
        QString text;
        utf8Valid = DecodeUtf8Line(*utf8, line, text);
        read.append(text);
    });
    if (!readable)
        return false;
    if (!utf8Valid) {
        if (device.isSequential() || !device.seek(start))
            return false;
        QTextCodec *windows = QTextCodec::codecForName("Windows-1252");
        read.clear();
        if (!ForEachByteLine(device, [&](const QByteArray &line) {
                read.append(windows ? windows->toUnicode(line) : QString::fromLatin1(line));
            }))
            return false;
    }
    lines = read;
    return true;
}

bool ReadTextFileLines(const QString &path, QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ReadTextLines(file, lines);
}
