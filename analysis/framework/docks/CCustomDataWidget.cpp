/*
 * Builds one row of input controls in a grid and turns their changes into signals that carry
 * m_nId. The row comes either from the Add methods, one control at a time, with signals that also
 * give the control's index, or from BuildFromProperty, which makes a caption and a value cell from
 * one property. UpdateFromProperty later writes a new state of that property into the same
 * controls, so it needs a row already built for the same kind. Both ways store controls in shared
 * lists per control type, whose order gives the indices.
 */
#include "analysis/framework/docks/CCustomDataWidget.h"

#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "foundation/ValidateNumberText.h"
#include "foundation/pack/CDataProperty.h"
#include "gui/widgets/CRangeSlider.h"
#include "gui/widgets/CSingleSlider.h"
#include "gui/widgets/fitting/CElidedLabel.h"
#include "gui/widgets/fitting/WholeTextToolTip.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <cfloat>

namespace
{
// Marks a value as not given, such as the end of a range that did not change in SlotMinIntChanged,
// and serves as the default where a numeric property has no Value.
constexpr int kNone = int(CDataProperty::NoValue);
const QString kDefaultIcon = QStringLiteral(":/Icons/preferences.png");

QPair<double, double> RealRange(const CDataProperty &property)
{
    QPointF range = property.GetPointF("Range", QPointF(0, 1));
    // A reversed range falls back to 0 to 1, so (5, 2) becomes (0, 1), while a range with equal
    // ends such as (3, 3) is kept.
    if (range.x() > range.y())
        range = QPointF(0, 1);
    return qMakePair(range.x(), range.y());
}

QString FontText(const QFont &font)
{
    // pointSize is -1 for a font whose size was set in pixels, and the text then shows that
    // number.
    return QString("%1,%2").arg(font.family()).arg(font.pointSize());
}

// Sets the value without the control's own change signal when asked.
void SetSpinBox(QSpinBox *spinBox, int minimum, int maximum, int value)
{
    // The range goes first because setValue clamps to the range in force. Moving from 0-10 to
    // 0-100 with value 50 in the other order would stop at 10.
    spinBox->setRange(minimum, maximum);
    spinBox->setValue(value);
}

// A field's text set from the model shows from its start.
void ShowText(QLineEdit &lineEdit, const QString &text)
{
    lineEdit.setText(text);
    lineEdit.setCursorPosition(0);
}

// The width a field needs to show its text whole.
int WholeTextWidth(const QLineEdit &lineEdit)
{
    // The style is asked how much of a trial field 1000 pixels wide is left for text; the
    // difference is what frame and padding take. If 994 remain, with no text margins and 80 pixels
    // of text, the result is 6 + 4 + 1 + 80 = 91.
    QStyleOptionFrame option;
    option.initFrom(&lineEdit);
    option.rect = QRect(0, 0, 1000, lineEdit.height());
    option.lineWidth = lineEdit.hasFrame() ? lineEdit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option,
                                                                          &lineEdit)
                                           : 0;
    const QRect contents = lineEdit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &lineEdit);
    const QMargins margins = lineEdit.textMargins();
    // QLineEdit keeps two pixels free on either side of its text.
    return 1000 - contents.width() + margins.left() + margins.right() + 4 + 1
           + lineEdit.fontMetrics().horizontalAdvance(lineEdit.text());
}
} // namespace

CCustomDataWidget::CCustomDataWidget(QWidget *parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("CCustomDataWidget");
    resize(400, 300);
    setWindowTitle("Form");
    m_pGridLayout = new QGridLayout(this);
    m_pGridLayout->setObjectName("gridLayout");
    m_pGridLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout = new QGridLayout();
    m_pLayout->setObjectName("m_pLayout");
    m_pGridLayout->addLayout(m_pLayout, 0, 0, 1, 1);
}

int CCustomDataWidget::NextColumn() const
{
    // Each entry of the two lists takes one column of row 0, so callers must ask for the column
    // before they append, or the new control would skip one. Controls inside a value cell are not
    // counted, as they are not in m_AllWidgets.
    return m_InnerLayouts.size() + m_AllWidgets.size();
}

