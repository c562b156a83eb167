#include "HostSettings.h"

#include "HostLog.h"
#include "PrivateFiles.h"

#include <host/CommonUtils.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

#include <sys/stat.h>

#include <cerrno>

namespace {

const QString kGroup = QStringLiteral("callui");
const QString kVoice = QStringLiteral("callvoice");
const QString kVideo = QStringLiteral("callvideo");

void write(const QString &key, bool supported)
{
    QSettings settings(CommonUtils::SettingsFile(), QSettings::IniFormat);
    settings.beginGroup(kGroup);
    settings.setValue(key, supported ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

QString HostSettings::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/dialbridge/host.ini");
}

namespace {
QString g_keptBadFile;
} // namespace

bool HostSettings::use(const QString &file, QString *error)
{
    g_keptBadFile.clear();
    const QString folder = QFileInfo(file).absolutePath();
    QString why;
    if (!PrivateFiles::makeFolder(folder, &why)) {
        *error = QStringLiteral("cannot create the settings folder %1: %2")
                     .arg(QDir::toNativeSeparators(folder), why);
        return false;
    }
    // A new file is the user's alone; QSettings keeps the mode of the file it rewrites.
    if (!PrivateFiles::createFile(file, &why)) {
        *error = QStringLiteral("cannot create the settings file: %1").arg(why);
        return false;
    }
    // Reading a named pipe would wait for a writer that never comes, a device is no settings
    // file, and a link to nothing would be written through.
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = QStringLiteral("the settings file %1 is not a regular file; remove it or "
                                "replace it with one")
                     .arg(QDir::toNativeSeparators(file));
        qCWarning(lcHostApp).noquote() << *error;
        return false;
    }
    CommonUtils::SetSettingsFile(file);

    // QSettings parses a section of the file when a key of it is first asked for, and only
    // then knows whether it could; asking for every key parses them all.
    QSettings::Status readStatus = QSettings::NoError;
    {
        QSettings existing(file, QSettings::IniFormat);
        existing.allKeys();
        readStatus = existing.status();
    }
    if (readStatus == QSettings::AccessError) {
        *error =
            QStringLiteral("cannot read the settings file %1").arg(QDir::toNativeSeparators(file));
        return false;
    }
    if (readStatus == QSettings::FormatError) {
        // Whatever the user had in it stays there to look at, beside what an earlier start
        // kept; the host starts with defaults.
        const QString kept = PrivateFiles::freeName(file + QStringLiteral(".bad"));
        if (!PrivateFiles::renameNoReplace(file, kept)) {
            *error = QStringLiteral("the settings file %1 is not a settings file (format "
                                    "error), and it cannot be moved aside to %2")
                         .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(kept));
            return false;
        }
        g_keptBadFile = kept;
        qCWarning(lcHostApp).noquote()
            << QStringLiteral("the settings file %1 is not a settings file (format error); it "
                              "was kept as %2 and the default settings were written")
                   .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(kept));
    }

    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    for (const QString &key : {kVoice, kVideo}) {
        if (!settings.contains(key))
            settings.setValue(key, QStringLiteral("1"));
    }
    settings.endGroup();
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        *error =
            QStringLiteral("cannot write the settings file %1").arg(QDir::toNativeSeparators(file));
        return false;
    }
    return true;
}

QString HostSettings::keptBadFile()
{
    return g_keptBadFile;
}

bool HostSettings::voiceCallsSupported()
{
    return CommonUtils::GetSettings(kGroup, kVoice) == QLatin1String("1");
}

bool HostSettings::videoCallsSupported()
{
    return CommonUtils::GetSettings(kGroup, kVideo) == QLatin1String("1");
}

void HostSettings::setVoiceCallsSupported(bool supported)
{
    write(kVoice, supported);
}

void HostSettings::setVideoCallsSupported(bool supported)
{
    write(kVideo, supported);
}

QString HostSettings::language()
{
    return CommonUtils::GetSettings(QStringLiteral("host"), QStringLiteral("language"));
}

void HostSettings::setLanguage(const QString &language)
{
    QSettings settings(CommonUtils::SettingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("host/language"), language);
}
