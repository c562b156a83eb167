#ifndef HOST_APP_HOSTLOG_H
#define HOST_APP_HOSTLOG_H

#include <QtCore/QLoggingCategory>

// The host application's own category; quiet unless --verbose or QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcHostApp)

#endif // HOST_APP_HOSTLOG_H
