/*
 * Hooks into the looks of a read and plays a user's click on its modal progress dialog. The look
 * to cancel at is given, or fixed by the first look at which the condition holds.
 */
#include "support/gui/CCancelAtLook.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>

#include <utility>

CCancelAtLook::CCancelAtLook(qint64 look)
    : m_nCancelAt(look), m_Previous(CReadProgress::SetLookHook([this](qint64 at) { return Look(at); }))
{
}

CCancelAtLook::CCancelAtLook(std::function<bool()> when, bool cancel)
    : m_nCancelAt(-1), m_When(std::move(when)), m_bCancel(cancel),
      m_Previous(CReadProgress::SetLookHook([this](qint64 at) { return Look(at); }))
{
}

CCancelAtLook::~CCancelAtLook()
{
    CReadProgress::SetLookHook(std::move(m_Previous));
}

bool CCancelAtLook::Look(qint64 look)
{
    m_nLooks = look;
    // If the condition first holds at look 7, m_nCancelAt becomes 7 and this same call returns
    // true below; look 8 is the earliest that can click. Once set, the condition is not asked
    // again.
    if (m_When && m_nCancelAt < 0 && m_When())
        m_nCancelAt = look;
    if (m_nCancelAt < 0 || look < m_nCancelAt)
        return false;
    if (look == m_nCancelAt && !m_bClicked)
        return true;
    auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
    QPushButton *button = dialog ? dialog->findChild<QPushButton *>() : nullptr;
    if (m_bClicked || !m_bCancel) {
        if (dialog && (m_LabelsAfter.isEmpty() || m_LabelsAfter.last() != dialog->labelText()))
            m_LabelsAfter.append(dialog->labelText());
        m_bCancelShownAfter = m_bCancelShownAfter || (button && button->isVisible());
        if (m_bClicked)
            return false;
    }
    if (button == nullptr || !button->isVisible())
        return false;
    m_Label = dialog->labelText();
    m_ButtonText = button->text();
    if (!m_bCancel)
        return false;
    // Set before the click, so that a look made during it does not click again.
    m_bClicked = true;
    button->click();
    return false;
}
