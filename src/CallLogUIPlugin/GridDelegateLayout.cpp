#include "GridDelegateLayout.h"

#include "CallLogText.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QHelpEvent>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolTip>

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
    QItemDelegate::drawDisplay(painter, option, rect, cellText(m_painting, option.direction));
}

QString GridDelegateLayout::cellText(const QModelIndex &index, Qt::LayoutDirection direction)
{
    const QLocale locale = CallLogText::languageLocale();
    QVariant display = index.data(Qt::DisplayRole);
    // The duration column, in the language's digits.
    if (index.column() == 2 && display.userType() == QMetaType::QString)
        display = CallLogText::durationShown(display.toString(), locale);
    return shownText(display, locale, direction);
}

bool GridDelegateLayout::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
        return QItemDelegate::helpEvent(event, view, option, index);
    const QString text = cellText(index, option.direction);
    // The room the text gets: the cell less the text margins and the icon, if there is one.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    int room = option.rect.width() - 2 * margin;
    if (!index.data(Qt::DecorationRole).isNull())
        room -= option.decorationSize.width() + 2 * margin;
    if (text.isEmpty() || option.fontMetrics.horizontalAdvance(text) <= room) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    // Names and numbers come from the device: shown as plain text, never as markup.
    QToolTip::showText(
        event->globalPos(),
        QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped()),
        view->viewport(), option.rect);
    return true;
}

void GridDelegateLayout::drawFocus(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QRect &rect) const
{
    Q_UNUSED(rect);
    // No focus frame around a cell, ever: the selection shows the current row.
    if (painter && (option.state & QStyle::State_HasFocus))
        painter->setPen(QPen(QColor(Qt::white), 0));
}
