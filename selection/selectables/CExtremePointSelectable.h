#pragma once

#include "core/items/SScalarExtreme.h"
#include "selection/selectables/CSelectable.h"

#include <QJsonObject>
#include "view/opengl/IExtremePointMarkers.h"

#include <QColor>
#include <QVector>

class CPointDrawable;

// Marks where a scalar variable reaches its minimum and maximum over a list
// of subject selectables: one extreme record per subject, computed by the
// subject itself, and two point markers at the overall extremes. It follows
// its subjects through the selectable manager's signals and the time of its
// own view and simulation. Main thread.
class CExtremePointSelectable : public CSelectable, public IExtremePointMarkers
{
    Q_OBJECT

public:
    CExtremePointSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, bool registerNow);
    ~CExtremePointSelectable() override;

    CPointDrawable *GetMinimumMarker() const { return m_pMinimumMarker; }
    CPointDrawable *GetMaximumMarker() const { return m_pMaximumMarker; }

    // A different variable invalidates every result and computes them again.
    virtual void SetExtremeVariable(qint64 variableId);
    virtual qint64 GetExtremeVariable() const { return m_nExtremeVariable; }
    // Stored and saved only; the markers do not depend on it.
    virtual void SetExtremeOperator(qint32 value);
    virtual qint32 GetExtremeOperator() const { return m_nExtremeOperator; }

    // A new subject, computed at once.
    void AddSubject(qint64 serial);
    // Replaces the subjects and computes every one again, also the same list.
    void SetSubjects(const QVector<qint64> &serials);
    // Drops each listed subject, then places the markers again.
    void RemoveSubjects(const QVector<qint64> &serials);
    const QVector<qint64> &GetSubjects() const { return m_Subjects; }
    const QVector<SScalarExtreme> &GetSubjectExtremes() const { return m_SubjectExtremes; }
    // The subject's record through its own scalar extreme, or an unset record
    // when it is gone; the subject counts as computed either way.
    void ComputeSubjectExtreme(qint64 serial);
    // Every subject not computed yet.
    void ComputeSubjectExtremes();
    // Hides a marker without its extreme, else shows it there.
    void UpdateExtremePoints();

    // The index of the valid record of a computed subject with the overall
    // minimum (0) or maximum (1); ties keep the earlier subject; -1 for none.
    qint64 FindExtremeSubject(int which) const override;
    DVector3D GetSubjectLocation(qint64 subject, int which) const override;
    // The origin and +-DBL_MAX without an extreme.
    DVector3D GetExtremePoint(int which) const;
    double GetExtremeValue(int which) const;

    void SetMinPointColor(const QColor &color);
    void SetMaxPointColor(const QColor &color);
    void SetPointSize(double size);
    void SetShowLabel(bool show);
    void SetShowMin(bool show);
    void SetShowMax(bool show);
    double GetPointSize() const { return m_dPointSize; }

    bool IsMarkerVisible() const override { return m_bVisible; }
    bool GetShowLabel() const override { return m_bShowLabel; }
    bool GetShowMinimum() const override { return m_bShowMinimum; }
    bool GetShowMaximum() const override { return m_bShowMaximum; }
    QColor GetMinimumColor() const override { return m_MinimumColor; }
    QColor GetMaximumColor() const override { return m_MaximumColor; }

    // "MIN+MAX(variable)" and "minimum / maximum", "-" where there is none.
    QString GetColumnText(qint64 column) const override;
    QString GetStatusbarString() const override;
    void SetVisible(bool visible, bool includeSecondary) override;
    // For any item id the clone has item -1.
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;
    // The base record, the subjects' references, the variable's signature,
    // the operator, the point size, the two colours and the three show flags.
    QByteArray SaveDisplaySettings() const override;
    bool LoadDisplaySettings(const QByteArray &record, double version) override;
    // The display-file object: drawables, subjects by item name or registry
    // position, variable by name, operator and marker style. Reading always
    // succeeds; it recomputes the results but does not move the markers.
    QJsonObject WriteJson() const;
    bool ReadJson(const QJsonObject &object, double version);

public slots:
    void SlotSelectableChanged(ISelectable *selectable);
    void SlotSelectableDeleted(ISelectable *selectable);
    void SlotSimulationTimeChanged(qint64 viewId, qint64 simulationId);

private:
    void UpdateMarker(CPointDrawable *marker, int which, bool show);

    CPointDrawable *m_pMinimumMarker = nullptr;
    CPointDrawable *m_pMaximumMarker = nullptr;
    QVector<qint64> m_Subjects; // serials of the subject selectables
    QVector<bool> m_SubjectValid; // false until the subject's record is computed
    QVector<SScalarExtreme> m_SubjectExtremes;
    qint64 m_nExtremeVariable = -1;
    qint32 m_nExtremeOperator = 0;
    double m_dPointSize = -1.0;
    bool m_bVisible = true;
    bool m_bShowLabel = true;
    bool m_bShowMinimum = true;
    bool m_bShowMaximum = true;
    QColor m_MinimumColor = Qt::red;
    QColor m_MaximumColor = Qt::blue;
};
