#include "modules/tarno/docks/CTarnoUnsBlockDataDock.h"

#include "modules/tarno/CTarnoModule.h"

#include "ui_CTarnoUnsBlockDataDock.h"

#include <cfloat>

CTarnoUnsBlockDataDock::CTarnoUnsBlockDataDock(QWidget *parent) : CKelvoUnsBlockDataDock(SOwnForm(), parent)
{
    m_pTarnoForm = new Ui_CTarnoUnsBlockDataDock;
    m_pTarnoForm->setupUi(this);
    m_pTarnoForm->m_pScaleE->SetKind(2);
    m_pTarnoForm->m_pScaleE->m_dMinimum = -DBL_MAX;
    m_pTarnoForm->m_pScaleE->m_dMaximum = DBL_MAX;
    ServeOnly(CTarnoModule::kType);
    UseScaleFields(m_pTarnoForm->m_pScaleT, m_pTarnoForm->m_pScaleE);
}

CTarnoUnsBlockDataDock::~CTarnoUnsBlockDataDock()
{
    delete m_pTarnoForm;
}
