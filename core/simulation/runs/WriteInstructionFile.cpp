/*
 * Writes through QSaveFile, whose temporary file replaces the target only in commit(), and tells
 * the user through the prompt service when opening or writing fails.
 */
#include "core/simulation/runs/WriteInstructionFile.h"

#include "foundation/IPromptService.h"

#include <QSaveFile>

bool WriteInstructionFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        IPromptService::Instance().Critical(nullptr, "Error",
                                            QString("Failed to open instruction file for writing (%1)").arg(path));
        return false;
    }
    // A short write counts as a failure too, and commit() runs only after a full one.
    if (file.write(content) != content.size() || !file.commit()) {
        file.cancelWriting();
        IPromptService::Instance().Critical(nullptr, "Error",
                                            QString("Failed to write instruction file (%1)").arg(path));
        return false;
    }
    return true;
}
