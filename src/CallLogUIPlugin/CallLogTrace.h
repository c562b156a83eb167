#ifndef CALLLOGTRACE_H
#define CALLLOGTRACE_H

// The plug-in's logging: one category per subsystem, all under "dialbridge.calllog".
// Enable with QT_LOGGING_RULES="dialbridge.calllog.*.debug=true".

#include <QtCore/QLoggingCategory>
#include <QtCore/QTime>

Q_DECLARE_LOGGING_CATEGORY(lcCallLogPlugin)  // "dialbridge.calllog.plugin": the plug-in object
Q_DECLARE_LOGGING_CATEGORY(lcCallLogLogic)   // "dialbridge.calllog.logic": the data service
Q_DECLARE_LOGGING_CATEGORY(lcCallLogSdk)     // "dialbridge.calllog.sdk": calls into the device service
Q_DECLARE_LOGGING_CATEGORY(lcCallLogConfig)  // "dialbridge.calllog.config": Config.xml
Q_DECLARE_LOGGING_CATEGORY(lcCallLogWindow)  // "dialbridge.calllog.window": the window and its widgets

namespace CallLogTrace {

// Logs "Start: <time>: <file>: <function> <line>" on construction and the matching "End  : ..."
// line when the scope ends. Costs one category check when the category is off.
class Scope
{
public:
    Scope(const QLoggingCategory& category, const char* file, const char* function, int line)
        : m_category(category.isDebugEnabled() ? &category : nullptr),
          m_file(file), m_function(function), m_line(line)
    {
        if (m_category)
            QMessageLogger(m_file, m_line, m_function, m_category->categoryName()).debug(
                "Start: %s: %s: %s %d", qPrintable(now()), m_file, m_function, m_line);
    }
    ~Scope()
    {
        if (m_category)
            QMessageLogger(m_file, m_line, m_function, m_category->categoryName()).debug(
                "End  : %s: %s: %s %d", qPrintable(now()), m_file, m_function, m_line);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    static QString now() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz")); }

    const QLoggingCategory* m_category;
    const char* m_file;
    const char* m_function;
    int m_line;
};

} // namespace CallLogTrace

#define CALLLOG_TRACE_CONCAT2(a, b) a##b
#define CALLLOG_TRACE_CONCAT(a, b) CALLLOG_TRACE_CONCAT2(a, b)

// Entry/exit pair for the enclosing scope.
#define CALLLOG_TRACE(category) \
    const CallLogTrace::Scope CALLLOG_TRACE_CONCAT(callLogTraceScope_, __LINE__)( \
        category(), __FILE__, __func__, __LINE__)

// The guard line logged when a required object or argument is missing.
#define CALLLOG_ARG_NULL(category) \
    qCDebug(category, "Arg is NULL: %s: %s: %s %d", \
            qPrintable(QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz"))), \
            __FILE__, __func__, __LINE__)

// Brackets a call into the device service: "=======>" before, "<=======" with its status after.
#define CALLLOG_SDK_BEFORE(name) qCDebug(lcCallLogSdk, "=======> %s", name)
#define CALLLOG_SDK_AFTER(name, status) qCDebug(lcCallLogSdk, "<======= %s returned %d", name, int(status))

#endif // CALLLOGTRACE_H
