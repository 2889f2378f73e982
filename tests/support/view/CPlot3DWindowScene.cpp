#include "support/view/CPlot3DWindowScene.h"

#include "gui/mainwindow/CMainWindow.h"
#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/dialog/CPlot3DRowWidget.h"
#include "support/gui/CScriptedPromptService.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace
{
CPlot3DRowWidget *Row(CPlot3DDialog *dialog, const QPoint &id)
{
    for (CPlot3DRowWidget *row : dialog->GetRowWidgets()) {
        if (row->GetRowId() == id)
            return row;
    }
    return nullptr;
}
} // namespace

bool CPlot3DWindowScene::WriteWing(const QString &root)
{
    if (!QDir(root).mkpath("wing"))
        return false;
    grid = QDir(root).filePath("wing/wing.x");
    q = QDir(root).filePath("wing/wing.q");
    CPlot3DWriter::SOptions gridOptions;
    CPlot3DWriter::SOptions qOptions;
    qOptions.kind = CPlot3DWriter::KindQ;
    return CPlot3DWriter::WriteFile(grid, gridOptions,
                                     {CPlot3DWriter::Lattice({5, 4, 3}, 0.0), CPlot3DWriter::Lattice({3, 3, 2}, 7.0)}) &&
           CPlot3DWriter::WriteFile(q, qOptions, CPlot3DWriter::MakeBlocks({{5, 4, 3}, {3, 3, 2}}, qOptions));
}

QAction *CPlot3DWindowScene::AnalyzeEntry(CMainWindow &window, const QString &moduleName)
{
    for (QToolButton *button : window.findChildren<QToolButton *>()) {
        if (button->text() != "Analyze...")
            continue;
        for (QAction *action : button->actions()) {
            if (action->text() == moduleName)
                return action;
        }
    }
    return nullptr;
}

bool CPlot3DWindowScene::AnalyzeWing(QAction *entry, CScriptedPromptService &prompts, const QVariantList &later)
{
    prompts.Answer(QStringList{grid});
    prompts.Answer(QVariantMap{{"rows", QVariantList{0, 1}}});
    prompts.Answer(QStringList{q});
    for (const QVariant &answer : later)
        prompts.Answer(answer);
    summaries.clear();
    bool driven = false;
    // Pending events are processed before the dialog opens: wait for it.
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<CPlot3DDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        driver.stop();
        driven = true;
        QTest::mouseClick(Row(dialog, {0, -1})->GetButton(0), Qt::LeftButton);
        if (CPlot3DRowWidget *qRow = Row(dialog, {1, 1}))
            QTest::mouseClick(qRow->GetButton(1), Qt::LeftButton);
        for (const QPoint &id : {QPoint(0, 1), QPoint(1, 1)}) {
            if (CPlot3DRowWidget *row = Row(dialog, id))
                summaries.append(row->GetLineEdit()->text());
        }
        QTest::mouseClick(dialog->GetOKButton(), Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    });
    driver.start();
    entry->trigger();
    driver.stop();
    return driven;
}
