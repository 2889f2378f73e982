#pragma once

#include "core/simulation/CSimulationTimeAxis.h"
#include "core/simulation/CUndoHistory.h"
#include "core/simulation/IZoneSearchRun.h"
#include "foundation/TGapVector.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"
#include "foundation/pack/CDataPack.h"

#include <QByteArray>
#include <QIcon>
#include <QJsonObject>
#include <QMap>
#include <QHash>
#include <QPair>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>

class CItem;
class IAnnotation;
class IDataFilter;
class ISelectable;
class ISolverProcess;
class QDataStream;
struct STransformMatrix;

// Base of every simulation: a pack that owns its items, kept in ascending
// order of item id, and the solution times. Each module derives its own
// simulation and supplies the item factory and the display state.
class ISimulation : public CDataPack
{
public:
    explicit ISimulation(qint64 moduleType);
    ~ISimulation() override;

    ISimulation(const ISimulation &) = delete;
    ISimulation &operator=(const ISimulation &) = delete;

    // Stream form: the pack, then every item with its id, sub id, type and
    // auxiliary value. Load updates the live simulation in place and changes
    // nothing when the bytes are damaged or cut short. Save gives the bytes
    // WriteContents writes; final, so that a snapshot that writes them in
    // place always equals it.
    QByteArray Save() const final;
    bool Load(const QByteArray &bytes, double version) override;
    // Writes the stream form into the stream, whose device must be seekable.
    // Simulations that keep more than the base form extend it here.
    virtual void WriteContents(QDataStream &out) const;

    virtual void SetSimulationId(qint64 id);
    virtual qint64 GetSimulationId() const { return m_nSimulationId; }
    virtual void SetAuxValue(qint64 value) { m_nAuxValue = value; }
    virtual qint64 GetAuxValue() const { return m_nAuxValue; }
    virtual void SetModuleType(qint64 type) { m_nModuleType = type; }
    virtual qint64 GetModuleType() const { return m_nModuleType; }
    virtual void SetName(const QString &name);
    virtual QString GetName() const;
    virtual void SetToolTip(const QString &toolTip);
    virtual QString GetToolTip() const;
    virtual void SetFilePath(const QString &path) { m_FilePath = path; }
    virtual QString GetFilePath() const { return m_FilePath; }
    virtual void SetSavedData(const QByteArray &data) { m_SavedData = data; }
    virtual QByteArray GetSavedData() const { return m_SavedData; }
    virtual void SetSavedDisplay(const QByteArray &display) { m_SavedDisplay = display; }
    virtual QByteArray GetSavedDisplay() const { return m_SavedDisplay; }
    virtual void SetDisplayFile(const QString &path) { m_DisplayFile = path; }
    virtual QString GetDisplayFile() const { return m_DisplayFile; }
    virtual void SetViewState(const QByteArray &state) { m_ViewState = state; }
    virtual QByteArray GetViewState() const { return m_ViewState; }
    virtual QIcon GetIcon() const { return QIcon(); }
    virtual qint64 GetTotalNodeCount() const;
    virtual qint64 GetTotalCellCount() const;
    virtual QByteArray SaveRestartData() const { return QByteArray(); }
    virtual bool RestoreRestartData(const QByteArray &) { return false; }
    virtual void SetSaveOnClose(bool save) { m_bSaveOnClose = save; }
    virtual bool IsSaveOnClose() const { return m_bSaveOnClose; }
    virtual void SetOSGroup(const QString &group) { m_OSGroup = group; }
    virtual QString GetOSGroup() const { return m_OSGroup; }

