#pragma once

#include <QString>

class COglViewer;
class QWidget;

// Chooses the entry of the pane's split button ("m_pSplitHB" or
// "m_pSplitVB") from its own menu, as the user does; false when it has none.
bool ChooseSplitEntry(QWidget &pane, const char *button, const QString &entry);
// Chooses the entry of the submenu ("Table", "Plot") of the pane's split
// button; false when it has none.
bool ChooseSplit(QWidget &pane, const char *button, const QString &submenu, const QString &entry);
// Clicks the pane's headline close button; false when it has none.
bool ClickPaneClose(QWidget &pane);
// "Split horizontally" > "Empty" of the pane; the pane the split made, or
// null when it made none.
COglViewer *SplitOffEmptyPane(COglViewer &pane);
// Double-clicks the pane's view where it shows nothing, as a user makes it
// the active pane; whether it is active then.
bool ActivatePane(COglViewer &pane);
