#pragma once

#include <QLabel>

// A one-line label that may be laid narrower than its text: it then shows
// the text cut with "…" and the whole text as its tool tip, read as plain
// text; with room for the whole text it has no tool tip of its own.
class CElidedLabel : public QLabel
{
public:
    explicit CElidedLabel(const QString &text, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    // Whether the text is shown cut at the label's width.
    bool IsElided() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString Shown() const;
    void UpdateToolTip();

    QString m_TipOf;
};
