#pragma once

#include <QByteArray>
#include <QDataStream>

// The data-stream bytes of a value, and a value read back from bytes.
template <typename T>
QByteArray ToStreamBytes(const T &value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    return bytes;
}

template <typename T>
T FromStreamBytes(const QByteArray &bytes)
{
    QDataStream in(bytes);
    T value;
    in >> value;
    return value;
}