    // Display state, supplied by each module.
    virtual QByteArray SaveDisplayState(qint64 viewId) const = 0;
    virtual bool RestoreDisplayState(const QByteArray &state, qint64 viewId, double time) = 0;
    // `now` is the view's display state as saved just before, when known:
    // an item whose record it holds unchanged is left alone without a save.
    virtual bool RestoreDisplayStateNow(const QByteArray &state, qint64 viewId, const QByteArray &now = QByteArray());
    // Restores the STL geometry items of the type from the saved entries
    // (a JSON array); bytes that are not one change nothing.
    void RestoreStlGeometry(qint64 itemType, const QByteArray &bytes, qint64 viewId, double time,
                            int mode);
    virtual QJsonObject ExportDisplayJson(qint64 viewId) const = 0;
    virtual double GetDisplayFileVersion() const = 0;
    virtual bool SaveDisplayFile(qint64 viewId) = 0;
    // Whether SaveDisplayFile writes a file at all (a simulation without a
    // data folder writes none), so that closing asks about it.
    virtual bool WritesDisplayFile() const { return true; }
    // Lets the user pick one of the simulation's display files for the view
    // and loads it; false when there is none, the user skips or loading fails.
    virtual bool ChooseDisplayFile(qint64) { return false; }
    // Writes the display file of the view to the path, replacing a file
    // there; false when it cannot (a module without display files).
    virtual bool SaveDisplayFileAs(qint64, const QString &) { return false; }
    // Applies the display file to the view; false when it cannot (a module
    // without display files).
    virtual bool LoadDisplayFile(const QString &, qint64) { return false; }
    // Called once an open has shown the simulation in the view: a family
    // that keeps what the view showed then writes its display file on
    // close only when the display has changed since.
    virtual void NoteDisplayShown(qint64) {}

    virtual bool ReloadData() { return false; }
    virtual void RedrawAllViews();
    virtual bool IsSelectionHighlighted() const { return true; }
    virtual bool IsHoverHighlighted() const { return true; }
    virtual bool UndoIncludesData() const { return true; }
    // What the snapshots of a simulation whose undo holds no data keep of
    // its items beside the display states (empty: nothing), and putting a
    // kept state back; false when it cannot be applied.
    virtual QByteArray SaveUndoItemState() const { return QByteArray(); }
    virtual bool RestoreUndoItemState(const QByteArray &) { return true; }
    // A whole-state snapshot: the simulation bytes (when UndoIncludesData,
    // else SaveUndoItemState), the display state of every view that shows
    // the simulation and the simulation's own legend in each.
    virtual QByteArray SaveUndoState() const;
    // Makes the current state equal to the snapshot. When the snapshot is
    // damaged or cannot be applied, the state before is put back and false
    // is returned.
    virtual bool RestoreUndoState(const QByteArray &snapshot);
    // The same from the state now, which the caller holds (SaveUndoState's).
    bool PutBackUndoState(const QByteArray &snapshot, const QByteArray &now);
    virtual bool IsSameAsUndoState(const QByteArray &snapshot) const;
    virtual QString GetCloseWarning() const { return QString(); }
    // Whether the item panels list the selectables of the item id: false
    // for objects with selectables of their own that are not items yet
    // (suggestions the user has still to accept).
    virtual bool IsListedItem(qint64 itemId) const
    {
        (void)itemId;
        return true;
    }
    virtual void DeleteAllItems() {}

    // Item container.
    virtual qint64 NextItemId() const;
    virtual void SetIdOffset(qint64 offset) { m_nIdOffset = offset; }
    virtual qint64 GetIdOffset() const { return m_nIdOffset; }
    virtual void SetMode(qint32 mode) { m_nMode = mode; }
    virtual qint32 GetMode() const { return m_nMode; }
    virtual int GetItemCount() const { return m_Items.size(); }
    // Whether some item is of the type, from counts kept per type.
    bool HasItemsOfType(qint64 itemType) const { return m_TypeCounts.value(itemType, 0) > 0; }
    virtual int IndexOfItem(qint64 itemId, qint64 subId) const;
    virtual CItem *FindItem(qint64 itemId, qint64 subId) const;

