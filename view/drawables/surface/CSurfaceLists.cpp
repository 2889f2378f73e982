// The display-list compilers and raw-model uploads of a surface.
#include "view/drawables/surface/CSurface.h"

#include "view/drawables/CValueAttribute.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/GlyphWriter.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLFunctions_2_0>

#include <algorithm>

namespace
{
// Lets an attribute array be shorter than the positions: an index past its end yields the
// fallback. The result is a reference, so a temporary fallback such as 0.0f may be used only
// within the calling expression. The array has to hold exactly T, or the reference would bind to a
// converted temporary.
template <typename Array, typename T>
const T &At(const Array &array, size_t index, const T &fallback)
{
    return index < size_t(array.size()) ? array[qint64(index)] : fallback;
}

// The array cut or padded to count entries, for buffers the draw reads
// count vertices from.
template <typename Array, typename T>
std::vector<T> Fit(const Array &array, size_t count, const T &fill)
{
    // Three entries fitted to a count of 5 keep all three and gain two fills; seven entries lose
    // their last two.
    const size_t kept = std::min(size_t(array.size()), count);
    std::vector<T> fitted(array.begin(), array.begin() + qint64(kept));
    fitted.resize(count, fill);
    return fitted;
}

// The shaded list takes the smallest z over a quad as its hole mark, so a point without an entry
// contributes 1 and does not lower a minimum that is already 1 or less.
const DVector3D kNoThreshold{0.0, 0.0, 1.0};
const DVector3D kUp{0.0, 0.0, 1.0};
const DVector3D kZero{};

// A static attribute buffer of count entries, the array cut or padded with fill.
template <typename Array>
void UploadFitted(CSurfaceRawModel &model, int attribute, const Array &array, size_t count, const DVector3D &fill)
{
    // Three doubles of 8 bytes make the stride of 24. The fitted vector is a temporary that lives
    // until the end of this statement, so the pointer is good for this call only.
    model.SetAttributeBuffer(attribute, 3, 24, qint64(count), Fit(array, count, fill).data(), GL_DOUBLE,
                             GL_STATIC_DRAW);
}

// The type of fill selects the overload and with it the buffer layout, here one 4-byte float per
// entry.
template <typename Array>
void UploadFitted(CSurfaceRawModel &model, int attribute, const Array &array, size_t count, float fill)
{
    model.SetAttributeBuffer(attribute, 1, 4, qint64(count), Fit(array, count, fill).data(), GL_FLOAT,
                             GL_STATIC_DRAW);
}

// Positions, normals (up where missing) and outline flags of every staged point.
void UploadPoints(CSurfaceRawModel &model, const SSurfaceStaging &s)
{
    // The positions set the vertex count that the other attributes are fitted to, so they go up as
    // they are.
    const size_t count = size_t(s.positions.size());
    model.SetAttributeBuffer(ShaderAttribute::Position, 3, 24, qint64(count), s.positions.data(), GL_DOUBLE,
                             GL_STATIC_DRAW);
    UploadFitted(model, ShaderAttribute::Normal, s.normals, count, kUp);
    UploadFitted(model, ShaderAttribute::IsOutline, s.outlineFlags, count, 0.0f);
}

// Sets the current value of a generic attribute, which GL keeps for the vertices that follow. An
// attribute that is constant over a list is therefore set once, before glBegin.
void Attrib1(QOpenGLFunctions_2_0 *gl, int location, float v)
{
    gl->glVertexAttrib1f(GLuint(location), v);
}
} // namespace

namespace
{
// Generates a list, compiles what body emits into it and returns its id;
// -1 without the legacy functions.
template <typename Body>
qint32 Compile(Body body)
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (!gl)
        return -1;
    // glGenLists returns 0 when it can't reserve a list; this is reported as -1, like a missing
    // function table.
    const GLuint id = gl->glGenLists(1);
    if (id == 0)
        return -1;
    // GL_COMPILE records the commands without drawing them. The body runs before Compile returns,
    // which is why the callers' lambdas can capture locals by reference.
    gl->glNewList(id, GL_COMPILE);
    body(gl);
    gl->glEndList();
    return qint32(id);
}
} // namespace

