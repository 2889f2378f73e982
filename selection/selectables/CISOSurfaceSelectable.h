#pragma once

#include "selection/selectables/CSelectable.h"
#include "view/drawables/iso/IIsoSurfaceSource.h"

#include <QVector>

#include <vector>

class CISOSurface;

// The iso-surface of one variable at one value over the grids of chosen
// items, its subject items (blocks or containers of blocks). It keeps per
// grid subject (the subject items and their children that have a grid) the
// extracted triangles with their grid edges and weights, and a current
// flag; a changed variable, value, time or subject list only clears flags,
// and the drawable's preparation has the stale subjects extracted. The iso
// variable and value live in its one CISOSurface drawable. Main thread.
class CISOSurfaceSelectable : public CSelectable, public IIsoSurfaceSource
{
    Q_OBJECT

public:
    CISOSurfaceSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, bool registerNow);
    ~CISOSurfaceSelectable() override;

    CISOSurface *GetDrawable() const { return m_pDrawable; }

    // A different variable or value marks every grid subject stale first.
    virtual void SetIsoVariable(qint64 variableId);
    virtual qint64 GetIsoVariable() const;
    virtual void SetIsoValue(double value);
    virtual double GetIsoValue() const;

    // Appends a new subject item and, as grid subjects, it and its children
    // that have a grid; the drawable is invalidated when that count changed.
    void AddSubjectItem(qint64 itemId);
    // A new grid subject, to be extracted.
    void AddGridItem(qint64 itemId);
    void RemoveGridItem(qint64 itemId);
    // Drops the subject item and every grid subject no remaining subject
    // item wants, also when the item itself was deleted.
    void RemoveSubjectItem(qint64 itemId);
    // Replaces the subject items; grid subjects follow, kept ones keep
    // their results.
    void SetSubjectItems(const QVector<qint64> &itemIds);
    const QVector<qint64> &GetSubjectItems() const { return m_SubjectItems; }
    const std::vector<qint64> &GetGridSubjects() const { return m_GridSubjects; }
    bool IsSubjectCurrent(int index) const { return m_Current[size_t(index)]; }
    // Modifiable access to one subject's result.
    SIsoSurfaceResult &SubjectResultAt(int index) { return m_Results[size_t(index)]; }

    int GetGridSubjectCount() const override { return int(m_GridSubjects.size()); }
    qint64 GetGridSubjectItem(int index) const override { return m_GridSubjects[size_t(index)]; }
    const SIsoSurfaceResult &GetSubjectResult(int index) const override { return m_Results[size_t(index)]; }
    qint64 CountStaleSubjects() const override;
    // Updates this selectable in the manager when anything was extracted.
    void UpdateStaleSubjects() override;
    void MarkAllSubjectsStale() override;

    // Extracts one grid subject's triangles for the iso variable and value
    // at the view's time, refilling its result and setting its flag.
    virtual void ExtractSubject(int index);

    // Column 0 the iso variable's name ("Not Set" without one), column 1 its value.
    QString GetColumnText(qint64 column) const override;
    QString GetStatusbarString() const override;
    // Copies the subjects and their results after the display settings, so
    // the clone draws without extracting.
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;
    // Over the extracted vertices, interpolated along their edges; a vertex
    // with a masked edge end is skipped. The owner is the grid subject's item.
    SScalarExtreme ComputeScalarExtreme(qint64 variableId) override;

public slots:
    void SlotSimulationTimeChanged(qint64 viewId, qint64 simulationId);

protected:
    // The item and the items below it, each once, that have a grid, in that order.
    QVector<qint64> GridItemsOf(qint64 itemId) const;
    void SetSubjectCurrent(int index, bool current) { m_Current[size_t(index)] = current; }

private:
    CISOSurface *m_pDrawable = nullptr;
    QVector<qint64> m_SubjectItems;
    std::vector<qint64> m_GridSubjects;
    std::vector<bool> m_Current;
    std::vector<SIsoSurfaceResult> m_Results;
};
