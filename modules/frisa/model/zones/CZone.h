#pragma once

#include "foundation/geometry/DVector3D.h"
#include "modules/frisa/model/simulation/CFrisaItem.h"

#include <QVector>

class CFrisaBCSelectable;
class CFrisaEnvelopeSelectable;

// A structured grid block of the chimera set-up, bound to one block
// ("Grid.FileIndex") of a grid file. Its boundary conditions are the
// children of "BC" (face, type, sub-type and 1-based node range under
// "BC.<id>."), its envelopes those of "Envelope"; each is drawn in every
// view by a selectable that the zone keeps in step with the pack. A start
// of 1 and an end equal to the dimension are never stored, so full-extent
// ranges stay full when the dimensions change. Before an input file is
// written the zone may be cut into crop pieces; one with fewer than two
// pieces is written whole.
class CZone : public CFrisaItem
{
public:
    static constexpr qint64 kItemType = 0;
    static constexpr qint64 kCategory = 128;
    static constexpr qint64 kEnvelopeMask = 8;
    static constexpr qint64 kBCMask = 16;
    static constexpr qint64 kFaceMask = 64;
    // FindCell's answer when no cell holds the point.
    static constexpr qint64 kNoCell = 4294967295LL;

    CZone();
    // Takes the zone's grids and solutions out of the managers.
    ~CZone() override;

    // The grid-block stream form: the item's bytes, then the grid file name.
    void WriteContents(QDataStream &out) const override;
    bool Load(const QByteArray &bytes, double version) override;

