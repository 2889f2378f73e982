/*
 * Writes a column id together with its variable's signature and turns such a record back into an
 * id. The signature is what identifies a variable on reading, since its registered id may differ
 * from the saved one.
 */
#include "analysis/sampling/VariableDataId.h"

#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/pack/CByteArrayReadStream.h"

#include <QDataStream>

namespace
{
// The filter-type column, fixed like the negative ones.
constexpr qint64 kTypeColumn = 999999;
} // namespace

QByteArray EncodeVariableDataId(qint64 columnId)
{
    QByteArray signature;
    if (columnId >= 0)
        if (const IVariable *variable = CVariableManager::Instance()->FindVariable(columnId))
            signature = variable->GetSignature();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << columnId << signature;
    return bytes;
}

qint64 DecodeVariableDataId(const QByteArray &bytes)
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    qint64 columnId = -1;
    QByteArray signature;
    in >> columnId >> signature;
    // A truncated record fails here, before its half-read values are used.
    if (in.status() != QDataStream::Ok)
        return -1;
    // Fixed columns have no signature to look up, so their stored id is the answer.
    if (columnId < 0 || columnId == kTypeColumn)
        return columnId;
    return CVariableManager::Instance()->FindBySignature(signature);
}
