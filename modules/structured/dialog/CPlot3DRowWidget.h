#pragma once

#include <QPoint>
#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QToolButton;

// One row of the data-set dialog's tree: labels, read-only line edits and
// flat icon buttons side by side. Its id is (row kind, row number); a click
// reports the id and the button's index among the row's buttons.
class CPlot3DRowWidget : public QWidget
{
    Q_OBJECT

public:
    CPlot3DRowWidget(const QPoint &rowId, QWidget *parent = nullptr);

    QPoint GetRowId() const { return m_RowId; }
    void AddLabel(const QString &text, bool bold);
    QLineEdit *AddTextLineEdit(const QString &text);
    QToolButton *AddButton(const QString &iconPath);
    // The first line edit, or null.
    QLineEdit *GetLineEdit() const;
    QToolButton *GetButton(int index) const;

signals:
    void SignalPushButton_clicked(QPoint rowId, int buttonIndex);

private:
    QPoint m_RowId;
    QHBoxLayout *m_pLayout = nullptr;
    QList<QLineEdit *> m_LineEdits;
    QList<QToolButton *> m_Buttons;
};
