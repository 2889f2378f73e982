#include "modules/kelvo/shared/model/ShowAnalyzeError.h"

#include "foundation/IPromptService.h"

bool ShowAnalyzeError(const QString &text)
{
    IPromptService::Instance().Critical(nullptr, QStringLiteral("Analyze Error"), text);
    return false;
}
