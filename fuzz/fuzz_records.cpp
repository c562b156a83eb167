// The data service's record handling over arbitrary device records and operation sequences.
// Input: a sequence of [operation byte][280-byte record] chunks (a short last record is
// zero-filled). After every operation the four stores must agree: each list store holds records
// of its own kind under their ids, the all-calls store holds exactly the same objects, and no id
// is in two lists. Deleting through a device that refuses must keep the record.

#include "FuzzSupport.h"

#include <CallLogLogic.h>
#include <CallLogLogicProbe.h>
#include <devservice/devservice_control.h>

#include <QtCore/QList>

#include <cstring>

namespace {

using Store = QHash<int, CallLogRecord *>;

void checkStores(CallLogLogic *logic)
{
    const Store *stores[3] = {&probe(logic).receivedRecords(), &probe(logic).missedRecords(),
                              &probe(logic).dialedRecords()};
    qsizetype total = 0;
    for (int kind = 0; kind < 3; ++kind) {
        for (auto it = stores[kind]->cbegin(); it != stores[kind]->cend(); ++it) {
            CallLogRecord *record = it.value();
            FuzzSupport::check(record != nullptr, "no null record in a list store");
            FuzzSupport::check(record->id == it.key(), "a record is stored under its id");
            FuzzSupport::check(record->logType == kind, "a record is in its own kind's store");
            FuzzSupport::check(probe(logic).allRecords().value(it.key()) == record,
                               "the all-calls store holds the same object");
            for (int other = 0; other < 3; ++other)
                FuzzSupport::check(other == kind || !stores[other]->contains(it.key()),
                                   "an id is in one list only");
            // Touch the texts so a freed record shows up under AddressSanitizer.
            FuzzSupport::check(record->name.size() <= 64 && record->number.size() <= 65,
                               "texts end at their field size");
        }
        total += stores[kind]->size();
    }
    FuzzSupport::check(probe(logic).allRecords().size() == total,
                       "the all-calls store holds nothing else");
}

Store *storeOf(CallLogLogic *logic, int kind)
{
    switch (kind) {
    case 0:
        return &probe(logic).receivedRecords();
    case 1:
        return &probe(logic).missedRecords();
    case 2:
        return &probe(logic).dialedRecords();
    default:
        return nullptr;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApplication();
    static const bool opened = DSC_Open(nullptr) == DSC_OK;
    FuzzSupport::check(opened, "a private device database opens");

    CallLogLogic *logic = CallLogLogic::Instance();
    constexpr size_t chunk = 1 + sizeof(_UTPS_ST_CALL_LOG);
    for (size_t at = 0; at < size; at += chunk) {
        const uint8_t op = data[at];
        _UTPS_ST_CALL_LOG log;
        std::memset(&log, 0, sizeof log);
        std::memcpy(&log, data + at + 1, std::min(sizeof log, size - at - 1));

        const bool refuse = op & 0x80;
        if (refuse) {
            DSC_FailNext("UTPS_CallLogSrv_DelCallLog", 5, 1);
            DSC_FailNext("UTPS_CallLogSrv_DeleteMutiRecord", 5, 1);
        }
        switch (op & 0x03) {
        case 0:
            logic->AddRecord(&log);
            break;
        case 1:
            logic->UpDateRecord(&log);
            break;
        case 2: {
            const int kind = int(unsigned(log.callKind) % 3);
            const bool had = storeOf(logic, kind)->contains(log.id);
            const bool deleted = logic->DeleteRecord(log.id, _EN_CALL_LOGUI_TYPE(kind));
            FuzzSupport::check(!(refuse && deleted), "a refused delete reports failure");
            if (had && !deleted)
                FuzzSupport::check(storeOf(logic, kind)->contains(log.id),
                                   "a refused delete keeps the record");
            break;
        }
        case 3: {
            // Several records of the all-calls list, picked by the record's bytes.
            QList<CallLogRecord *> picked;
            const QList<CallLogRecord *> all = probe(logic).allRecords().values();
            for (int i = 0; i < 4 && !all.isEmpty(); ++i)
                picked.append(all.at(int(reinterpret_cast<const uint8_t *>(&log)[i] % all.size())));
            QList<int> pickedIds;
            for (const CallLogRecord *record : std::as_const(picked))
                pickedIds.append(record->id);
            const bool deleted = logic->DeleteMultiRecord(picked);
            // Refused, the stores keep every picked call the device still has (and let go of
            // those it cannot return, so they agree with it).
            for (int id : std::as_const(pickedIds)) {
                _UTPS_ST_CALL_LOG answer;
                std::memset(&answer, 0, sizeof answer);
                if (!deleted && UTPS_CallLogSrv_GetCallLogByID(id, &answer) == 0)
                    FuzzSupport::check(probe(logic).allRecords().contains(id),
                                       "a refused multiple delete keeps what the device has");
            }
            break;
        }
        }
        DSC_ClearFaults();
        checkStores(logic);
    }

    // Every input starts from an empty service; the records it made are freed with it.
    CallLogLogic::Destroy();
    return 0;
}
