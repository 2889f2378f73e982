#pragma once

// The prompts of a benchmark of the window's gestures: the toolkit's own
// dialogs for lists and questions of the program's (the "Import Grids"
// list among them), file and folder choosers answered with the paths given
// in turn (a chooser asked for more gets nothing), and message boxes
// recorded and answered with their default without being shown, so that a
// benchmark stops on a box it did not expect. Installed while it lives.
#include "gui/dialogs/CDialogPromptService.h"

#include <QStringList>

class CWindowBenchPrompts : public CDialogPromptService
{
public:
    explicit CWindowBenchPrompts(QStringList paths) : m_Paths(std::move(paths)), m_pPrevious(Install(this)) {}
    ~CWindowBenchPrompts() override { Install(m_pPrevious); }
    CWindowBenchPrompts(const CWindowBenchPrompts &) = delete;
    CWindowBenchPrompts &operator=(const CWindowBenchPrompts &) = delete;

    QMessageBox::StandardButton ShowMessage(MessageKind, QWidget *, const QString &title, const QString &text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) override
    {
        m_Boxes.append(title + QStringLiteral(": ") + text);
        return defaultButton != QMessageBox::NoButton ? defaultButton
                                                      : (buttons & QMessageBox::Ok ? QMessageBox::Ok
                                                                                   : QMessageBox::NoButton);
    }
    int AskWithButtons(MessageKind, QWidget *, const QString &title, const QString &text, const QVector<SButton> &,
                       QMessageBox::StandardButtons) override
    {
        m_Boxes.append(title + QStringLiteral(": ") + text);
        return -1;
    }

    // The boxes asked so far.
    const QStringList &Boxes() const { return m_Boxes; }

protected:
    QStringList ShowFileDialog(FileDialogKind, QWidget *, const QString &, const QString &, const QString &) override
    {
        return m_Paths.isEmpty() ? QStringList() : QStringList{m_Paths.takeFirst()};
    }

private:
    QStringList m_Paths;
    QStringList m_Boxes;
    IPromptService *m_pPrevious;
};
