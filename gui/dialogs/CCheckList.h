#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class CPlaneIntersector;
class CTreeWidget;
class IModuleInterface;
class ISelectable;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

// Picks a subset of selectables (or of names) from a two-level tree: one
// category entry per kind of selectable, the selectables under it. In
// checkable mode entries are ticked and a category shows how many of its
// entries are; in selection mode they are selected. OK collects the ids
// (serials, or the indices of names), each once. The window geometry and
// the column widths are kept in the settings store between uses.
class CCheckList : public QDialog
{
    Q_OBJECT

public:
    explicit CCheckList(QWidget *parent = nullptr);
    ~CCheckList() override;

    // One category per key with the view's and simulation's registered
    // selectables whose type mask fits it.
    void FillWithSimulationSelectables(bool checkable, qint64 simulationId, qint64 viewId, const QString &headline,
                                       const QVector<qint64> &categoryKeys, const QVector<qint64> &tickedIds,
                                       const QVector<qint64> &disabledIds);
    // The selectables grouped by their own masks; each is listed under its
    // mask and under every larger mask that holds all its bits.
    void FillWithAllSelectables(bool checkable, qint64 simulationId, qint64 viewId, const QString &headline,
                                const QVector<ISelectable *> &selectables, const QVector<qint64> &tickedIds,
                                const QVector<qint64> &disabledIds);
    // The registered selectables whose base masks fit the keys, grouped by
    // their masks.
    void FillWithSelectablesOfCategories(bool checkable, qint64 simulationId, qint64 viewId,
                                         const QString &headline, const QVector<qint64> &categoryKeys,
                                         const QVector<qint64> &tickedIds, const QVector<qint64> &disabledIds);
    // The selectables of the intersector's view and simulation that a plane
    // can cut, its current subjects ticked; those through which it would cut
    // itself (by its cycle test, or wouldCreateCycle when given) are left out.
    void FillWithPlaneIntersectionSubjects(const CPlaneIntersector &intersector,
                                           const std::function<bool(const ISelectable *)> &wouldCreateCycle = {});
    // One entry per name, ticked when its flag is set or missing.
    void FillWithNames(bool checkable, const QStringList &names, const QList<bool> &ticked,
                       const QString &headline);
    // The category's check state and its "(ticked / total)" count.
    void UpdateCategoryItem(qint64 categoryKey);

    // The ids OK collected, read after an accepted exec.
    QVector<qint64> GetResult() const { return m_Result; }
    // The ids of the listed entries (serials, or name indices), in list order.
    const QVector<qint64> &GetEntryIds() const { return m_EntryIds; }

    CTreeWidget *GetTree() const { return m_pTreeWidget; }
    const QVector<QTreeWidgetItem *> &GetEntryItems() const { return m_EntryItems; }
    const QVector<QTreeWidgetItem *> &GetCategoryItems() const { return m_CategoryItems; }

private slots:
    void on_m_pFilterE_textChanged(const QString &text);
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked();
    void on_m_pTreeWidget_itemChanged(QTreeWidgetItem *item, int column);
    void on_m_pCheckB_clicked();
    void on_m_pUncheckB_clicked();

private:
    struct SGroup
    {
        qint64 key;
        QVector<ISelectable *> selectables;
    };

    void BuildForm();
    void BeginFill(bool checkable, qint64 simulationId, qint64 viewId, const QString &headline);
    IModuleInterface *FindModule() const;
    void AddGroups(const QVector<SGroup> &groups, const QVector<qint64> &tickedIds,
                   const QVector<qint64> &disabledIds);
    void SetSelectedEntriesState(bool checked);

    qint64 m_nSimulationId = -1;
    qint64 m_nViewId = -1;
    bool m_bCheckable = true;
    bool m_bUpdating = false;
    QVector<qint64> m_Result;
    QVector<qint64> m_EntryIds;
    QVector<QTreeWidgetItem *> m_EntryItems;
    QVector<qint64> m_CategoryKeys;
    QVector<QTreeWidgetItem *> m_CategoryItems;

    QLabel *m_pHeadlineT = nullptr;
    QLineEdit *m_pFilterE = nullptr;
    CTreeWidget *m_pTreeWidget = nullptr;
    QPushButton *m_pUncheckB = nullptr;
    QPushButton *m_pCheckB = nullptr;
    QPushButton *m_pCancelB = nullptr;
    QPushButton *m_pOKB = nullptr;
};