void CSurface::CompileNodesList()
{
    CSurfaceShaderProgram *program = FindDrawProgram();
    const SSurfaceStaging &s = BuildState().staging;
    // Returning here leaves the list's slot in m_DisplayLists as it was.
    if (!program || s.positions.isEmpty())
        return;
    m_DisplayLists[NodesList] = Compile([&](QOpenGLFunctions_2_0 *gl) {
        CValueAttribute value(gl);
        Attrib1(gl, ShaderAttribute::IsOutline, 0.0f);
        SetVertexAttribute3(gl, ShaderAttribute::Normal, kUp);
        gl->glBegin(GL_POINTS);
        // Only the boundary points are drawn when outlines are on, otherwise the points the strip
        // visits. Every index must lie below the number of positions, as the position lookup has
        // no fallback, unlike the values and thresholds.
        for (quint32 p : GetDrawOutlines() ? s.outline : s.strip) {
            value.Set(At(s.values, p, 0.0f));
            SetVertexAttribute3(gl, ShaderAttribute::Threshold, At(s.thresholds, p, kNoThreshold));
            EmitVertex(s.positions[p]);
        }
        gl->glEnd();
    });
}

void CSurface::CompileOutlineList()
{
    CSurfaceShaderProgram *program = FindDrawProgram();
    const SSurfaceStaging &s = BuildState().staging;
    if (!program || s.positions.isEmpty() || !GetDrawOutlines())
        return;
    m_DisplayLists[OutlineList] = Compile([&](QOpenGLFunctions_2_0 *gl) {
        CValueAttribute value(gl);
        SetVertexAttribute3(gl, ShaderAttribute::Normal, kUp);
        // All vertices of this list are outline vertices, so the flag is set once rather than read
        // from the staged flags as the wireframe list does.
        Attrib1(gl, ShaderAttribute::IsOutline, 1.0f);
        gl->glBegin(GL_LINE_STRIP);
        for (quint32 p : s.outline) {
            value.Set(At(s.values, p, 0.0f));
            SetVertexAttribute3(gl, ShaderAttribute::Threshold, At(s.thresholds, p, kNoThreshold));
            EmitVertex(s.positions[p]);
        }
        gl->glEnd();
    });
}

void CSurface::CompileWireframeList()
{
    CSurfaceShaderProgram *program = FindDrawProgram();
    const SSurfaceStaging &s = BuildState().staging;
    // Compiled for shaded display as well as for wireframe.
    if (!program || s.positions.isEmpty() || !(GetDrawShaded() || GetDrawWireframe()))
        return;
    m_DisplayLists[WireframeList] = Compile([&](QOpenGLFunctions_2_0 *gl) {
        CValueAttribute value(gl);
        SetVertexAttribute3(gl, ShaderAttribute::Normal, kUp);
        gl->glBegin(GL_LINE_STRIP);
        for (quint32 p : s.strip) {
            value.Set(At(s.values, p, 0.0f));
            // The strip runs through boundary and interior points alike, so the flag has to change
            // from vertex to vertex.
            Attrib1(gl, ShaderAttribute::IsOutline, At(s.outlineFlags, p, 0.0f));
            SetVertexAttribute3(gl, ShaderAttribute::Threshold, At(s.thresholds, p, kNoThreshold));
            EmitVertex(s.positions[p]);
        }
        gl->glEnd();
    });
}

