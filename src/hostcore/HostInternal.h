#ifndef HOSTCORE_HOSTINTERNAL_H
#define HOSTCORE_HOSTINTERNAL_H

#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

Q_DECLARE_LOGGING_CATEGORY(lcHostCore)

namespace HostInternal {

// The translation of key in whichever loaded context has one (message box buttons are
// shared by every plug-in); the key itself when none has.
QString translateAnyContext(const QString &key);

} // namespace HostInternal

#endif // HOSTCORE_HOSTINTERNAL_H
