/*
 * Opens, seeds and closes the one database that the device service holds for the process, and
 * moves a damaged file out of the way. Both open methods close what was open, call the service,
 * and turn a failure into a message for the caller. The member flags mirror the service's state
 * and change only after its calls succeed, except that close clears them whatever the service
 * answers. The static methods for moving a file use no object state.
 */
#include "DeviceDatabase.h"

#include "HostLog.h"
#include "PrivateFiles.h"

#include <devservice/devservice_control.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <cerrno>
#include <cstring>

// A status without a case here reads "failure"; its number still follows in brackets, so the
// message stays traceable.
QString deviceStatusText(int status)
{
    const char *text = "failure";
    switch (status) {
    case DSC_OK:
        text = "success";
        break;
    case DSC_ERR_NOT_OPEN:
        text = "no database open";
        break;
    case DSC_ERR_INVALID_ARG:
        text = "invalid argument";
        break;
    case DSC_ERR_NOT_FOUND:
        text = "not found";
        break;
    case DSC_ERR_DATABASE:
        text = "database error";
        break;
    case DSC_ERR_ALREADY_OPEN:
        text = "already open";
        break;
    case DSC_ERR_TIMEOUT:
        text = "timed out";
        break;
    case DSC_ERR_IN_USE:
        text = "in use by another process";
        break;
    case DSC_ERR_CORRUPT:
        text = "damaged";
        break;
    case DSC_ERR_READ_ONLY:
        text = "opened for reading only";
        break;
    default:
        break;
    }
    return QStringLiteral("%1 (%2)").arg(QLatin1String(text)).arg(status);
}

DeviceDatabase::~DeviceDatabase()
{
    close();
}

QString DeviceDatabase::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/dialbridge/device.db");
}

namespace {
// Suffixes of the files SQLite keeps beside a database. The free name is checked against them, and
// moveAside renames the same set.
const QStringList kCompanions = {QStringLiteral("-wal"), QStringLiteral("-shm"),
                                 QStringLiteral("-journal")};
} // namespace

QString DeviceDatabase::asideName(const QString &path)
{
    return PrivateFiles::freeName(path + QStringLiteral(".damaged"), kCompanions);
}

bool DeviceDatabase::moveAside(const QString &path, const QString &target, QString *error)
{
    // Never QFile::rename: where the name is taken (a link pointing elsewhere, say) it copies
    // the file through whatever is there.
    if (!PrivateFiles::renameNoReplace(path, target)) {
        // Copied at once, because building the message may itself change errno.
        const int err = errno;
        *error = QStringLiteral("cannot move the damaged device database %1 aside to %2: %3")
                     .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(target),
                          QString::fromLocal8Bit(std::strerror(err)));
        return false;
    }
    // The journal belongs to the damaged file and goes with it. One that cannot follow stays:
    // the device service never reads a journal of another file into the new one.
    for (const QString &suffix : kCompanions) {
        // exists() follows links and is false for a dangling one, so isSymLink() is asked as well.
        if (QFileInfo(path + suffix).exists() || QFileInfo(path + suffix).isSymLink()) {
            if (!PrivateFiles::renameNoReplace(path + suffix, target + suffix))
                qCWarning(lcHostApp) << "cannot move" << path + suffix << "aside to"
                                     << target + suffix << ":" << std::strerror(errno);
        }
    }
    return true;
}

bool DeviceDatabase::open(const QString &path, bool createFolder, bool seedNew, QString *error,
                          int *statusOut)
{
    // Lets the code below set a status whether or not the caller passed a place for it.
    int ignored = DSC_OK;
    int &result = statusOut ? *statusOut : ignored;
    result = DSC_OK;
    // Whatever was open is closed first, so a failed open leaves this object with no database.
    close();
    m_seeded = false;
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(path);
    // The call history is the user's alone (the database file itself is created 0600).
    QString why;
    if (createFolder && !PrivateFiles::makeFolder(file.absolutePath(), &why)) {
        *error = QStringLiteral("cannot create the folder %1 for the device database: %2")
                     .arg(QDir::toNativeSeparators(file.absolutePath()), why);
        return false;
    }
    // A file that is there but empty is what an interrupted first start leaves: seed it too.
    const bool fresh = !file.exists() || file.size() == 0;

    // Whether the file is fresh has to be settled before this call, since opening can create it.
    const int status = DSC_Open(QFile::encodeName(path).constData());
    if (status != DSC_OK) {
        result = status;
        // Zeroed, so that an empty reason can be told apart and the general text with the path is
        // used instead.
        char reason[1024] = {};
        DSC_OpenError(reason, int(sizeof reason));
        *error = reason[0] ? QString::fromUtf8(reason)
                           : QStringLiteral("cannot open the device database %1: %2")
                                 .arg(shown, deviceStatusText(status));
        return false;
    }
    // Set before seeding: close() does nothing while m_open is false, and the failure path below
    // depends on it.
    m_open = true;
    m_path = path;

    if (fresh && seedNew) {
        const auto now = static_cast<uint32_t>(QDateTime::currentSecsSinceEpoch());
        const int seed = DSC_SeedDemo(now);
        if (seed != DSC_OK) {
            *error = QStringLiteral("cannot fill the new device database %1: %2")
                         .arg(shown, deviceStatusText(seed));
            result = seed;
            close();
            return false;
        }
        m_seeded = true;
        qCDebug(lcHostApp) << "seeded the new device database" << path;
    }
    qCDebug(lcHostApp) << "device database open:" << path;
    return true;
}

// Neither creates the folder nor seeds, as both would write.
bool DeviceDatabase::openReadOnly(const QString &path, QString *error, int *statusOut)
{
    close();
    m_seeded = false;
    const int status = DSC_OpenReadOnly(QFile::encodeName(path).constData());
    if (statusOut)
        *statusOut = status;
    if (status != DSC_OK) {
        char reason[1024] = {};
        DSC_OpenError(reason, int(sizeof reason));
        *error = reason[0] ? QString::fromUtf8(reason)
                           : QStringLiteral("cannot open the device database %1: %2")
                                 .arg(QDir::toNativeSeparators(path), deviceStatusText(status));
        return false;
    }
    m_open = true;
    m_readOnly = true;
    m_path = path;
    qCDebug(lcHostApp) << "device database open for reading only:" << path;
    return true;
}

// Can be called repeatedly; the destructor relies on that. The object counts as closed even when
// the service reports an error, which is only logged. m_path and m_seeded keep their values until
// the next open.
void DeviceDatabase::close()
{
    if (!m_open)
        return;
    m_readOnly = false;
    const int status = DSC_Close();
    if (status != DSC_OK)
        qCWarning(lcHostApp) << "closing the device database:" << deviceStatusText(status);
    m_open = false;
}
