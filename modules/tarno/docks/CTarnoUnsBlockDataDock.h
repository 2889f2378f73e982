#pragma once

#include "modules/kelvo/shared/docks/CKelvoUnsBlockDataDock.h"

class Ui_CTarnoUnsBlockDataDock;

// The grid scale of one block of a Tarno simulation, on the Tarno form:
// selection, refresh and scale entry are those of the Kelvo block dock.
class CTarnoUnsBlockDataDock : public CKelvoUnsBlockDataDock
{
    Q_OBJECT

public:
    explicit CTarnoUnsBlockDataDock(QWidget *parent = nullptr);
    ~CTarnoUnsBlockDataDock() override;

private:
    Ui_CTarnoUnsBlockDataDock *m_pTarnoForm = nullptr;
};
