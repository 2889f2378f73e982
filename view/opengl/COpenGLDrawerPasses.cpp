// The render passes of COpenGLDrawer: bounding boxes, colour passes and the
// silhouette outline.
#include "view/opengl/COpenGLDrawer.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"
#include "view/opengl/ViewGeometry.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSilhouetteShaderProgram.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLTexture>

namespace
{
// Drawables readied for a paint between two looks at the caller's progress.
constexpr int kPaintPiece = 256;

// Null covers two cases: no program under this id, and a program of another class, for which the
// dynamic_cast fails. Callers test the result before binding.
CSurfaceShaderProgram *FindSurfaceProgram(int id)
{
    return dynamic_cast<CSurfaceShaderProgram *>(CShaderManager::Instance()->FindProgram(id));
}
} // namespace

// Takes a snapshot of what the view shows: one entry for each simulation, with its drawables and
// one matrix pair per transform. modelView and normals are appended together, so an index t valid
// for one is valid for the other. A simulation without transforms keeps its drawables but is drawn
// zero times.
QVector<COpenGLDrawer::SPassSimulation> COpenGLDrawer::CollectPassSimulations() const
{
    QVector<SPassSimulation> passes;
    CSimulationManager *simulations = CSimulationManager::Instance();
    for (qint64 simulationId : simulations->GetSimulationIdsOfView(m_nViewId)) {
        SPassSimulation pass;
        pass.simulationId = simulationId;
        pass.drawables = CDrawableManager::Instance()->GetDrawables(m_nViewId, simulationId);
        for (const QMatrix4x4 &transform : simulations->GetTransforms(m_nViewId, simulationId)) {
            // The simulation's transform stands on the right, so it acts on a point first and the
            // view matrix second.
            const QMatrix4x4 modelView = m_ViewMatrix * transform;
            pass.modelView.append(modelView);
            // normalMatrix() is the inverse transpose of the upper 3x3 part, which keeps normals
            // perpendicular to their surface under uneven scaling. It is computed here once per
            // transform, not once per drawable.
            pass.normals.append(modelView.normalMatrix());
        }
        passes.append(pass);
    }
    return passes;
}

// Hands one entry of a pass to the program, with the same normal matrix for both normal slots. The
// callers bind the program first, since plain uniform writes go to the program that is current.
void COpenGLDrawer::SetPassMatrices(CSurfaceShaderProgram *program, const QMatrix4x4 &modelView,
                                    const QMatrix3x3 &normal)
{
    program->SetViewMatrix(modelView);
    program->SetNormalMatrix(normal);
    program->SetViewNormalMatrix(normal);
}

