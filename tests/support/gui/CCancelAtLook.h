#pragma once

#include "data/task/CReadProgress.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// Plays the user's Cancel on a read's progress dialog at a look the test
// names, whatever time the read took to get there: at look `look` of the
// read (CReadProgress::SetLookHook) the dialog is shown as past its delay,
// and at the next look that finds it open its Cancel button is clicked.
// A negative look cancels nothing and only counts the looks, so that a
// first read tells the looks a second one may cancel at. Installed for its
// lifetime.
class CCancelAtLook
{
public:
    explicit CCancelAtLook(qint64 look = -1);
    // The same from the first look at which `when` holds; unless `cancel`,
    // the open dialog is only seen (Seen, Label), not cancelled.
    explicit CCancelAtLook(std::function<bool()> when, bool cancel = true);
    ~CCancelAtLook();
    CCancelAtLook(const CCancelAtLook &) = delete;
    CCancelAtLook &operator=(const CCancelAtLook &) = delete;

    // The number of the last look of the last read.
    qint64 Looks() const { return m_nLooks; }
    // Whether the Cancel was clicked, and the dialog's label and button
    // text then.
    bool Clicked() const { return m_bClicked; }
    // Whether a look found the dialog open past that look.
    bool Seen() const { return !m_Label.isEmpty(); }
    QString Label() const { return m_Label; }
    QString ButtonText() const { return m_ButtonText; }
    // The dialog's labels at the looks after the Cancel (only seeing: after
    // the first look at which `when` holds), in order, each once, and
    // whether a Cancel button showed at any of them.
    QStringList LabelsAfter() const { return m_LabelsAfter; }
    bool CancelShownAfter() const { return m_bCancelShownAfter; }

private:
    bool Look(qint64 look);

    qint64 m_nCancelAt;
    std::function<bool()> m_When;
    bool m_bCancel = true;
    qint64 m_nLooks = 0;
    bool m_bClicked = false;
    QString m_Label;
    QString m_ButtonText;
    QStringList m_LabelsAfter;
    bool m_bCancelShownAfter = false;
    CReadProgress::LookHook m_Previous;
};
