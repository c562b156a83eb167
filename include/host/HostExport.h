/*
 * Marks host classes for export when HOSTCORE_LIBRARY is defined, otherwise for import.
 */
#ifndef HOST_HOSTEXPORT_H
#define HOST_HOSTEXPORT_H

#include <QtCore/qglobal.h>

#if defined(HOSTCORE_LIBRARY)
#define HOSTCORE_EXPORT Q_DECL_EXPORT
#else
#define HOSTCORE_EXPORT Q_DECL_IMPORT
#endif

#endif // HOST_HOSTEXPORT_H
