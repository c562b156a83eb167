#ifndef HOST_APP_HOSTTEXT_H
#define HOST_APP_HOSTTEXT_H

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

// The host's own texts, in the context "DialBridgeHost"; the English text is the source, so
// an untranslated text shows as is. The translations are the host core's catalogues, which
// Change::SetLanguage installs in the application. Texts in code are HostTr::tr("..."), and
// texts kept in tables are marked QT_TRANSLATE_NOOP("DialBridgeHost", "...") and looked up
// with hostText(): both forms are what lupdate reads.
struct HostTr
{
    Q_DECLARE_TR_FUNCTIONS(DialBridgeHost)
};

inline constexpr char HostTextContext[] = "DialBridgeHost";

// The translation of a text marked in a table.
QString hostText(const char *english);

// A phone number or another left-to-right run (a count, a status code) inside a translated
// sentence: isolated so that a right-to-left layout does not reorder it with the words.
QString hostLeftToRight(const QString &text);
// An id or a status code in the language's digits, without group separators.
QString hostDigits(qint64 value);
// A name: isolated with its own direction.
QString hostName(const QString &text);

#endif // HOST_APP_HOSTTEXT_H
