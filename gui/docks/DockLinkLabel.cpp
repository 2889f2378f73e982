/*
 * Builds a rich-text label with clickable links for use as a dock title; the parent widget owns
 * it.
 */
#include "gui/docks/DockLinkLabel.h"

#include <QLabel>

QLabel *NewDockLinkLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                   Qt::LinksAccessibleByKeyboard);
    // With this off, QLabel emits linkActivated for a link, so the caller has to connect to that
    // signal.
    label->setOpenExternalLinks(false);
    label->setCursor(Qt::PointingHandCursor);
    label->setMinimumSize(200, 20);
    return label;
}
