#pragma once

#include "data/memory/TDisposeHandle.h"
#include "view/drawables/CDrawable.h"

#include <QVector>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CSolution;
class CSurfaceRawModel;
class CSurfaceShaderProgram;
class IGrid;
class ISolution;

// The arrays the builders of a surface fill and the display-list compilers
// and raw-model uploads read; they hold the data of one pass at a time.
struct SSurfaceStaging
{
    QVector<DVector3D> positions;
    std::vector<DVector3D> normals;
    // Surface pass (m, n, 0); vector pass (m - 1, n - 1, copy).
    QVector<DVector3D> coordinates;
    // Threshold entry 0, entry 1, hole value.
    std::vector<DVector3D> thresholds;
    std::vector<DVector3D> vectors;
    std::vector<float> outlineFlags;
    std::vector<float> values;
    // Surface pass: the wireframe strip; vector pass: the glyph lines.
    QVector<quint32> strip;
    QVector<quint32> triangles;
    QVector<quint32> outline;
};

// A structured surface drawn through one display grid: M x N points in
// surface coordinates (m, n), m-major, shown as nodes, outline, wireframe or
// shaded, coloured by a scalar with threshold and hole blanking, as contour
// lines or as vector glyphs. Subclasses map surface coordinates onto grid
// indices, positions and values. Builders fill the staging arrays during
// Prepare; Draw compiles display lists (or uploads raw models when
// "Basic.UseDisplayLists" is off) and only then marks the data valid.
class CSurface : public CDrawable
{
    Q_OBJECT

public:
    CSurface(qint64 simulationId, qint64 viewId, qint64 itemId);
    ~CSurface() override;

    virtual std::pair<qint32, qint32> GetSurfaceSize() const = 0;
    virtual qint64 GetCountM() const = 0;
    virtual qint64 GetCountN() const = 0;
    virtual qint64 GetCountConst() const = 0;
    virtual DVector3D GetSurfacePoint(qint64 m, qint64 n, bool &valid, IGrid *grid, double tolerance) const = 0;
    virtual void GetSurfacePointInto(DVector3D &out, qint64 m, qint64 n, bool &valid, IGrid *grid,
                                     double tolerance) const = 0;
    virtual IVector3D GetNodeIJK(qint64 m, qint64 n) const = 0;
    virtual void GetNodeIJKInto(IVector3D &out, qint64 m, qint64 n) const = 0;
    // Without a solution: the top of the colormap range in use.
    virtual double GetPointScalar(qint64 m, qint64 n, CSolution *solution) const = 0;
    // Without a solution: (DBL_MAX, DBL_MAX, DBL_MAX).
    virtual void GetPointVector(DVector3D &out, qint64 m, qint64 n, CSolution *solution) const = 0;

    bool NeedsPrepare() const override;
    void Prepare() override;
    void Draw(bool overlay) override;
    void InvalidateGeometry() override;
    void InvalidateScalars() override;
    void InvalidateThreshold() override;
    void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const override;
    void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                      double &value, QString &valueText) const override;

    // The pick primitives of the last build are made here, at the first
    // pick after it, from the arrays that build left.
    BoxTreeNode *GetPickTree() override;

    const SSurfaceStaging &GetStaging() const { return BuildState().staging; }
    qint64 GetPointCopyCount() const { return m_nPointCopyCount; }
    bool IsUsingCellGrid() const { return m_bUsingCellGrid; }
    // The point counts the builders walk: one less each while the cell grid serves.
    qint64 BuildCountM() const;
    qint64 BuildCountN() const;

