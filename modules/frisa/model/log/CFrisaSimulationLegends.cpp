// The force directions, the envelopes with their subjects and the numbered
// legends of the global log.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/log/CLogItemNames.h"
#include "modules/frisa/model/log/GlobalLogFields.h"
#include "modules/frisa/model/zones/CZone.h"

namespace
{
// Reads three kinds of free-form lines from the kept global log: direction vectors into
// m_Directions, envelopes into their zones, and labelled values into m_LegendLabels and
// m_LegendValues. The log has to be loaded first, and the envelopes also need the zones and their
// subjects to exist, since both are found by name. Lines that do not fit the expected form are
// skipped and never turn into an error.
const QString kEndMarker = QStringLiteral("#############");
} // namespace

bool CFrisaSimulation::ReadDirectionVectors()
{
    static const char *const labels[3] = {"Drag direction vector", "Side direction vector", "Lift direction vector"};
    // The axes are set first, so a vector that is missing or malformed in the log keeps its
    // default and nothing remains from an earlier read.
    m_Directions[0] = DVector3D{1.0, 0.0, 0.0};
    m_Directions[1] = DVector3D{0.0, 1.0, 0.0};
    m_Directions[2] = DVector3D{0.0, 0.0, 1.0};
    for (QString line : GetGlobalLogSection(QStringLiteral("## Forces "), kEndMarker, QString())) {
        line.remove(QLatin1Char('#'));
        for (int k = 0; k < 3; ++k) {
            if (!line.contains(QLatin1String(labels[k])))
                continue;
            // "Drag direction vector (0.9,0.1,0)" gives "0.9,0.1,0" after the bracket. Without a
            // bracket value(1) is empty, the piece count is not 3 and the default stays.
            QString numbers = line.split(QLatin1Char('('), Qt::SkipEmptyParts).value(1);
            numbers.remove(QLatin1Char(')'));
            QVector<double> values;
            const QStringList pieces = numbers.split(QLatin1Char(','), Qt::SkipEmptyParts);
            if (pieces.size() == 3 && ReadLogNumbers(pieces, 3, values))
                m_Directions[k] = DVector3D{values[0], values[1], values[2]};
        }
    }
    return true;
}

bool CFrisaSimulation::ReadEnvelopeLegends()
{
    static const QStringList entityPrefixes{"# Zone", "# Body", "# Formation", "# Phantom", "# Envelope"};
    const QString envelopePrefix = QStringLiteral("# Envelope");
    // An envelope belongs to a zone; its subjects may be any item.
    const CLogItemNames zones(*this, CZone::kItemType);
    const CLogItemNames items(*this, -1);
    // zone is set only together with envelopeId, so a non-null zone means that an envelope is open
    // and subject lines belong to it.
    CZone *zone = nullptr;
    qint64 envelopeId = -1;
    for (const QString &line : GetGlobalLogSection(QStringLiteral("### Legends"), kEndMarker, QString())) {
        // "# Envelope" is among the prefixes, so an envelope line closes the previous envelope
        // even if it is then skipped itself; its subjects are not added to the wrong one.
        for (const QString &prefix : entityPrefixes) {
            if (line.startsWith(prefix))
                zone = nullptr;
        }
        if (line.startsWith(envelopePrefix)) {
            const QStringList pieces = line.split(QLatin1Char(':'));
            if (pieces.size() != 2)
                continue;
            // The lookup is limited to zones, which is what allows the static cast; an unknown
            // name stays null and is caught below.
            auto *owner = static_cast<CZone *>(zones.Find(RemoveBlanks(pieces[0].mid(envelopePrefix.size()))));
            const int bracket = pieces[1].indexOf(QLatin1Char('['));
            if (!owner || bracket < 0)
                continue;
            QString box = RemoveBlanks(pieces[1].mid(bracket));
            box.remove(QLatin1Char('['));
            box.remove(QLatin1Char(']'));
            IVector3D start;
            IVector3D end;
            if (!ReadLogIndexBox(box, owner->GetDimensions(), Qt::KeepEmptyParts, start, end))
                continue;
            envelopeId = owner->AddEnvelope(start, end, false);
            zone = owner;
        } else if (zone) {
            QString name = RemoveBlanks(line);
            name.remove(QLatin1Char('#'));
            if (const CItem *subject = items.Find(name))
                zone->AddEnvelopeCutItem(envelopeId, subject->GetId());
        }
    }
    return true;
}

void CFrisaSimulation::ReadLegends()
{
    m_LegendLabels.clear();
    m_LegendValues.clear();
    for (const QString &line : GetGlobalLogSection(QStringLiteral("##### Legends "), kEndMarker, QString())) {
        const QStringList pieces = line.split(QLatin1Char(':'));
        if (pieces.size() != 2)
            continue;
        // The number must follow the colon directly: "alpha:5 deg" gives the label "alpha deg",
        // while "alpha: 5 deg" has an empty first word and is skipped.
        const QStringList words = pieces[1].split(QLatin1Char(' '));
        bool ok = false;
        const double value = words[0].toDouble(&ok);
        if (!ok)
            continue;
        QString label = pieces[0];
        for (int n = 1; n < words.size(); ++n)
            label += QLatin1Char(' ') + words[n];
        m_LegendLabels.append(label);
        // Values are stored with their sign turned, 5 as -5, and share their index with the label
        // appended above.
        m_LegendValues.append(-value);
    }
}
