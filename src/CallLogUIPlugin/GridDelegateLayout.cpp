#include "GridDelegateLayout.h"

void GridDelegateLayout::drawFocus(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QRect &rect) const
{
    // The view marks its current cell as focused only while the view has the keyboard focus:
    // the frame then shows where keys go.
    if (painter && (option.state & QStyle::State_HasFocus))
        QItemDelegate::drawFocus(painter, option, rect);
}
