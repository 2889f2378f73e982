#include "modules/kelvo/docks/CKelvoAeroPointsDataDock.h"

CKelvoAeroPointsDataDock::CKelvoAeroPointsDataDock(QWidget *parent) : CDockWidget(parent)
{
    setObjectName(QStringLiteral("KelvoAeroPointsDataDock"));
    setWindowTitle(QStringLiteral("Structural Points"));
}
