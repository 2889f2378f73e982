#pragma once

#include "gui/docks/CDockWidget.h"

// The main window's analysis item property dock, made by the analysis
// layer's constructor in the common dock table. The window only tells it
// which item an activated analysis pane shows, and asks which it shows.
class IAnalyzeItemPropertyDock : public CDockWidget
{
    Q_OBJECT

public:
    ~IAnalyzeItemPropertyDock() override = default;

    // The id of the item it shows; -1 for none.
    virtual qint64 ShownItemId() const = 0;

public slots:
    // Shows the item's properties; nothing for an unknown id.
    virtual void SlotAnalyzeItemActivated(qint64 nId) = 0;

protected:
    explicit IAnalyzeItemPropertyDock(QWidget *parent) : CDockWidget(parent) {}
};
