/*
 * Defines the plug-in's five logging categories, whose QtWarningMsg threshold keeps their debug
 * lines silent until a logging rule enables them.
 */
#include "CallLogTrace.h"

Q_LOGGING_CATEGORY(lcCallLogPlugin, "dialbridge.calllog.plugin", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCallLogLogic, "dialbridge.calllog.logic", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCallLogSdk, "dialbridge.calllog.sdk", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCallLogConfig, "dialbridge.calllog.config", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCallLogWindow, "dialbridge.calllog.window", QtWarningMsg)
