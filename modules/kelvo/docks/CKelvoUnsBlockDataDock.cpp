/*
 * Passes the parent on and sets only the object name and title.
 */
#include "modules/kelvo/docks/CKelvoUnsBlockDataDock.h"

CKelvoUnsBlockDataDock::CKelvoUnsBlockDataDock(QWidget *parent) : CDockWidget(parent)
{
    setObjectName(QStringLiteral("KelvoUnsBlockDataDock"));
    setWindowTitle(QStringLiteral("Block"));
}
