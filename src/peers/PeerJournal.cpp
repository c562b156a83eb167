/*
 * Keeps the recorded calls in order and renders them as text.
 */
#include "PeerJournal.h"

QString PeerCall::line() const
{
    QStringList parts;
    // Only strings are quoted, so "555" and 555 stay distinct: AddressBook.Saved("555", "Ann", 0).
    for (const QVariant &a : args)
        parts.append(a.userType() == QMetaType::QString
                         ? QLatin1Char('"') + a.toString() + QLatin1Char('"')
                         : a.toString());
    return peer + QLatin1Char('.') + operation + QLatin1Char('(') + parts.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

void PeerJournal::add(const PeerCall &call)
{
    // Stored before the signal, so a receiver already finds the call in lines().
    m_calls.append(call);
    emit added(call);
}

QStringList PeerJournal::lines() const
{
    QStringList result;
    for (const PeerCall &c : m_calls)
        result.append(c.line());
    return result;
}