int CCustomDataWidget::AddWidget(QWidget *widget)
{
    widget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_pLayout->addWidget(widget, 0, NextColumn());
    m_AllWidgets.append(widget);
    m_AddedWidgets.append(widget);
    // The returned index counts only widgets added by this method, not the fields and buttons that
    // also sit in m_AllWidgets.
    return m_AddedWidgets.size() - 1;
}

int CCustomDataWidget::AddLabel(const QString &text)
{
    auto *label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return AddWidget(label);
}

int CCustomDataWidget::AddLineEdit(QLineEdit *lineEdit, const QString &placeHolder, qint64 kind)
{
    lineEdit->setPlaceholderText(placeHolder);
    lineEdit->setClearButtonEnabled(true);
    connect(lineEdit, &QLineEdit::editingFinished, this, &CCustomDataWidget::SlotLineEdit_editingFinished);
    connect(lineEdit, &QLineEdit::textChanged, this, &CCustomDataWidget::SlotLineEdit_textChanged);
    m_pLayout->addWidget(lineEdit, 0, NextColumn());
    m_AllWidgets.append(lineEdit);
    m_LineEdits.append(lineEdit);
    // m_ValidationKinds runs parallel to m_LineEdits: the slots use a field's index to find its
    // kind, so both lists must grow together.
    m_ValidationKinds.append(kind);
    return m_LineEdits.size() - 1;
}

int CCustomDataWidget::AddTextLineEdit(const QString &text, const QString &placeHolder)
{
    // The text is set before AddLineEdit connects the signals, so the initial text is not reported
    // as a change.
    auto *lineEdit = new QLineEdit(text, this);
    // CheckText returns a field to this palette once its text is valid. One palette serves all
    // fields of the widget, and the last field created sets it.
    m_LineEditPalette = lineEdit->palette();
    return AddLineEdit(lineEdit, placeHolder, kNone);
}

int CCustomDataWidget::InsertPushButton(QPushButton *button)
{
    button->setFlat(true);
    button->setFixedSize(28, 28);
    connect(button, &QPushButton::clicked, this, &CCustomDataWidget::SlotPushButton_clicked);
    m_pLayout->addWidget(button, 0, NextColumn());
    m_AllWidgets.append(button);
    m_PushButtons.append(button);
    return m_PushButtons.size() - 1;
}

int CCustomDataWidget::AddPushButton(const QString &text, const QIcon &icon)
{
    auto *button = new QPushButton(text, this);
    if (!icon.isNull())
        button->setIcon(icon);
    return InsertPushButton(button);
}

void CCustomDataWidget::AddLineEditWithButton(const QString &text, const QString &placeHolder, bool readOnly,
                                              const QIcon &icon, const QString &toolTip)
{
    auto *lineEdit = new QLineEdit(text, this);
    m_LineEditPalette = lineEdit->palette();
    // No index is returned; after the call the field and the button are the last entries of
    // m_LineEdits and m_PushButtons.
    AddLineEdit(lineEdit, placeHolder, kNone);
    lineEdit->setReadOnly(readOnly);
    auto *button = new QPushButton(QString(), this);
    if (!icon.isNull())
        button->setIcon(icon);
    InsertPushButton(button);
    button->setToolTip(toolTip);
}

QLineEdit *CCustomDataWidget::PropertyLineEdit(QGridLayout *cell, const CDataProperty &property,
                                               bool readOnlyDefault)
{
    auto *lineEdit = new QLineEdit(this);
    ShowText(*lineEdit, property.GetString("Value", QString()));
    lineEdit->setReadOnly(property.GetBool("IsReadOnly", readOnlyDefault));
    lineEdit->setPlaceholderText(property.GetString("PlaceHolder", QString()));
    KeepWholeTextToolTip(*lineEdit, QString());
    // Typing only refits the caption, since a longer text may need more of the row. The value
    // itself is sent on when the edit is finished.
    connect(lineEdit, &QLineEdit::textChanged, this, &CCustomDataWidget::FitCaption);
    m_LineEditPalette = lineEdit->palette();
    m_LineEdits.append(lineEdit);
    m_ValidationKinds.append(property.GetInt("Validator", 0));
    cell->addWidget(lineEdit, 0, 0);
    connect(lineEdit, &QLineEdit::editingFinished, this, &CCustomDataWidget::SlotTextChanged);
    return lineEdit;
}

