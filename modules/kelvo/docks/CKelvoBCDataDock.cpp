#include "modules/kelvo/docks/CKelvoBCDataDock.h"

CKelvoBCDataDock::CKelvoBCDataDock(QWidget *parent) : CDockWidget(parent)
{
    setObjectName(QStringLiteral("KelvoBCDataDock"));
    setWindowTitle(QStringLiteral("Boundary Condition"));
}
