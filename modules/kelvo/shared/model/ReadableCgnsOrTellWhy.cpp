#include "modules/kelvo/shared/model/ReadableCgnsOrTellWhy.h"

#include "foundation/IPromptService.h"
#include "io/cgns/CCgnsZoneCheck.h"
#include "io/cgns/file/CgnsFileProbe.h"

#include <QFileInfo>

bool ReadableCgnsOrTellWhy(const QString &cgnsFile, const QString &source)
{
    const SCgnsFileProbe probe = ProbeCgnsFile(cgnsFile);
    const QString refusal = probe.readable ? CCgnsZoneCheck::Refusal(cgnsFile, source) : probe.refusal;
    if (refusal.isEmpty())
        return true;
    IPromptService::Instance().Critical(
        nullptr, QStringLiteral("Import CGNS Files Error"),
        QStringLiteral("Could not read '%1' - %2.").arg(QFileInfo(cgnsFile).fileName(), refusal));
    return false;
}
