// The solver dock's path fields: the Tovan database, the Cantera database
// and the reaction file. A finished edit stores a path the settings can
// keep; a refused one stays in its field, marked, and keeps the export back.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "core/simulation/FieldMarks.h"
#include "foundation/IPromptService.h"
#include "gui/widgets/FieldCaption.h"
#include "gui/widgets/FieldInUse.h"
#include "gui/widgets/FieldRefusal.h"
#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverDockWidgets.h"

using namespace SolverDockWidgets;

namespace
{
// The settings keep the reaction file's path below this length.
constexpr int kMaxReactionPathLength = 250;

// What the path must be and is not, "must be one line without control
// characters"; empty for a path the field may store.
QString PathRule(const QString &path, int maxLength)
{
    if (!IsOneLine(path))
        return QStringLiteral("must be one line without control characters");
    if (maxLength > 0 && path.size() >= maxLength)
        return QStringLiteral("must be shorter than %1 characters").arg(maxLength);
    return QString();
}
} // namespace

QVector<CSolverDataDock::SPathField> CSolverDataDock::PathFields() const
{
    const CSolverDataDockForm &f = *m_pForm;
    return {
        {f.m_pTovanDBPathE, QStringLiteral("Vrek.TovanDBPath"), QStringLiteral("path of the Tovan database"), 0},
        {f.m_pCanteraDBFileE, QStringLiteral("Vrek.CanteraDBFile"), QStringLiteral("Cantera database file"), 0},
        {f.m_pReactionsFileE, QStringLiteral("Vrek.ReactionFile"), QStringLiteral("path of the reactions file"),
         kMaxReactionPathLength},
    };
}

bool CSolverDataDock::EditPathField(QLineEdit &field)
{
    if (m_bRefreshing || !Solver())
        return false;
    for (const SPathField &path : PathFields()) {
        if (path.field != &field)
            continue;
        const QString rule = PathRule(field.text(), path.maxLength);
        if (rule.isEmpty()) {
            MarkFieldText(field, QString());
            EditString(path.key, field.text());
            return true;
        }
        const QString reason = QStringLiteral("The %1 %2.").arg(path.setting, rule);
        if (RefuseFieldText(field, reason))
            IPromptService::Instance().Critical(this, QStringLiteral("Input Error"), reason);
    }
    return false;
}

QVector<SUnstoredValue> CSolverDataDock::MarkedPathFields(bool whileTaken) const
{
    QVector<SUnstoredValue> marked;
    for (const SPathField &path : PathFields()) {
        const QLineEdit &field = *path.field;
        if (!ShowsRefusedText(field) || (whileTaken && !IsFieldWritten(field)))
            continue;
        const QString caption = FieldCaption(field);
        marked.append({QStringLiteral("The field \"%1\" holds a path that %2.")
                           .arg(caption, PathRule(field.text(), path.maxLength)),
                       QStringLiteral("the field \"%1\"").arg(caption), std::nullopt});
    }
    return marked;
}
