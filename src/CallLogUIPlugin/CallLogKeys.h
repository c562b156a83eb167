#ifndef CALLLOGKEYS_H
#define CALLLOGKEYS_H

#include "CallLogExport.h"

#include <QtCore/QStringList>

namespace CallLogKeys {

// Every language key of the window, declared once with its translation context so that
// lupdate finds them: the code builds most keys at run time or reads them from Config.xml.
CALLLOG_EXPORT QStringList all();

} // namespace CallLogKeys

#endif // CALLLOGKEYS_H
