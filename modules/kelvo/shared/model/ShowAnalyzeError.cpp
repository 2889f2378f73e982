#include "modules/kelvo/shared/model/ShowAnalyzeError.h"

#include "data/task/CReadProgress.h"
#include "foundation/IPromptService.h"

bool ShowAnalyzeError(const QString &text)
{
    // What a read meets once the user cancelled it is no fault of the
    // file: the cancel ends the read.
    CReadProgress::Step();
    if (!CReadProgress::Cancelled())
        IPromptService::Instance().Critical(nullptr, QStringLiteral("Analyze Error"), text);
    return false;
}
