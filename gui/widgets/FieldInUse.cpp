#include "gui/widgets/FieldInUse.h"

#include <QDockWidget>
#include <QStackedWidget>
#include <QToolBox>

bool IsFieldInUse(const QWidget &field)
{
    if (!field.isEnabled())
        return false;
    for (const QWidget *widget = &field; widget && !widget->isWindow(); widget = widget->parentWidget()) {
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
