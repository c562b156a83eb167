#pragma once

// What differs between the Qt 5.15 and Qt 6 this tree builds against, behind named helpers,
// so that the code using them reads the same for both. Nothing here is installed.

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <iterator>

namespace QtCompat {

// QList::removeIf (Qt 6.1) for any container with erase(first, last): removes the elements
// the predicate holds for and answers how many there were.
template<typename Container, typename Predicate>
qsizetype removeIf(Container &container, Predicate predicate)
{
    const auto end = std::remove_if(container.begin(), container.end(), predicate);
    const auto removed = qsizetype(std::distance(end, container.end()));
    container.erase(end, container.end());
    return removed;
}

// A list of count copies of value: Qt 6's QList(count, value), which Qt 5's QList lacks.
template<typename T>
QList<T> filledList(qsizetype count, const T &value)
{
    QList<T> list;
    list.reserve(int(count));
    for (qsizetype i = 0; i < count; ++i)
        list.append(value);
    return list;
}

// Where a mouse event happened, in the receiving widget's pixels: QMouseEvent::position()
// (Qt 6) or pos() (Qt 5, deprecated in Qt 6). A template, so that this header needs no QtGui.
template<typename MouseEvent>
QPoint mousePosition(const MouseEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->position().toPoint();
#else
    return event->pos();
#endif
}

} // namespace QtCompat
