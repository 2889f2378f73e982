/*
 * Each prompt returns at once without opening a window, so code that asks questions can run
 * unattended. ShowMessage also counts its calls, which Asked reports.
 */
#pragma once

#include "foundation/IPromptService.h"

// Answers every box with its default button and every other prompt as
// cancelled.
class CDefaultAnswers : public IPromptService
{
public:
    // The caller's default is returned as passed, even when it is NoButton.
    QMessageBox::StandardButton ShowMessage(MessageKind, QWidget *, const QString &, const QString &,
                                            QMessageBox::StandardButtons, QMessageBox::StandardButton button) override
    {
        ++m_nAsked;
        return button;
    }
    // Not counted in m_nAsked, although it also stands for a box with buttons.
    int AskWithButtons(MessageKind, QWidget *, const QString &, const QString &, const QVector<SButton> &,
                       QMessageBox::StandardButtons) override
    {
        return -1;
    }
    int ChooseOption(QWidget *, const QString &, const QString &, const QString &, const QStringList &) override
    {
        return -1;
    }
    // A false return leaves the caller's reference argument untouched, here and in the other bool
    // prompts, so it keeps its initial value.
    bool AskText(QWidget *, const QString &, const QString &, QString &) override { return false; }
    bool AskDouble(QWidget *, const QString &, const QString &, double &, double, double, int) override
    {
        return false;
    }
    bool AskItem(QWidget *, const QString &, const QString &, const QStringList &, int &) override { return false; }
    bool AskColor(QWidget *, const QString &, QColor &, bool) override { return false; }
    bool AskFont(QWidget *, const QString &, QFont &) override { return false; }
    int PopupMenu(const QStringList &) override { return -1; }
    bool ChooseFromList(QWidget *, SListChoice &) override { return false; }
    int Asked() const { return m_nAsked; }

protected:
    QStringList ShowFileDialog(FileDialogKind, QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }

private:
    // Never reset, so a caller interested in one operation compares Asked() before and after it.
    int m_nAsked = 0;
};
