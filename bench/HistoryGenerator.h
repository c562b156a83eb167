// Synthetic call histories for the benchmarks, written into a real device service database.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>

namespace bench {

struct GeneratedCall
{
    int kind = 0;        // 0 received, 1 missed, 2 dialled
    bool unread = false; // only missed calls are unread
    QString number;      // distinct across the history
    QString name;        // contact name, empty for most numbers
    quint32 start = 0;
    qint32 end = 0;
    int media = 0;  // 0 voice, 1 video
    int serial = 0; // the number and the name end in it
};

// About 40 % received, 30 % missed (half of them unread), 30 % dialled, in a shuffled order;
// every number distinct, every fifth with a contact name; start times spread over the year
// before now. The same count and seed always give the same history.
QVector<GeneratedCall> generateHistory(int count, quint32 now, quint32 seed = 20261222u);

// A number that no generated history uses (new calls raised during a workload).
QString freshNumber(int serial);

// Opens path as the device database (creating it), stores the calls and their contacts
// without raising events, and closes it again. Returns an empty string or the failure.
// With renamed, the phone book gives every call with an even serial the name
// "Renamed <serial>" instead (a phone book that changed since the calls were listed).
QString writeDeviceDatabase(const QString &path, const QVector<GeneratedCall> &calls,
                            bool renamed = false);

} // namespace bench
