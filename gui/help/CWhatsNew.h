#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;
class QTabWidget;
class QTextEdit;

// The release history in two tabs, the features and the bug fixes of each
// release, newest first.
class CWhatsNew : public QDialog
{
    Q_OBJECT

public:
    explicit CWhatsNew(QWidget *parent = nullptr);

    // Makes the Features tab current and writes both lists.
    void FillReleaseNotes();
    // Appends one release, one paragraph per line.
    static void AppendRelease(QTextEdit *edit, const QStringList &lines);

    QTabWidget *m_pStack = nullptr;
    QTextEdit *m_pFeaturesT = nullptr;
    QTextEdit *m_pBugsT = nullptr;
    QPushButton *m_pCloseB = nullptr;

private slots:
    void on_m_pCloseB_clicked();
};
