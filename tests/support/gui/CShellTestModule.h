#pragma once

#include "core/modules/CModuleInterface.h"
#include "foundation/pack/CDataPack.h"
#include "gui/docks/CDockWidget.h"

#include <QMenu>
#include <QToolBar>

#include <QPointer>

// A dock that counts the selectable notices it receives.
class CCountingDock : public CDockWidget
{
public:
    explicit CCountingDock(bool wantsSignals) : m_bWantsSignals(wantsSignals) {}

    bool WantsSelectableSignals() const override { return m_bWantsSignals; }
    void SlotSelectableDeleted(ISelectable *) override { ++m_nNotices; }
    void SlotSelectableChanged(ISelectable *) override { ++m_nNotices; }
    void SlotRefreshAll() override { ++m_nRefreshes; }

    bool m_bWantsSignals;
    int m_nNotices = 0;
    int m_nRefreshes = 0;
};

// A module of the main-window tests: it creates or analyses simulations as
// told, counts the calls and contributes one menu, one toolbar and one dock
// named after itself; only the dock of the CGNS type (6) declines the
// selectable notices.
class CShellTestModule : public CModuleInterface
{
public:
    CShellTestModule(qint32 type, const QString &name, bool creates, bool analyses)
        : CModuleInterface(type, name), m_bCreates(creates), m_bAnalyses(analyses)
    {
    }
    ~CShellTestModule() override { delete m_pDock; }

    void CreateUi() override
    {
        AddMenu(GetName() + " Menu");
        AddToolBar(GetName() + " Toolbar", Qt::BottomToolBarArea, GetName());
        m_pDock = new CCountingDock(GetType() != 6);
        m_pDock->setObjectName(GetName() + "Dock");
        AddWidget(m_pDock);
    }
    bool CanCreateSimulation() const override { return m_bCreates; }
    qint64 CreateSimulation() override
    {
        ++m_nCreated;
        return -1;
    }
    bool CanAnalyze() const override { return m_bAnalyses; }
    qint64 AnalyzeResults(const QString &, qint64) override
    {
        ++m_nAnalysed;
        return -1;
    }
    bool HasPreferencesPage() const override { return m_bHasPage; }
    QWidget *CreatePreferencesPage(CDataPack &) override { return new QWidget(); }
    bool ValidatePreferencesPage(QWidget *) override { return m_bPageValid; }
    // Writes kPageKey into the preferences it is given.
    void ApplyPreferencesPage(CDataPack &preferences, QWidget *) override
    {
        preferences.SetString(kPageKey, "applied", QString());
        ++m_nPageApplied;
    }
    void UpdateUi(qint64) override {}
    void UpdateActions(qint64, qint64) override {}
    void FillContextMenu(QMenu *, qint64) override {}
    QList<QAction *> GetCategoryActions() const override { return {}; }
    QList<QAction *> GetCategoryActionsFor(qint64) const override { return {}; }
    QVector<qint64> GetItemTypes(qint64) const override { return {}; }
    QString GetCategoryName(qint64) const override { return QString(); }
    QString GetItemTypeName(qint64) const override { return QString(); }
    QIcon GetCategoryIcon(qint64) const override { return QIcon(); }
    qint64 GetCheckedCategoryMask(qint64) const override { return 0; }

    static constexpr const char *kPageKey = "Frisa.TestPage";

    bool m_bCreates;
    bool m_bHasPage = false;
    bool m_bPageValid = true;
    int m_nPageApplied = 0;
    bool m_bAnalyses;
    int m_nCreated = 0;
    int m_nAnalysed = 0;
    // The window that docks it deletes it.
    QPointer<CCountingDock> m_pDock;
};
