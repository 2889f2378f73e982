#pragma once

class QObject;

// Whether a drag started from one of this process's tree or table widgets;
// drops from anywhere else (other programs give no source) are refused.
bool IsOwnDragSource(const QObject *source);