void CSurface::CompileShadedList()
{
    CSurfaceShaderProgram *program = FindDrawProgram();
    const SSurfaceStaging &s = BuildState().staging;
    if (!program || s.positions.isEmpty() || !GetDrawShaded())
        return;
    m_DisplayLists[ShadedList] = Compile([&](QOpenGLFunctions_2_0 *gl) {
        CValueAttribute value(gl);
        Attrib1(gl, ShaderAttribute::IsOutline, 0.0f);
        gl->glBegin(GL_TRIANGLES);
        const int count = s.triangles.size();
        // Six indices form the two triangles of one quad. An incomplete tail is left out: 14
        // indices give quads at 0 and 6, and the last two are ignored.
        for (int quad = 0; quad + 6 <= count; quad += 6) {
            // One hole corner hides the whole quad.
            double hole = At(s.thresholds, s.triangles[quad], kNoThreshold).z;
            for (int i = 1; i < 6; ++i)
                hole = std::min(hole, At(s.thresholds, s.triangles[quad + i], kNoThreshold).z);
            for (int i = 0; i < 6; ++i) {
                const quint32 p = s.triangles[quad + i];
                value.Set(At(s.values, p, 0.0f));
                SetVertexAttribute3(gl, ShaderAttribute::Normal, At(s.normals, p, kUp));
                DVector3D threshold = At(s.thresholds, p, kNoThreshold);
                // Only z is shared across the quad; x and y stay those of the vertex itself.
                // Without the shared minimum, z would be interpolated and a hole would cut through
                // part of the quad.
                threshold.z = hole;
                SetVertexAttribute3(gl, ShaderAttribute::Threshold, threshold);
                EmitVertex(s.positions[p]);
            }
        }
        gl->glEnd();
    });
}

void CSurface::CompileVectorList()
{
    CSurfaceShaderProgram *program = FindDrawProgram();
    const SSurfaceStaging &s = BuildState().staging;
    if (!program || s.positions.isEmpty())
        return;
    m_DisplayLists[VectorsList] = Compile([&](QOpenGLFunctions_2_0 *gl) {
        CValueAttribute value(gl);
        Attrib1(gl, ShaderAttribute::IsOutline, 0.0f);
        gl->glBegin(GL_LINES);
        for (quint32 g : s.strip) {
            // A strip entry encodes both the point and the glyph corner. With V vertices per
            // glyph, the entry 2V + 3 is corner 3 of point 2. The staged arrays hold one entry per
            // point here, because BuildVectorGeometry makes no extra copies when display lists are
            // used.
            const size_t point = g / GlyphWriter::kVerticesPerGlyph;
            if (point >= size_t(s.positions.size()))
                continue;
            value.Set(At(s.values, point, 0.0f));
            SetVertexAttribute3(gl, ShaderAttribute::Normal, At(s.normals, point, kUp));
            SetVertexAttribute3(gl, ShaderAttribute::Vector, At(s.vectors, point, kZero));
            SetVertexAttribute3(gl, ShaderAttribute::Threshold, At(s.thresholds, point, kNoThreshold));
            const DVector3D &ij = At(s.coordinates, point, kZero);
            const double corner = double(g % GlyphWriter::kVerticesPerGlyph);
            // The corners of one glyph share position, value, normal and vector, so the corner
            // number in z is all that tells them apart.
            SetVertexAttribute3(gl, ShaderAttribute::IJ, DVector3D{ij.x, ij.y, corner});
            EmitVertex(s.positions[int(point)]);
        }
        gl->glEnd();
    });
}

void CSurface::CompileContourList()
{
    CSurfaceShaderProgram *program = FindDrawProgram();
    const SSurfaceStaging &s = BuildState().staging;
    if (!program || s.positions.isEmpty())
        return;
    m_DisplayLists[ContoursList] = Compile([&](QOpenGLFunctions_2_0 *gl) {
        CValueAttribute value(gl);
        Attrib1(gl, ShaderAttribute::IsOutline, 0.0f);
        SetVertexAttribute3(gl, ShaderAttribute::Normal, kUp);
        gl->glBegin(GL_LINES);
        // BuildContours stages the two ends of each segment next to each other, so the positions
        // are drawn in order as line pairs without an index list.
        for (int v = 0; v < s.positions.size(); ++v) {
            value.Set(At(s.values, size_t(v), 0.0f));
            EmitVertex(s.positions[v]);
        }
        gl->glEnd();
    });
}

