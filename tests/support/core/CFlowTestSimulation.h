#pragma once

#include "CTestSimulation.h"

// A test simulation that supports derived variables, with gas and
// free-stream values the test may change.
class CFlowTestSimulation : public CTestSimulation
{
public:
    bool SupportsDerivedVariables() const override { return m_bSupportsDerived; }
    double GetGamma() const override { return m_dGamma; }
    bool UsesDefaultGasProperties() const override { return m_bDefaultGas; }
    bool UsesAssumedFreeStream() const override { return m_bAssumedFreeStream; }

    bool m_bSupportsDerived = true;
    double m_dGamma = 1.4;
    bool m_bDefaultGas = false;
    bool m_bAssumedFreeStream = false;
};
