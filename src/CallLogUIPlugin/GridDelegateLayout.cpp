#include "GridDelegateLayout.h"

#include "CallLogText.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <algorithm>

QString GridDelegateLayout::shownText(const QVariant &display, const QLocale &locale,
                                      Qt::LayoutDirection direction)
{
    if (display.userType() == QMetaType::QDateTime)
        return CallLogText::isolated(CallLogText::listTime(display.toDateTime(), locale),
                                     CallLogText::Run::Own, direction);
    // A name keeps its own direction; a bare number has no strong letter and so runs left to
    // right inside its isolate, as a duration does.
    return CallLogText::isolated(display.toString(), CallLogText::Run::Own, direction);
}

void GridDelegateLayout::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    m_painting = index;
    const auto done = qScopeGuard([this] { m_painting = QModelIndex(); });
    QItemDelegate::paint(painter, option, index);
}

QSize GridDelegateLayout::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const QVariant display = index.data(Qt::DisplayRole);
    if (display.userType() != QMetaType::QDateTime)
        return QItemDelegate::sizeHint(option, index);
    // The width of the time as shown (in the host's language, whatever the view's locale), not of
    // the default short form.
    QSize size = QItemDelegate::sizeHint(option, index);
    const QString shown = shownText(display, CallLogText::languageLocale(), option.direction);
    const int margin = 2 * 3; // the delegate's text margins, both sides
    size.setWidth(std::max(size.width(), option.fontMetrics.horizontalAdvance(shown) + margin));
    return size;
}

void GridDelegateLayout::drawDisplay(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QRect &rect, const QString &text) const
{
    if (!m_painting.isValid()) {
        QItemDelegate::drawDisplay(painter, option, rect, text);
        return;
    }
    QItemDelegate::drawDisplay(painter, option, rect,
                               shownText(m_painting.data(Qt::DisplayRole),
                                         CallLogText::languageLocale(), option.direction));
}

void GridDelegateLayout::drawFocus(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QRect &rect) const
{
    Q_UNUSED(rect);
    // No focus frame around a cell, ever: the selection shows the current row.
    if (painter && (option.state & QStyle::State_HasFocus))
        painter->setPen(QPen(QColor(Qt::white), 0));
}
