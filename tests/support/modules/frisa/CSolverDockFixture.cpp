/*
 * Works the solver dock's widgets by object name, once SetUp has made a simulation and shown the
 * dock for it. Choose, Chosen and Entries use combo boxes, the other steps use fields, buttons and
 * spin boxes. A name that is not found comes back as false, a marker text or an empty list, or is
 * recorded as a test failure.
 */
#include "support/modules/frisa/CSolverDockFixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

void CSolverDockFixture::SetUp()
{
    CFrisaRunFixture::SetUp();
    m_pSimulation = NewSimulation();
    // A failed assertion leaves SetUp here, before the simulation's id is read through a null
    // pointer.
    ASSERT_NE(m_pSimulation, nullptr);
    Dock().show();
    Dock().ShowForSimulation(m_pSimulation->GetSimulationId());
}

CSolver &CSolverDockFixture::Solver() const
{
    return m_pSimulation->GetSolver();
}

bool CSolverDockFixture::Choose(const QString &list, const QString &caption) const
{
    auto *box = Child<QComboBox>(list);
    // A missing list gives -1, the same as findText gives for an unknown caption, so one check
    // covers both.
    const int index = box ? box->findText(caption) : -1;
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    return true;
}

QString CSolverDockFixture::Chosen(const QString &list) const
{
    const auto *box = Child<QComboBox>(list);
    return box ? box->currentText() : QStringLiteral("<no list %1>").arg(list);
}

QStringList CSolverDockFixture::Entries(const QString &list) const
{
    QStringList entries;
    if (const auto *box = Child<QComboBox>(list)) {
        for (int n = 0; n < box->count(); ++n)
            entries.append(box->itemText(n));
    }
    return entries;
}

void CSolverDockFixture::Type(const QString &field, const QString &text) const
{
    auto *edit = Child<QLineEdit>(field);
    if (!edit) {
        ADD_FAILURE() << "no field " << field.toStdString();
        return;
    }
    // The old text is removed and the new one typed by key presses because QLineEdit emits
    // textEdited for those, but not for setText.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void CSolverDockFixture::Click(const QString &button) const
{
    if (auto *widget = Child<QAbstractButton>(button))
        widget->click();
    else
        ADD_FAILURE() << "no button " << button.toStdString();
}

void CSolverDockFixture::Spin(const QString &box, int value) const
{
    // QSpinBox keeps the value within its range, so a value beyond a limit ends up as that limit.
    if (auto *spin = Child<QSpinBox>(box))
        spin->setValue(value);
    else
        ADD_FAILURE() << "no spin box " << box.toStdString();
}

bool CSolverDockFixture::IsEnabled(const QString &widget) const
{
    const QWidget *found = Child(widget);
    EXPECT_NE(found, nullptr) << widget.toStdString();
    return found && found->isEnabled();
}

bool CSolverDockFixture::IsShown(const QString &widget) const
{
    const QWidget *found = Child(widget);
    EXPECT_NE(found, nullptr) << widget.toStdString();
    // isHidden tells of the widget's own hiding only: a widget on a page that is not in front
    // still counts as shown, where isVisible would give false.
    return found && !found->isHidden();
}

void CSolverDockFixture::Refresh() const
{
    Dock().SlotRefreshAll();
}