// Draws the box of each visible drawable as 12 separate line segments, once per transform of its
// simulation. The vertices are built on the fly from the two extreme corners and sent from client
// memory.
void COpenGLDrawer::DrawBoundingBoxes()
{
    makeCurrent();
    CSurfaceShaderProgram *program = FindSurfaceProgram(ShaderId::Surface);
    if (!program || !program->bind())
        return;
    program->SetProjectionMatrix(m_ProjectionMatrix);
    // This setting stays in the program after release, and DrawColorPass does not set it. It
    // therefore has to go back to 1 after the loops, or later surfaces would be drawn with the
    // light still switched off.
    program->SetFloat(CSurfaceShaderProgram::EnableLight, 0.0f);
    glEnable(GL_DEPTH_TEST);
    glLineWidth(1.0f);
    static const GLfloat normals[24 * 3] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // An enabled attribute array is read for each of the 24 vertices drawn, so normals and values
    // need 24 entries too, though they are constant.
    static const GLfloat values[24] = {};
    for (const SPassSimulation &pass : CollectPassSimulations()) {
        for (int t = 0; t < pass.modelView.size(); ++t) {
            SetPassMatrices(program, pass.modelView.at(t), pass.normals.at(t));
            for (IDrawable *drawable : pass.drawables) {
                const DVector3D *lo = drawable->GetBoundingBoxMin();
                const DVector3D *hi = drawable->GetBoundingBoxMax();
                // A null corner means the drawable has no box to show. The pointers are
                // dereferenced only below this test.
                if (!drawable->IsVisible() || !lo || !hi)
                    continue;
                program->SetConstColor(drawable->GetWireframeColor());
                // Index 0 picks the low and index 1 the high bound of an axis, so a box corner is
                // just three indices of 0 or 1.
                const float x[2] = {float(lo->x), float(hi->x)};
                const float y[2] = {float(lo->y), float(hi->y)};
                const float z[2] = {float(lo->z), float(hi->z)};
                // The x and y indices of the four corners, in walking order: neighbours differ in
                // one axis only, so joining them follows the edges and never a diagonal.
                const int ring[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                // 12 edges with 2 end points of 3 floats make 72 values.
                GLfloat corners[24 * 3];
                int n = 0;
                const auto put = [&](int i, int j, int k) {
                    corners[n++] = x[i];
                    corners[n++] = y[j];
                    corners[n++] = z[k];
                };
                // The rectangles at low and high z, 16 vertices together. The remainder closes the
                // ring: for e = 3 the end point is corner (3 + 1) % 4 = 0, so the line runs from
                // (0, 1) back to (0, 0).
                for (int k = 0; k < 2; ++k) {
                    for (int e = 0; e < 4; ++e) {
                        put(ring[e][0], ring[e][1], k);
                        put(ring[(e + 1) % 4][0], ring[(e + 1) % 4][1], k);
                    }
                }
                // The four edges along z join the rectangles and add the last 8 of the 24
                // vertices.
                for (const auto &c : ring) {
                    put(c[0], c[1], 0);
                    put(c[0], c[1], 1);
                }
                glEnableVertexAttribArray(ShaderAttribute::Position);
                glEnableVertexAttribArray(ShaderAttribute::Normal);
                glEnableVertexAttribArray(ShaderAttribute::Value);
                // The pointers are addresses in client memory, which holds only while no buffer is
                // bound to GL_ARRAY_BUFFER; with one bound they would be taken as offsets into it.
                glVertexAttribPointer(ShaderAttribute::Position, 3, GL_FLOAT, GL_FALSE, 0, corners);
                glVertexAttribPointer(ShaderAttribute::Normal, 3, GL_FLOAT, GL_FALSE, 0, normals);
                glVertexAttribPointer(ShaderAttribute::Value, 1, GL_FLOAT, GL_FALSE, 0, values);
                glDrawArrays(GL_LINES, 0, 24);
                // corners ends with this loop turn. An array left enabled would let a later draw
                // call read through a dead pointer.
                glDisableVertexAttribArray(ShaderAttribute::Position);
                glDisableVertexAttribArray(ShaderAttribute::Normal);
                glDisableVertexAttribArray(ShaderAttribute::Value);
            }
        }
    }
    program->SetFloat(CSurfaceShaderProgram::EnableLight, 1.0f);
    program->release();
}

// Does the preparation of the coming paint ahead of time, in pieces, and asks proceed before each
// one. False means the caller stopped it; true means it ran to the end or there was nothing to do.
// A new call starts again at the first piece and relies on MustPrepare to pass over what is ready.
bool COpenGLDrawer::PrepareNextPaint(const std::function<bool()> &proceed)
{
    if (!isVisible() || !HasUsableContext())
        return true;
    for (const SPassSimulation &pass : CollectPassSimulations()) {
        // With 600 drawables, from takes the values 0, 256 and 512, giving pieces of 256, 256 and
        // 88, because mid() cuts the last one short. proceed is then asked three times for this
        // simulation.
        for (int from = 0; from < pass.drawables.size(); from += kPaintPiece) {
            if (!proceed())
                return false;
            // Between two pieces another context may have been made current.
            makeCurrent();
            // The copy keeps the simulation id and the matrices and narrows the drawables only, so
            // DrawColorPass can treat the piece like a full pass.
            QVector<SPassSimulation> piece{pass};
            piece.first().drawables = pass.drawables.mid(from, kPaintPiece);
            QVector<IDrawable *> dirty;
            for (IDrawable *drawable : piece.first().drawables) {
                if (MustPrepare(*drawable))
                    dirty.append(drawable);
            }
            // A piece with nothing to prepare has its lists compiled and run.
            if (dirty.isEmpty())
                continue;
            prepareDrawableArrays(dirty);
            // The drawables are really drawn below, but the result must not show. The scissor
            // limits the work to one pixel, and the masks keep colour and depth unchanged even
            // there.
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, 1, 1);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDepthMask(GL_FALSE);
            DrawColorPass(2, false, &piece);
            DrawColorPass(1, false, &piece);
            // The masks also govern glClear, so leaving them off would keep the next frame from
            // being cleared. DrawColorPass may return early, but control still comes back here to
            // undo them.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_TRUE);
            glDisable(GL_SCISSOR_TEST);
        }
    }
    return true;
}

