#include "core/simulation/UnstoredValues.h"

#include "foundation/IPromptService.h"
#include "foundation/ShortenedList.h"

namespace
{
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
} // namespace

QString UnstoredValuesText(const QStringList &faults)
{
    QStringList sentences;
    sentences.reserve(faults.size());
    for (const QString &fault : faults)
        sentences.append(Sentence(fault));
    return QStringLiteral("%1\n%2 not stored.")
        .arg(ShortenedList(sentences, QStringLiteral("\n")),
             QLatin1String(faults.size() == 1 ? "This value was" : "These values were"));
}

void TellUnstoredValues(QWidget *parent, const QString &title, const QStringList &faults)
{
    if (!faults.isEmpty())
        IPromptService::Instance().Warning(parent, title, UnstoredValuesText(faults));
}
