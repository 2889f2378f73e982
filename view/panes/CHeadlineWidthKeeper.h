#pragma once

#include <QObject>

class QWidget;

// Keeps a pane at least as wide as its headline needs, as the headline's
// buttons, fonts and styles change: no split or drag squeezes the buttons
// on top of each other. Owned by the pane.
class CHeadlineWidthKeeper : public QObject
{
public:
    CHeadlineWidthKeeper(QWidget *pane, QWidget *headline);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Apply();

    QWidget *m_pPane;
    QWidget *m_pHeadline;
};
