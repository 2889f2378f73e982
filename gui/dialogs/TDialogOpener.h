#pragma once

#include <QDialog>

#include <functional>
#include <utility>

// How a dialog class is run: modally, unless an opener is installed (tests
// install one that works in the dialog as a user would). Derive the dialog
// from TDialogOpener<Dialog>, declare the instance extern in its header and
// instantiate it in its source.
template <class Dialog> class TDialogOpener
{
public:
    // Runs the dialog, set up already; true when it was accepted.
    using Opener = std::function<bool(Dialog &)>;

    // Makes the opener run every such dialog from now on; an empty one
    // brings back the modal run. Returns the opener installed before.
    static Opener SetOpener(Opener opener) { return std::exchange(Installed, std::move(opener)); }
    static bool Open(Dialog &dialog) { return Installed ? Installed(dialog) : dialog.exec() == QDialog::Accepted; }

private:
    static Opener Installed;
};

template <class Dialog> typename TDialogOpener<Dialog>::Opener TDialogOpener<Dialog>::Installed;