QPushButton *CCustomDataWidget::IconPushButton(const QString &path)
{
    auto *button = new QPushButton(this);
    button->setFlat(true);
    button->setFixedSize(20, 20);
    button->setIcon(QIcon(path));
    button->setIconSize(QSize(20, 20));
    connect(button, &QPushButton::clicked, this, &CCustomDataWidget::SlotButtonClicked);
    // This button is not put in m_PushButtons, so code that takes the first push button does not
    // find it there.
    m_pIconButton = button;
    return button;
}

// Adds the caption, then a nested grid for the value, and fills that grid by the property's kind.
// Each control gets its value before its change signal is connected, so building a row reports no
// change. A kind without a case leaves only the caption.
void CCustomDataWidget::BuildFromProperty(const CDataProperty &property)
{
    const qint64 kind = property.GetInt("Property", CDataProperty::CaptionOnly);
    auto *caption = new CElidedLabel(property.GetString("Text", QString()), this);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setMinimumWidth(1);
    AddWidget(caption);
    m_pCaption = caption;
    auto *cell = new QGridLayout();
    cell->setSpacing(0);
    // The caption is already counted, so in a new widget the cell lands in column 1.
    m_pLayout->addLayout(cell, 0, NextColumn());
    m_InnerLayouts.append(cell);

    switch (kind) {
    case CDataProperty::LineEdit:
        PropertyLineEdit(cell, property, true);
        break;
    case CDataProperty::ColorChooser: {
        m_CurrentColor = property.GetColor("Value", QColor(Qt::black));
        auto *lineEdit = new QLineEdit(this);
        ShowText(*lineEdit, m_CurrentColor.name());
        lineEdit->setReadOnly(true);
        lineEdit->setPlaceholderText("Choose Color");
        KeepWholeTextToolTip(*lineEdit, QString());
        m_LineEditPalette = lineEdit->palette();
        m_LineEdits.append(lineEdit);
        m_ValidationKinds.append(0);
        cell->addWidget(lineEdit, 0, 0);
        connect(lineEdit, &QLineEdit::editingFinished, this, &CCustomDataWidget::SlotTextChanged);
        auto *button = new QPushButton(this);
        button->setFixedSize(20, 20);
        button->setStyleSheet(QString("background-color: %1; border: 0").arg(m_CurrentColor.name()));
        cell->addWidget(button, 0, 1);
        m_PushButtons.append(button);
        connect(button, &QPushButton::clicked, this, &CCustomDataWidget::SlotChooseColor);
        break;
    }
    case CDataProperty::FontChooser: {
        m_CurrentFont = property.GetFont("Value", QFont());
        auto *button = new QPushButton(FontText(m_CurrentFont), this);
        button->setMinimumWidth(1);
        cell->addWidget(button, 0, 0);
        m_PushButtons.append(button);
        connect(button, &QPushButton::clicked, this, &CCustomDataWidget::SlotChooseFont);
        break;
    }
    case CDataProperty::ComboBox: {
        auto *combo = new QComboBox(this);
        combo->setMinimumWidth(1);
        combo->addItems(property.GetStringList("PossibleValues", QStringList()));
        combo->setStyleSheet("border: 1px solid");
        combo->setCurrentIndex(int(property.GetInt("Value", 0)));
        cell->addWidget(combo, 0, 0);
        m_ComboBoxes.append(combo);
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CCustomDataWidget::SlotComboBoxChanged);
        break;
    }
    case CDataProperty::ButtonLineEdit:
        PropertyLineEdit(cell, property, true);
        // Value holds the field's text here, so the button's picture comes from Icon. For
        // IconButton below, the picture path is the Value itself.
        cell->addWidget(IconPushButton(property.GetString("Icon", kDefaultIcon)), 0, 1);
        break;
    case CDataProperty::IconButton:
        // The spacer takes the free width and keeps the button at the far end of the cell.
        cell->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
        cell->addWidget(IconPushButton(property.GetString("Value", kDefaultIcon)), 0, 1);
        break;
    case CDataProperty::CheckBox: {
        auto *check = new QCheckBox(this);
        check->setMinimumWidth(1);
        check->setChecked(property.GetBool("Value", true));
        cell->addWidget(check, 0, 0);
        m_CheckBoxes.append(check);
        // QCheckBox does not emit clicked on setChecked, so UpdateFromProperty can set the box
        // without reporting a change.
        connect(check, &QCheckBox::clicked, this, &CCustomDataWidget::SlotCheckboxChecked);
        break;
    }
    case CDataProperty::SpinBox: {
        const QPoint range = property.GetPoint("Range", QPoint(0, 1));
        // Without a Value the box is given kNone, which setValue clamps into the range.
        const int value = int(property.GetInt("Value", kNone));
        auto *spin = new QSpinBox(this);
        spin->setMinimumWidth(1);
        SetSpinBox(spin, range.x(), range.y(), value);
        spin->setSpecialValueText(property.GetString("SpecialValueText", QString()));
        cell->addWidget(spin, 0, 0);
        m_SpinBoxes.append(spin);
        // Both signals lead to SignalSpinBoxChanged, so finishing an edit reports the final value
        // again, even when it has not changed.
        connect(spin, &QSpinBox::editingFinished, this, &CCustomDataWidget::SlotSpinBoxEditingFinished);
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &CCustomDataWidget::SlotSpinBoxChanged);
        // The slider covers the same range as the spin box and reports through
        // SignalSliderChanged. The two are not linked here; UpdateFromProperty brings both to the
        // property's value.
        if (property.GetBool("IncludeSlider", true)) {
            auto *slider = new CSingleSlider(this);
            slider->setOrientation(Qt::Horizontal);
            slider->m_bIntegerValues = true;
            slider->SetInvertedAppearance(false);
            slider->SetRange(qMakePair(double(range.x()), double(range.y())));
            slider->SetHandleValue(0, value);
            cell->addWidget(slider, 0, 1);
            cell->setColumnStretch(0, 1);
            m_SingleSliders.append(slider);
            connect(slider, &CSingleSlider::Changed, this, &CCustomDataWidget::SlotSliderChanged);
        }
        break;
    }
    case CDataProperty::Slider: {
        auto *slider = new CSingleSlider(this);
        slider->setOrientation(Qt::Horizontal);
        slider->m_bIntegerValues = property.GetInt("IsInt", 1) != 0;
        slider->SetInvertedAppearance(false);
        slider->SetRange(RealRange(property));
        slider->SetHandleValue(0, property.GetDouble("Value", kNone));
        cell->addWidget(slider, 0, 0);
        m_SingleSliders.append(slider);
        connect(slider, &CSingleSlider::Changed, this, &CCustomDataWidget::SlotSliderChanged);
        break;
    }
    case CDataProperty::RangeSlider: {
        const QPointF value = property.GetPointF("Value", QPointF(kNone, kNone));
        const QPair<double, double> range = RealRange(property);
        // A range is edited either by two spin boxes or by one slider with two handles.
        if (property.GetBool("IncludeSpinbox", true)) {
            auto *minimum = new QSpinBox(this);
            auto *maximum = new QSpinBox(this);
            minimum->setMinimumWidth(1);
            maximum->setMinimumWidth(1);
            // Each box takes the other's value as a limit. With range 0 to 10 and value (2, 8) the
            // first accepts 0 to 8 and the second 2 to 10. The limits move only when
            // UpdateFromProperty sets them again.
            SetSpinBox(minimum, int(range.first), int(value.y()), int(value.x()));
            SetSpinBox(maximum, int(value.x()), int(range.second), int(value.y()));
            cell->addWidget(minimum, 0, 0);
            cell->addWidget(maximum, 0, 1);
            // The minimum must come first, because UpdateFromProperty tells the two boxes apart by
            // this order.
            m_SpinBoxes << minimum << maximum;
            connect(minimum, QOverload<int>::of(&QSpinBox::valueChanged), this,
                    &CCustomDataWidget::SlotMinIntChanged);
            connect(maximum, QOverload<int>::of(&QSpinBox::valueChanged), this,
                    &CCustomDataWidget::SlotMaxIntChanged);
        } else {
            auto *slider = new CRangeSlider(this);
            slider->setOrientation(Qt::Horizontal);
            slider->m_bIntegerValues = property.GetInt("IsInt", 1) != 0;
            slider->SetInvertedAppearance(false);
            slider->SetRange(range);
            slider->SetHandleValue(0, value.x());
            slider->SetHandleValue(1, value.y());
            cell->addWidget(slider, 0, 0);
            m_RangeSliders.append(slider);
            connect(slider, &CRangeSlider::MinValueChanged, this, &CCustomDataWidget::SlotMinDoubleChanged);
            connect(slider, &CRangeSlider::MaxValueChanged, this, &CCustomDataWidget::SlotMaxDoubleChanged);
        }
        break;
    }
    default:
        break;
    }
    for (int column : {0, 1}) {
        m_pLayout->setColumnStretch(column, 1);
        m_pLayout->setColumnMinimumWidth(column, 1);
    }
}

void CCustomDataWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FitCaption();
}

// Returns the width the value cell needs to show its text whole: fields count with their text
// width, other items with their size hint. A field needing 91 pixels beside a 20 pixel button
// gives 111, as the cell's spacing is 0. Without a line edit the result is 0, which makes no
// demand on the caption.
int CCustomDataWidget::ValueTextWidth() const
{
    if (m_InnerLayouts.isEmpty())
        return 0;
    const QGridLayout *cell = m_InnerLayouts.first();
    int width = 0;
    bool text = false;
    for (int i = 0; i < cell->count(); ++i) {
        QLayoutItem *item = cell->itemAt(i);
        const auto *lineEdit = qobject_cast<const QLineEdit *>(item->widget());
        text = text || lineEdit;
        width += lineEdit ? WholeTextWidth(*lineEdit) : item->sizeHint().width();
    }
    return text ? width + cell->spacing() * (cell->count() - 1) : 0;
}

void CCustomDataWidget::FitCaption()
{
    if (!m_pCaption)
        return;
    const int line = contentsRect().width() - qMax(m_pLayout->horizontalSpacing(), 0);
    const int captionText = m_pCaption->sizeHint().width();
    // Starts from half the line, or the caption's own text if that is wider, and gives up width
    // when the value text needs it, though not below the caption's text. With a line of 300, a
    // caption text of 60 and a value text of 200, 150 becomes 100.
    int caption = qMax(line / 2, captionText);
    const int valueText = ValueTextWidth();
    if (line - caption < valueText)
        caption = qMax(line - valueText, captionText);
    // The value keeps at least a third of the line even if the caption is then cut: a caption text
    // of 250 in a line of 300 gets 200. The lower bound of 1 covers a widget with hardly any
    // width.
    caption = qMax(1, qMin(caption, line - line / 3));
    m_pCaption->setFixedWidth(caption);
}

