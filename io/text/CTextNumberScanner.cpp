/*
 * Serves numbers out of a text file through one buffer whose size is fixed at construction.
 * NextInt and NextDouble go through NextNumber, which has NextToken find the next run of non-blank
 * bytes and converts it in place; NextToken calls Refill when the buffered bytes run out. The
 * unread bytes lie between m_position and m_filled. A token points into the buffer, so it holds
 * only until the next one is asked for.
 */
#include "io/text/CTextNumberScanner.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

constexpr qint64 kBufferBytes = 1 << 20;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// What is left of the file and one byte more, so that the read filling
// the buffer also meets the end; at most kBufferBytes.
qint64 BufferBytesFor(const QIODevice &file)
{
    if (file.isSequential())
        return kBufferBytes;
    // A file holding just "12345" gets 6 bytes: the read that looks for more digits returns 0 and
    // marks the end. With 5 the buffer would be full and the number taken for an oversized token.
    return std::clamp<qint64>(file.size() - file.pos() + 1, 1, kBufferBytes);
}

} // namespace

CTextNumberScanner::CTextNumberScanner(QIODevice &file)
    : m_file(file), m_buffer(static_cast<size_t>(BufferBytesFor(file)))
{
}

// False has two meanings, told apart by m_atEnd: the device gave no more bytes, or one unfinished
// token already fills the buffer.
bool CTextNumberScanner::Refill()
{
    if (m_atEnd)
        return false;
    const qint64 kept = m_filled - m_position;
    if (kept > 0 && m_position > 0)
        std::memmove(m_buffer.data(), m_buffer.data() + m_position, static_cast<size_t>(kept));
    m_filled = kept;
    m_position = 0;
    if (m_filled == static_cast<qint64>(m_buffer.size()))
        return false;
    const qint64 got = m_file.read(m_buffer.data() + m_filled, static_cast<qint64>(m_buffer.size()) - m_filled);
    if (got <= 0) {
        m_atEnd = true;
        return false;
    }
    m_filled += got;
    return true;
}

bool CTextNumberScanner::NextToken(const char *&begin, const char *&end)
{
    for (;;) {
        while (m_position < m_filled && IsSpace(m_buffer[m_position]))
            ++m_position;
        if (m_position < m_filled)
            break;
        if (!Refill())
            return false;
    }
    qint64 stop = m_position;
    for (;;) {
        while (stop < m_filled && !IsSpace(m_buffer[stop]))
            ++stop;
        if (stop < m_filled || m_atEnd)
            break;
        // Refill moves the token to the front of the buffer, so the progress is kept as a length;
        // an index would point at the wrong byte afterwards.
        const qint64 scanned = stop - m_position;
        if (!Refill()) {
            if (!m_atEnd) {
                // A token that fills the whole buffer is no number.
                m_position = m_filled;
                begin = end = m_buffer.data();
                return true;
            }
            stop = m_filled;
            break;
        }
        stop = m_position + scanned;
    }
    begin = m_buffer.data() + m_position;
    end = m_buffer.data() + stop;
    m_position = stop;
    return true;
}

template <typename T>
bool CTextNumberScanner::NextNumber(T &value)
{
    const char *begin = nullptr;
    const char *end = nullptr;
    if (!NextToken(begin, end) || begin == end)
        return false;
    // from_chars takes no plus sign; a lone "+" is left in place and fails to convert.
    if (*begin == '+' && end - begin > 1)
        ++begin;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    // "12abc", or "1.5" read as an integer, stops before the end and fails, though value has been
    // written by then.
    return result.ec == std::errc() && result.ptr == end;
}

bool CTextNumberScanner::NextInt(qint64 &value)
{
    return NextNumber(value);
}

bool CTextNumberScanner::NextDouble(double &value)
{
    return NextNumber(value);
}

bool CTextNumberScanner::SkipDoubles(qint64 count)
{
    double value = 0.0;
    for (qint64 n = 0; n < count; ++n) {
        if (!NextDouble(value))
            return false;
    }
    return true;
}
