#pragma once

#include "core/simulation/CSimulationManager.h"
#include "io/cgns/history/CCgnsConvergenceItem.h"
#include "io/cgns/history/CgnsConvergenceItems.h"
#include "io/cgns/history/SCgnsConvergenceHistory.h"
#include "io/cgns/history/SCgnsReferenceState.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Makes a simulation class a CGNS simulation: the reference state and the
// convergence histories of its files, gas and free-stream values taken from
// the reference state before the base's own, and convergence items of its
// own type and category. The base takes the simulation type code.
template <typename TBase>
class TCgnsSimulation : public TBase
{
public:
    TCgnsSimulation(qint64 simulationType, qint64 convergenceItemType, qint64 convergenceCategory)
        : TBase(simulationType), m_nConvergenceItemType(convergenceItemType),
          m_nConvergenceCategory(convergenceCategory)
    {
    }

    qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index, qint64 itemId,
                      qint64 subId) override
    {
        if (itemType != m_nConvergenceItemType)
            return TBase::CreateItem(itemType, auxValue, createSelectables, index, itemId, subId);
        auto *item = new CCgnsConvergenceItem(m_nConvergenceItemType, m_nConvergenceCategory);
        return this->AdoptItem(item, index, itemId == -1 ? this->NextItemId() : itemId, subId, createSelectables);
    }

    double GetGamma() const override
    {
        return m_ReferenceState.HasValidGamma() ? m_ReferenceState.Get(SCgnsReferenceState::SpecificHeatRatio)
                                                : TBase::GetGamma();
    }
    double GetGasConstant() const override
    {
        return m_ReferenceState.HasValidGasConstant() ? m_ReferenceState.Get(SCgnsReferenceState::GasConstant)
                                                      : TBase::GetGasConstant();
    }
    // The base's settings are not consulted.
    bool UsesDefaultGasProperties() const override { return !m_ReferenceState.HasValidGamma(); }
    double GetFreeStreamPressure() const override
    {
        return m_ReferenceState.HasPositive(SCgnsReferenceState::Pressure)
                   ? m_ReferenceState.Get(SCgnsReferenceState::Pressure)
                   : TBase::GetFreeStreamPressure();
    }
    double GetFreeStreamDensity() const override
    {
        if (m_ReferenceState.HasPositive(SCgnsReferenceState::Density))
            return m_ReferenceState.Get(SCgnsReferenceState::Density);
        if (m_ReferenceState.CanDeriveDensity())
            return m_ReferenceState.DerivedDensity();
        return TBase::GetFreeStreamDensity();
    }
    double GetFreeStreamVelocity() const override
    {
        const double velocity = m_ReferenceState.GetVelocity();
        return velocity > 0.0 ? velocity : TBase::GetFreeStreamVelocity();
    }
    bool UsesAssumedFreeStream() const override { return !m_ReferenceState.HasFreeStream(); }

    // The reference state and histories of a file or folder, as each
    // instance reads them; never fail (an unreadable source gives nothing,
    // a history left out is told in `refusals`).
    virtual SCgnsReferenceState ReadReferenceState(const QString &path) const = 0;
    virtual QVector<SCgnsConvergenceHistory> ReadConvergenceHistories(const QString &path,
                                                                      QStringList *refusals) const = 0;

    const SCgnsReferenceState &GetReferenceState() const { return m_ReferenceState; }
    void SetReferenceState(const SCgnsReferenceState &state) { m_ReferenceState = state; }
    qint64 GetConvergenceItemType() const { return m_nConvergenceItemType; }
    qint64 GetConvergenceCategory() const { return m_nConvergenceCategory; }
    const QVector<SCgnsConvergenceHistory> &GetConvergenceHistories() const { return m_Histories; }
    bool HasConvergenceHistories() const { return m_bHasConvergenceHistories; }

    // Keeps the histories of the file or folder that have rows and columns;
    // those left out are told in the simulation's Terminal Output once it
    // has an id.
    void LoadConvergenceHistories(const QString &path)
    {
        QStringList refusals;
        m_Histories = FilledHistories(ReadConvergenceHistories(path, &refusals));
        m_bHasConvergenceHistories = !m_Histories.isEmpty();
        if (this->GetSimulationId() == -1)
            return;
        for (const QString &refusal : refusals)
            CSimulationManager::Instance()->AppendProcessOutputLine(this->GetSimulationId(), refusal);
    }
    // Brings the convergence items in step with the kept histories.
    void SyncConvergenceItems() { SyncCgnsConvergenceItems(*this, m_nConvergenceItemType, m_Histories); }

private:
    SCgnsReferenceState m_ReferenceState;
    qint64 m_nConvergenceItemType;
    qint64 m_nConvergenceCategory;
    QVector<SCgnsConvergenceHistory> m_Histories;
    bool m_bHasConvergenceHistories = false;
};
