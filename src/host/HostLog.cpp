/*
 * Defines the logging category, with warnings and worse enabled by default.
 */
#include "HostLog.h"

Q_LOGGING_CATEGORY(lcHostApp, "dialbridge.host.app", QtWarningMsg)
