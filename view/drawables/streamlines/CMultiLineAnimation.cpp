// The animated forms of CMultiLineDrawable: streaks, one sphere per line,
// dots and rows of spheres, recomputed from the tick on every draw.
#include "view/drawables/streamlines/CMultiLineDrawable.h"

#include "core/preferences/CPreferences.h"
#include "view/drawables/CValueAttribute.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/drawables/streamlines/SphereGlyphs.h"
#include "view/drawables/streamlines/StreamlineAnimation.h"
#include "view/drawables/streamlines/TubeGlyph.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLFunctions_2_0>

#include <algorithm>
#include <cmath>

namespace
{
// The streak vertices between arc lengths d and e of the line.
void CollectStreak(const DVector3D *p, const double *s, const float *scalars, int n, double d, double e,
                   QVector<DVector3D> &positions, QVector<float> &values)
{
    // With arc lengths 0, 1, 2, 3 and a streak from 0.5 to 2.5, the result is the interpolated
    // point at 0.5, the vertices at 1 and 2, and the interpolated point at 2.5.
    positions.clear();
    values.clear();
    // Adds the point at arc length x on the segment that ends at vertex j, so j must be at least
    // 1. A segment of no length yields its first point instead of dividing by zero.
    const auto at = [&](int j, double x) {
        const double span = s[j] - s[j - 1];
        const double f = span > 1e-30 ? (x - s[j - 1]) / span : 0.0;
        positions << p[j - 1] + (p[j] - p[j - 1]) * f;
        if (scalars)
            values << float(double(scalars[j - 1]) + (double(scalars[j]) - double(scalars[j - 1])) * f);
    };
    bool started = false;
    for (int j = 0; j < n; ++j) {
        if (!started) {
            if (s[j] < d)
                continue;
            started = true;
            if (j > 0 && d > s[j - 1])
                at(j, d);
        }
        if (s[j] <= e) {
            positions << p[j];
            if (scalars)
                values << scalars[j];
        } else {
            // Both ends may lie in one segment: from 1.2 to 1.6 on the lengths above, the start is
            // added at j = 2 and the end right after it, with no vertex between.
            if (j > 0)
                at(j, e);
            break;
        }
    }
}
} // namespace

