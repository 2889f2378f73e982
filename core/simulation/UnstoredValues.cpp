/*
 * Builds and shows the messages about typed values that fields could not store. TellUnstoredValues
 * warns about faults handed to it, while TellValuesDroppedBy finds them by comparing FieldMarks
 * before and after an edit. The two share a pointer to a list of faults already told, so that a
 * warning raised inside the edit is not repeated after it. SavedDespiteUnstoredText only composes
 * text and leaves showing it to the caller.
 */
#include "core/simulation/UnstoredValues.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/FieldMarks.h"
#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "foundation/ShortenedList.h"

#include <algorithm>
#include <utility>

namespace
{
// While an edit runs under TellValuesDroppedBy, the faults told meanwhile.
QStringList *g_pToldDuringEdit = nullptr;

// "the field ... above 0" reads "The field ... above 0."
QString Sentence(QString fault)
{
    if (fault.isEmpty())
        return fault;
    fault[0] = fault.at(0).toUpper();
    if (!fault.endsWith(QLatin1Char('.')))
        fault.append(QLatin1Char('.'));
    return fault;
}

// What the file holds for the field: "250 in the field "max_iter"", "the
// field "max_iter" empty"; only the text where the field goes unnamed.
QString Kept(const SUnstoredValue &value, bool named)
{
    // The caller must have checked that kept is set, as it is dereferenced here. A kept but empty
    // text means that the field was stored empty, which differs from nothing having been kept.
    const QString &kept = *value.kept;
    if (kept.isEmpty())
        return named ? QStringLiteral("%1 empty").arg(value.field) : QStringLiteral("the field empty");
    return named ? QStringLiteral("%1 in %2").arg(kept, value.field) : kept;
}

// "a", "a and b", "a, b and c".
QString Listed(const QStringList &parts)
{
    if (parts.size() < 2)
        return parts.value(0);
    return QStringLiteral("%1 and %2").arg(QStringList(parts.mid(0, parts.size() - 1)).join(QStringLiteral(", ")),
                                           parts.last());
}
} // namespace

QString UnstoredValuesText(const QStringList &faults, const QString &simulationName)
{
    QStringList sentences;
    sentences.reserve(faults.size());
    for (const QString &fault : faults)
        sentences.append(Sentence(fault));
    const QString where =
        simulationName.isEmpty() ? QString() : QStringLiteral(" in the simulation '%1'").arg(simulationName);
    // All three texts go into one arg call, which replaces the markers in a single pass, so a "%2"
    // typed by the user and quoted in a fault stays as it is.
    return QStringLiteral("%1\n%2 not stored%3.")
        .arg(ShortenedList(sentences, QStringLiteral("\n")),
             QLatin1String(faults.size() == 1 ? "This value was" : "These values were"), where);
}

void TellUnstoredValues(QWidget *parent, const QString &title, const QStringList &faults, qint64 simulationId)
{
    if (faults.isEmpty())
        return;
    // Noted before the warning opens, for the TellValuesDroppedBy call whose edit led here.
    if (g_pToldDuringEdit)
        *g_pToldDuringEdit += faults;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    IPromptService::Instance().Warning(parent, title,
                                       UnstoredValuesText(faults, simulation ? simulation->GetName() : QString()));
}

void TellValuesDroppedBy(QWidget *parent, const QString &title, qint64 simulationId,
                         const std::function<void()> &edit)
{
    // The simulation as the user knew it when choosing the edit.
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    // The name is copied before the edit, since the edit may rename or remove the simulation.
    const QString name = simulation ? simulation->GetName() : QString();
    const QVector<SUnstoredValue> before = FieldMarks::All(simulationId, false);
    // A dock that drops its text tells it itself.
    QStringList told;
    // Nested calls each collect into their own list; the outer pointer is put back after the edit
    // and then receives what the inner call collected.
    QStringList *const outer = std::exchange(g_pToldDuringEdit, &told);
    edit();
    g_pToldDuringEdit = outer;
    if (outer)
        *outer += told;
    if (before.isEmpty())
        return;
    const QVector<SUnstoredValue> after = FieldMarks::All(simulationId, false);
    QStringList dropped;
    for (const SUnstoredValue &value : before) {
        // Field and fault must both agree, so a field whose text was replaced by another faulty
        // one counts as having dropped the first.
        const bool kept = std::any_of(after.begin(), after.end(), [&value](const SUnstoredValue &still) {
            return still.field == value.field && still.fault == value.fault;
        });
        if (!kept && !told.contains(value.fault))
            dropped.append(value.fault);
    }
    if (!dropped.isEmpty())
        IPromptService::Instance().Warning(parent, title, UnstoredValuesText(dropped, name));
}

QString SavedDespiteUnstoredText(const QVector<SUnstoredValue> &values, const QString &path)
{
    QStringList faults;
    QStringList kept;
    for (const SUnstoredValue &value : values) {
        faults.append(value.fault);
        if (value.kept)
            kept.append(Kept(value, values.size() > 1));
    }
    // Counts the values with no kept text. With two values of which one kept 250 in "max_iter",
    // this is 1, and the text ends: with 250 in the field "max_iter" and the value stored before
    // in the other field.
    const int before = faults.size() - kept.size();
    QString with;
    if (kept.isEmpty()) {
        with = QLatin1String(before == 1 ? "the value stored before" : "the values stored before");
    } else {
        // Named one by one as far as the faults are, then counted.
        QStringList parts = kept.mid(0, kShortenedListShown);
        if (kept.size() > parts.size())
            parts.append(QStringLiteral("%L1 more taken on the way").arg(kept.size() - parts.size()));
        if (before > 0)
            parts.append(QLatin1String(before == 1 ? "the value stored before in the other field"
                                                   : "the values stored before in the other fields"));
        with = Listed(parts);
    }
    return QStringLiteral("%1\nThe simulation was saved to %2 with %3.").arg(UnstoredValuesText(faults), path, with);
}
