#pragma once

#include <QLineEdit>

#include <optional>

// The numeric entry field: text that is not valid for its kind turns red and
// is not passed on. Kinds: 1 an integer, 2 a real number, 3 three real
// numbers, 4 three integers, each within [m_dMinimum, m_dMaximum]; any other
// kind accepts every text. An empty text is valid unless the owner refuses
// it: an empty field refused is marked, its background too, since it has no
// text to colour. The kind is a designable property, so that a generated
// form, which passes only the parent, sets it.
class CLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int kind READ GetKind WRITE SetKind DESIGNABLE true)

public:
    explicit CLineEdit(QWidget *parent = nullptr, int kind = 0);

    int GetKind() const { return m_nKind; }
    // Re-checks the text against the new kind.
    void SetKind(int kind);
    bool IsEmptyAllowed() const { return m_bEmptyAllowed; }
    // Re-checks the text: an empty one is then valid exactly when allowed.
    void SetEmptyAllowed(bool allowed);

    int m_nKind;
    // Set by the owner right after construction where a range applies.
    double m_dMinimum;
    double m_dMaximum;

    // 999999 for an empty or invalid text, else the text as a number (0 when
    // it is not a single number).
    double GetValue() const;
    bool IsValid() const;

    // Whether the owner takes the text at each keystroke: it follows
    // textEdited.
    bool IsTakenWhileTyping() const;
    // Where it does, the text it took last: the one the program set, or the
    // last valid text typed after it; none where the owner takes the text
    // when an edit ends.
    std::optional<QString> GetTextTakenWhileTyping() const;

    // Whether the text differs from the one the program set or an edit
    // last finished with: typed and not yet passed on.
    bool HasUnfinishedText() const;
    // Finishes the edit of such a text, as a focus change would: a close
    // calls it before it takes the field away.
    void FinishTypedEdit();
    // The same for the widget when it is a line edit of its own (not one of
    // a spin or combo box): a plain one whose text the user changed since
    // the program set it.
    static void FinishTypedEditOf(QWidget *widget);

protected:
    // A focus change that leaves the text as the field showed it finishes
    // no edit: a shown number rounded to its digits is not stored anew.
    void focusOutEvent(QFocusEvent *event) override;
    // Nor does Return on such a text, which still tells returnPressed to an
    // owner that acts on it.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Colours the text red when it is not valid, passing on a valid one.
    void Mark(const QString &sText);

    bool m_bEmptyAllowed = true;
    // Set by a typed change, which textEdited tells before textChanged.
    bool m_bTyped = false;
    // The text set by the program, or typed valid while the owner takes each keystroke.
    QString m_TakenText;
    // The text set by the program, or the one an edit last finished with.
    QString m_FinishedText;

signals:
    void SignalTextChanged(QString sText);

public slots:
    void SlotTextChanged(QString sText);
};
