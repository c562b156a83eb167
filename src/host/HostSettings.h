#ifndef HOST_APP_HOSTSETTINGS_H
#define HOST_APP_HOSTSETTINGS_H

#include <QtCore/QString>

// The host's settings file (INI in the user's config folder) and the call support keys the
// call log reads: group "callui", keys "callvoice" and "callvideo", "1" meaning supported.
namespace HostSettings {

QString defaultFile();
// Points the host core at file and writes the call support keys that are missing (both
// supported), so a first start can place calls. A file that cannot be parsed is kept beside
// it as file + ".bad" (".bad-2" ... when that exists) and replaced by the defaults;
// keptBadFile() then names it. A new file and its folders are private to the user; a file
// that is not a regular one (a named pipe, a folder) is refused.
bool use(const QString &file, QString *error);
// Where the last use() kept a settings file it could not parse; empty when it could.
QString keptBadFile();

bool voiceCallsSupported();
bool videoCallsSupported();
void setVoiceCallsSupported(bool supported);
void setVideoCallsSupported(bool supported);

// The language the user chose last (group "host", key "language"); empty when none.
QString language();
void setLanguage(const QString &language);

} // namespace HostSettings

#endif // HOST_APP_HOSTSETTINGS_H
