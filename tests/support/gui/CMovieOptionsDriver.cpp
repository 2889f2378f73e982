/*
 * Checks the application's top-level widgets every 10 ms for a visible screenshot dialog, notes
 * its size fields and clicks its save button.
 */
#include "support/gui/CMovieOptionsDriver.h"

#include "gui/playback/CScreenshotDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>

CMovieOptionsDriver::CMovieOptionsDriver()
{
    m_Poll.setInterval(10);
    QObject::connect(&m_Poll, &QTimer::timeout, [this] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<CScreenshotDialog *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            // Stopped before the click, so that an event loop run by it cannot bring the timer
            // back here.
            m_Poll.stop();
            shown = QSize(dialog->m_pImageWidthE->value(), dialog->m_pImageHeightE->value());
            pressed = true;
            dialog->m_pSaveImageB->click();
            return;
        }
    });
    m_Poll.start();
}
