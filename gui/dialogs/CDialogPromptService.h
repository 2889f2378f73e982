/*
 * Declares the dialog-backed implementation of IPromptService. Code that needs an answer talks to
 * the interface and so does not depend on this class. The overrides are stateless as declared
 * here: what a caller passes in and gets back travels through arguments and return values.
 */
#pragma once

#include "foundation/IPromptService.h"

// Answers every prompt with the toolkit's modal dialogs.
class CDialogPromptService : public IPromptService
{
public:
    // Each signature has to match the base exactly, since override turns a drifted parameter list
    // into a compile error instead of a second, unused overload.
    QMessageBox::StandardButton ShowMessage(MessageKind kind, QWidget *parent,
                                            const QString &title, const QString &text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) override;
    int AskWithButtons(MessageKind kind, QWidget *parent, const QString &title,
                       const QString &text, const QVector<SButton> &buttons,
                       QMessageBox::StandardButtons standardButtons) override;
    int ChooseOption(QWidget *parent, const QString &title, const QString &iconPath,
                     const QString &text, const QStringList &options) override;
    // The text is a non-const reference, so the caller's own string can carry the answer, while
    // the bool reports the outcome separately. AskDouble, AskItem, AskColor, AskFont and EditNames
    // are shaped the same way.
    bool AskText(QWidget *parent, const QString &title, const QString &label,
                 QString &text) override;
    bool AskDouble(QWidget *parent, const QString &title, const QString &label, double &value,
                   double minimum, double maximum, int decimals) override;
    bool AskItem(QWidget *parent, const QString &title, const QString &label,
                 const QStringList &items, int &index) override;
    bool AskColor(QWidget *parent, const QString &title, QColor &color, bool withAlpha) override;
    bool AskFont(QWidget *parent, const QString &title, QFont &font) override;
    int PopupMenu(const QStringList &entries) override;
    bool ChooseFromList(QWidget *parent, SListChoice &choice) override;
    bool EditNames(QWidget *parent, const QString &title, const QString &headline,
                   QStringList &names) override;

protected:
    // Protected, so callers holding this class reach file dialogs through the public functions of
    // the interface, not directly.
    QStringList ShowFileDialog(FileDialogKind kind, QWidget *parent, const QString &caption,
                               const QString &directory, const QString &filter) override;
    // A detail-view save dialog whose default suffix follows the filter chosen.
    QStringList ShowSaveFileDialog(QWidget *parent, const QString &caption, const QString &directory,
                                   const QString &filter, QString &selectedFilter,
                                   const QString &defaultSuffix) override;
};
