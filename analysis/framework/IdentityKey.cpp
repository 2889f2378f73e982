#include "analysis/framework/IdentityKey.h"

#include "foundation/pack/CByteArrayReadStream.h"

#include <QDataStream>

QByteArray MakeIdentityKey(qint64 type, qint64 number)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << type << number;
    return key;
}

bool MatchesIdentityKey(const QByteArray &key, qint64 type, qint64 number)
{
    CByteArrayReadStream inReader(key);
    QDataStream &in = inReader.Stream();
    qint64 keyType = -1;
    qint64 keyNumber = -1;
    in >> keyType >> keyNumber;
    return in.status() == QDataStream::Ok && keyType == type && keyNumber == number;
}
