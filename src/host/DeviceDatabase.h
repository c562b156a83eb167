#ifndef HOST_APP_DEVICEDATABASE_H
#define HOST_APP_DEVICEDATABASE_H

#include <QtCore/QString>

// The simulated device's database: opened through the device service's control API before
// the plug-in starts, and closed after it has gone.
class DeviceDatabase
{
public:
    DeviceDatabase() = default;
    ~DeviceDatabase();
    DeviceDatabase(const DeviceDatabase &) = delete;
    DeviceDatabase &operator=(const DeviceDatabase &) = delete;

    // The default file in the user's data folder ("dialbridge/device.db").
    static QString defaultPath();

    // Opens path (absolute), creating its folder when it is the default one. A file that did
    // not exist before is seeded with the demo history and phone book when seedNew is set.
    // On failure error says why (naming the file) and status is the device service's status
    // (DSC_ERR_IN_USE, DSC_ERR_CORRUPT ...).
    bool open(const QString &path, bool createFolder, bool seedNew, QString *error,
              int *status = nullptr);
    void close();
    // Opens an existing database for reading only: nothing is written, every change is
    // refused (DSC_ERR_READ_ONLY).
    bool openReadOnly(const QString &path, QString *error, int *status = nullptr);

    // Where moveAside would keep the database at path now: the first of "<path>.damaged",
    // "<path>.damaged-2" ... that names nothing (no link either), nor its journal companions.
    static QString asideName(const QString &path);
    // Renames a damaged database (and its journal companions) to target, so that path can start
    // empty. Nothing that has one of those names is replaced or followed: then it fails.
    static bool moveAside(const QString &path, const QString &target, QString *error);

    bool isOpen() const { return m_open; }
    bool isReadOnly() const { return m_readOnly; }
    bool wasSeeded() const { return m_seeded; }
    const QString &path() const { return m_path; }

private:
    QString m_path;
    bool m_open = false;
    bool m_seeded = false;
    bool m_readOnly = false;
};

// Text of a device service status for messages ("database error (4)").
QString deviceStatusText(int status);

#endif // HOST_APP_DEVICEDATABASE_H
