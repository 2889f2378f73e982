/*
 * Builds the shared Cancel and OK row and hands both buttons back through the reference
 * parameters.
 */
#include "gui/dialogs/DialogButtonRow.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>

QGridLayout *MakeCancelOkRow(QWidget *dialog, QPushButton *&cancel, QPushButton *&ok)
{
    auto *buttons = new QGridLayout();
    buttons->setObjectName(QStringLiteral("gridLayout"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    // The layout has no parent yet, so the buttons get the dialog as theirs; that makes them its
    // children for ownership and for the lookup by name.
    cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("m_pCancelB"));
    buttons->addWidget(cancel, 0, 1);
    ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("m_pOKB"));
    ok->setDefault(true);
    buttons->addWidget(ok, 0, 2);
    return buttons;
}
