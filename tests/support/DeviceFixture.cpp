/*
 * Opens a device database, fills it with a computed call history and closes it again on
 * destruction. The static helpers derive number, start and duration from kind and index alone, so
 * a test can work out the expected values without reading the database.
 */
#include "DeviceFixture.h"

#include "devservice/devservice_control.h"

#include <cstdio>

TempDeviceDb::TempDeviceDb(int received, int missed, int dialled)
{
    m_status = DSC_Open(nullptr);
    if (m_status != DSC_OK) {
        return;
    }
    m_open = true;
    const int counts[3] = {received, missed, dialled};
    for (int kind = 0; kind < 3 && m_status == DSC_OK; ++kind) {
        for (int index = 0; index < counts[kind] && m_status == DSC_OK; ++index) {
            const uint32_t start = startFor(kind, index);
            int id = -1;
            m_status = DSC_InsertCall(
                kind, kind == UTPS_CALLLOG_MISSED ? 1 : 0, numberFor(kind, index).c_str(), start,
                int32_t(start) + durationFor(kind, index), UTPS_MEDIA_VOICE, &id);
            m_ids[kind].push_back(id);
        }
    }
    // Seeding stopped part way, so the database is closed here and m_open cleared to keep the
    // destructor from closing it again; m_status still holds the insert's error.
    if (m_status != DSC_OK) {
        DSC_Close();
        m_open = false;
    }
}

TempDeviceDb::~TempDeviceDb()
{
    if (m_open) {
        DSC_Close();
    }
    DSC_ClearFaults();
    DSC_JournalClear();
}

const std::vector<int> &TempDeviceDb::ids(int kind) const
{
    // Static, so the reference returned for an unknown kind stays valid.
    static const std::vector<int> none;
    return kind >= 0 && kind < 3 ? m_ids[kind] : none;
}

std::string TempDeviceDb::numberFor(int kind, int index)
{
    char text[32];
    std::snprintf(text, sizeof text, "+1555%d%04d", kind, index);
    return text;
}

uint32_t TempDeviceDb::startFor(int kind, int index)
{
    // Kind 1, index 2 starts at 1700000000 + 7200 + 600 = 1700007800.
    return kBaseTime + 3600u * uint32_t(index) + 600u * uint32_t(kind);
}

int32_t TempDeviceDb::durationFor(int kind, int index)
{
    return 10 * (index + 1) + kind;
}