// Draws the visible drawables that use one program. Sub-pass 0 draws the normal scene with depth
// testing; without outline mode, sub-pass 1 then lays selected drawables on top and sub-pass 2
// highlighted ones. A null "only" stands for everything in the view; PrepareNextPaint passes a
// single piece.
void COpenGLDrawer::DrawColorPass(int programId, bool drawMeasuringLine, const QVector<SPassSimulation> *only)
{
    makeCurrent();
    CSurfaceShaderProgram *program = FindSurfaceProgram(programId);
    if (!program || !program->bind())
        return;
    const CPreferences &preferences = CPreferences::Instance();
    const bool outline = preferences.Cached.HighlightSelectOutline;
    program->SetProjectionMatrix(m_ProjectionMatrix);
    program->SetFloat(CSurfaceShaderProgram::OutlineSelectMode, outline ? 1.0f : 0.0f);
    const QVector<SPassSimulation> passes = only ? *only : CollectPassSimulations();
    glActiveTexture(GL_TEXTURE0);
    if (m_pColorMapTexture)
        m_pColorMapTexture->bind();
    glEnable(GL_DEPTH_TEST);

    CSimulationManager *simulations = CSimulationManager::Instance();
    // The later sub-passes do not sort by display type. One dummy entry makes the type loop run
    // once, and its value is not compared with anything, as type is read in sub-pass 0 only.
    const QVector<int> anyType{-1};
    bool overlay = false;
    // In outline mode DrawSilhouettes marks selected and highlighted drawables, so the two overlay
    // sub-passes fall away.
    const int subPasses = outline ? 1 : 3;
    for (int i = 0; i < subPasses; ++i) {
        // From here on depth testing is off, so marked drawables show through whatever lies in
        // front. It stays off for sub-pass 2 and the measuring line; the next call turns it on
        // again.
        if (i == 1) {
            glDisable(GL_DEPTH_TEST);
            overlay = true;
        }
        // Opaque drawables of all types come first, so that those with transparency blend over a
        // finished background. The overlay sub-passes count each drawable as opaque, and group 0
        // alone covers them.
        for (int group = 0; group < (i == 0 ? 2 : 1); ++group) {
            const bool opaqueGroup = group == 0;
            for (int type : i == 0 ? DisplayTypeOrder() : anyType) {
                for (const SPassSimulation &pass : passes) {
                    const ISimulation *simulation = simulations->FindSimulation(pass.simulationId);
                    // Lines of a hovered simulation are doubled in the overlay sub-passes only: at
                    // a render scale of 1.5 they are 3 wide instead of 1.5. A simulation that is
                    // not found gets the normal width.
                    const double f = i > 0 && simulation && simulation->IsHoverHighlighted() ? 2.0 : 1.0;
                    glLineWidth(GLfloat(f * preferences.RenderScale()));
                    QVector<IDrawable *> candidates;
                    for (IDrawable *drawable : pass.drawables) {
                        if (drawable->GetShaderProgramId() != programId || !drawable->IsVisible())
                            continue;
                        // The comparison is exact: an alpha of 0.99 already puts the drawable into
                        // the second group.
                        const bool opaque = i > 0 || drawable->GetAlphaValue() == 1.0;
                        if (opaque != opaqueGroup)
                            continue;
                        if (i == 0) {
                            if (drawable->GetDisplayType() != type)
                                continue;
                            // Such a drawable is left to the overlay sub-passes. One whose type
                            // differs from its type group is drawn here as well and then again on
                            // top.
                            if (!outline && drawable->GetDisplayType() == drawable->GetDisplayTypeGroup() &&
                                (drawable->HasSelectedPart(true) || drawable->HasHighlightedPart(true)))
                                continue;
                        } else if (i == 1) {
                            // Highlighting wins over selection: a drawable with both is skipped
                            // here and drawn in sub-pass 2, so the overlay shows it once.
                            if (!drawable->HasSelectedPart(true) || drawable->HasHighlightedPart(true))
                                continue;
                        } else if (!drawable->HasHighlightedPart(true)) {
                            continue;
                        }
                        candidates.append(drawable);
                    }
                    if (candidates.isEmpty())
                        continue;
                    // The choice of candidates does not depend on the transform, so one list
                    // serves every placement. The window test does depend on it and is made for
                    // each.
                    for (int t = 0; t < pass.modelView.size(); ++t) {
                        const QMatrix4x4 &modelView = pass.modelView.at(t);
                        SetPassMatrices(program, modelView, pass.normals.at(t));
                        for (IDrawable *drawable : candidates) {
                            const DVector3D *lo = drawable->GetBoundingBoxMin();
                            const DVector3D *hi = drawable->GetBoundingBoxMax();
                            // A drawable without a box cannot be tested and is always drawn.
                            if (lo && hi &&
                                !BoxOverlapsWindow(*lo, *hi, modelView, m_dLeft, m_dRight, m_dBottom, m_dTop))
                                continue;
                            drawable->Draw(overlay);
                        }
                    }
                }
            }
        }
    }
    if (drawMeasuringLine && programId == ShaderId::Surface)
        DrawMeasuringLine();
    // Drawables bind programs of their own, so this clears whichever one is current now, not just
    // the one bound above.
    glUseProgram(0);
}

