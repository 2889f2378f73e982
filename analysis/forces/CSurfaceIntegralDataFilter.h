#pragma once

#include "analysis/forces/ISubjectFilter.h"
#include "analysis/framework/filters/CDataFilter.h"

#include <QDataStream>
#include <QStringList>
#include <QVector>

#include <functional>

// Base of the filters that integrate over subject selectables of their
// view at the bound time or a range of stored times: the subjects and the
// chosen variables, the sample times, the state record, the reactions to
// the subjects' and the simulation's changes and the sample loops. The
// subjects and their cached records live in TSurfaceIntegralDataFilter.
class CSurfaceIntegralDataFilter : public CDataFilter, public ISubjectFilter
{
    Q_OBJECT

public:
    using Maker = std::function<CSurfaceIntegralDataFilter *(qint64 simulationId, qint64 viewId)>;
    // Makes the saved analysis state, and drops of a selectable (then its
    // only subject), create registered filters of the type.
    static bool InstallCreators(int type, const Maker &make);

    void UpdateSampleStatus(qint64 limit, bool emitChanges) override;
    QByteArray EncodeDataId(qint64 id) const override;
    qint64 DecodeDataId(const QByteArray &bytes) const override;
    // The base record, the variables by signature, the range columns and
    // references to the subjects.
    QByteArray Save() const override;
    bool Load(const QByteArray &bytes, double version) override;
    // "SelectData" and "EvaluatedItems" ask for the variables and subjects.
    void PropertyButtonClicked(const QString &name) override;
    // A change of the sample time properties re-samples.
    void PropertyParameterChanged(const QString &name, const QString &parameter) override;

    virtual const QVector<qint64> &Subjects() const = 0;
    virtual void RemoveSubject(qint64 serial) = 0;
    // Keeps present subjects in place, appends new ones, drops the others
    // and re-samples; the same set in any order changes nothing.
    virtual void SetSubjects(const QVector<qint64> &serials) = 0;
    const QVector<double> &SampleTimes() const { return m_SampleTimes; }

public slots:
    void SlotSelectableDeleted(ISelectable *pSelectable);
    void SlotSelectableUpdated(ISelectable *pSelectable);
    void SlotSimulationTimeChanged(qint64 nViewId, qint64 nSimulationId);
    void SlotSimulationNameChanged(qint64 nSimulationId);

protected:
    // The variables are asked for by title, one per name; subjects are the
    // selectables that integrate forces, or else scalars.
    CSurfaceIntegralDataFilter(int type, qint64 simulationId, qint64 viewId, const QStringList &variableNames,
                               const QString &variableTitle, bool forceSubjects);

    // The last step of a subclass's constructor: registers the filter when
    // asked and builds its properties.
    void FinishConstruction(bool registerFilter);
    // Marks the records of one subject, or of all (-1), stale.
    virtual void MarkStale(qint64 serial) = 0;
    // A change marks every record stale and re-samples.
    void SetVariables(const QVector<qint64> &variables);

    bool HasSimulation() const;
    // The subject's selectable in the filter's view, null when missing.
    ISelectable *FindSubject(qint64 serial) const;
    // The values of samples first .. last, hidden ones skipped with
    // visibleOnly.
    QVector<double> SampleValues(int first, int last, bool visibleOnly,
                                 const std::function<double(int sample)> &valueOf) const;

    // The state record followed by what writeTail adds, and its reading
    // with readTail taking that part back before the base record loads;
    // the subjects are added, nothing is re-sampled.
    QByteArray SaveSubjectRecord(const std::function<void(QDataStream &)> &writeTail = {}) const;
    bool LoadSubjectRecord(const QByteArray &bytes, double version,
                           const std::function<bool(QDataStream &)> &readTail = {});

    QVector<double> m_SampleTimes;
    QVector<qint64> m_Variables;

private:
    bool IsOwnSubject(const ISelectable *selectable) const;

    QStringList m_VariableNames;
    QString m_VariableTitle;
    bool m_bForceSubjects = false;
};
