#pragma once

#include "view/drawables/CDrawable.h"

#include <QVector>

#include <memory>

class CSurfaceRawModel;

// A list of points in world coordinates drawn as GL points or as lit spheres
// that keep their size on the screen, in its wireframe colour. Unlike other
// drawables it keeps its points in its display settings, so a point set
// comes back from a display file.
class CPointCloudDrawable : public CDrawable
{
    Q_OBJECT

public:
    CPointCloudDrawable(const QVector<DVector3D> &points, qint64 simulationId, qint64 viewId, qint64 itemId);
    ~CPointCloudDrawable() override;

    // The points whose mask entry is not zero, in order.
    virtual void SetMaskedPoints(const QVector<DVector3D> &points, const QVector<quint8> &mask);
    virtual void SetPoints(const QVector<DVector3D> &points);
    virtual const QVector<DVector3D> &GetPoints() const { return m_Points; }

    bool NeedsPrepare() const override;
    void Prepare() override;

    // The base record as a byte array, then the point count (unsigned 32-bit)
    // and x, y, z of each point; the display-file object adds "xyzList".
    QByteArray SaveDisplaySettings() const override;
    QJsonObject DisplaySettingsToJson() const override;
    bool DisplaySettingsFromJson(const QJsonObject &object, double version) override;
    // All or nothing: a record cut short or with more points than its bytes
    // hold is refused.
    bool LoadDisplaySettings(const QByteArray &record, double version) override;

    void Draw(bool overlay) override;
    void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const override;
    void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                      double &value, QString &valueText) const override;

    // Written directly by the owners; they take effect at the next draw.
    // 0 or less: the preference "Display.PointSize".
    double m_dPointSize = -1.0;
    bool m_bSpheres = false;
    double m_dSphereScale = 1.0;
    // Keeps the alpha value while selected or highlighted.
    bool m_bKeepAlpha = false;

protected:
    virtual void ApplyDrawUniforms();
    void BuildGeometry();

private:
    void ReplacePoints(const QVector<DVector3D> &points);

    std::unique_ptr<CSurfaceRawModel> m_pModel;
    QVector<DVector3D> m_Points;
    QVector<float> m_OutlineFlags;
    // Whether the valid geometry was last drawn as spheres, which need no
    // lists or arrays: points drawn next build theirs.
    bool m_bValidAsSpheres = false;
};