// Works in two stages: marked drawables are painted in flat colours into an offscreen mask, then a
// quad over the whole window lets the silhouette program turn that mask into outlines. It runs
// only in outline mode, where DrawColorPass has no overlays.
void COpenGLDrawer::DrawSilhouettes()
{
    const CPreferences &preferences = CPreferences::Instance();
    if (!preferences.Cached.HighlightSelectOutline)
        return;
    makeCurrent();
    CSurfaceShaderProgram *surface = FindSurfaceProgram(ShaderId::Surface);
    auto *silhouette = dynamic_cast<CSilhouetteShaderProgram *>(
        CShaderManager::Instance()->FindProgram(ShaderId::Silhouette));
    if (!surface || !silhouette)
        return;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int w = viewport[2];
    const int h = viewport[3];
    if (w <= 0 || h <= 0)
        return;
    // The buffer is kept between paints and replaced only when the size changes. The old one is
    // destroyed here, which needs the context made current above. It has no depth attachment, as
    // the mask is drawn without depth testing.
    if (!m_pSilhouetteBuffer || m_pSilhouetteBuffer->size() != QSize(w, h))
        m_pSilhouetteBuffer = std::make_unique<QOpenGLFramebufferObject>(QSize(w, h),
                                                                         QOpenGLFramebufferObject::NoAttachment);
    GLint noted = 0;
    // The target of the running paint may itself be a framebuffer object, not 0, so its binding
    // has to be remembered.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &noted);
    if (!m_pSilhouetteBuffer->bind())
        return;
    // release() goes to the context's default framebuffer, which need not be the noted one, so the
    // explicit binding must follow it.
    const auto restore = [&] {
        m_pSilhouetteBuffer->release();
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(noted));
        glViewport(0, 0, w, h);
    };
    glViewport(0, 0, w, h);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Without depth testing, hidden parts enter the mask too; without blending, a later colour
    // replaces an earlier one instead of mixing with it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    if (!surface->bind()) {
        restore();
        return;
    }
    surface->SetProjectionMatrix(m_ProjectionMatrix);
    surface->SetFloat(CSurfaceShaderProgram::OutlineSelectMode, 0.0f);
    surface->SetFloat(CSurfaceShaderProgram::MaskMode, 1.0f);
    glActiveTexture(GL_TEXTURE0);
    if (m_pColorMapTexture)
        m_pColorMapTexture->bind();
    bool maskFilled = false;
    const QVector<SPassSimulation> passes = CollectPassSimulations();
    // Selected drawables go first in red, highlighted ones second in green, so green wins where
    // they overlap. A drawable that is both appears in green only.
    for (int step = 0; step < 2; ++step) {
        surface->SetMaskColor(step == 0 ? QColor(255, 0, 0, 255) : QColor(0, 255, 0, 255));
        for (const SPassSimulation &pass : passes) {
            QVector<IDrawable *> marked;
            for (IDrawable *drawable : pass.drawables) {
                // Mask mode is set in the surface program alone, so drawables of other programs
                // would not come out in the mask colour.
                if (drawable->GetShaderProgramId() != ShaderId::Surface || !drawable->IsVisible())
                    continue;
                const bool highlighted = drawable->HasHighlightedPart(true);
                if (step == 0 ? drawable->HasSelectedPart(true) && !highlighted : highlighted)
                    marked.append(drawable);
            }
            if (marked.isEmpty())
                continue;
            maskFilled = true;
            for (int t = 0; t < pass.modelView.size(); ++t) {
                SetPassMatrices(surface, pass.modelView.at(t), pass.normals.at(t));
                for (IDrawable *drawable : marked) {
                    // A drawable binds its own program; the mask state is the program's.
                    drawable->Draw(false);
                }
            }
        }
    }
    // The last drawable may have left another program current, so the surface program is bound
    // again before its mask mode is cleared. Otherwise the next colour pass would still paint flat
    // mask colours.
    surface->bind();
    surface->SetFloat(CSurfaceShaderProgram::MaskMode, 0.0f);
    surface->release();
    restore();
    // With nothing marked the mask is empty and the quad is spared. The target is already restored
    // at this point.
    if (!maskFilled)
        return;

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (!silhouette->bind())
        return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_pSilhouetteBuffer->texture());
    using S = CSilhouetteShaderProgram;
    const double scale = preferences.RenderScale();
    // A location of -1 means the linked program has no such active uniform, so it is skipped here
    // and below.
    if (silhouette->GetLocation(S::MaskTexture) != -1)
        silhouette->setUniformValue(silhouette->GetLocation(S::MaskTexture), 0);
    // The size of one mask pixel in texture coordinates: an 800 by 600 viewport gives 0.00125 and
    // about 0.00167.
    if (silhouette->GetLocation(S::TexelSize) != -1)
        silhouette->setUniformValue(silhouette->GetLocation(S::TexelSize), QVector2D(1.0f / w, 1.0f / h));
    if (silhouette->GetLocation(S::Thickness) != -1)
        silhouette->setUniformValue(silhouette->GetLocation(S::Thickness), GLfloat(3.0 * scale));
    if (silhouette->GetLocation(S::HighlightColor) != -1)
        silhouette->setUniformValue(silhouette->GetLocation(S::HighlightColor), preferences.Cached.HighlightColor);
    if (silhouette->GetLocation(S::SelectColor) != -1)
        silhouette->setUniformValue(silhouette->GetLocation(S::SelectColor), preferences.Cached.SelectColor);
    // Both arrays list bottom left, bottom right, top left, top right, the order in which a strip
    // of four vertices forms two triangles covering the rectangle. Texture corner (0, 0) thus
    // meets position (-1, -1).
    static const GLfloat positions[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    static const GLfloat coordinates[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    glEnableVertexAttribArray(S::PositionAttribute);
    glEnableVertexAttribArray(S::TexCoordAttribute);
    glVertexAttribPointer(S::PositionAttribute, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(S::TexCoordAttribute, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(S::PositionAttribute);
    glDisableVertexAttribArray(S::TexCoordAttribute);
    // The next call renders into this texture again, and it must not stay bound for sampling
    // meanwhile.
    glBindTexture(GL_TEXTURE_2D, 0);
    silhouette->release();
}
