#ifndef TESTSUPPORT_CALLLOGLOGICPROBE_H
#define TESTSUPPORT_CALLLOGLOGICPROBE_H

// The tests' and fuzz targets' way into the data service's state: the service keeps its stores
// and configuration lists private and names this probe its friend. Each accessor hands out the
// member itself, so a test can read it or set up a state as before.
//
//   probe(logic).missedRecords().size()
//
// Header-only, so the fuzz targets can use it without the test support library.

#include <CallLogLogic.h>

class CallLogLogicProbe
{
public:
    explicit CallLogLogicProbe(CallLogLogic *logic)
        : m_logic(logic)
    {}

    QString &pluginLibraryPath() const { return m_logic->m_pluginLibraryPath; }
    QHash<int, CallLogRecord *> &dialedRecords() const { return m_logic->m_dialedRecords; }
    QHash<int, CallLogRecord *> &missedRecords() const { return m_logic->m_missedRecords; }
    QHash<int, CallLogRecord *> &receivedRecords() const { return m_logic->m_receivedRecords; }
    QHash<int, CallLogRecord *> &allRecords() const { return m_logic->m_allRecords; }
    QVector<QString> *&menuKeys() const { return m_logic->m_menuKeys; }
    QList<QString> &menuItemIds() const { return m_logic->m_menuItemIds; }

private:
    CallLogLogic *m_logic;
};

inline CallLogLogicProbe probe(CallLogLogic *logic)
{
    return CallLogLogicProbe(logic);
}

#endif // TESTSUPPORT_CALLLOGLOGICPROBE_H
