/*
 * Runs the block dock on its own form: setupUi must create the scale widgets before the base class
 * receives them, and the destructor deletes the form object.
 */
#include "modules/tarno/docks/CTarnoUnsBlockDataDock.h"

#include "modules/tarno/CTarnoModule.h"

#include "ui_CTarnoUnsBlockDataDock.h"

CTarnoUnsBlockDataDock::CTarnoUnsBlockDataDock(QWidget *parent) : CKelvoUnsBlockDataDock(SOwnForm(), parent)
{
    m_pTarnoForm = new Ui_CTarnoUnsBlockDataDock;
    m_pTarnoForm->setupUi(this);
    ServeOnly(CTarnoModule::kType);
    UseScaleFields(m_pTarnoForm->m_pScaleT, m_pTarnoForm->m_pScaleE);
}

CTarnoUnsBlockDataDock::~CTarnoUnsBlockDataDock()
{
    delete m_pTarnoForm;
}
