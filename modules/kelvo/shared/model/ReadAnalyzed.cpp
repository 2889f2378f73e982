#include "modules/kelvo/shared/model/ReadAnalyzed.h"

#include "data/task/CReadProgress.h"

#include <QFileInfo>

bool ReadAnalyzed(const QString &path, const std::function<bool()> &read)
{
    const QString name = QFileInfo(path).fileName();
    return CReadProgress::Read(QStringLiteral("Analyze Error"),
                               QStringLiteral("'%1'").arg(name.isEmpty() ? path : name), read);
}
