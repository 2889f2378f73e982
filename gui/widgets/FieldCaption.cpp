/*
 * Swaps the last letter of a field's object name to find its label, so renaming just one of the
 * two widgets loses the caption and leaves the bare name.
 */
#include "gui/widgets/FieldCaption.h"

#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>

QString FieldCaption(const QLineEdit &field)
{
    if (!field.accessibleName().isEmpty())
        return field.accessibleName();
    QString name = field.objectName();
    if (name.endsWith(QLatin1Char('E'))) {
        name.chop(1);
        // The field's own dock or dialog: the window holds other docks' labels.
        const QWidget *form = field.parentWidget();
        while (form && !form->isWindow() && !qobject_cast<const QDockWidget *>(form))
            form = form->parentWidget();
        if (const auto *label = form ? form->findChild<QLabel *>(name + QLatin1Char('T')) : nullptr)
            return label->text().simplified();
    }
    // With no label found, "m_pPressureE" has already lost its E and comes out as "Pressure".
    return name.startsWith(QLatin1String("m_p")) ? name.mid(3) : name;
}