    // Takes over the other zone's "1D" settings, its BCs and its name.
    bool UnifyFrom(const CItem *source) override;
    // "1D" and "BC" in their stream forms, then the name.
    QByteArray GetUnifyData() const override;
    // Clamps every stored BC and envelope start and end into [1, dimension].
    void ApplyDimensions() override;
    qint64 GetNodeCount() const override;
    qint64 GetCellCount() const override;
    QByteArray GetGridKey() override;
    QByteArray GetCompositeGridKey() override;
    // Resolves the grid file against the simulation file's folder, checks
    // the block and registers the grid; the grid status tells what failed.
    void UpdateGridFileNames() override;
    void SetTransform(const DMatrix4x4 &transform) override;
    void GridChanged(const STransformMatrix &transform, bool compose) override;
    void ApplyConvertAxis(int axis) override;
    // The main selectable, the six faces and every BC and envelope
    // selectable in the view (-1: every view); existing ones are renewed.
    void CreateSelectables(qint64 viewId) override;
    // The view's display of the zone's faces, BCs, envelopes and surfaces.
    QByteArray SaveDisplayRecord(qint64 viewId) const override;
    bool RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version) override;
    QJsonObject SaveDisplayJson(qint64 viewId) const override;
    bool RestoreDisplayJson(const QJsonObject &json, qint64 viewId, double version) override;
    void ForgetItem(qint64 itemId) override;
    // Also the item ids in "2D" and in the envelopes' subject lists.
    void OffsetIds(qint64 offset) override;

    // The zone's block of the input file: its definition and options whole,
    // or piece by piece when it is cropped, under an auto body of its own
    // when no body holds it.
    bool WriteInput(QTextStream &out, const QVector<qint64> &excludedIds) override;
    // Header, grid, board, window and handedness lines of the whole zone (-1)
    // or of one crop piece.
    bool WriteZoneDefinition(QTextStream &out, qint64 cropIndex);
    // The options that differ from the solver's, the BCs by priority, the
    // cut, donor and surface-cut lists, the envelopes, then the children.
    bool WriteZoneOptions(QTextStream &out, const QVector<qint64> &excludedIds, qint64 cropIndex);
    // The BC's "-bc" line and parameter lines in the piece, or nothing when
    // it does not reach into the piece.
    void WriteBCLines(qint64 bcId, QTextStream &out, qint64 cropIndex);
    void WriteEnvelopeLines(qint64 envelopeId, QTextStream &out, const QVector<qint64> &excludedIds, qint64 cropIndex);
    bool IsRightHandedGrid() const;
    // The first of the grid path, "1D.ChimeraTolerance" and "1D.FkValue"
    // that holds a line break or another control character, by key; empty
    // when the zone's text values all fit on one input-file line.
    QString FindMultiLineInputKey() const;

    // The number of crop pieces.
    virtual qint64 GetCropCount() const;
    // More than one crop piece.
    virtual bool IsCropped() const;
    const QVector<IVector3D> &GetCropStarts() const { return m_CropStarts; }
    const QVector<IVector3D> &GetCropEnds() const { return m_CropEnds; }
    const QVector<qint64> &GetCropBoards() const { return m_CropBoards; }

    // A BC covering the whole face; its id (the last id plus one).
    qint64 AddBC(qint32 face, qint32 bcType, bool createSelectables);
    // An envelope with Usage 0 over the box; its id.
    qint64 AddEnvelope(const IVector3D &start, const IVector3D &end, bool createSelectables);
    void RemoveBC(qint64 bcId);
    void RemoveEnvelope(qint64 envelopeId);
    // A copy under a new id with its own selectables; -1 for an unknown id.
    qint64 DuplicateBC(qint64 bcId);
    qint64 DuplicateEnvelope(qint64 envelopeId);
    // Creates or refreshes the selectable in the view (-1: every view).
    void UpdateBCSelectable(qint64 viewId, qint64 bcId);
    void UpdateEnvelopeSelectable(qint64 viewId, qint64 envelopeId);
    // "Grid.IsRHS" from the zone's grid (true without one); not in batch use.
    void UpdateGridHandedness();
    // Mirrors BC faces and ranges, envelopes and the solver's output ranges
    // along every axis whose convert flag is set.
    void ApplyAxisReversal();
    // Rebuilds the crop pieces by bisection until each has fewer than the
    // maximum number of points; a zone that needs no cut keeps none.
    void CropBySize(qint64 maxPoints);
    // Replaces the crop pieces: the inclusive start and end corner and the
    // board (-1: none) of each; lists of unequal length keep none.
    void SetCropPieces(const QVector<IVector3D> &starts, const QVector<IVector3D> &ends,
                       const QVector<qint64> &boards);

    // Body bodyId cuts no holes into the zone ("2D.ExclusiveBodies.<id>.Data"),
    // or the entry goes again.
    static void SetExclusiveBody(CDataPack &zone, qint64 bodyId);
    static void ClearExclusiveBody(CDataPack &zone, qint64 bodyId);

    QVector<qint64> GetBCIds() const;
    QVector<qint64> GetEnvelopeIds() const;
    int GetBCCount() const { return GetBCIds().size(); }
    int GetEnvelopeCount() const { return GetEnvelopeIds().size(); }
    // Position in the "Envelope" list, -1 when absent.
    int EnvelopeIndex(qint64 envelopeId) const;
    // Whether the zone holds the BC or envelope of that id.
    bool HasBC(qint64 bcId) const;
    bool HasEnvelope(qint64 envelopeId) const;
    qint32 GetBCFace(qint64 bcId) const;
    qint32 GetBCType(qint64 bcId) const;
    qint64 GetBCSubType(qint64 bcId) const;
    qint64 GetBCWallFunction(qint64 bcId) const;
    IVector3D GetBCStart(qint64 bcId) const;
    IVector3D GetBCEnd(qint64 bcId) const;
    IVector3D GetEnvelopeStart(qint64 envelopeId) const;
    IVector3D GetEnvelopeEnd(qint64 envelopeId) const;
    QString GetGridAbsoluteFileName() const;
    qint64 GetGridFileIndex() const;
    void SetGridFileIndex(qint64 index);
    // "1D.SpatialOrder" and "1D.SpatialOrderSubType" (3 follows the solver).
    void SetZoneSpatialOrder(qint64 order);
    void SetZoneSpatialOrderSubType(qint64 subType);

    // The selectables that stand for the BC or envelope in the view (-1: all).
    QVector<CFrisaBCSelectable *> FindBCSelectables(qint64 viewId, qint64 bcId) const;
    QVector<CFrisaEnvelopeSelectable *> FindEnvelopeSelectables(qint64 viewId, qint64 envelopeId) const;
    // Stores the face for any id and moves the BC's selectables onto it.
    void SetBCFace(qint64 bcId, qint32 face);
    // The setters below ignore unknown ids and unchanged values.
    void SetBCType(qint64 bcId, qint32 bcType);
    void SetBCStart(qint64 bcId, const IVector3D &start);
    void SetBCEnd(qint64 bcId, const IVector3D &end);
    void SetBCRange(qint64 bcId, const IVector3D &start, const IVector3D &end);
    void SetEnvelopeRange(qint64 envelopeId, const IVector3D &start, const IVector3D &end);
    // The first envelope in list order with exactly this box; -1 when none.
    qint64 FindEnvelopeByRange(const IVector3D &start, const IVector3D &end) const;

    // The items an envelope cuts holes in, and its kill (1) or revive (2)
    // use (0 neither); the setters ignore unknown envelopes.
    QVector<qint64> GetEnvelopeCutItems(qint64 envelopeId) const;
    void AddEnvelopeCutItem(qint64 envelopeId, qint64 itemId);
    void RemoveEnvelopeCutItem(qint64 envelopeId, qint64 itemId);
    qint64 GetEnvelopeUsage(qint64 envelopeId) const;
    void SetEnvelopeUsage(qint64 envelopeId, qint64 usage);
    // The BC's fractions of the solver's active components from their
    // free-stream values.
    void ResetBCComponents(qint64 bcId);

    // The linear 0-based node index of the first corner of a cell within
    // the inclusive 0-based node ranges that holds the point, through the
    // installed zone cell search; kNoCell when none does.
    qint64 FindCell(double x, double y, double z, qint64 i0, qint64 i1, qint64 j0, qint64 j1, qint64 k0, qint64 k1,
                    double time) const;

private:
    // The three start or end keys of an entry ("BC.<id>" or "Envelope.<id>").
    IVector3D ReadCorner(const QString &entry, const char *suffix, const IVector3D &unset) const;
    void StoreRange(const QString &entry, const IVector3D &start, const IVector3D &end);
    // Refreshes the selectable of the BC or envelope in the view, or makes
    // one when it is null.
    void UpdateBCSelectable(qint64 viewId, qint64 bcId, CFrisaBCSelectable *selectable);
    void UpdateEnvelopeSelectable(qint64 viewId, qint64 envelopeId, CFrisaEnvelopeSelectable *selectable);
    void SplitCropRange(const IVector3D &start, const IVector3D &end, qint64 maxPoints, const bool enabled[3],
                        const qint64 limits[3]);
    void AppendCropPiece(const IVector3D &start, const IVector3D &end);

    QVector<IVector3D> m_CropStarts;
    QVector<IVector3D> m_CropEnds;
    QVector<qint64> m_CropBoards;
};

// The input-file text of a placement transform: "-zone matrix" with the nine
// rotation values, a newline, then "-zone offset" with the translation when
// it is not zero.
QString FormatZoneTransform(const DMatrix4x4 &matrix);
