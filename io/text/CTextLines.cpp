#include "io/text/CTextLines.h"

#include "data/memory/CMemoryBudget.h"
#include "foundation/LargeArrayAdvice.h"
#include "io/text/RegularFile.h"

#include <QFile>
#include <QTextCodec>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr qint64 kChunkBytes = 1 << 16;
// Longer lines, or more lines, than a string list can hold fail the read.
constexpr int kMaxLineBytes = 1 << 28;
constexpr int kMaxLines = 1 << 26;
constexpr char kByteOrderMark[] = "\xef\xbb\xbf";
constexpr int kByteOrderMarkSize = 3;

// The position of the first byte c in bytes from to size, or size.
qint64 FindByte(const char *bytes, qint64 from, qint64 size, char c)
{
    const void *found = std::memchr(bytes + from, c, static_cast<size_t>(size - from));
    return found ? static_cast<const char *>(found) - bytes : size;
}

// Why ForEachByteLine stopped.
enum class EStop { None, ReadFailed, LongLine, ManyLines };

// The lines of a device as bytes, without their line ends, handed on one by
// one as take(bytes, size), no further than mostBytes bytes; false, with the
// cause, when a read fails or a line or the count grows too long.
template <typename Take>
bool ForEachByteLine(QIODevice &device, qint64 mostBytes, Take take, EStop &stop)
{
    QByteArray chunk(static_cast<int>(kChunkBytes), Qt::Uninitialized);
    // The start of a line that began in an earlier read.
    QByteArray line;
    int count = 0;
    // The last byte ended a line with CR: an LF right after it belongs to it.
    bool afterCr = false;
    const auto append = [&line, &stop](const char *bytes, qint64 size) {
        if (line.size() + size > kMaxLineBytes) {
            stop = EStop::LongLine;
            return false;
        }
        line.append(bytes, static_cast<int>(size));
        return true;
    };
    qint64 total = 0;
    stop = EStop::None;
    while (total < mostBytes) {
        const qint64 got = device.read(chunk.data(), std::min(kChunkBytes, mostBytes - total));
        if (got < 0) {
            stop = EStop::ReadFailed;
            return false;
        }
        if (got == 0)
            break;
        total += got;
        const char *bytes = chunk.constData();
        qint64 start = 0;
        // The next LF and CR at or after i, or got; each looked for again only
        // once passed, so that a file of one kind of line end is scanned once.
        qint64 nextLf = -1;
        qint64 nextCr = -1;
        for (qint64 i = 0; i < got; ++i) {
            const bool lfOfCrLf = afterCr && bytes[i] == '\n';
            afterCr = false;
            if (lfOfCrLf) {
                start = i + 1;
                continue;
            }
            if (nextLf < i)
                nextLf = FindByte(bytes, i, got, '\n');
            if (nextCr < i)
                nextCr = FindByte(bytes, i, got, '\r');
            i = std::min(nextLf, nextCr);
            if (i == got)
                break;
            const char c = bytes[i];
            if (count == kMaxLines) {
                stop = EStop::ManyLines;
                return false;
            }
            if (line.isEmpty()) {
                take(bytes + start, static_cast<int>(i - start));
            } else {
                if (!append(bytes + start, i - start))
                    return false;
                take(line.constData(), line.size());
                line.clear();
            }
            ++count;
            start = i + 1;
            afterCr = c == '\r';
        }
        if (!append(bytes + start, got - start))
            return false;
    }
    // A final line end starts no further line.
    if (!line.isEmpty()) {
        if (count == kMaxLines) {
            stop = EStop::ManyLines;
            return false;
        }
        take(line.constData(), line.size());
    }
    return true;
}

QString StopReason(EStop stop)
{
    switch (stop) {
    case EStop::LongLine:
        return QStringLiteral("it has a line longer than %1 bytes").arg(kMaxLineBytes);
    case EStop::ManyLines:
        return QStringLiteral("it has more than %1 lines").arg(kMaxLines);
    default:
        return QStringLiteral("it cannot be read");
    }
}

// The reason, naming the file when there is a name.
bool Refuse(const QString &name, const QString &why, QString *reason)
{
    if (reason)
        *reason = name.isEmpty() ? QStringLiteral("The text is refused: %1").arg(why)
                                 : QStringLiteral("File %1 is refused: %2").arg(name, why);
    return false;
}

// The name of the device's file, if it is one.
QString DeviceName(const QIODevice &device)
{
    const auto *file = qobject_cast<const QFile *>(&device);
    return file ? file->fileName() : QString();
}

QTextCodec *Utf8Codec()
{
    static QTextCodec *const codec = QTextCodec::codecForName("UTF-8");
    return codec;
}

bool StartsWithByteOrderMark(const char *bytes, int size)
{
    return size >= kByteOrderMarkSize && std::memcmp(bytes, kByteOrderMark, kByteOrderMarkSize) == 0;
}

// One line decoded as UTF-8, a byte-order mark kept.
QString DecodeUtf8Line(const char *bytes, int size, QTextCodec::ConverterState &state)
{
    return Utf8Codec()->toUnicode(bytes, size, &state);
}

bool IsAsciiLine(const char *bytes, int size)
{
    unsigned char seen = 0;
    for (int i = 0; i < size; ++i)
        seen |= static_cast<unsigned char>(bytes[i]);
    return seen < 0x80;
}

