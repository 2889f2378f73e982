/*
 * Tells the user that an input file was exported or that a run was started, with one shared note
 * for a simulation without a block.
 */
#include "modules/kelvo/shared/model/InputExported.h"

#include "foundation/IPromptService.h"

namespace
{
const char *const kNoBlockNote =
    "The simulation has no block: the file holds the solver settings only, and the solver has no grid to run on.";
} // namespace

void TellInputExported(const QString &target, bool hasBlock)
{
    QString text = QStringLiteral("The input file was exported successfully %1").arg(target);
    if (!hasBlock)
        text += QStringLiteral("\n%1").arg(QLatin1String(kNoBlockNote));
    IPromptService::Instance().Information(nullptr, QStringLiteral("Export Input File"), text);
}

void TellRunWithoutBlock(const QString &inputPath)
{
    // The note is added without a test, unlike in TellInputExported, so call this just for a
    // simulation known to have no block.
    IPromptService::Instance().Information(
        nullptr, QStringLiteral("Start Run"),
        QStringLiteral("The run was started with the input file %1.\n%2").arg(inputPath, QLatin1String(kNoBlockNote)));
}
