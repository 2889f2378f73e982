#pragma once

#include "gui/dialogs/CColormapDialog.h"
#include "gui/dialogs/CColormapDialogForm.h"
#include "support/view/ViewInput.h"

#include <QApplication>
#include <QObject>
#include <QPushButton>
#include <QTimer>

#include <functional>

// Double-clicks the point of the view and, once the modal colormap dialog is
// up, hands it to the note, then presses its OK.
inline void DoubleClickLegendAndAccept(QWidget *view, const QPoint &point,
                                       const std::function<void(CColormapDialog &)> &note)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<CColormapDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        note(*dialog);
        dialog->Form().m_pOKB->click();
    });
    poll.start(20);
    SendMouse(view, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
    SendMouse(view, QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
}
