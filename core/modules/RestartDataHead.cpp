/*
 * Decodes the leading fields of restart bytes and words the refusal for an empty file path.
 */
#include "core/modules/RestartDataHead.h"

#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"

bool ReadRestartDataHead(const QByteArray &restartData, qint64 &moduleType, QString &filePath)
{
    CByteArrayReadStream streamReader(restartData);
    CCheckedStreamReader in(streamReader.Stream());
    // The type precedes the path in the bytes; moduleType may already be set when false is
    // returned.
    return in.Read(moduleType) && in.Read(filePath);
}

QString UnsavedRestartRefusal(const QString &filePath)
{
    return filePath.isEmpty()
               ? QStringLiteral("it was never saved, and a restart file reopens simulations from their saved files")
               : QString();
}
