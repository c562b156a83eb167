#ifndef GRIDDELEGATELAYOUT_H
#define GRIDDELEGATELAYOUT_H

#include "CallLogExport.h"

#include <QtWidgets/QItemDelegate>

// Item delegate of the list tables and the call kind tree: the standard delegate, with the
// focus frame around the current cell while its view has the keyboard focus. Created without
// a parent; its owner deletes it (the window parents the lists' delegates to itself, so one
// whose list went first is freed too).
class CALLLOG_EXPORT GridDelegateLayout : public QItemDelegate
{
public:
    GridDelegateLayout() = default;

protected:
    void drawFocus(QPainter *painter, const QStyleOptionViewItem &option,
                   const QRect &rect) const override;
};

#endif // GRIDDELEGATELAYOUT_H