// Relies on Draw having bound the program and applied the uniforms. Streaks and dots are drawn
// line by line inside the loop, while spheres are gathered over all lines and drawn once at the
// end.
void CMultiLineDrawable::DrawAnimation()
{
    auto *program =
        FindSurfaceProgram(GetShaderProgramId());
    auto *gl = CurrentGl();
    if (!program || !gl)
        return;
    using U = CSurfaceShaderProgram;
    const bool scalarColors = UsesScalarColors() && !m_Scalars.isEmpty();
    program->SetConstColor(m_WireframeColor);
    gl->glVertexAttrib1f(ShaderAttribute::IsOutline, 0.0f);
    if (m_ArcLengths.size() != m_Lines.size())
        BuildArcLengths();
    // The timing is derived from the longest line, so without one of measurable length there is
    // nothing to animate.
    if (m_dLongestLength < 1e-30)
        return;
    const SStreamlineAnimationTiming timing = SStreamlineAnimationTiming::Compute(
        m_dLongestLength, m_nDivisions, m_nGapPercent, m_nSpeed, m_nTick, m_bDownstream);
    const double m = timing.period;
    const double o = timing.streakLength;
    const double a = timing.offset;
    // Dividing by the projection's horizontal scale keeps the spheres the same size on screen
    // while an orthographic view zooms. With m_dSphereScale 1 and a scale of 0.5 the radius is
    // 0.03, which projects back to 0.015. A scale near zero counts as 1.
    const double p00 = std::fabs(double(program->GetProjectionMatrix()(0, 0)));
    const double radius = 0.015 * m_dSphereScale * (p00 > 1e-12 ? 1.0 / p00 : 1.0);

    // Static so that the storage can be reused from streak to streak and draw to draw;
    // CollectStreak empties both before filling them.
    static QVector<DVector3D> streak;
    static QVector<float> streakValues;
    QVector<DVector3D> spheres;
    QVector<float> sphereValues;
    QVector<DVector3D> particles;
    QVector<float> particleValues;
    const double renderScale = CPreferences::Instance().RenderScale();
    for (int l = 0; l < m_Lines.size(); ++l) {
        const StreamlinePolyline &line = m_Lines[l];
        const int n = line.size();
        if (n < 2)
            continue;
        const double *s = m_ArcLengths[l].constData();
        const double length = s[n - 1];
        if (length < 1e-30)
            continue;
        // The helpers below take a plain array of positions, so these are copied out of the line's
        // points.
        QVector<DVector3D> points(n);
        for (int i = 0; i < n; ++i)
            points[i] = line[i].position;
        const float *scalars = scalarColors ? LineScalars(l) : nullptr;
        // Together with the start at -1 this puts spare periods around the line, so that the
        // shifted pattern still covers it. For length 10 and period 4, i runs from -1 to 3 and the
        // starts are -4, 0, 4, 8 and 12 plus the offset.
        const qint64 count = qint64(std::floor(length / m)) + 2;
        particles.clear();
        particleValues.clear();
        if (m_nAnimationType == 3 || m_nAnimationType == 4) {
            for (qint64 i = -1; i < count; ++i) {
                // Half a streak length further on, a dot or sphere sits at the middle of the
                // streak that type 1 would draw there.
                const double c = double(i) * m + a + o / 2.0;
                if (c < 0.0 || c > length)
                    continue;
                float value = 0.0f;
                particles << PositionAtArcLength(points.constData(), s, scalars, n, c, &value);
                if (scalars)
                    particleValues << value;
            }
        }
        switch (m_nAnimationType) {
        case 1: {
            // Tubes are rebuilt on every draw, so while the animation is running they get fewer
            // sides and, below, 0.6 of the width.
            const int sides = m_bAnimating ? 6 : 12;
            double width = 0.0;
            if (m_bTubeMode) {
                const double thickness = m_dLineThickness > 0.0 ? m_dLineThickness : 2.0;
                width = std::max(thickness * m_dDiagonal * (m_bAnimating ? 0.6 : 1.0) / m_dTubeDivisor, 1e-6);
                SetEnableLight(program, 2);
            } else {
                program->SetFloat(U::EnableLight, 0.0f);
                gl->glLineWidth(float(m_dLineThickness));
            }
            for (qint64 i = -1; i < count; ++i) {
                const double start = double(i) * m + a;
                const double end = start + o;
                // Keeps streaks that overlap the line, which are then clipped to it: on a line of
                // length 10, a streak from -1 to 2 is drawn from 0 to 2.
                if (!(end > 0.0 && start < length))
                    continue;
                const double d = std::max(start, 0.0);
                const double e = std::min(end, length);
                if (e - d < 1e-30)
                    continue;
                CollectStreak(points.constData(), s, scalars, n, d, e, streak, streakValues);
                if (m_bTubeMode) {
                    DrawTube(program, streak.constData(), scalars ? streakValues.constData() : nullptr,
                             streak.size(), width, sides);
                } else {
                    CValueAttribute value(gl);
                    gl->glBegin(GL_LINE_STRIP);
                    for (int v = 0; v < streak.size(); ++v) {
                        if (scalars)
                            value.Set(streakValues[v]);
                        EmitVertex(streak[v]);
                    }
                    gl->glEnd();
                }
            }
            if (m_bTubeMode)
                program->SetFloat(U::EnableLight, 0.0f);
            break;
        }
        case 2: {
            // One fraction serves all lines, so the spheres reach the ends together whatever the
            // lengths: 0.25 is 2.5 along a line of 10 and 1 along a line of 4.
            const double f = SphereCycleFraction(m_nTick, timing.stepsPerPeriod, m_bDownstream);
            float value = 0.0f;
            spheres << PositionAtArcLength(points.constData(), s, scalars, n, f * length, &value);
            if (scalars)
                sphereValues << value;
            break;
        }
        case 3: {
            program->SetFloat(U::EnableLight, 0.0f);
            gl->glVertexAttrib3f(ShaderAttribute::Normal, 0.0f, 0.0f, 1.0f);
            gl->glPointSize(float(renderScale * 6.0));
            CValueAttribute value(gl);
            gl->glBegin(GL_POINTS);
            for (int v = 0; v < particles.size(); ++v) {
                if (scalars)
                    value.Set(particleValues[v]);
                EmitVertex(particles[v]);
            }
            gl->glEnd();
            break;
        }
        case 4:
            spheres << particles;
            sphereValues << particleValues;
            break;
        default:
            break;
        }
    }
    // Types 1 and 3 gather no spheres and end here.
    if (spheres.isEmpty())
        return;
    SetEnableLight(program, 2);
    // ApplyDrawUniforms turns the colour map on from UsesScalarColors alone. When no scalars have
    // been built it must go off again, so that the constant colour applies.
    if (!scalarColors)
        program->SetColorMap(QVector3D(0.0f, 0.0f, 0.0f));
    const bool rows = m_nAnimationType == 4;
    // A line without a complete scalar block adds spheres but no values. The counts then differ,
    // and all spheres are drawn without values rather than with shifted ones.
    DrawSpheres(spheres, scalarColors && sphereValues.size() == spheres.size() ? sphereValues.constData() : nullptr,
                rows ? 0.75 * radius : radius, !rows);
}