// Writes the property into the controls BuildFromProperty made, taking the first of each list. The
// tests for empty lists let the call pass without effect when the row has no such control.
void CCustomDataWidget::UpdateFromProperty(const CDataProperty &property)
{
    switch (property.GetInt("Property", CDataProperty::CaptionOnly)) {
    case CDataProperty::FontChooser:
        m_CurrentFont = property.GetFont("Value", QFont());
        if (!m_PushButtons.isEmpty())
            m_PushButtons.first()->setText(FontText(m_CurrentFont));
        break;
    case CDataProperty::ColorChooser:
        m_CurrentColor = property.GetColor("Value", QColor(Qt::black));
        if (!m_LineEdits.isEmpty())
            ShowText(*m_LineEdits.first(), m_CurrentColor.name());
        if (!m_PushButtons.isEmpty())
            m_PushButtons.first()->setStyleSheet(QString("background-color: %1").arg(m_CurrentColor.name()));
        break;
    case CDataProperty::LineEdit:
    case CDataProperty::ButtonLineEdit:
        if (!m_LineEdits.isEmpty())
            ShowText(*m_LineEdits.first(), property.GetString("Value", QString()));
        break;
    case CDataProperty::ComboBox:
        if (!m_ComboBoxes.isEmpty()) {
            QComboBox *combo = m_ComboBoxes.first();
            const QStringList values = property.GetStringList("PossibleValues", QStringList());
            // A list of the same length is relabelled in place, which keeps the current index;
            // otherwise the items are replaced. In either case the index is then set from the
            // property.
            if (values.size() != combo->count()) {
                const bool wasUpdating = m_bUpdating;
                m_bUpdating = true;
                combo->clear();
                combo->addItems(values);
                m_bUpdating = wasUpdating;
            } else {
                for (int i = 0; i < values.size(); ++i)
                    combo->setItemText(i, values.at(i));
            }
            combo->setCurrentIndex(int(property.GetInt("Value", 0)));
        }
        break;
    case CDataProperty::CheckBox:
        if (!m_CheckBoxes.isEmpty())
            m_CheckBoxes.first()->setChecked(property.GetBool("Value", true));
        break;
    case CDataProperty::SpinBox:
        if (!m_SpinBoxes.isEmpty()) {
            const QPoint range = property.GetPoint("Range", QPoint(0, 1));
            const int value = int(property.GetInt("Value", kNone));
            SetSpinBox(m_SpinBoxes.first(), range.x(), range.y(), value);
            m_SpinBoxes.first()->setSpecialValueText(property.GetString("SpecialValueText", QString()));
            // The slider exists only if the property asked for it when the row was built, so the
            // list is tested as well as the property.
            if (property.GetBool("IncludeSlider", true) && !m_SingleSliders.isEmpty()) {
                m_SingleSliders.first()->SetRange(qMakePair(double(range.x()), double(range.y())));
                m_SingleSliders.first()->SetHandleValue(0, value);
            }
        }
        break;
    case CDataProperty::Slider:
        if (!m_SingleSliders.isEmpty()) {
            const QPointF range = property.GetPointF("Range", QPointF(0, 1));
            m_SingleSliders.first()->SetRange(qMakePair(range.x(), range.y()));
            m_SingleSliders.first()->SetHandleValue(0, property.GetDouble("Value", kNone));
        }
        break;
    case CDataProperty::RangeSlider: {
        const QPointF value = property.GetPointF("Value", QPointF(kNone, kNone));
        const QPair<double, double> range = RealRange(property);
        if (property.GetBool("IncludeSpinbox", true)) {
            // Limits and values are set anew in both boxes, so a change of one end also moves the
            // other box's limit.
            if (m_SpinBoxes.size() >= 2) {
                SetSpinBox(m_SpinBoxes.at(0), int(range.first), int(value.y()), int(value.x()));
                SetSpinBox(m_SpinBoxes.at(1), int(value.x()), int(range.second), int(value.y()));
            }
        } else if (!m_RangeSliders.isEmpty()) {
            m_RangeSliders.first()->SetRange(range);
            m_RangeSliders.first()->SetHandleValue(0, value.x());
            m_RangeSliders.first()->SetHandleValue(1, value.y());
        }
        break;
    }
    default:
        break;
    }
}

