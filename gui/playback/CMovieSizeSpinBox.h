#pragma once

#include <QSpinBox>

// A size box of the screenshot dialog. Told a pixel ratio, it offers only
// sides that a movie is written at: those whose pixels at that ratio are
// even, as the encoder takes them. A typed side is lowered to the nearest
// such side when the edit ends; the arrows step to the next one.
class CMovieSizeSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit CMovieSizeSpinBox(QWidget *parent = nullptr) : QSpinBox(parent) {}

    // 0 takes every side.
    void SetEvenPixels(double ratio);
    // The side itself, or the nearest below that is written: at least the
    // least written side in range.
    int Written(int side) const;
    // Shows the side as written.
    void SetSide(int side) { setValue(Written(side)); }

protected:
    QValidator::State validate(QString &text, int &position) const override;
    void fixup(QString &input) const override;
    void stepBy(int steps) override;

private:
    bool IsWritten(int side) const;
    // The number the text holds without prefix and suffix.
    int Typed(const QString &text, bool &ok) const;

    double m_dRatio = 0.0;
};
