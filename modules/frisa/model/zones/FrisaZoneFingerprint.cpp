/*
 * Reduces the zones of a simulation to a short digest for comparing their placement and grid
 * files. Each zone becomes one text, and the sorted texts are streamed and hashed, so a change to
 * the text format or to the stream order changes every digest.
 */
#include "modules/frisa/model/zones/FrisaZoneFingerprint.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QCryptographicHash>
#include <QDataStream>

#include <algorithm>

namespace
{
const char *const kMarker = "FRISAZNS";
} // namespace

QStringList FrisaZoneFingerprintTexts(const ISimulation &simulation)
{
    QStringList texts;
    for (const CItem *zone : simulation.GetItemList(CZone::kItemType)) {
        const DMatrix4x4 transform = zone->GetTransform();
        QStringList values;
        // Ten digits absorb rounding noise: 0.30000000000000004 and 0.3 both give "0.3".
        for (const double value : transform.m)
            values.append(QString::number(value, 'g', 10));
        // The file name is filled in last, so a "%1" inside it is not taken for a placeholder.
        texts.append(QStringLiteral("%1.%2.%3")
                         .arg(values.join(QLatin1Char(',')))
                         .arg(zone->GetInt(QStringLiteral("Grid.FileIndex"), -1))
                         .arg(zone->GetString(QStringLiteral("Grid.AbsoluteFileName"), QString())));
    }
    std::stable_sort(texts.begin(), texts.end());
    return texts;
}

QByteArray FrisaZoneFingerprint(const ISimulation &simulation)
{
    const QStringList texts = FrisaZoneFingerprintTexts(simulation);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The cast fixes the count at 32 bits, whatever integer type size() returns.
    out << kMarker << qint32(texts.size());
    for (const QString &text : texts)
        out << text;
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}