    // Linked items. Occurrences of an item are the items of its type with
    // the same composite grid key; linked occurrences carry the same unify
    // data.
    virtual QVector<CItem *> GetLinkedItemsByKey(qint64 itemId) const;
    virtual QVector<CItem *> FindItemsWithGridKey(qint64 itemType, const QByteArray &key) const;
    virtual QVector<CItem *> GetLinkedItems(qint64 itemId, bool onlyLinked) const;
    virtual QVector<CItem *> FindItemsWithCompositeKey(qint64 itemType, const QByteArray &key,
                                                       bool onlyLinked) const;
    // Links (asking how to unify when the data differ) or unlinks the items;
    // false when the user cancelled.
    virtual bool LinkItems(const QVector<qint64> &itemIds, bool link);
    virtual bool CheckLinks(const QVector<qint64> &itemIds) const;
    virtual void RelinkAllItems();
    virtual void RelinkItems(const QVector<qint64> &itemIds);
    virtual void UnifyLinkedItems(const QVector<qint64> &itemIds, bool itemsToGroup);
    virtual void PropagateToLinkedItems(qint64 itemId);
    virtual QVector<CItem *> GetItemList(qint64 itemType) const;
    virtual QVector<qint64> GetItemIdList(qint64 itemType) const;
    virtual QVector<QPoint> GetItemGridIds(qint64 itemType) const;
    virtual bool HasGeometryItems() const { return false; }
    // The zone item (item type 0) whose grid holds the point, with the linear
    // index of the cell written to cell (in: the current cell): first around
    // the current cell (its own box, then a window of that many cells each
    // way), then the whole current zone, then every other zone in item order;
    // null, with the cell 4294967295, when none holds it. Each zone is
    // searched by the installed IZoneCellSearch at the time given. Called by
    // the streamline tracers under their zone-search lock unless
    // IsZoneSearchThreadSafe.
    virtual CItem *LocatePointInZones(qint64 window, double x, double y, double z, CItem *currentZone, qint64 &cell,
                                      double time);
    // Whether LocatePointInZones may run on several threads at once while
    // no item or grid changes; callers serialise it otherwise.
    virtual bool IsZoneSearchThreadSafe() const { return false; }
    // A run of zone searches at the time, or null when the module has none
    // (callers then use LocatePointInZones). No item or grid may change
    // while it lives.
    virtual std::unique_ptr<IZoneSearchRun> MakeZoneSearch(double /*time*/) const { return nullptr; }
    virtual void DeleteItemsOfType(qint64 itemType);
    virtual void DeleteItem(qint64 itemId, qint64 subId);
    // DeleteItem of each (id, sub id), the last first, the remaining items
    // forgetting them all at once: linear in the items.
    void DeleteItems(const QVector<QPair<qint64, qint64>> &items);
    virtual qint64 FindItemByIdentity(const QByteArray &identity) const;
    // Makes the module's item of the type, gives it the ids and inserts it;
    // returns its id, or -1 for a type the module does not make.
    virtual qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index,
                              qint64 itemId, qint64 subId) = 0;
    virtual qint64 DuplicateItem(qint64 itemId, bool keepParent);
    // Makes an extreme point in the view over the module's default subjects;
    // an interactive one is double-clicked, so its dock opens on it. Its
    // serial, or -1 where the simulation makes none.
    virtual qint64 CreateExtremePoint(qint64 viewId, bool interactive)
    {
        (void)viewId;
        (void)interactive;
        return -1;
    }

    virtual void SetItemsName(const QVector<qint64> &itemIds, int nameIndex, const QString &name);
    virtual void SetItemsBool(const QVector<qint64> &itemIds, const QString &key, bool value,
                              bool defaultValue);
    virtual void SetItemsInt(const QVector<qint64> &itemIds, const QString &key, qint64 value,
                             qint64 defaultValue);
    virtual void SetItemsDouble(const QVector<qint64> &itemIds, const QString &key, double value,
                                double defaultValue);
    virtual void SetItemsString(const QVector<qint64> &itemIds, const QString &key,
                                const QString &value, const QString &defaultValue);
    virtual QString GetItemsName(const QVector<qint64> &itemIds, int nameIndex) const;
    virtual QString GetItemsString(const QVector<qint64> &itemIds, const QString &key,
                                   const QString &defaultValue, const QString &mixedText) const;
    virtual qint64 GetItemsInt(const QVector<qint64> &itemIds, const QString &key,
                               qint64 defaultValue, qint64 mixedValue) const;
    virtual double GetItemsDouble(const QVector<qint64> &itemIds, const QString &key,
                                  double defaultValue, double mixedValue) const;
    virtual DVector3D GetItemsVector(const QVector<qint64> &itemIds, const QString &key,
                                     const DVector3D &defaultValue,
                                     const DVector3D &mixedValue) const;
    // Check state: 0 all false, 1 mixed, 2 all true.
    virtual int GetItemsBool(const QVector<qint64> &itemIds, const QString &key,
                             bool defaultValue) const;

    virtual void UpdateViewSelectables(qint64 viewId, qint64 sourceViewId);
    // The main window's selection commands on a view's selection and their
    // enabling; the modules that offer them override these.
    virtual void SelectAdjacent(qint64) {}
    // Opens the editors of the view's selection; whether there is one to edit.
    virtual void ModifySelection(qint64) {}
    virtual void DeleteSelection(qint64) {}
    virtual void DuplicateSelection(qint64) {}
    virtual bool CanModifySelection(qint64) const { return false; }
    virtual bool CanDelete(qint64) const { return false; }
    virtual bool CanDuplicate(qint64) const { return false; }
    virtual bool CanTransform(qint64) const { return false; }
    // Gives each item behind the selectables, once and leaving out items whose
    // parent chain holds another of them, the transform: composed in front of
    // its own (compose true) or in its place; then redraws the views.
    virtual void TransformItems(const QVector<ISelectable *> &selection, const STransformMatrix &transform,
                                bool compose);
    virtual QVector<qint64> GetExtraSelectableIds(qint64 viewId) const;

    // Time axis.
    virtual int GetTimeCount() const { return m_TimeAxis.GetTimeCount(); }
    virtual void InsertTime(double time, qint64 code, int low, int high);
    virtual void AddTime(double time, qint64 code);
    // Empties the time list (times and codes).
    void ClearTimes() { m_TimeAxis.Clear(); }
    virtual double GetTimeAt(double position) const { return m_TimeAxis.GetTimeAt(position); }
    virtual double GetTimeCodeAt(double position) const;
    virtual double TimeCodeOfTime(double time) const;
    virtual double PositionOfTime(double time) const;
    virtual double TimeOfTimeCode(qint64 code) const;
    virtual double PositionOfTimeCode(qint64 code) const;
    virtual double TimeOfIteration(qint64 iteration) const { return TimeOfTimeCode(iteration); }
    virtual qint64 GetIterationBase() const { return 0; }
    virtual QPair<double, double> GetTimeRange() const { return m_TimeAxis.GetTimeRange(); }

    // Fills the variables and reference values of a force or flux filter from
    // what the simulation knows; the base knows nothing.
    virtual void InitForceFilter(IDataFilter *) {}

    virtual bool SupportsDerivedVariables() const { return false; }
    virtual double GetGamma() const { return 1.4; }
    virtual double GetGasConstant() const { return 287.22; }
    virtual bool UsesDefaultGasProperties() const { return false; }
    virtual double GetFreeStreamPressure() const { return 1.0 / GetGamma(); }
    virtual double GetFreeStreamDensity() const { return 1.0; }
    virtual double GetFreeStreamVelocity() const { return 1.0; }
    virtual bool UsesAssumedFreeStream() const { return false; }

    // The derived flow-variable catalogues, built after the results are
    // read; a rebuild redefines the variables of an earlier build.
    virtual void CreateConservativeDerivedVariables(const QString &prefix);
    virtual void CreatePrimitiveDerivedVariables();
    // The constants "gamma" and "Rgas", and "Pinf", "Rhoinf" and "Vinf";
    // existing ones keep their values.
    void SeedGasConstants();
    void SeedFreeStreamConstants();
    // The six velocity-gradient quantities behind the prefix, for node data.
    void CreateGradientVariables(const QString &prefix, qint32 dataLocation, const IVector3D &componentIds);
    virtual void ApplyItemDimensionality(ISelectable *selectable) const;

    virtual bool HasProcess() const;
    virtual ISolverProcess *GetProcess() const;
    virtual bool StopProcess();
    // "Run.WorkingDirectory" when it names a directory, else the directory
    // of the simulation file when it exists, else empty.
    virtual QString GetWorkingDirectory() const;
    // Stores "Run.WorkingDirectory"; empty removes it.
    void SetWorkingDirectory(const QString &folder);

    // Edit brackets around every change; brackets nest and the outermost
    // records one undo step when the state changed. Undo and Redo return
    // false when there is nothing to do or the state could not be restored
    // (then nothing changed and the user is told). A step recorded while a
    // typed run is open folds into that run's step.
    void BeginEdit();
    void EndEdit(bool discard);
    // The close of a bracket whose state now is `now`, a snapshot the caller
    // took (SaveUndoState) since its last change.
    void EndEditAt(const QByteArray &now);
    // The state the open bracket began from, when it is the outermost one;
    // empty otherwise.
    QByteArray EditStartState() const;
    // The typed run closed: its step goes when the state is as before it.
    void FinishTypedRun(qint64 run);
    // A modeless dialog's edit: what it changes in its held brackets while it
    // holds the edit is one undo step, recorded when it lets go and keeps
    // its changes, none when it put everything back; another edit, an undo
    // or a redo first records the held changes as a step of their own.
    void HoldEdit();
    // The holder's bracket, closed by EndEdit; a plain one when nothing is held.
    void BeginHeldEdit();
    void ReleaseEdit(bool keep);
    bool Undo();
    bool Redo();
    int GetUndoCount() const { return m_History.GetUndoCount(); }
    int GetRedoCount() const { return m_History.GetRedoCount(); }
    qint64 GetEditDepth() const { return m_History.GetDepth(); }

    // The scalar variable last chosen for a view's selection, -1 for none;
    // drawables without one of their own describe picks with it.
    void SetViewScalarVariable(qint64 viewId, qint64 variableId) { m_ViewScalarVariables[viewId] = variableId; }
    qint64 GetViewScalarVariable(qint64 viewId) const { return m_ViewScalarVariables.value(viewId, -1); }

    // Adds the items of another simulation's stream after the existing ones,
    // their ids shifted past the last id in use, as one undo step. On
    // failure the simulation is left as it was.
    bool MergeStream(const QByteArray &bytes, double version);

    // Run records, read against the remote servers configured in the
    // preferences pack (children of "Remote" named by server id).
    qint64 GetFirstRemoteServerId(const CDataPack &preferences) const;
    // The question before closing a simulation whose data is not saved or
    // whose run goes on; empty when neither.
    // A simulation that cannot be saved has no unsaved data to warn about.
    QString GetRunCloseWarning(bool savable = true) const;
    qint64 CountRemoteProcesses(const CDataPack &preferences) const;
    QByteArray BuildHostFile(const CDataPack &preferences) const;

    QVector<qint64> GetTopmostItemIds(const QVector<qint64> &itemIds) const;
    QVector<qint64> GetItemIdsOfSelectableList(const QVector<ISelectable *> &selectables) const;
    QVector<qint64> GetItemIdsOfSelectables(const QVector<qint64> &serials, qint64 viewId) const;
    QVector<qint64> GetMainSelectableIds(const QVector<qint64> &itemIds, qint64 viewId) const;
    // The colour legend of the view, made (hidden) when asked.
    IAnnotation *GetColormapAnnotation(qint64 viewId, bool create);