bool IsUtf8Line(const char *bytes, int size)
{
    if (IsAsciiLine(bytes, size))
        return true;
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    DecodeUtf8Line(bytes, size, state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

} // namespace

bool CTextLines::Read(QIODevice &device, QString *reason)
{
    return ReadNamed(device, DeviceName(device), reason);
}

bool CTextLines::ReadNamed(QIODevice &device, const QString &name, QString *reason)
{
    // A device that can tell its size is read once, no further than the
    // size it had when the read began (a file that grows meanwhile is read
    // as it was), into storage of that size. A file of no size may still
    // have bytes (as those under /proc do): it is read as far as it goes,
    // as a device of unknown size is, while the lines fit the memory limit.
    qint64 mostBytes = std::numeric_limits<qint64>::max();
    if (!device.isSequential() && device.size() > 0)
        mostBytes = std::max<qint64>(0, device.size() - device.pos());
    try {
        return Store(device, name, mostBytes, reason);
    } catch (const std::bad_alloc &) {
        return Refuse(name, QStringLiteral("its lines exceed the memory available"), reason);
    }
}

bool CTextLines::ReadFile(const QString &path, QString *reason)
{
    QFile file(path);
    if (!OpenRegularFile(file, reason))
        return false;
    return ReadNamed(file, path, reason);
}

bool CTextLines::Store(QIODevice &device, const QString &name, qint64 mostBytes, QString *reason)
{
    CTextLines read;
    CMemoryBudget budget;
    const bool sized = mostBytes < std::numeric_limits<qint64>::max();
    if (sized) {
        if (!budget.Take(mostBytes, 1))
            return Refuse(name,
                          QStringLiteral("its %1 bytes cannot be held: %2")
                              .arg(mostBytes)
                              .arg(budget.Refusal(mostBytes, 1)),
                          reason);
        read.m_bytes.reserve(static_cast<size_t>(mostBytes));
        AdviseLargeArray(read.m_bytes.data(), read.m_bytes.capacity());
    }
    bool utf8 = true;
    bool ascii = true;
    bool fits = true;
    // The bytes the lines would have taken with the one that did not fit.
    qint64 needed = 0;
    EStop stop = EStop::None;
    const bool readable = ForEachByteLine(device, mostBytes, [&](const char *line, int size) {
        if (!fits)
            return;
        // The bytes of a sized read are taken already, with its line ends,
        // which are not kept.
        const qint64 bytes = sized ? 0 : static_cast<qint64>(read.m_bytes.size()) + size;
        needed = bytes + (sized ? kBytesPerSizedReadLine : kBytesPerLine) * (read.Count() + 1);
        if (!budget.Fits(needed, 1)) {
            fits = false;
            return;
        }
        if (ascii)
            ascii = IsAsciiLine(line, size);
        if (utf8 && !ascii) {
            const int skip = read.Count() == 0 && StartsWithByteOrderMark(line, size) ? kByteOrderMarkSize : 0;
            utf8 = IsUtf8Line(line + skip, size - skip);
        }
        read.Append(line, size);
    }, stop);
    if (!readable)
        return Refuse(name, StopReason(stop), reason);
    if (!fits)
        return Refuse(name, QStringLiteral("its lines cannot be held: %1").arg(budget.Refusal(needed, 1)), reason);
    // At the first line that is not UTF-8, all of them are Windows-1252.
    read.m_utf8 = utf8;
    read.m_ascii = ascii;
    read.m_codec = utf8 ? nullptr : QTextCodec::codecForName("Windows-1252");
    *this = std::move(read);
    return true;
}

void CTextLines::Append(const char *line, int size)
{
    m_bytes.insert(m_bytes.end(), line, line + size);
    const qint64 end = static_cast<qint64>(m_bytes.size());
    while ((end >> 32) > static_cast<qint64>(m_wraps.size()))
        m_wraps.push_back(Count());
    // Pages after the first are sized once; the first grows with the lines,
    // so that a short text stays small.
    if (m_endPages.empty() || m_endPages.back().size() == kEndsPerPage) {
        m_endPages.emplace_back();
        if (m_endPages.size() > 1)
            m_endPages.back().reserve(kEndsPerPage);
    }
    m_endPages.back().push_back(static_cast<quint32>(end));
    ++m_count;
}

qint64 CTextLines::End(int index) const
{
    const auto wraps = std::upper_bound(m_wraps.begin(), m_wraps.end(), index) - m_wraps.begin();
    const quint32 low = m_endPages[static_cast<size_t>(index) / kEndsPerPage][static_cast<size_t>(index) % kEndsPerPage];
    return (static_cast<qint64>(wraps) << 32) | low;
}

CTextLines CTextLines::FromLines(const QStringList &lines)
{
    CTextLines text;
    for (const QString &line : lines) {
        const QByteArray bytes = line.toUtf8();
        text.m_ascii = text.m_ascii && IsAsciiLine(bytes.constData(), bytes.size());
        text.Append(bytes.constData(), bytes.size());
    }
    return text;
}

std::string_view CTextLines::LineBytes(int index) const
{
    const qint64 begin = index > 0 ? End(index - 1) : 0;
    return std::string_view(m_bytes.data() + begin, static_cast<size_t>(End(index) - begin));
}

QString CTextLines::Line(int index) const
{
    const qint64 begin = index > 0 ? End(index - 1) : 0;
    const char *bytes = m_bytes.data() + begin;
    int size = static_cast<int>(End(index) - begin);
    if (m_utf8) {
        if (index == 0 && StartsWithByteOrderMark(bytes, size)) {
            bytes += kByteOrderMarkSize;
            size -= kByteOrderMarkSize;
        }
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        return DecodeUtf8Line(bytes, size, state);
    }
    return m_codec ? m_codec->toUnicode(bytes, size) : QString::fromLatin1(bytes, size);
}

QStringList CTextLines::ToList() const
{
    QStringList lines;
    lines.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        lines.append(Line(i));
    return lines;
}
