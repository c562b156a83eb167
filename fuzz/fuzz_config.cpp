// The menu reader of Config.xml over arbitrary documents: it must end on every input, never read
// an external entity, and keep its two lists in step with unique identifiers.

#include "FuzzSupport.h"

#include <CallLogLogic.h>
#include <CallLogLogicProbe.h>

#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApplication();
    CallLogLogic *logic = CallLogLogic::Instance();

    delete probe(logic).menuKeys();
    probe(logic).menuKeys() = new QVector<QString>;
    probe(logic).menuItemIds().clear();

    QXmlStreamReader reader(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    logic->parseCallLogConfig(reader);

    FuzzSupport::check(probe(logic).menuKeys()->size() == probe(logic).menuItemIds().size(),
                       "keys and identifiers grow together");
    const QSet<QString> unique(probe(logic).menuItemIds().cbegin(),
                               probe(logic).menuItemIds().cend());
    FuzzSupport::check(unique.size() == probe(logic).menuItemIds().size(),
                       "identifiers are unique");
    return 0;
}
