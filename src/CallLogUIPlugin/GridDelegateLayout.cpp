#include "GridDelegateLayout.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

void GridDelegateLayout::drawFocus(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QRect& rect) const
{
    Q_UNUSED(rect);
    // No focus frame around a cell: only the pen is reset, nothing is drawn.
    if (painter && (option.state & QStyle::State_HasFocus))
        painter->setPen(QPen(Qt::white, 0));
}
