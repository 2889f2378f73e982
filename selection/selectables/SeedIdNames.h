#pragma once

// The names of a streamline's seeds: each seed's id written as QString::number writes it.
#include <QLatin1String>
#include <QString>

namespace SeedIdNames
{
// The id's text in the buffer, which it ends at the buffer's end.
QLatin1String IdText(qint64 id, char (&digits)[24]);
QString IdName(qint64 id);
// Whether the name is an id as QString::number writes it; the id then.
bool ParseIdName(const QString &name, qint64 &id);
} // namespace SeedIdNames