// An empty field counts as valid, and the limits passed for a number are the widest a double has.
// A rejected text turns red and gives false, so the callers send nothing; a valid one gets the
// stored palette back.
bool CCustomDataWidget::CheckText(QLineEdit *lineEdit, qint64 kind)
{
    const QString text = lineEdit->text();
    if (text.isEmpty() || ValidateNumberText(text, int(kind), -DBL_MAX, DBL_MAX)) {
        lineEdit->setPalette(m_LineEditPalette);
        return true;
    }
    QPalette red = m_LineEditPalette;
    red.setBrush(QPalette::All, QPalette::Text, QBrush(Qt::red));
    lineEdit->setPalette(red);
    return false;
}

void CCustomDataWidget::SlotLineEdit_editingFinished()
{
    auto *lineEdit = qobject_cast<QLineEdit *>(sender());
    // The field's position in m_LineEdits identifies it to receivers and also finds its validation
    // kind.
    const int index = m_LineEdits.indexOf(lineEdit);
    if (m_bUpdating || index < 0)
        return;
    if (CheckText(lineEdit, m_ValidationKinds.at(index)))
        emit SignalLineEdit_editingFinished(m_nId, index);
}

void CCustomDataWidget::SlotLineEdit_textChanged(QString sText)
{
    auto *lineEdit = qobject_cast<QLineEdit *>(sender());
    const int index = m_LineEdits.indexOf(lineEdit);
    if (m_bUpdating || index < 0)
        return;
    // The check runs at each change, so the colour follows the typing, but only valid or empty
    // text is sent on.
    if (CheckText(lineEdit, m_ValidationKinds.at(index)))
        emit SignalLineEdit_textChanged(m_nId, index, sText);
}

void CCustomDataWidget::SlotSpinBox_valueChanged(int nValue)
{
    // The sender's position in its list tells receivers which control changed: the second spin box
    // in the list sends 1.
    if (!m_bUpdating)
        emit SignalSpinBox_valueChanged(m_nId, m_SpinBoxes.indexOf(qobject_cast<QSpinBox *>(sender())), nValue);
}

