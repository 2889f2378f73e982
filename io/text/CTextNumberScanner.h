#pragma once

#include <QtGlobal>

#include <vector>

class QIODevice;

// Reads white-space separated numbers from a text file in blocks of up to
// 1 MiB, no larger than what is left of the file when it opens. A
// token counts as a number only when all of it converts, as an integer for
// NextInt and as a floating-point number for NextDouble.
class CTextNumberScanner
{
public:
    explicit CTextNumberScanner(QIODevice &file);

    // False at the end of the file or on a token that is not a number; the
    // token is consumed either way.
    bool NextInt(qint64 &value);
    bool NextDouble(double &value);
    // Converts count numbers, discarding them; false at the first failure.
    bool SkipDoubles(qint64 count);
    qint64 BufferBytes() const { return static_cast<qint64>(m_buffer.size()); }

private:
    // The next token, or false at the end of the file. A token longer than
    // the buffer is reported as an empty token.
    bool NextToken(const char *&begin, const char *&end);
    bool Refill();
    template <typename T>
    bool NextNumber(T &value);

    QIODevice &m_file;
    std::vector<char> m_buffer;
    qint64 m_position = 0;
    qint64 m_filled = 0;
    bool m_atEnd = false;
};
