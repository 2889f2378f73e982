#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <string_view>
#include <vector>

class QIODevice;
class QTextCodec;

// The lines of a text file kept as the bytes read, without their line ends
// (LF, CR LF or a lone CR; a final line end starts no further line), one
// after the other. A line is decoded only when asked for: UTF-8 (a
// byte-order mark at the start dropped) when every line is valid UTF-8, else
// Windows-1252, as DecodeTextBytes decides for all bytes at once. So a file
// costs its bytes and four more per line, whatever its lines hold.
class CTextLines
{
public:
    // What a line is asked of the memory budget at beside its bytes: the
    // end kept for it, exactly what its list of ends takes. A file that
    // tells its size is asked for its bytes whole, which its storage
    // reserves; the line ends among them (one or two bytes a line) are
    // reserved but never kept, so a line of such a read is asked for the
    // two bytes fewer.
    static constexpr qint64 kBytesPerLine = static_cast<qint64>(sizeof(quint32));
    static constexpr qint64 kBytesPerSizedReadLine = kBytesPerLine - 2;

    // Replaces the lines with those of the device from its position to its
    // end. False, with the lines left alone and the reason set when given,
    // when a read fails, a line is longer than a quarter GiB, there are more
    // than 2^26 lines or the lines would not fit in the memory limit
    // (CMemoryBudget). A device that tells its size is read once, into
    // storage of that size, and no further than the size it had when the
    // read began: a file that grows meanwhile is read as it was.
    bool Read(QIODevice &device, QString *reason = nullptr);
    // The lines, each kept as its UTF-8 bytes.
    static CTextLines FromLines(const QStringList &lines);
    // Read of the file; false also when it is not a regular file (a FIFO or
    // a device, or a link to one, is refused without being read) or does not
    // open for reading. The reason names the file.
    bool ReadFile(const QString &path, QString *reason = nullptr);

    int Count() const { return m_count; }
    // The bytes of all lines, line ends left out: no line decodes to more
    // characters than it has bytes.
    qint64 ByteCount() const { return static_cast<qint64>(m_bytes.size()); }
    // Line index (0 <= index < Count()), decoded.
    QString Line(int index) const;
    // Line index (0 <= index < Count()) as its bytes, undecoded (a
    // byte-order mark at the start kept), valid while the lines are.
    std::string_view LineBytes(int index) const;
    // Every byte is below 0x80: each line decodes to its bytes.
    bool IsAscii() const { return m_ascii; }
    // Every line, decoded.
    QStringList ToList() const;

private:
    // Read with the refusals naming the file of the name.
    bool ReadNamed(QIODevice &device, const QString &name, QString *reason);
    // The lines of no more than mostBytes bytes of the device.
    bool Store(QIODevice &device, const QString &name, qint64 mostBytes, QString *reason);
    // Adds a line of the bytes.
    void Append(const char *line, int size);
    qint64 End(int index) const;

    // The line bytes one after the other.
    std::vector<char> m_bytes;
    // Per line the low 32 bits of where it ends in m_bytes, in pages of
    // kEndsPerPage lines: the lines grow without moving those before.
    static constexpr size_t kEndsPerPage = size_t(1) << 16;
    std::vector<std::vector<quint32>> m_endPages;
    int m_count = 0;
    // Per 4 GiB of m_bytes, the first line that ends beyond them.
    std::vector<int> m_wraps;
    // The codec of lines that are not UTF-8; Latin-1 when null.
    QTextCodec *m_codec = nullptr;
    bool m_utf8 = true;
    bool m_ascii = true;
};
