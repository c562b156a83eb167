/*
 * Looks up the host's marked texts, formats numbers, and wraps names and codes in Unicode
 * isolates, so right-to-left sentences keep their order.
 */
#include "HostText.h"

#include <QtCore/QLocale>
#include <QtGui/QGuiApplication>

namespace {

QString isolated(const QString &text, QChar open)
{
    // A left-to-right layout gets the text back unchanged, without invisible characters.
    if (text.isEmpty() || QGuiApplication::layoutDirection() != Qt::RightToLeft)
        return text;
    return open + text + QChar(0x2069);
}

} // namespace

QString hostText(const char *english)
{
    return QCoreApplication::translate(HostTextContext, english);
}

QString hostLeftToRight(const QString &text)
{
    return isolated(text, QChar(0x2066));
}

QString hostDigits(qint64 value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value);
}

QString hostName(const QString &text)
{
    return isolated(text, QChar(0x2068));
}
