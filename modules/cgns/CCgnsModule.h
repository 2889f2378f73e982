#pragma once

#include "core/modules/CModuleInterface.h"

#include <QObject>

// The "CGNS" module (type 6): only its Analyze entry, which looks at a
// folder of CGNS results and makes a structured CGNS simulation of a
// structured file, or an unstructured one of a layout folder or unstructured
// files. No actions, menus, docks or categories of its own.
class CCgnsModule : public QObject, public CModuleInterface
{
    Q_OBJECT

public:
    static constexpr qint32 kType = 6;

    CCgnsModule();
    static IModuleInterface *Create();

    void CreateUi() override {}
    void UpdateUi(qint64) override { HideUi(); }
    void UpdateActions(qint64, qint64) override {}
    void FillContextMenu(QMenu *, qint64) override {}

    QList<QAction *> GetCategoryActionsFor(qint64) const override { return {}; }
    QVector<qint64> GetItemTypes(qint64) const override { return {}; }
    QString GetItemTypeName(qint64) const override { return QString(); }

    bool CanAnalyze() const override { return true; }
    // An empty path asks for the folder; the new simulation's id, or -1.
    qint64 AnalyzeResults(const QString &path, qint64 viewId) override;
};
