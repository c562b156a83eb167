/*
 * Builds a repeatable list of made-up calls and stores it in a device database. generateHistory
 * fixes the kinds, numbers, names and times from the call's position and a seeded generator;
 * writeDeviceDatabase turns the result into device records, inserts them in one go and then sets
 * the phone book one contact at a time. freshNumber stays outside the generated range through its
 * other prefix.
 */
#include "HistoryGenerator.h"

#include "devservice/devservice_control.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace bench {

namespace {

void putUtf16(char16_t *field, int units, const QString &text)
{
    std::memset(field, 0, sizeof(char16_t) * size_t(units));
    // One unit stays free for the closing zero the memset left, so a text of units characters or
    // more loses its end.
    const int length = std::min<int>(int(text.size()), units - 1);
    for (int i = 0; i < length; ++i) {
        field[i] = char16_t(text.at(i).unicode());
    }
}

} // namespace

QString freshNumber(int serial)
{
    // Serial 1 gives +44 7700 000001. Generated numbers start with +49, so the two cannot meet,
    // whatever the serial.
    return QStringLiteral("+44 7700 %1").arg(serial, 6, 10, QLatin1Char('0'));
}

QVector<GeneratedCall> generateHistory(int count, quint32 now, quint32 seed)
{
    std::mt19937 random(seed);
    // Kinds by position in a block of ten (4 received, 3 missed, 3 dialled), then shuffled
    // so the device's order is not the display order.
    std::vector<int> order(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        order[size_t(i)] = i;
    }
    std::shuffle(order.begin(), order.end(), random);

    QVector<GeneratedCall> calls;
    calls.reserve(count);
    std::uniform_int_distribution<int> jitter(0, 299);
    std::uniform_int_distribution<int> talk(5, 3600);
    std::uniform_int_distribution<int> percent(0, 99);
    int missedSeen = 0;
    for (int i = 0; i < count; ++i) {
        GeneratedCall call;
        const int slot = i % 10;
        call.kind = slot < 4 ? 0 : (slot < 7 ? 1 : 2);
        if (call.kind == 1) {
            // Every second missed call is unread, counted over missed calls and not over
            // positions: of the calls 4, 5, 6, 14, 15 and 16, the calls 4, 6 and 15 are unread.
            call.unread = (missedSeen++ % 2) == 0;
        }
        call.serial = i;
        call.number = QStringLiteral("+49 170 %1").arg(i, 7, 10, QLatin1Char('0'));
        if (i % 5 == 0) {
            call.name = QStringLiteral("Contact %1").arg(i);
        }
        // One slot of five minutes per call, in shuffled order: distinct, spread out times.
        const quint32 age = quint32(order[size_t(i)] + 1) * 300u - quint32(jitter(random));
        // Place 0 of the shuffled order gives an age of 1 to 300 s and place 1 one of 301 to 600
        // s, so no two ages meet. A call older than the clock's zero is held at 0 instead of
        // wrapping round.
        call.start = now > age ? now - age : 0;
        call.end = qint32(call.start) + (call.kind == 1 ? 0 : talk(random));
        call.media = percent(random) < 10 ? 1 : 0;
        calls.append(call);
    }
    return calls;
}

QString writeDeviceDatabase(const QString &path, const QVector<GeneratedCall> &calls, bool renamed)
{
    const QByteArray file = path.toLocal8Bit();
    int status = DSC_Open(file.constData());
    if (status != DSC_OK) {
        return QStringLiteral("DSC_Open failed with %1").arg(status);
    }
    std::vector<_UTPS_ST_CALL_LOG> records(size_t(calls.size()));
    for (int i = 0; i < calls.size(); ++i) {
        const GeneratedCall &call = calls.at(i);
        _UTPS_ST_CALL_LOG &r = records[size_t(i)];
        std::memset(&r, 0, sizeof r);
        r.id = -1;
        r.callKind = call.kind;
        r.unread = call.unread ? 1 : 0;
        putUtf16(r.name, UTPS_CALLLOG_NAME_UNITS, call.name);
        putUtf16(r.number, UTPS_CALLLOG_NUMBER_UNITS, call.number);
        r.startTime = call.start;
        r.endTime = call.end;
        r.mediaKind = call.media;
    }
    QString failure;
    status = DSC_InsertCalls(records.data(), int(records.size()));
    if (status != DSC_OK) {
        failure = QStringLiteral("DSC_InsertCalls failed with %1").arg(status);
    }
    // Starts after the insert succeeded, and stops at the first contact that fails. With renamed,
    // call 10 gets "Renamed 10", call 5 keeps "Contact 5" and call 3 has no entry; the names in
    // the stored records stay as generated.
    for (int i = 0; failure.isEmpty() && i < calls.size(); ++i) {
        const GeneratedCall &call = calls.at(i);
        const QString contact = renamed && call.serial % 2 == 0
                                    ? QStringLiteral("Renamed %1").arg(call.serial)
                                    : call.name;
        if (contact.isEmpty()) {
            continue;
        }
        const QByteArray number = call.number.toUtf8();
        const QByteArray name = contact.toUtf8();
        status = DSC_SetContact(number.constData(), name.constData(), 0);
        if (status != DSC_OK) {
            failure = QStringLiteral("DSC_SetContact failed with %1").arg(status);
        }
    }
    DSC_Close();
    return failure;
}

} // namespace bench