protected:
    using GridHandle = TDisposeHandle<IGrid>;
    using SolutionHandle = TDisposeHandle<ISolution>;

    // The cell grid (sub id 1) unless displayed on nodes, else the node
    // grid; sets the using-cell-grid flag. Null for item -1 or no grid.
    IGrid *getDisplayGrid();
    // The sub id of the item's node grid: the item's own sub id, which a
    // change of its grid raises (0 for an item the simulation does not hold).
    qint64 NodeGridSubId() const;
    // The solution over the surface's own index range, or over the block.
    SolutionHandle FetchSurfaceSolution(qint64 variableId) const;
    SolutionHandle FetchBlockSolution(qint64 variableId) const;
    // The mask at the display location while holes are shown; contours
    // take the mask whether or not holes are shown.
    SolutionHandle FetchHoleSolution(bool always, qint32 location) const;
    double CellPointTolerance() const;
    static bool UseDisplayLists();
    // Whether a builder skips (m, n): interior points while outlines are drawn.
    struct SInteriorSkip
    {
        bool active;
        qint64 countM;
        qint64 countN;
        bool operator()(qint64 m, qint64 n) const { return active && m > 1 && m < countM && n > 1 && n < countN; }
    };
    SInteriorSkip InteriorSkip(qint64 countM, qint64 countN) const { return {GetDrawOutlines(), countM, countN}; }
    bool IsHole(qint64 m, qint64 n, CSolution *holes) const;
    // Whether the display grid's memory runs faster along m than along n.
    virtual bool ReadsAlongM() const { return false; }
    // Asks the grid to fetch what GetSurfacePointInto will read at (m, n);
    // nothing by default.
    virtual void PrefetchSurfacePoint(qint64 m, qint64 n, IGrid *grid) const
    {
        (void)m;
        (void)n;
        (void)grid;
    }
    // Calls visit(m, n) for each point of the countM x countN surface, with
    // the inner loop along the axis the grid's memory runs along, so that
    // the builders read it forwards.
    template <typename Visit>
    void WalkPoints(qint64 countM, qint64 countN, Visit &&visit) const
    {
        if (ReadsAlongM()) {
            for (qint64 n = 1; n <= countN; ++n)
                for (qint64 m = 1; m <= countM; ++m)
                    visit(m, n);
        } else {
            for (qint64 m = 1; m <= countM; ++m)
                for (qint64 n = 1; n <= countN; ++n)
                    visit(m, n);
        }
    }

    void BuildGeometry();
    void BuildScalars(int copies);
    void BuildThresholds(int copies);
    void BuildVectorValues(int copies);
    void BuildVectorGeometry();
    void BuildContours();
    // Unit normals by the quad rule, (0, 0, 1) without shading or for a
    // single row or column; each written to every copy.
    void BuildNormals(qint64 countM, qint64 countN, int copies, bool shaded);
    // Box through the model transform, then the pick tree's root over it,
    // and what fills the tree when it is first asked for.
    void FinishBox(const STransformMatrix &transform, std::function<void()> assembly);

    CSurfaceShaderProgram *FindDrawProgram() const;
    void ApplyDrawUniforms(CSurfaceShaderProgram *program);
    bool SurfacePassActive() const;
    void DrawDisplayLists(CSurfaceShaderProgram *program, bool overlay);
    void DrawRawModels(CSurfaceShaderProgram *program, bool overlay);
    void CallSurfaceLists(CSurfaceShaderProgram *program, bool overlay);
    void DrawSurfaceModel(CSurfaceShaderProgram *program, bool overlay);
    // Draws the surface pass again under the extra transform (BeginPreview); nothing while it is off.
    void DrawPreview(CSurfaceShaderProgram *program, bool overlay, bool lists);

    void CompileNodesList();
    void CompileOutlineList();
    void CompileWireframeList();
    void CompileShadedList();
    void CompileVectorList();
    void CompileContourList();
    void UploadGeometry();
    void UploadScalars(CSurfaceRawModel &model);
    void UploadThresholds(CSurfaceRawModel &model);
    void UploadVectorGeometry();
    void UploadVectorValues();
    void UploadContours();

    // The arrays and models of building and drawing, and the model transform
    // the last geometry build took; made when first asked for, so that a
    // surface never drawn does not carry them.
    struct SBuildState
    {
        SSurfaceStaging staging;
        std::unique_ptr<CSurfaceRawModel> surfaceModel;
        std::unique_ptr<CSurfaceRawModel> contourModel;
        std::unique_ptr<CSurfaceRawModel> vectorModel;
        STransformMatrix transform;
    };
    SBuildState &BuildState() const;
    // The threshold slots that had a solution at the last draw.
    bool m_bThresholdSlot[2] = {false, false};
    bool m_bHoleSlot = false;
    std::function<void()> m_PickAssembly;

private:
    // Whether the surface pass alone is active with its staging built since
    // the last change but not yet compiled (a surface outside the window is
    // prepared and not drawn): a paint then compiles it without building it
    // again.
    bool SurfacePassStaged(bool vectors, bool contours) const;

    mutable std::unique_ptr<SBuildState> m_pBuildState;
    bool m_bSurfaceStaged = false;
    bool m_bStagedOutlines = false;
};
