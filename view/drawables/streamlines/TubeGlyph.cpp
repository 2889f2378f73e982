/*
 * Turns a polyline into a tube of triangles. STubeFrames gives each point a normal and a binormal
 * across the line, and DrawTube places a ring of vertices in that plane and joins neighbouring
 * rings. The working arrays are static and overwritten by each call.
 */
#include "view/drawables/streamlines/TubeGlyph.h"

#include "view/drawables/CValueAttribute.h"
#include "view/drawables/DrawableGl.h"
#include "view/shaders/CShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLFunctions_2_0>

#include <cmath>

namespace
{
// Repeated points give a vector without length; the fallback keeps the result a usable direction.
DVector3D UnitOr(const DVector3D &v, const DVector3D &fallback)
{
    const double length = v.Length();
    return length > 1e-30 ? v * (1.0 / length) : fallback;
}

// The cosine and sine table of the latest side count.
struct SRingTable
{
    int sides = 0;
    QVector<float> cosines;
    QVector<float> sines;

    void Ensure(int count)
    {
        // Recomputed only when the side count changes, so tubes with the same count share the
        // table.
        if (count == sides)
            return;
        cosines.resize(count);
        sines.resize(count);
        for (int j = 0; j < count; ++j) {
            cosines[j] = float(std::cos(j * 2.0 * M_PI / count));
            sines[j] = float(std::sin(j * 2.0 * M_PI / count));
        }
        sides = count;
    }
};
} // namespace

STubeFrames STubeFrames::Compute(const DVector3D *p, int k)
{
    STubeFrames f;
    if (k < 2)
        return f;
    f.tangents.resize(k);
    f.normals.resize(k);
    f.binormals.resize(k);
    const DVector3D x{1, 0, 0};
    for (int i = 0; i < k; ++i) {
        // The end points use their one segment; inner points use the chord between both
        // neighbours, which smooths the bend.
        const DVector3D raw = i == 0 ? p[1] - p[0] : i == k - 1 ? p[k - 1] - p[k - 2] : p[i + 1] - p[i - 1];
        f.tangents[i] = UnitOr(raw, x);
    }
    const DVector3D &t0 = f.tangents[0];
    // The reference must not be nearly parallel to the tangent, or the projection below would
    // leave almost nothing to normalise.
    const DVector3D ref = std::fabs(t0.y) < 0.9 ? DVector3D{0, 1, 0} : x;
    f.normals[0] = UnitOr(ref - t0 * ref.Dot(t0), DVector3D{0, 1, 0});
    f.binormals[0] = t0.Cross(f.normals[0]);
    for (int i = 1; i < k; ++i) {
        const DVector3D &t = f.tangents[i];
        // Removing the part along the new tangent turns the previous normal as little as possible,
        // so the rings do not twist against each other. If nothing remains, the previous normal is
        // kept.
        f.normals[i] = UnitOr(f.normals[i - 1] - t * f.normals[i - 1].Dot(t), f.normals[i - 1]);
        f.binormals[i] = t.Cross(f.normals[i]);
    }
    return f;
}

void DrawTube(CShaderProgram *program, const DVector3D *points, const float *values, int count, double radius,
              int sides)
{
    auto *gl = CurrentGl();
    if (count < 2 || radius <= 0.0 || !program || !gl || sides < 1)
        return;
    static SRingTable table;
    static STubeFrames frames;
    static QVector<DVector3D> ringPositions;
    static QVector<DVector3D> ringNormals;
    table.Ensure(sides);
    frames = STubeFrames::Compute(points, count);
    ringPositions.resize(count * sides);
    ringNormals.resize(count * sides);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < sides; ++j) {
            const DVector3D direction =
                frames.normals[i] * double(table.cosines[j]) + frames.binormals[i] * double(table.sines[j]);
            // Normal and binormal are perpendicular unit vectors, so the direction has length 1
            // and serves as the surface normal too.
            ringNormals[i * sides + j] = direction;
            ringPositions[i * sides + j] = points[i] + direction * radius;
        }
    }
    CValueAttribute value(gl);
    const auto vertex = [&](int ring, int side) {
        SetVertexAttribute3(gl, ShaderAttribute::Normal, ringNormals[ring * sides + side]);
        if (values)
            value.Set(values[ring]);
        const DVector3D &p = ringPositions[ring * sides + side];
        gl->glVertex3f(float(p.x), float(p.y), float(p.z));
    };
    gl->glBegin(GL_TRIANGLES);
    for (int i = 0; i + 1 < count; ++i) {
        for (int j = 0; j < sides; ++j) {
            // The last side wraps to the first and closes the ring. Ten points with 8 sides give 9
            // × 8 × 2 = 144 triangles.
            const int next = (j + 1) % sides;
            vertex(i, j);
            vertex(i + 1, j);
            vertex(i + 1, next);
            vertex(i, j);
            vertex(i + 1, next);
            vertex(i, next);
        }
    }
    gl->glEnd();
}