protected:
    // The common part of every module's CreateItem: gives a new item the
    // ids, takes ownership and inserts it at the index when that keeps the
    // ascending id order (else at its place by id; -1 appends), and creates
    // its selectables in every view when asked. Returns the item id; an id
    // outside the valid ids deletes the item and returns -1.
    qint64 AdoptItem(CItem *item, int index, qint64 itemId, qint64 subId, bool createSelectables);

private:
    struct SItemRecord
    {
        qint64 itemId = -1;
        qint64 subId = 0;
        qint64 itemType = -1;
        qint64 auxValue = -1;
        QByteArray bytes; // a view into the stream read
    };

    struct SUndoState
    {
        QByteArray data; // a view into the snapshot read: Save or SaveUndoItemState
        QVector<qint64> viewIds;
        QVector<QByteArray> displays;
        QVector<QByteArray> legends; // the simulation's legend per view, empty for none
    };
    struct SRunServer
    {
        qint64 serverId = -1;
        qint64 processCount = 0;
    };

    // The bytes the next Save is likely to take, from the last one.
    qint64 EstimateSaveBytes() const;
    static bool ReadStream(const QByteArray &bytes, QByteArray &packBytes,
                           QVector<SItemRecord> &records);
    bool ReadUndoState(const QByteArray &bytes, SUndoState &state) const;
    // With the state it starts from, read just before (current), the
    // displays are compared with that state's instead of saved again.
    bool ApplyUndoState(const SUndoState &state, const SUndoState *current = nullptr);
    // Applies the target; on failure puts back the current state, a snapshot
    // taken just before.
    bool ApplyOrPutBack(const SUndoState &target, const QByteArray &current);
    bool StepHistory(bool back);
    // The held edit's changes recorded as a step, before another edit.
    void SettleHeldEdit();
    // A step recorded or taken: the display counts as changed, the window's
    // actions follow.
    void NoteHistoryChanged();
    void EndEditTaking(bool discard, const CUndoHistory::TakeSnapshot &take);
    void RestoreLegend(qint64 viewId, const QByteArray &record);
    QVector<SRunServer> GetConfiguredRunServers(const CDataPack &preferences) const;
    QVector<CItem *> GetOccurrences(CItem *item) const;
    void TakeUnifyData(CItem *target, const CItem *source);
    int InsertionIndex(qint64 itemId, int requested) const;
    CItem *TakeItemAt(int index);
    void PutItem(CItem *item, int index);
    // Counts the items of each type anew (a load may change their types).
    void RecountItemTypes();
    // Every remaining item forgets those of the ids that no remaining item
    // holds.
    void ForgetDeletedIds(const QVector<qint64> &itemIds);
    // Makes every item forget the ids, in any order and with repeats.
    void ForgetIds(QVector<qint64> itemIds);
    QVector<CItem *> FindItems(const QVector<qint64> &itemIds) const;
    bool IsCoveredByAncestor(const CItem *item, const QSet<qint64> &ids) const;
    QVector<qint64> TopmostPass(const QVector<qint64> &itemIds, const QSet<qint64> &given) const;

    bool m_bSaveOnClose = false;
    QString m_OSGroup;
    qint64 m_nSimulationId = -1;
    qint64 m_nAuxValue = -1;
    qint64 m_nModuleType;
    qint64 m_nIdOffset = 0;
    qint32 m_nMode = 0;
    // In ascending id order (and, for equal ids, in the order they came).
    TGapVector<CItem *> m_Items;
    // The items of each type, kept with m_Items.
    QHash<qint64, int> m_TypeCounts;
    // The size of the pack part of the last Save, and the size and count of
    // the items of the last one with items, from which the next one
    // reserves its bytes.
    mutable std::atomic<qint64> m_nLastPackBytes{0};
    mutable std::atomic<qint64> m_nLastItemBytes{0};
    mutable std::atomic<qint64> m_nLastSaveItems{0};
    // While set, DeleteItem notes the ids here and the remaining items forget
    // them all at once afterwards, so that deleting many items is linear.
    QVector<qint64> *m_pDeletedIds = nullptr;
    QString m_FilePath;
    QByteArray m_SavedData;
    QByteArray m_SavedDisplay;
    QString m_DisplayFile;
    QByteArray m_ViewState;
    CSimulationTimeAxis m_TimeAxis;
    CUndoHistory m_History;
    QMap<qint64, IAnnotation *> m_ColormapAnnotations;
    QMap<qint64, qint64> m_ViewScalarVariables; // variable id by view id
};