void CSurface::UploadGeometry()
{
    CSurfaceRawModel &model = *BuildState().surfaceModel;
    const SSurfaceStaging &s = BuildState().staging;
    const size_t count = size_t(s.positions.size());
    // UploadScalars and UploadThresholds test this flag on the model they are given, so the
    // geometry has to be uploaded before them.
    model.m_bHasData = count > 0;
    if (model.m_bHasData) {
        UploadPoints(model, s);
        // The three index lists go into separate slots over one set of vertices, so wireframe,
        // triangles and outline share the attribute buffers.
        model.SetIndexBuffer(s.strip, CSurfaceRawModel::kWireframeSlot);
        model.m_nWireframeCount = s.strip.size();
        model.SetIndexBuffer(s.triangles, CSurfaceRawModel::kTriangleSlot);
        model.m_nTriangleCount = s.triangles.size();
        model.SetIndexBuffer(s.outline, CSurfaceRawModel::kOutlineSlot);
        model.m_nOutlineCount = s.outline.size();
        model.m_nVertexCount = qint64(count);
    }
    // Set for an empty surface too, which counts as uploaded with nothing to draw.
    m_bGeometryValid = true;
}

void CSurface::UploadScalars(CSurfaceRawModel &model)
{
    const size_t count = size_t(BuildState().staging.positions.size());
    // The values are fitted to the staged position count, so the staging must still describe the
    // geometry that the model holds.
    if (model.m_bHasData)
        UploadFitted(model, ShaderAttribute::Value, BuildState().staging.values, count, 0.0f);
    m_bScalarsValid = true;
}

void CSurface::UploadThresholds(CSurfaceRawModel &model)
{
    const size_t count = size_t(BuildState().staging.positions.size());
    // Points without a staged threshold get kNoThreshold, the same fallback the display lists use.
    if (model.m_bHasData)
        UploadFitted(model, ShaderAttribute::Threshold, BuildState().staging.thresholds, count, kNoThreshold);
    m_bThresholdValid = true;
}

void CSurface::UploadVectorGeometry()
{
    CSurfaceRawModel &model = *BuildState().vectorModel;
    const SSurfaceStaging &s = BuildState().staging;
    const size_t count = size_t(s.positions.size());
    model.m_bHasData = count > 0;
    if (model.m_bHasData) {
        UploadPoints(model, s);
        // Takes the place of the triangle and outline indices of UploadGeometry: glyphs are drawn
        // from the strip alone and need the grid coordinates and corner of each vertex.
        UploadFitted(model, ShaderAttribute::IJ, s.coordinates, count, kZero);
        model.SetIndexBuffer(s.strip, CSurfaceRawModel::kWireframeSlot);
        model.m_nWireframeCount = s.strip.size();
        model.m_nVertexCount = qint64(count);
    }
    m_bGeometryValid = true;
}

void CSurface::UploadVectorValues()
{
    CSurfaceRawModel &model = *BuildState().vectorModel;
    const size_t count = size_t(BuildState().staging.positions.size());
    // Relies on UploadVectorGeometry having set the flag for the same staging. Missing vectors
    // become zero.
    if (model.m_bHasData)
        UploadFitted(model, ShaderAttribute::Vector, BuildState().staging.vectors, count, kZero);
    m_bVectorsValid = true;
}

void CSurface::UploadContours()
{
    CSurfaceRawModel &model = *BuildState().contourModel;
    const SSurfaceStaging &s = BuildState().staging;
    const size_t count = size_t(s.positions.size());
    model.m_bHasData = count > 0;
    if (model.m_bHasData) {
        UploadPoints(model, s);
        // Contour values are staged together with their positions, so they are uploaded here and
        // not through UploadScalars, and validity is recorded in the colour flag.
        UploadFitted(model, ShaderAttribute::Value, s.values, count, 0.0f);
        model.m_nVertexCount = qint64(count);
    }
    m_bColorsValid = true;
}
