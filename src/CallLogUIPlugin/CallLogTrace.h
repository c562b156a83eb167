#ifndef CALLLOGTRACE_H
#define CALLLOGTRACE_H

// The plug-in's logging: one category per subsystem, all under "dialbridge.calllog".
// Enable with QT_LOGGING_RULES="dialbridge.calllog.*.debug=true".

#include <QtCore/QByteArray>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTime>

Q_DECLARE_LOGGING_CATEGORY(lcCallLogPlugin) // "dialbridge.calllog.plugin": the plug-in object
Q_DECLARE_LOGGING_CATEGORY(lcCallLogLogic)  // "dialbridge.calllog.logic": the data service
Q_DECLARE_LOGGING_CATEGORY(lcCallLogSdk) // "dialbridge.calllog.sdk": calls into the device service
Q_DECLARE_LOGGING_CATEGORY(lcCallLogConfig) // "dialbridge.calllog.config": Config.xml
Q_DECLARE_LOGGING_CATEGORY(
    lcCallLogWindow) // "dialbridge.calllog.window": the window and its widgets

namespace CallLogTrace {

// The time of day as every log line carries it, "hh:mm:ss:zzz".
inline QByteArray timeOfDay()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz")).toLatin1();
}

// True when every object is there; otherwise logs the guard line ("Arg is NULL: ...") for
// the caller and answers false. Use through CALLLOG_REQUIRE.
template<typename... Objects>
bool present(const QLoggingCategory &category, const char *file, const char *function, int line,
             const Objects &...objects)
{
    const bool all = (... && static_cast<bool>(objects));
    if (!all && category.isDebugEnabled()) {
        QMessageLogger(file, line, function, category.categoryName())
            .debug("Arg is NULL: %s: %s: %s %d", timeOfDay().constData(), file, function, line);
    }
    return all;
}

// Logs "Start: <time>: <file>: <function> <line>" on construction and the matching "End  : ..."
// line when the scope ends. Costs one category check when the category is off.
class Scope
{
public:
    Scope(const QLoggingCategory &category, const char *file, const char *function, int line)
        : m_category(category.isDebugEnabled() ? &category : nullptr),
          m_file(file),
          m_function(function),
          m_line(line)
    {
        if (m_category)
            QMessageLogger(m_file, m_line, m_function, m_category->categoryName())
                .debug("Start: %s: %s: %s %d", now().constData(), m_file, m_function, m_line);
    }
    ~Scope()
    {
        if (m_category)
            QMessageLogger(m_file, m_line, m_function, m_category->categoryName())
                .debug("End  : %s: %s: %s %d", now().constData(), m_file, m_function, m_line);
    }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    static QByteArray now() { return timeOfDay(); }

    const QLoggingCategory *m_category;
    const char *m_file;
    const char *m_function;
    int m_line;
};

// The body of CALLLOG_SDK_CALL.
template<typename Call>
int sdkCall(const char *name, Call call)
{
    qCDebug(lcCallLogSdk, "=======> %s", name);
    const int status = int(call());
    qCDebug(lcCallLogSdk, "<======= %s returned %d", name, status);
    return status;
}

} // namespace CallLogTrace

#define CALLLOG_TRACE_CONCAT2(a, b) a##b
#define CALLLOG_TRACE_CONCAT(a, b) CALLLOG_TRACE_CONCAT2(a, b)

// Entry/exit pair for the enclosing scope.
#define CALLLOG_TRACE(category) \
    const CallLogTrace::Scope CALLLOG_TRACE_CONCAT(callLogTraceScope_, __LINE__)( \
        category(), __FILE__, __func__, __LINE__)

// A line of the four-part form: format takes the time of day, file, function and line.
#define CALLLOG_LINE(category, format) \
    qCDebug(category, format, CallLogTrace::timeOfDay().constData(), __FILE__, __func__, __LINE__)

// The guard line logged when a required object or argument is missing.
#define CALLLOG_ARG_NULL(category) CALLLOG_LINE(category, "Arg is NULL: %s: %s: %s %d")

// Guard first, then the work: if (!CALLLOG_REQUIRE(lcCallLogWindow, m_a, m_b)) return;
#define CALLLOG_REQUIRE(category, ...) \
    CallLogTrace::present(category(), __FILE__, __func__, __LINE__, __VA_ARGS__)

// The lighter forms: "Start of <file>: <function>: <line>: " and its end.
#define CALLLOG_START_OF(category) \
    qCDebug(category, "Start of %s: %s: %d: ", __FILE__, __func__, __LINE__)
#define CALLLOG_END_OF(category) \
    qCDebug(category, "End of %s: %s: %d: ", __FILE__, __func__, __LINE__)

// The plug-in object's forms: file, operation, line and time of day.
#define CALLLOG_PLUGIN_LINE(format) \
    qCDebug(lcCallLogPlugin, format, __FILE__, __func__, __LINE__, \
            CallLogTrace::timeOfDay().constData())
#define CALLLOG_PLUGIN_START() CALLLOG_PLUGIN_LINE("Start File:%s %s: %d: %s:")
#define CALLLOG_PLUGIN_END() CALLLOG_PLUGIN_LINE("End File: %s: %s: %d: %s:")
#define CALLLOG_PLUGIN_RETURNED() CALLLOG_PLUGIN_LINE("Returned from File: %s %s: %d: %s:")

// Calls a device service function between its log lines, "=======> <name>" before and
// "<======= <name> returned <status>" after, and gives its status:
//     const int status = CALLLOG_SDK_CALL(UTPS_CallLogSrv_DelCallLog, id);
#define CALLLOG_SDK_CALL(function, ...) \
    CallLogTrace::sdkCall(#function, [&] { return function(__VA_ARGS__); })

#endif // CALLLOGTRACE_H
