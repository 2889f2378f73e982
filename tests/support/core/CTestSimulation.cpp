/*
 * Implements the test simulation and its two item classes, with enough real behaviour to exercise
 * saving, loading, selection and display handling. Items come from CreateItem, which sets them up
 * and passes them to AdoptItem; Add wraps it for tests that want the pointer. A block nests the
 * base item's record inside its own, and Load unpacks the two in the same order. Display states
 * are plain byte arrays keyed by view id.
 */
#include "CTestSimulation.h"

#include "core/simulation/CSimulationManager.h"
#include "foundation/pack/CInlineByteArray.h"
#include "selection/CSelectableManager.h"
#include "support/selection/CTestSelectable.h"

#include <QDataStream>
#include <QIODevice>
#include <QSaveFile>

CTestBlockItem::CTestBlockItem()
{
    SetItemType(TestModule::kBlockType);
    SetCategory(TestModule::kBlockCategory);
}

void CTestBlockItem::WriteContents(QDataStream &out) const
{
    // Wraps the base contents so that Load can read them back as one QByteArray. The record must
    // be closed before the grid file is written, or the name would land inside the base bytes.
    CInlineByteArray record(out);
    CItem::WriteContents(out);
    record.Close();
    out << m_GridFile;
}

bool CTestBlockItem::Load(const QByteArray &bytes, double version)
{
    QDataStream in(bytes);
    QByteArray base;
    QString gridFile;
    in >> base >> gridFile;
    // The grid file is assigned only after both the stream and the base record were accepted, so a
    // failed load keeps the old name.
    if (in.status() != QDataStream::Ok || !CItem::Load(base, version))
        return false;
    m_GridFile = gridFile;
    return true;
}

void CTestBlockItem::CreateSelectables(qint64 viewId)
{
    // View -1 stands for every view of the simulation: with views 1 and 2 the method calls itself
    // once for each, and a simulation without views gets nothing.
    if (viewId == -1) {
        for (qint64 id : CSimulationManager::Instance()->GetViewIds(GetSimulationId()))
            CreateSelectables(id);
        return;
    }
    // A view that already has its main selectable gets a refresh, so repeated calls do not add a
    // second one.
    if (GetMainSelectable(viewId)) {
        RefreshSelectables(-1);
    } else {
        auto *selectable = new CTestSelectable(GetCategory(), GetSimulationId(), viewId, GetId());
        selectable->SetMainSelectable(true);
    }
    UpdateSelectableHierarchy(viewId);
}

QByteArray CTestBlockItem::GetCompositeGridKey()
{
    if (!m_GridKeyOverride.isEmpty())
        return m_GridKeyOverride;
    return CItem::GetCompositeGridKey();
}

QByteArray CTestBlockItem::SaveDisplayRecord(qint64) const
{
    return m_DisplayRecord;
}

bool CTestBlockItem::RestoreDisplayRecord(const QByteArray &record, qint64, double)
{
    // One record serves all views, so restoring it for view 2 also changes what a save for view 1
    // returns.
    m_DisplayRecord = record;
    return true;
}

QByteArray CTestBlockItem::GetUnifyData() const
{
    return GetSettings().toUtf8();
}

bool CTestBlockItem::UnifyFrom(const CItem *source)
{
    // A null source or an item of another class fails the cast, and the settings stay as they
    // were.
    const auto *block = dynamic_cast<const CTestBlockItem *>(source);
    if (!block)
        return false;
    SetSettings(block->GetSettings());
    return true;
}

QString CTestBlockItem::GetSettings() const
{
    return GetString(QStringLiteral("Settings"), QString());
}

void CTestBlockItem::SetSettings(const QString &settings)
{
    SetString(QStringLiteral("Settings"), settings, QString());
}

CTestLogItem::CTestLogItem()
{
    SetItemType(TestModule::kLogType);
    SetCategory(TestModule::kLogCategory);
}

CTestSimulation::CTestSimulation() : ISimulation(TestModule::kModuleType) {}

CTestSimulation::~CTestSimulation()
{
    // Items are deleted while this class's part of the object still exists, and the flag is raised
    // after they are gone. The flag's owner must outlive the simulation.
    DeleteAllItems();
    if (m_pDestroyed)
        *m_pDestroyed = true;
}

bool CTestSimulation::Load(const QByteArray &bytes, double version)
{
    if (!ISimulation::Load(bytes, version))
        return false;
    UpdateViewSelectables(-1, -1);
    return true;
}

QByteArray CTestSimulation::SaveDisplayState(qint64 viewId) const
{
    return m_DisplayStates.value(viewId);
}

bool CTestSimulation::RestoreDisplayState(const QByteArray &state, qint64 viewId, double)
{
    if (m_RefusedDisplayStates.contains(state)) {
        // A refusal overwrites the stored state too, so a caller that wants the earlier one back
        // has to restore it itself.
        m_DisplayStates[viewId] = "garbled";
        return false;
    }
    m_DisplayStates[viewId] = state;
    return true;
}

QJsonObject CTestSimulation::ExportDisplayJson(qint64) const
{
    return QJsonObject();
}

bool CTestSimulation::SaveDisplayFileAs(qint64 viewId, const QString &path)
{
    QSaveFile file(path);
    // QSaveFile replaces the target at commit, so a failed open or write leaves an existing file
    // as it was.
    return file.open(QIODevice::WriteOnly) &&
           file.write(QString("display of view %1").arg(viewId).toUtf8()) >= 0 && file.commit();
}

bool CTestSimulation::LoadDisplayFile(const QString &path, qint64 viewId)
{
    m_LoadedDisplayFiles.append(qMakePair(path, viewId));
    // A display file changes the display of the view.
    m_DisplayStates[viewId] = path.toUtf8();
    return true;
}

bool CTestSimulation::SaveDisplayFile(qint64 viewId)
{
    m_SavedDisplayFileViews.append(viewId);
    if (m_pFileLog)
        m_pFileLog->append(QString("SaveDisplayFile %1").arg(viewId));
    return true;
}

qint64 CTestSimulation::CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables,
                                   int index, qint64 itemId, qint64 subId)
{
    CItem *item = nullptr;
    if (itemType == TestModule::kBlockType)
        item = new CTestBlockItem();
    else if (itemType == TestModule::kLogType)
        item = new CTestLogItem();
    else
        return -1;
    item->SetAuxValue(auxValue);
    // An id of -1 asks for the next free one; any other id is passed on as given.
    return AdoptItem(item, index, itemId == -1 ? NextItemId() : itemId, subId, createSelectables);
}

CItem *CTestSimulation::Add(qint64 itemType, qint64 itemId, qint64 subId)
{
    const qint64 id = CreateItem(itemType, -1, false, -1, itemId, subId);
    // The search uses the returned id, because the itemId passed in may have been -1.
    return id == -1 ? nullptr : FindItem(id, subId);
}
