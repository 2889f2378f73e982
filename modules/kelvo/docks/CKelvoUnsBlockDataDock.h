#pragma once

#include "gui/docks/CDockWidget.h"

// The dock of a Kelvo block item; its form comes with the item's editors.
class CKelvoUnsBlockDataDock : public CDockWidget
{
    Q_OBJECT

public:
    explicit CKelvoUnsBlockDataDock(QWidget *parent = nullptr);
};
