#pragma once

#include "VariableBuilders.h"
#include "support/core/CFlowTestSimulation.h"

#include <QStringList>

class IVariable;

// A flow simulation to build derived-variable catalogues in, with lookups
// of the variables by name.
class FlowCatalogueTest : public VariableTest
{
protected:
    void SetUp() override;

    // Registered file variables of the simulation.
    void Fields(const QStringList &names, qint32 location = 1);
    IVariable *Find(const QString &name, qint32 location = 1) const;
    // The display form without comparison; "(missing)" for no variable.
    QString Formula(const QString &name, qint32 location = 1) const;
    // The names of the inputs of the variable.
    QStringList InputNames(const QString &name, qint32 location = 1) const;

    CFlowTestSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulation = -1;
};
