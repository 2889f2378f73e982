#pragma once

#include "io/cgns/history/TCgnsSimulation.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include <QString>

// The results of a folder of unstructured CGNS files, analysed with the
// Kelvo module's result machinery.
class CCgnsUnstructSimulation : public TCgnsSimulation<CKelvoSimulation>
{
public:
    static constexpr qint64 kSimulationType = 8;
    static constexpr qint64 kConvergenceItemType = 1001;
    static constexpr qint64 kConvergenceCategory = 32;

    CCgnsUnstructSimulation();

    // Results that cannot be saved: only a run that goes on is worth a
    // question.
    QString GetCloseWarning() const override { return GetRunCloseWarning(false); }

    // Of the first CGNS file of the folder (or its subfolders) that has
    // any.
    SCgnsReferenceState ReadReferenceState(const QString &folder) const override;
    QVector<SCgnsConvergenceHistory> ReadConvergenceHistories(const QString &folder,
                                                              QStringList *refusals) const override;
};
