#pragma once

#include "core/modules/CModuleInterface.h"
#include "gui/docks/CDockWidget.h"

#include <QMenu>
#include <QToolBar>

#include <QPointer>

// A module of the main-window tests: it creates or analyses simulations as
// told, counts the calls and contributes one menu, one toolbar and one dock
// named after itself.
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
        m_pDock = new CDockWidget();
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

    bool m_bCreates;
    bool m_bAnalyses;
    int m_nCreated = 0;
    int m_nAnalysed = 0;
    // The window that docks it deletes it.
    QPointer<CDockWidget> m_pDock;
};
