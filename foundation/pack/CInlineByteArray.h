#pragma once

#include <QDataStream>

// Writes a byte array into a stream in the form operator<< gives it (its
// 32-bit length, then its bytes) straight from what is written to the
// stream meanwhile, with no array of its own: the constructor leaves room
// for the length and Close fills it in. The stream's device must be
// seekable; records nest.
class CInlineByteArray
{
public:
    explicit CInlineByteArray(QDataStream &out);
    ~CInlineByteArray();

    CInlineByteArray(const CInlineByteArray &) = delete;
    CInlineByteArray &operator=(const CInlineByteArray &) = delete;

    // Writes the length of the bytes since the constructor; once only.
    void Close();

private:
    QDataStream &m_out;
    qint64 m_nStart = -1;
};
