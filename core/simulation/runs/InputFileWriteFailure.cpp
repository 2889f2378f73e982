#include "core/simulation/runs/InputFileWriteFailure.h"

#include <QFile>

QString InputFileWriteFailure(const QString &path, const QFileDevice &file)
{
    const QString text = QStringLiteral("Failed to write input file %1").arg(path);
    if (file.error() == QFileDevice::NoError)
        return text;
    // A write cut short names no reason of its own: the system took only part of the bytes.
    const QString reason = file.errorString();
    const bool unnamed = reason.isEmpty() || reason == QFile().errorString();
    return QStringLiteral("%1: %2").arg(
        text, unnamed ? QStringLiteral("only part of it could be written (the disk may be full)") : reason);
}
