/*
 * Finds out whether a CGNS file can be imported and puts the reason in front of the user when it
 * cannot. One function works out the reason as text, where empty means accepted, and the other
 * turns that text into a box and a return value.
 */
#include "modules/kelvo/shared/model/ReadableCgnsOrTellWhy.h"

#include "data/task/CReadProgress.h"
#include "foundation/IPromptService.h"
#include "io/cgns/zones/CCgnsZoneCheck.h"
#include "io/cgns/file/CgnsFileProbe.h"

#include <QFileInfo>

QString CgnsImportRefusal(const QString &cgnsFile, const QString &source)
{
    const SCgnsFileProbe probe = ProbeCgnsFile(cgnsFile);
    // The zone check runs last, on a file that has already been read and found unstructured.
    return !probe.readable ? probe.refusal
           : probe.structured
               ? QStringLiteral("its zones are structured, and Kelvo and Tarno read unstructured "
                                "CGNS grids only (File > Analyze... > CGNS opens structured ones)")
               : CCgnsZoneCheck::Refusal(cgnsFile, source);
}

bool ReadableCgnsOrTellWhy(const QString &cgnsFile, const QString &source)
{
    const QString refusal = CgnsImportRefusal(cgnsFile, source);
    if (refusal.isEmpty())
        return true;
    // A check the user cancelled ends the read.
    CReadProgress::Step();
    IPromptService::Instance().Critical(
        nullptr, CReadProgress::Title(QStringLiteral("Import CGNS Files Error")),
        QStringLiteral("Could not read '%1' - %2.").arg(QFileInfo(cgnsFile).fileName(), refusal));
    return false;
}
