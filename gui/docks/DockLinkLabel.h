#pragma once

class QLabel;
class QWidget;

// A rich-text dock title whose links the dock handles itself (none open
// outside), selectable by mouse and reachable by keyboard.
QLabel *NewDockLinkLabel(QWidget *parent);
