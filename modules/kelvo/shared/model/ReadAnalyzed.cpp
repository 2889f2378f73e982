/*
 * Runs a read handed in by the caller and, when it succeeds, calls for the refused fields to be
 * told under the title of the action. ReadAnalyzed goes through CReadProgress, while ReadRefreshed
 * calls the read directly.
 */
#include "modules/kelvo/shared/model/ReadAnalyzed.h"

#include "data/task/CReadProgress.h"
#include "io/cgns/zones/CCgnsRefusedFields.h"

#include <QFileInfo>

bool ReadAnalyzed(const QString &path, const std::function<bool()> &read)
{
    const QString name = QFileInfo(path).fileName();
    const CCgnsRefusedFields refusedFields;
    // A path that ends in a slash has no file name, so the whole path is shown instead.
    const bool analyzed = CReadProgress::Read(QStringLiteral("Analyze Error"),
                                              QStringLiteral("'%1'").arg(name.isEmpty() ? path : name), read);
    if (analyzed)
        CCgnsRefusedFields::Tell(QStringLiteral("Analyze"));
    return analyzed;
}

bool ReadRefreshed(const std::function<bool()> &read)
{
    // Made before the read and kept in scope until after Tell; keep that order.
    const CCgnsRefusedFields refusedFields;
    const bool refreshed = read();
    if (refreshed)
        CCgnsRefusedFields::Tell(QStringLiteral("Refresh Simulation"));
    return refreshed;
}
