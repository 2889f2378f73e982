#include "modules/kelvo/shared/model/InputExported.h"

#include "foundation/IPromptService.h"

void TellInputExported(const QString &target, bool hasBlock)
{
    QString text = QStringLiteral("The input file was exported successfully %1").arg(target);
    if (!hasBlock)
        text += QStringLiteral("\nThe simulation has no block: the file holds the solver settings only, and the solver "
                               "has no grid to run on.");
    IPromptService::Instance().Information(nullptr, QStringLiteral("Export Input File"), text);
}
