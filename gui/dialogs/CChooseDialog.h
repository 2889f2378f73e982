#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>

class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;

// Asks for one of several options, shown as radio buttons under a bold
// text; the first option is selected when the dialog opens.
class CChooseDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CChooseDialog(QWidget *parent = nullptr);

    void SetText(const QString &text);
    // One radio button per text; the selected option becomes 0, or -1 for no
    // options.
    void SetOptions(const QStringList &options);
    // The index of the option picked, read after an accepted exec.
    qint64 GetSelectedOption() const { return m_nSelectedOption; }
    QVector<QRadioButton *> GetOptionButtons() const { return m_Options; }

private slots:
    void SlotOptionClicked(bool checked);
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked();

private:
    qint64 m_nSelectedOption = -1;
    QVector<QRadioButton *> m_Options;
    QGridLayout *m_pLayout = nullptr;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pCancelB = nullptr;
    QPushButton *m_pOKB = nullptr;
};
