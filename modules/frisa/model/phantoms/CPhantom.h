#pragma once

#include "modules/frisa/model/simulation/CFrisaItem.h"

#include "foundation/geometry/DVector3D.h"

#include <QString>
#include <QVector>

class ISelectable;
class QTextStream;

// An analytic region of the chimera set-up that kills or revives the points
// of its subject items, or as a shape carries initial values. Its defining
// points are stored in shape coordinates; the applied transform (the user's
// moves) maps them to world, and the base transform places the shape's own
// frame from its defining points. The drawables use the total transform,
// applied x base. Kill subjects are list 0, revive subjects list 1, kept as
// "Subject.<list>.<item id>.Data".
class CPhantom : public CFrisaItem
{
public:
    static constexpr qint64 kItemType = 3;
    static constexpr qint64 kCategory = 32;
    static constexpr double kNotSet = 999999.0;
    enum Shape_e { RegionShape, EllipseShape, EllipsoidShape, CylinderShape, FanShape, ShapeCount };
    // Roles of the shape's command: kill, revive, initial-value shape.
    enum Kind_e { KillKind, ReviveKind, ShapeKind };

    explicit CPhantom(int shapeType);
    ~CPhantom() override;

    // One command line of the shape for the role.
    virtual bool WriteShapeCommand(QTextStream &out, int kind) = 0;
    // The "-vertex" lines of the shape's defining points, in world.
    virtual bool WriteShapeVertices(QTextStream &out) = 0;
    virtual int GetShapeType() const { return m_nShapeType; }
    virtual STransformMatrix GetBaseTransform() const { return m_Base; }
    // Replaces the applied transform and recomposes the total one.
    virtual void SetAppliedTransform(const STransformMatrix &transform);
    virtual STransformMatrix GetAppliedTransform() const { return m_Applied; }
    // Recomputes the placement and pushes the shape's values into the
    // drawables of its selectables in every view.
    virtual void UpdateSelectables();
    // Recomputes the base transform from the defining points.
    virtual void UpdateShapeTransform() {}

    // The item record, then the total, base and applied matrices.
    void WriteContents(QDataStream &out) const override;
    bool Load(const QByteArray &bytes, double version) override;
    QByteArray SaveDisplayRecord(qint64 viewId) const override;
    bool RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version) override;
    QJsonObject SaveDisplayJson(qint64 viewId) const override;
    bool RestoreDisplayJson(const QJsonObject &json, qint64 viewId, double version) override;
    // The total transform; setting it leaves base and applied as they are.
    DMatrix4x4 GetTransform() const override;
    void SetTransform(const DMatrix4x4 &transform) override;
    // The applied transform takes the change (composed in front, or in its
    // place), the total follows, then the children and selectables.
    void GridChanged(const STransformMatrix &transform, bool compose) override;
    void CreateSelectables(qint64 viewId) override;
    void ForgetItems(const QVector<qint64> &sortedIds) override;
    void OffsetIds(qint64 offset) override;
    // The block of the phantom: header, vertices once, the kill, revive and
    // initial-value commands with their subject lines.
    bool WriteInput(QTextStream &out, const QVector<qint64> &excludedIds) override;

    // Subject lists: 0 kill, 1 revive.
    QVector<qint64> GetSubjectIds(int list) const;
    void AddSubject(int list, qint64 itemId);
    void ClearSubject(int list, qint64 itemId);
    static constexpr double kUnsetParameter = 999999.0;
    // "Parameter.<name>" (Vx, Pressure, ...), kUnsetParameter when unset.
    double GetParameter(const QString &name) const;
    // "-chimera do.not.cut.holes.in all", then one "cut.holes.in" line per
    // subject (per crop piece of a cropped zone); false without simulation.
    bool WriteSubjectLines(QTextStream &out, int list, const QVector<qint64> &excludedIds);

    // The axis points of ellipse and ellipsoid, world.
    DVector3D GetA1() const;
    DVector3D GetA2() const;
    double GetSemiAxisA() const;
    double GetB() const;
    void SetA1(const DVector3D &point);
    void SetA2(const DVector3D &point);
    void SetA1IfChanged(const DVector3D &point);
    void SetA2IfChanged(const DVector3D &point);
    void SetSpan(double span);
    double GetSpan() const;

    // The stored point mapped through the applied transform.
    DVector3D ToWorld(const DVector3D &stored) const;
    // The world point mapped back through the inverse applied transform.
    DVector3D ToShape(const DVector3D &world) const;

protected:
    // The registered main selectable of the shape for the view.
    ISelectable *MakeMainSelectable(qint64 viewId) override;
    virtual ISelectable *MakeShapeSelectable(qint64 viewId) = 0;
    // The shape's values into the selectable's drawable, as stored.
    virtual void PushShape(ISelectable *selectable) = 0;
    // The shape's label for the role: "kill_<name>" and the like.
    QString ShapeLabel(int kind) const;
    static QString CommandWord(int kind);
    static QString SideWord(bool external);
    bool IsExternal() const;
    // The world point also mapped through the item's own transform record:
    // where the vertex lines place it.
    DVector3D ToVertexWorld(const DVector3D &stored) const;
    static void WriteVertexLine(QTextStream &out, const QString &name, const DVector3D &point,
                                const QString &indent = QString());
    // Ends a command line; the revive role adds "-revive".
    static void EndCommand(QTextStream &out, int kind);
    // The base transform placing the local x axis along from -> to at from,
    // turned about x by the angle (radians) first.
    void PlaceAlong(const DVector3D &from, const DVector3D &to, double angle);
    void ShowInputError(const QString &text) const;
    // "# Phantom: <display name> (<ordinal>)"; false without simulation.
    bool WriteHeader(QTextStream &out);
    // "-init ..." from the set initial values, or empty.
    QString InitLine() const;
    // The subjects of the list that are not excluded.
    QVector<qint64> WrittenSubjects(int list, const QVector<qint64> &excludedIds) const;
    QVector<ISelectable *> ShapeSelectables(qint64 viewId, qint64 mask) const;

private:
    void Recompose();

    int m_nShapeType;
    STransformMatrix m_Total;
    STransformMatrix m_Base;
    STransformMatrix m_Applied;
};
