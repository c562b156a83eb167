#ifndef GRIDDELEGATELAYOUT_H
#define GRIDDELEGATELAYOUT_H

#include "CallLogExport.h"

#include <QtCore/QPersistentModelIndex>
#include <QtWidgets/QItemDelegate>

// Item delegate of the list tables and the call kind tree: the standard delegate without a
// focus frame around the current cell (the selection shows the current row), start times in
// the host's language with the month's name, and every cell's text isolated from the layout's
// direction (see CallLogText). Created without a parent; its owner deletes it (the window
// parents the lists' delegates to itself, so one whose list went first is freed too).
class CALLLOG_EXPORT GridDelegateLayout : public QItemDelegate
{
public:
    GridDelegateLayout() = default;

    // The text a cell shows for its display value, laid out in direction.
    static QString shownText(const QVariant &display, const QLocale &locale,
                             Qt::LayoutDirection direction);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A cell too narrow for its text shows the whole text as its tooltip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &text) const override;
    void drawFocus(QPainter *painter, const QStyleOptionViewItem &option,
                   const QRect &rect) const override;

private:
    // What the cell of index shows, in the host's language and laid out in direction.
    static QString cellText(const QModelIndex &index, Qt::LayoutDirection direction);

    // The cell being painted: QItemDelegate hands drawDisplay only its own text.
    mutable QModelIndex m_painting;
};

#endif // GRIDDELEGATELAYOUT_H
