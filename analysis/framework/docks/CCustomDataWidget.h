#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QPoint>
#include <QPointF>
#include <QVector>
#include <QWidget>

class CDataProperty;
class CElidedLabel;
class CRangeSlider;
class CSingleSlider;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

// One line of controls whose every change is signalled with an identifier
// the owner chooses: either the editor of one property (BuildFromProperty,
// then UpdateFromProperty for changed values) or a line built by the Add
// calls. Each new control or editor takes the next column of row 0. In a
// minimum/maximum signal the side that did not change carries 999999.
// A property's caption shows its whole text, and so does its text field
// where the line holds both; what does not fit is cut with its whole text
// as the tool tip.
class CCustomDataWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CCustomDataWidget(QWidget *parent = nullptr);

    // Each returns the new control's index in its own list.
    int AddWidget(QWidget *widget);
    int AddLabel(const QString &text);
    // kind: the number check of the text (0 none, 1 integer, 2 real,
    // 3 three reals, 4 three integers; any other accepts everything).
    int AddLineEdit(QLineEdit *lineEdit, const QString &placeHolder, qint64 kind);
    int AddTextLineEdit(const QString &text, const QString &placeHolder);
    int InsertPushButton(QPushButton *button);
    int AddPushButton(const QString &text, const QIcon &icon);
    void AddLineEditWithButton(const QString &text, const QString &placeHolder, bool readOnly, const QIcon &icon,
                               const QString &toolTip);
    // A caption and the editor of the property's kind; building emits nothing.
    void BuildFromProperty(const CDataProperty &property);
    // Shows the property's current value in the editor built for it.
    void UpdateFromProperty(const CDataProperty &property);

    QPoint m_nId{-1, -1};
    bool m_bUpdating = false;

    const QList<QLineEdit *> &LineEdits() const { return m_LineEdits; }
    const QList<QSpinBox *> &SpinBoxes() const { return m_SpinBoxes; }
    const QList<QPushButton *> &PushButtons() const { return m_PushButtons; }
    const QList<QComboBox *> &ComboBoxes() const { return m_ComboBoxes; }
    const QList<QCheckBox *> &CheckBoxes() const { return m_CheckBoxes; }
    const QList<CSingleSlider *> &SingleSliders() const { return m_SingleSliders; }
    const QList<CRangeSlider *> &RangeSliders() const { return m_RangeSliders; }
    const QList<QWidget *> &AllWidgets() const { return m_AllWidgets; }
    // The icon button of a kind-5 or kind-6 editor; null for other kinds.
    QPushButton *IconButton() const { return m_pIconButton; }
    // The caption BuildFromProperty made; null for a line of Add calls.
    CElidedLabel *Caption() const { return m_pCaption; }

signals:
    void SignalLineEdit_editingFinished(QPoint nId, qint64 nIndex);
    void SignalLineEdit_textChanged(QPoint nId, qint64 nIndex, QString sText);
    void SignalSpinBox_valueChanged(QPoint nId, qint64 nIndex, qint64 nValue);
    void SignalPushButton_clicked(QPoint nId, qint64 nIndex);
    void SignalComboBox_currentIndexChanged(QPoint nId, qint64 nIndex, qint64 nValue);
    void SignalToolButton_actionTriggered(QPoint nId, qint64 nIndex, qint64 nActionIndex);
    void SignalFontChanged(QPoint nId, QFont qFont);
    void SignalColorChanged(QPoint nId, QColor qColor);
    void SignalTextChanged(QPoint nId, QString sText);
    void SignalComboBoxChanged(QPoint nId, qint64 nIndex);
    void SignalSpinBoxChanged(QPoint nId, qint64 nValue);
    void SignalSliderChanged(QPoint nId, double dValue);
    void SignalMinMaxChanged(QPoint nId, QPointF dValue);
    void SignalCheckboxChanged(QPoint nId, bool bChecked);
    void SignalButtonPressed(QPoint nId);

public slots:
    void SlotLineEdit_editingFinished();
    void SlotLineEdit_textChanged(QString sText);
    void SlotSpinBox_valueChanged(int nValue);
    void SlotPushButton_clicked();
    void SlotComboBox_currentIndexChanged(int nValue);
    void SlotToolButtonAction_triggered();
    void SlotChooseFont();
    void SlotChooseColor();
    void SlotTextChanged();
    void SlotComboBoxChanged(int nValue);
    void SlotSpinBoxChanged(int nValue);
    void SlotSpinBoxEditingFinished();
    void SlotSliderChanged(double dValue);
    void SlotMinIntChanged(int nValue);
    void SlotMaxIntChanged(int nValue);
    void SlotMinDoubleChanged(double dValue);
    void SlotMaxDoubleChanged(double dValue);
    void SlotCheckboxChecked();
    void SlotButtonClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int NextColumn() const;
    // The caption's width: half the line, more where its text needs it,
    // less where the value's text needs it; the value keeps a third.
    void FitCaption();
    // The width the value cell needs to show its texts whole; 0 when it
    // holds no text field.
    int ValueTextWidth() const;
    // Marks the text red and answers false when it fails the kind's check.
    bool CheckText(QLineEdit *lineEdit, qint64 kind);
    QLineEdit *PropertyLineEdit(QGridLayout *cell, const CDataProperty &property, bool readOnlyDefault);
    QPushButton *IconPushButton(const QString &path);

    QGridLayout *m_pGridLayout = nullptr;
    QGridLayout *m_pLayout = nullptr;
    QList<QWidget *> m_AllWidgets;
    QList<QWidget *> m_AddedWidgets;
    QPalette m_LineEditPalette;
    QList<QLineEdit *> m_LineEdits;
    QVector<qint64> m_ValidationKinds;
    QList<QSpinBox *> m_SpinBoxes;
    QList<QPushButton *> m_PushButtons;
    QList<QComboBox *> m_ComboBoxes;
    QList<QToolButton *> m_ToolButtons;
    QList<QGridLayout *> m_InnerLayouts;
    QList<QCheckBox *> m_CheckBoxes;
    QList<CSingleSlider *> m_SingleSliders;
    QList<CRangeSlider *> m_RangeSliders;
    QFont m_CurrentFont;
    QColor m_CurrentColor;
    QPushButton *m_pIconButton = nullptr;
    CElidedLabel *m_pCaption = nullptr;
};
