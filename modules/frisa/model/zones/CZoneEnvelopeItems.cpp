/*
 * Keeps the cut items and the usage value of a zone's envelopes under "Envelope.<id>" keys. A cut
 * item is recorded by the presence of a child named after its id, so the list is read back as
 * child ids.
 */
#include "modules/frisa/model/zones/CZone.h"

namespace
{
constexpr qint64 kUnsetUsage = 999999;

QString EnvelopeKey(qint64 envelopeId, const char *field)
{
    return QStringLiteral("Envelope.%1.%2").arg(envelopeId).arg(QLatin1String(field));
}

// One child per cut item under the envelope's subject list.
QString CutItemKey(qint64 envelopeId, qint64 itemId)
{
    return QStringLiteral("Envelope.%1.SubjectIdList.%2").arg(envelopeId).arg(itemId);
}
} // namespace

QVector<qint64> CZone::GetEnvelopeCutItems(qint64 envelopeId) const
{
    if (!HasEnvelope(envelopeId))
        return {};
    return CDataPack::GetChildIds(EnvelopeKey(envelopeId, "SubjectIdList"));
}

void CZone::AddEnvelopeCutItem(qint64 envelopeId, qint64 itemId)
{
    // The 1 is a mere marker, and adding the same item twice leaves one entry.
    if (HasEnvelope(envelopeId))
        SetInt(CutItemKey(envelopeId, itemId) + QStringLiteral(".Data"), 1, 0);
}

void CZone::RemoveEnvelopeCutItem(qint64 envelopeId, qint64 itemId)
{
    if (HasEnvelope(envelopeId))
        CDataPack::RemoveChild(CutItemKey(envelopeId, itemId));
}

qint64 CZone::GetEnvelopeUsage(qint64 envelopeId) const
{
    // An envelope without a stored usage reads as 0.
    return GetInt(EnvelopeKey(envelopeId, "Usage"), 0);
}

void CZone::SetEnvelopeUsage(qint64 envelopeId, qint64 usage)
{
    if (HasEnvelope(envelopeId))
        SetInt(EnvelopeKey(envelopeId, "Usage"), usage, kUnsetUsage);
}
