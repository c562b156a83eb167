#ifndef HOST_APP_HOSTTEXT_H
#define HOST_APP_HOSTTEXT_H

#include <QtCore/QString>

// The host's own texts go through the host's translation service like the plug-in's, in the
// context "DialBridgeHost"; the English text is the key, so an untranslated text shows as is.
QString hostText(const char *english);

inline constexpr char HostTextContext[] = "DialBridgeHost";

#endif // HOST_APP_HOSTTEXT_H
