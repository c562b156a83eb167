/*
 * Exports the peer classes when PEERS_LIBRARY is defined, otherwise imports them.
 */
#ifndef PEERS_PEERSEXPORT_H
#define PEERS_PEERSEXPORT_H
#include <QtCore/qglobal.h>

#if defined(PEERS_LIBRARY)
#define PEERS_EXPORT Q_DECL_EXPORT
#else
#define PEERS_EXPORT Q_DECL_IMPORT
#endif

#endif // PEERS_PEERSEXPORT_H
