// The menu reader of Config.xml over arbitrary documents: it must end on every input, never read
// an external entity, and keep its two lists in step with unique identifiers.

#include "FuzzSupport.h"

#include <CallLogLogic.h>

#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApplication();
    CallLogLogic *logic = CallLogLogic::Instance();

    delete logic->m_menuKeys;
    logic->m_menuKeys = new QVector<QString>;
    logic->m_menuItemIds.clear();

    QXmlStreamReader reader(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    logic->parseCallLogConfig(reader);

    FuzzSupport::check(logic->m_menuKeys->size() == logic->m_menuItemIds.size(),
                       "keys and identifiers grow together");
    const QSet<QString> unique(logic->m_menuItemIds.cbegin(), logic->m_menuItemIds.cend());
    FuzzSupport::check(unique.size() == logic->m_menuItemIds.size(), "identifiers are unique");
    return 0;
}
