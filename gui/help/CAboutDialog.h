#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The product and maker logos, the version line, the active view's OpenGL
// information and the copyright line.
class CAboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDialog(QWidget *parent = nullptr);

    QLabel *m_pLogo = nullptr;
    QLabel *m_pBRELIN = nullptr;
    QLabel *m_pMORVAVersionT = nullptr;
    QLabel *m_pCompatibleT = nullptr;
    QLabel *m_pCopyrightT = nullptr;
    QPushButton *m_pCloseB = nullptr;

private slots:
    void on_m_pCloseB_clicked();
};
