#pragma once

#include <QDoubleSpinBox>

class QLineEdit;

// A double spin box that keeps a text it cannot take (empty, below its
// minimum) when Return or a focus change ends the edit, rather than putting
// its value back in silence, so that its owner can refuse that text on
// editingFinished: the text stays until the user changes it.
class CRefusableSpinBox : public QDoubleSpinBox
{
public:
    explicit CRefusableSpinBox(QWidget *parent = nullptr);

    // The text field inside, which FieldRefusal marks.
    QLineEdit &Edit() const { return *lineEdit(); }
    // Whether the text is a value in range.
    bool HasAcceptableText() const;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
