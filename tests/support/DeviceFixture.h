// TempDeviceDb: a private temporary device database with a known call history, open for the
// lifetime of the object. Only one device database can be open per process, so at most one
// TempDeviceDb (and no other DSC_Open) may exist at a time.
//
// The history, stored without raising events, in this order: `received` received calls,
// then `missed` missed calls, then `dialled` dialled calls. Call `index` (0-based within its
// kind) has
//   number    numberFor(kind, index): "+1555" + kind digit + four-digit index, e.g. "+155510002"
//   start     startFor(kind, index) = kBaseTime + 3600 * index + 600 * kind (so kinds interleave)
//   end       start + durationFor(kind, index), durationFor = 10 * (index + 1) + kind seconds
//   unread    1 for missed calls, 0 otherwise
//   media     voice
// No contacts are stored: names are empty until a test calls DSC_SetContact.
//
// The destructor closes the database (delivering pending events) and removes injected
// faults and the journal, so each test starts clean.
//
// Tests that use it link the devservice library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TempDeviceDb
{
public:
    static constexpr uint32_t kBaseTime = 1700000000; // 2023-11-14 22:13:20 UTC

    explicit TempDeviceDb(int received = 0, int missed = 0, int dialled = 0);
    ~TempDeviceDb();
    TempDeviceDb(const TempDeviceDb &) = delete;
    TempDeviceDb &operator=(const TempDeviceDb &) = delete;

    // False when opening or seeding failed (for example another database was open);
    // status() tells why.
    bool isOpen() const { return m_open; }
    int status() const { return m_status; }

    // Ids of the seeded calls of a kind (0 received, 1 missed, 2 dialled), by index.
    const std::vector<int> &ids(int kind) const;

    static std::string numberFor(int kind, int index);
    static uint32_t startFor(int kind, int index);
    static int32_t durationFor(int kind, int index);

private:
    bool m_open = false;
    int m_status = 0;
    std::vector<int> m_ids[3];
};
