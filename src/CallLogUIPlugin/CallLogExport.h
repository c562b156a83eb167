/*
 * Exports marked symbols when CALLLOGUIPLUGIN_LIBRARY is defined, and imports them otherwise.
 */
#ifndef CALLLOGEXPORT_H
#define CALLLOGEXPORT_H

#include <QtCore/qglobal.h>

#if defined(CALLLOGUIPLUGIN_LIBRARY)
#define CALLLOG_EXPORT Q_DECL_EXPORT
#else
#define CALLLOG_EXPORT Q_DECL_IMPORT
#endif

#endif // CALLLOGEXPORT_H
