#include "support/gui/CCancelAtLook.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>

CCancelAtLook::CCancelAtLook(qint64 look)
    : m_nCancelAt(look), m_Previous(CReadProgress::SetLookHook([this](qint64 at) { return Look(at); }))
{
}

CCancelAtLook::~CCancelAtLook()
{
    CReadProgress::SetLookHook(std::move(m_Previous));
}

bool CCancelAtLook::Look(qint64 look)
{
    m_nLooks = look;
    if (m_nCancelAt < 0 || look < m_nCancelAt || m_bClicked)
        return false;
    if (look == m_nCancelAt)
        return true;
    auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
    QPushButton *button = dialog ? dialog->findChild<QPushButton *>() : nullptr;
    if (button == nullptr || !button->isVisible())
        return false;
    m_bClicked = true;
    m_Label = dialog->labelText();
    m_ButtonText = button->text();
    button->click();
    return false;
}
