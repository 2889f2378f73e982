#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>

class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;

// Asks for one of a number of choices, shown as radio buttons in a frame
// under a label. The first choice starts checked; after a click on one the
// others are disabled.
class CMultiChoiceDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CMultiChoiceDialog(QWidget *parent = nullptr);

    void SetText(const QString &text);
    // Adds that many choices, "Choice 1", "Choice 2", ...
    void SetChoiceCount(int count);
    // Ignored unless there is one text per choice.
    void SetChoiceTexts(const QStringList &texts);
    // The checked choice after OK, -1 after Cancel.
    qint64 GetChoiceIndex() const { return m_nChoiceIndex; }
    QVector<QRadioButton *> GetChoiceButtons() const { return m_Choices; }

private slots:
    void SlotChoiceClicked();
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked();

private:
    qint64 m_nChoiceIndex = -1;
    QVector<QRadioButton *> m_Choices;
    QLabel *m_pTitle = nullptr;
    QGridLayout *m_pChoiceLayout = nullptr;
    QPushButton *m_pCancelB = nullptr;
    QPushButton *m_pOKB = nullptr;
};
