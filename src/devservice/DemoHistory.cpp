// A small, plausible history for a new device database: a few contacts and two days of
// received, missed and dialled calls, one of them from a number not in the phone book.
#include "Service.h"

#include "devservice/devservice_control.h"

using namespace devservice;

namespace {

struct DemoContact
{
    const char *number;
    const char *name;
};

const char *const kSeededKey = "demo_seeded";

const DemoContact kContacts[] = {
    {"+15550100", "Anna Keller"},
    {"+15550123", "Jürgen Weiß"},
    {"+15550177", "Mei Lin"},
    {"+15550199", "سارة حداد"},
};

struct DemoCall
{
    int kind;
    int unread;
    const char *number;
    uint32_t agoSeconds; // start, before the seed's "now"
    int32_t durationSeconds;
    int media;
};

const DemoCall kCalls[] = {
    {UTPS_CALLLOG_MISSED, 1, "+15550123", 9 * 60, 0, UTPS_MEDIA_VOICE},
    {UTPS_CALLLOG_MISSED, 1, "+15550188", 47 * 60, 0, UTPS_MEDIA_VOICE},
    {UTPS_CALLLOG_RECEIVED, 0, "+15550100", 2 * 3600, 312, UTPS_MEDIA_VOICE},
    {UTPS_CALLLOG_DIALED, 0, "+15550177", 3 * 3600 + 600, 1260, UTPS_MEDIA_VIDEO},
    {UTPS_CALLLOG_DIALED, 0, "+15550100", 5 * 3600, 45, UTPS_MEDIA_VOICE},
    {UTPS_CALLLOG_RECEIVED, 0, "+15550199", 20 * 3600, 3725, UTPS_MEDIA_VOICE},
    {UTPS_CALLLOG_MISSED, 0, "+15550177", 26 * 3600, 0, UTPS_MEDIA_VIDEO},
    {UTPS_CALLLOG_RECEIVED, 0, "+15550123", 30 * 3600, 95, UTPS_MEDIA_VOICE},
    {UTPS_CALLLOG_DIALED, 0, "+15550188", 31 * 3600, 20, UTPS_MEDIA_VOICE},
    {UTPS_CALLLOG_DIALED, 0, "+15550199", 44 * 3600, 610, UTPS_MEDIA_VOICE},
    {UTPS_CALLLOG_RECEIVED, 0, "+15550177", 46 * 3600, 1800, UTPS_MEDIA_VIDEO},
};

} // namespace

extern "C" int DSC_SeedDemo(uint32_t now)
{
    return withStore([&](DeviceStore &store) {
        // Seeded once per database: a user who cleared the demo calls must not get them back
        // at the next start, and a device that already has a history keeps it. The checks
        // are inside the transaction that writes.
        int status = store.begin();
        if (status != DSC_OK) {
            return status;
        }
        std::string seeded;
        status = store.meta(kSeededKey, seeded);
        int existing = 0;
        if (status == DSC_ERR_NOT_FOUND) {
            status = store.countCalls(-1, &existing);
            if (status == DSC_OK && existing > 0) {
                store.rollback();
                return status;
            }
        } else {
            store.rollback();
            return status; // seeded before (DSC_OK) or unreadable
        }
        if (status == DSC_OK) {
            status = store.setMeta(kSeededKey, "1");
        }
        for (const DemoContact &c : kContacts) {
            if (status == DSC_OK) {
                status = store.setContact(c.number, c.name);
            }
        }
        for (const DemoCall &c : kCalls) {
            if (status != DSC_OK) {
                break;
            }
            CallRow row;
            row.kind = c.kind;
            row.unread = c.unread;
            row.number = c.number;
            row.startTime = now > c.agoSeconds ? now - c.agoSeconds : 0;
            row.endTime = int32_t(row.startTime) + c.durationSeconds;
            row.mediaKind = c.media;
            status = store.insert(row, nullptr);
        }
        if (status == DSC_OK) {
            status = store.commit();
        }
        if (status != DSC_OK) {
            store.rollback();
        }
        return status;
    });
}
