#include "support/gui/OpenPlot3DCase.h"

#include "gui/mainwindow/CMainWindow.h"
#include "modules/structured/dialog/CPlot3DDialog.h"
#include "modules/structured/dialog/CPlot3DRowWidget.h"
#include "support/gui/CScriptedPromptService.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace
{
CPlot3DRowWidget *Row(CPlot3DDialog *dialog, const QPoint &id)
{
    for (CPlot3DRowWidget *row : dialog->GetRowWidgets())
        if (row->GetRowId() == id)
            return row;
    return nullptr;
}
} // namespace

bool OpenPlot3DCase(CMainWindow &window, const QString &grid, const QString &q)
{
    QAction *entry = nullptr;
    for (QToolButton *button : window.findChildren<QToolButton *>())
        if (button->text() == "Analyze...")
            for (QAction *action : button->actions())
                if (action->text() == "PLOT3D")
                    entry = action;
    if (!entry)
        return false;
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{grid});
    prompts.Answer(QVariantMap{{"rows", QVariantList{0}}});
    prompts.Answer(QStringList{q});
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<CPlot3DDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        driver.stop();
        QTest::mouseClick(Row(dialog, {0, -1})->GetButton(0), Qt::LeftButton);
        if (CPlot3DRowWidget *qRow = Row(dialog, {1, 1}))
            QTest::mouseClick(qRow->GetButton(1), Qt::LeftButton);
        QTest::mouseClick(dialog->GetOKButton(), Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    });
    driver.start();
    entry->trigger();
    return true;
}
