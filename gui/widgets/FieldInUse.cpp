/*
 * Answers whether a field counts, either by walking up its parents or by asking a rule attached to
 * it. The rule is a named child object of the field, so the field itself carries all the state and
 * frees it. A rule takes full precedence: the walk is the fallback.
 */
#include "gui/widgets/FieldInUse.h"

#include <QDockWidget>
#include <QStackedWidget>
#include <QToolBox>

bool IsFieldInUse(const QWidget &field)
{
    if (!field.isEnabled())
        return false;
    for (const QWidget *widget = &field; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        // Tested before the dock's own hidden state, so a closed dock does not make its fields
        // unused.
        if (qobject_cast<const QDockWidget *>(widget))
            return true;
        const QWidget *parent = widget->parentWidget();
        // A tool box and a stacked widget hide the pages that are not current.
        const bool page = qobject_cast<const QToolBox *>(parent) || qobject_cast<const QStackedWidget *>(parent);
        if (widget->isHidden() && !page)
            return false;
    }
    return true;
}

namespace
{
const char *const kRuleName = "fieldWrittenRule";

// The rule, kept as a child of its field.
class CFieldWrittenRule : public QObject
{
public:
    CFieldWrittenRule(QWidget &field, std::function<bool()> written) : QObject(&field), m_Written(std::move(written))
    {
        setObjectName(QLatin1String(kRuleName));
    }

    bool Written() const { return m_Written(); }

private:
    std::function<bool()> m_Written;
};

const CFieldWrittenRule *RuleOf(const QWidget &field)
{
    // The class has no Q_OBJECT, so it is found by object name and direct parentage, then checked
    // with dynamic_cast.
    return dynamic_cast<const CFieldWrittenRule *>(
        field.findChild<QObject *>(QLatin1String(kRuleName), Qt::FindDirectChildrenOnly));
}
} // namespace

void SetFieldWrittenRule(QWidget &field, std::function<bool()> written)
{
    // The old rule must go first, or the lookup by name could still find it; deleting null is
    // harmless.
    delete RuleOf(field);
    new CFieldWrittenRule(field, std::move(written));
}

bool IsFieldWritten(const QWidget &field)
{
    const CFieldWrittenRule *rule = RuleOf(field);
    return rule ? rule->Written() : IsFieldInUse(field);
}
