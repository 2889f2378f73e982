#include "io/text/CTextLines.h"

#include <QFile>
#include <QTextCodec>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr qint64 kChunkBytes = 1 << 16;
// Longer lines, or more lines, than a string list can hold fail the read.
constexpr int kMaxLineBytes = 1 << 28;
constexpr int kMaxLines = 1 << 26;
constexpr char kByteOrderMark[] = "\xef\xbb\xbf";
constexpr int kByteOrderMarkSize = 3;

// The lines of a device as bytes, without their line ends, handed on one by
// one as take(bytes, size); false when a read fails or a line or the count
// grows too long.
template <typename Take>
bool ForEachByteLine(QIODevice &device, Take take)
{
    QByteArray chunk(static_cast<int>(kChunkBytes), Qt::Uninitialized);
    // The start of a line that began in an earlier read.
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
            if (count == kMaxLines)
                return false;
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
        if (count == kMaxLines)
            return false;
        take(line.constData(), line.size());
    }
    return true;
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

bool IsUtf8Line(const char *bytes, int size)
{
    if (std::all_of(bytes, bytes + size, [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; }))
        return true;
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    DecodeUtf8Line(bytes, size, state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

} // namespace

bool CTextLines::Read(QIODevice &device)
{
    // A first pass measures, so that the storage is allocated once at its
    // size; it also fails early on a line or a count beyond the limits.
    qint64 bytes = 0;
    qint64 lines = 0;
    if (!device.isSequential()) {
        const qint64 start = device.pos();
        const bool measured = ForEachByteLine(device, [&](const char *, int size) {
            bytes += size;
            ++lines;
        });
        if (!measured || !device.seek(start))
            return false;
    }
    try {
        return Store(device, bytes, lines);
    } catch (const std::bad_alloc &) {
        return false;
    }
}

bool CTextLines::ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return Read(file);
}

bool CTextLines::Store(QIODevice &device, qint64 bytes, qint64 lines)
{
    CTextLines read;
    read.m_bytes.reserve(static_cast<size_t>(bytes));
    read.m_ends.reserve(static_cast<size_t>(lines));
    bool utf8 = true;
    const bool readable = ForEachByteLine(device, [&](const char *line, int size) {
        if (utf8) {
            const int skip = read.m_ends.empty() && StartsWithByteOrderMark(line, size) ? kByteOrderMarkSize : 0;
            utf8 = IsUtf8Line(line + skip, size - skip);
        }
        read.m_bytes.insert(read.m_bytes.end(), line, line + size);
        const qint64 end = static_cast<qint64>(read.m_bytes.size());
        while ((end >> 32) > static_cast<qint64>(read.m_wraps.size()))
            read.m_wraps.push_back(read.Count());
        read.m_ends.push_back(static_cast<quint32>(end));
    });
    if (!readable)
        return false;
    // At the first line that is not UTF-8, all of them are Windows-1252.
    read.m_utf8 = utf8;
    read.m_codec = utf8 ? nullptr : QTextCodec::codecForName("Windows-1252");
    *this = std::move(read);
    return true;
}

qint64 CTextLines::End(int index) const
{
    const auto wraps = std::upper_bound(m_wraps.begin(), m_wraps.end(), index) - m_wraps.begin();
    return (static_cast<qint64>(wraps) << 32) | m_ends[static_cast<size_t>(index)];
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
