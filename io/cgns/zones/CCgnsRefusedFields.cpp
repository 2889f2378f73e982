/*
 * Gathers refusal texts in one process-wide record owned by the thread whose scope opened it.
 * ReadableField feeds Note while fields are listed; Message formats what Notes returns, and Tell
 * shows it and moves the told mark. The outermost scope empties the record as it ends, so the
 * message must be asked for before then.
 */
#include "io/cgns/zones/CCgnsRefusedFields.h"

#include "foundation/IPromptService.h"
#include "foundation/ShortenedList.h"
#include "io/cgns/file/CCgnsFile.h"

#include <QSet>
#include <QThread>

namespace {

struct SNotes
{
    int depth = 0;
    QThread *thread = nullptr;
    QStringList reasons;
    // The same, looked up as each field is noted.
    QSet<QString> noted;
    // Reasons told already, from the first.
    int told = 0;
};

SNotes &Notes()
{
    static SNotes notes;
    return notes;
}

bool OnScopeThread()
{
    return Notes().depth > 0 && Notes().thread == QThread::currentThread();
}

} // namespace

CCgnsRefusedFields::CCgnsRefusedFields()
{
    SNotes &notes = ::Notes();
    // A scope made on another thread meanwhile is not counted; its destructor fails OnScopeThread
    // and skips the decrement to match.
    if (notes.depth > 0 && notes.thread != QThread::currentThread())
        return;
    if (notes.depth++ == 0)
        notes.thread = QThread::currentThread();
}

CCgnsRefusedFields::~CCgnsRefusedFields()
{
    SNotes &notes = ::Notes();
    if (!OnScopeThread() || --notes.depth > 0)
        return;
    notes.thread = nullptr;
    notes.reasons.clear();
    notes.noted.clear();
    notes.told = 0;
}

void CCgnsRefusedFields::Note(const QString &refusal)
{
    if (!OnScopeThread() || refusal.isEmpty())
        return;
    SNotes &notes = ::Notes();
    // Told refusals stay in the set, so meeting one again within the scope does not list it twice.
    if (!notes.noted.contains(refusal)) {
        notes.noted.insert(refusal);
        notes.reasons.append(refusal);
    }
}

QStringList CCgnsRefusedFields::Notes()
{
    // With three reasons and told at 2, mid(2) returns just the third.
    return OnScopeThread() ? ::Notes().reasons.mid(::Notes().told) : QStringList();
}

void CCgnsRefusedFields::Told()
{
    if (OnScopeThread())
        ::Notes().told = ::Notes().reasons.size();
}

void CCgnsRefusedFields::Tell(const QString &title, const QString &before, const QString &after)
{
    QStringList told;
    for (const QString &part : {before, Message(), after}) {
        if (!part.isEmpty())
            told.append(part);
    }
    // Must come after Message() above, which would find nothing once the mark has moved.
    Told();
    if (!told.isEmpty())
        IPromptService::Instance().Warning(nullptr, title, told.join(QStringLiteral("\n\n")));
}

QString CCgnsRefusedFields::Message()
{
    const QStringList reasons = Notes();
    if (reasons.isEmpty())
        return QString();
    return QStringLiteral("These fields are not read:\n%1.").arg(ShortenedList(reasons, QStringLiteral(";\n")));
}

bool CCgnsRefusedFields::ReadableField(const CCgnsFile &file, int base, int zone, int solution, int field,
                                       QString &name)
{
    if (!file.FieldName(base, zone, solution, field, name))
        return false;
    const QString refusal = file.FieldRefusal(base, zone, solution, field);
    // An empty refusal means the field is readable, and Note ignores it.
    Note(refusal);
    return refusal.isEmpty();
}
