// The menu section of Config.xml: the language keys of the call list's context menu.

#include "CallLogLogic.h"

#include "CallLogConstants.h"

#include "CallLogTrace.h"

#include <host/CommonUtils.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>

namespace {

enum ConfigResult {
    ConfigRead = 0,
    ConfigMissing = 3,
    ConfigReaderUnbound = 13,
    ConfigUnopenable = 25
};

// Notes references to entities that no declaration read defines. The reader reports them as
// an error in a document without a DTD, but passes them through as literal text when the
// document names an external DTD (which is never loaded); both now end the read alike.
class UndeclaredEntities : public QXmlStreamEntityResolver
{
public:
    QString resolveUndeclaredEntity(const QString &name) override
    {
        m_first = m_first.isEmpty() ? name : m_first;
        return QString();
    }
    QString first() const { return m_first; }

private:
    QString m_first;
};

} // namespace

int CallLogLogic::ReadXmlInformation()
{
    CALLLOG_TRACE(lcCallLogConfig);
    // Each read starts from empty lists, so a second read neither leaks the old key vector
    // nor rejects every identifier the first read accepted.
    delete m_menuKeys;
    m_menuKeys = new QVector<QString>;
    m_menuItemIds.clear();

    const QString path =
        CallLogUi::resourcePath(CommonUtils::GetPluginLibraryPath(), CallLogUi::ConfigFile);
    if (!QFile::exists(path)) {
        qCWarning(lcCallLogConfig, "File %s does not exist", qPrintable(path));
        return ConfigMissing;
    }

    // Opening a named pipe or a device would wait for a writer that never comes.
    const QFileInfo info(path);
    if (!info.isFile()) {
        qCWarning(lcCallLogConfig, "%s is not a regular file", qPrintable(path));
        return ConfigUnopenable;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcCallLogConfig, "Error open file: %s (%s)", qPrintable(path),
                  qPrintable(file.errorString()));
        return ConfigUnopenable;
    }

    QXmlStreamReader reader(&file);
    int result = ConfigRead;
    if (!reader.device()) {
        qCWarning(lcCallLogConfig, "%s: %s: Stream reader not bind with device", __FILE__,
                  __func__);
        result = ConfigReaderUnbound;
    }
    parseCallLogConfig(reader);
    file.close();
    return result;
}

void CallLogLogic::parseCallLogConfig(QXmlStreamReader &reader)
{
    CALLLOG_TRACE(lcCallLogConfig);
    const QString menuTag = QStringLiteral("menu");
    const QString itemTag = QStringLiteral("item");
    const QString toolBarTag = QStringLiteral("ToolBar");
    const QString resourceAttribute = QStringLiteral("resource");
    const QString idAttribute = QStringLiteral("id");

    UndeclaredEntities undeclared;
    if (!reader.entityResolver())
        reader.setEntityResolver(&undeclared);
    const auto restore = qScopeGuard([&reader, &undeclared] {
        if (reader.entityResolver() == &undeclared)
            reader.setEntityResolver(nullptr);
    });
    const auto next = [&reader, &undeclared]() {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (!undeclared.first().isEmpty() && !reader.hasError()) {
            reader.raiseError(QStringLiteral("Entity '%1' not declared.").arg(undeclared.first()));
            return QXmlStreamReader::Invalid;
        }
        return token;
    };

    // The identifiers kept so far, for a lookup that does not grow with their number.
    QSet<QString> seenIds(m_menuItemIds.cbegin(), m_menuItemIds.cend());
    while (!reader.atEnd()) {
        if (next() != QXmlStreamReader::StartElement || reader.name() != menuTag)
            continue;

        // A menu section ends only at a ToolBar start tag or the end of the document, not at
        // the menu end tag: items between the two still belong to the menu.
        while (!reader.atEnd()) {
            if (next() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == toolBarTag)
                break;
            if (reader.name() != itemTag)
                continue;

            const QXmlStreamAttributes attributes = reader.attributes();
            const QString resource = attributes.value(resourceAttribute).toString();
            const QString id = attributes.value(idAttribute).toString();
            // A repeated identifier, the empty one included, is dropped.
            if (seenIds.contains(id))
                continue;
            seenIds.insert(id);
            m_menuItemIds.append(id);
            if (!CALLLOG_REQUIRE(lcCallLogConfig, m_menuKeys))
                return;
            m_menuKeys->append(resource);
        }
    }
    if (reader.hasError()) {
        qCDebug(lcCallLogConfig, "Config.xml: %s at line %lld", qPrintable(reader.errorString()),
                qlonglong(reader.lineNumber()));
    }
}
