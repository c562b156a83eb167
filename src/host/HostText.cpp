#include "HostText.h"

#include <host/Change.h>

QString hostText(const char *english)
{
    return Change::tr(QString::fromUtf8(english), QLatin1String(HostTextContext));
}
