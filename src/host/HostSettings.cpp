#include "HostSettings.h"

#include <host/CommonUtils.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

namespace {

const QString kGroup = QStringLiteral("callui");
const QString kVoice = QStringLiteral("callvoice");
const QString kVideo = QStringLiteral("callvideo");

void write(const QString& key, bool supported)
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

bool HostSettings::use(const QString& file, QString* error)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create the settings folder %1")
                     .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    CommonUtils::SetSettingsFile(file);
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    for (const QString& key : {kVoice, kVideo}) {
        if (!settings.contains(key))
            settings.setValue(key, QStringLiteral("1"));
    }
    settings.endGroup();
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        *error = QStringLiteral("cannot write the settings file %1")
                     .arg(QDir::toNativeSeparators(file));
        return false;
    }
    return true;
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

void HostSettings::setLanguage(const QString& language)
{
    QSettings settings(CommonUtils::SettingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("host/language"), language);
}