void CCustomDataWidget::SlotPushButton_clicked()
{
    if (!m_bUpdating)
        emit SignalPushButton_clicked(m_nId, m_PushButtons.indexOf(qobject_cast<QPushButton *>(sender())));
}

void CCustomDataWidget::SlotComboBox_currentIndexChanged(int nValue)
{
    if (!m_bUpdating)
        emit SignalComboBox_currentIndexChanged(m_nId, m_ComboBoxes.indexOf(qobject_cast<QComboBox *>(sender())),
                                                nValue);
}

void CCustomDataWidget::SlotToolButtonAction_triggered()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (m_bUpdating || !action)
        return;
    // sender() gives only the action, so the tool buttons are searched for it. A button that has
    // it takes over its text and icon before the signal, and an action shared by several buttons
    // is reported for each of them.
    for (int i = 0; i < m_ToolButtons.size(); ++i) {
        QToolButton *button = m_ToolButtons.at(i);
        const int position = button->actions().indexOf(action);
        if (position < 0)
            continue;
        button->setText(action->text());
        button->setIcon(action->icon());
        emit SignalToolButton_actionTriggered(m_nId, i, position);
    }
}

void CCustomDataWidget::SlotChooseFont()
{
    // The prompt works on a copy. Accepting it only reports the new font; m_CurrentFont stays as
    // it is until UpdateFromProperty sets it from the property.
    QFont font = m_CurrentFont;
    if (IPromptService::Instance().AskFont(CWidgetManager::Instance()->Find(1), "Select Font", font))
        emit SignalFontChanged(m_nId, font);
}

void CCustomDataWidget::SlotChooseColor()
{
    // As with the font, only an accepted colour is reported, and m_CurrentColor waits for
    // UpdateFromProperty.
    QColor color = m_CurrentColor;
    if (IPromptService::Instance().AskColor(CWidgetManager::Instance()->Find(1), "Select Color", color, false))
        emit SignalColorChanged(m_nId, color);
}

void CCustomDataWidget::SlotTextChanged()
{
    if (m_LineEdits.isEmpty())
        return;
    // A property row has at most one line edit, so the first entry is the field that was edited.
    QLineEdit *lineEdit = m_LineEdits.first();
    if (CheckText(lineEdit, m_ValidationKinds.first()))
        emit SignalTextChanged(m_nId, lineEdit->text());
}

void CCustomDataWidget::SlotComboBoxChanged(int nValue)
{
    emit SignalComboBoxChanged(m_nId, nValue);
}

void CCustomDataWidget::SlotSpinBoxChanged(int nValue)
{
    emit SignalSpinBoxChanged(m_nId, nValue);
}

void CCustomDataWidget::SlotSpinBoxEditingFinished()
{
    if (auto *spin = qobject_cast<QSpinBox *>(sender()))
        emit SignalSpinBoxChanged(m_nId, spin->value());
}

void CCustomDataWidget::SlotSliderChanged(double dValue)
{
    emit SignalSliderChanged(m_nId, dValue);
}

void CCustomDataWidget::SlotMinIntChanged(int nValue)
{
    // The end that did not change is sent as kNone, so receivers can tell which one moved: setting
    // the minimum to 5 sends (5, kNone), while SlotMaxIntChanged fills only the second place.
    emit SignalMinMaxChanged(m_nId, QPointF(nValue, kNone));
}

void CCustomDataWidget::SlotMaxIntChanged(int nValue)
{
    emit SignalMinMaxChanged(m_nId, QPointF(kNone, nValue));
}

void CCustomDataWidget::SlotMinDoubleChanged(double dValue)
{
    // The range slider's handles report in the same form as the spin boxes, but keep fractional
    // values.
    emit SignalMinMaxChanged(m_nId, QPointF(dValue, kNone));
}

void CCustomDataWidget::SlotMaxDoubleChanged(double dValue)
{
    emit SignalMinMaxChanged(m_nId, QPointF(kNone, dValue));
}

void CCustomDataWidget::SlotCheckboxChecked()
{
    if (!m_CheckBoxes.isEmpty())
        emit SignalCheckboxChanged(m_nId, m_CheckBoxes.first()->isChecked());
}

void CCustomDataWidget::SlotButtonClicked()
{
    emit SignalButtonPressed(m_nId);
}
