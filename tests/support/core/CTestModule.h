#pragma once

#include "core/modules/CModuleInterface.h"

#include <QMap>
#include <QPair>
#include <QVector>

// A module of the tests, of the test simulations' module type. Its batch
// operation writes each argument on a line "arg: <text>" and whether a main
// window exists, then returns argument 2 when that is a number, throws when
// it is "throw", and returns kBatchResult otherwise.
class CTestModule : public CModuleInterface
{
public:
    static constexpr int kBatchResult = 17;
    static constexpr const char *kName = "TestModule";

    explicit CTestModule(qint32 type = 42, const QString &name = QString::fromLatin1(kName));

    // The factory of the module table.
    static IModuleInterface *Create() { return new CTestModule(); }

    void CreateUi() override { ++m_nCreateUiCount; }
    int RunBatch(QApplication *application, int argc, char **argv) override;
    bool SaveSimulation(const QString &path, qint64 simulationId) override;
    bool CanOpen() const override { return m_bCanOpen; }
    // A new test simulation in the view (-1: the active view), once opening is allowed.
    qint64 OpenSimulation(const QString &path, qint64 viewId) override;
    // A new test simulation whose restart key is the data, in the view (-1:
    // the active view); -1 for data listed in m_UnrestorableData.
    qint64 RestoreSimulation(const QByteArray &restartData, qint64 viewId) override;
    // Any data is tried.
    QString RestoreRefusal(const QByteArray &) const override { return QString(); }

    void UpdateUi(qint64 simulationId) override { m_UiShownFor.append(simulationId); }
    void HideUi() override
    {
        ++m_nHideUiCount;
        CModuleInterface::HideUi();
    }
    void UpdateActions(qint64, qint64) override {}
    void FillContextMenu(QMenu *, qint64) override {}
    QList<QAction *> GetCategoryActions() const override { return {}; }
    QList<QAction *> GetCategoryActionsFor(qint64) const override { return {}; }
    QVector<qint64> GetItemTypes(qint64) const override { return m_ItemTypes; }
    bool IsBoundaryCategory(qint64 bit) const override { return m_BoundaryCategories.contains(bit); }
    bool CanReload(qint64) const override { return m_bCanReload; }
    bool Reload(qint64 simulationId) override
    {
        m_Reloaded.append(simulationId);
        return true;
    }
    QString GetCategoryName(qint64 bit) const override { return m_CategoryNames.value(bit); }
    QString GetItemTypeName(qint64) const override { return QString(); }
    QIcon GetCategoryIcon(qint64) const override { return QIcon(); }
    qint64 GetCheckedCategoryMask(qint64) const override { return m_nCheckedMask; }

    // The building blocks of the base, for the tests.
    using CModuleInterface::AddAction;
    using CModuleInterface::AddMenu;
    using CModuleInterface::AddTextAction;
    using CModuleInterface::AddToolBar;
    using CModuleInterface::AddToolButton;
    using CModuleInterface::AddWidget;

    int m_nCreateUiCount = 0;
    QVector<qint64> m_UiShownFor; // simulation ids given to UpdateUi
    int m_nHideUiCount = 0;
    bool m_bCanOpen = false;
    QStringList m_Opened; // paths handed to OpenSimulation
    QVector<QByteArray> m_Restored; // restart data handed to RestoreSimulation
    QVector<QByteArray> m_UnrestorableData;
    qint64 m_nCheckedMask = 0;
    QVector<qint64> m_ItemTypes{1, 32};
    QVector<qint64> m_BoundaryCategories;
    bool m_bCanReload = false;
    QVector<qint64> m_Reloaded; // simulation ids given to Reload
    // The category names it gives, by category bit; none by default.
    QMap<qint64, QString> m_CategoryNames;
    QVector<QPair<QString, qint64>> m_Saved; // (path, simulation id) of each save
};
