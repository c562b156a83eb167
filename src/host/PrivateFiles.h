#ifndef HOST_APP_PRIVATEFILES_H
#define HOST_APP_PRIVATEFILES_H

#include <QtCore/QString>
#include <QtCore/QStringList>

// The files the host keeps for the user (the device database, the settings) are the user's
// alone: folders it creates are 0700 and files 0600 whatever the umask, and nothing it moves
// or creates follows a symbolic link or replaces a file that is there.
namespace PrivateFiles {

// Creates folder and each missing folder above it, 0700. Folders that exist keep their mode.
bool makeFolder(const QString &folder, QString *error);
// Creates file empty and 0600 when nothing is there (a dangling link is something).
bool createFile(const QString &file, QString *error);
// Renames from to exactly to, and fails (errno EEXIST) when anything has that name.
bool renameNoReplace(const QString &from, const QString &to);
// The first of base, base-2, base-3 ... that names nothing, together with each of base's
// companions (base + suffix).
QString freeName(const QString &base, const QStringList &suffixes = {});

} // namespace PrivateFiles

#endif // HOST_APP_PRIVATEFILES_H
