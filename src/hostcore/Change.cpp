#include <host/Change.h>
#include <host/CommonUtils.h>

#include "HostInternal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QReadWriteLock>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtCore/QTranslator>
#include <QtGui/QGuiApplication>

#include <memory>
#include <vector>

// Translations live in <home>/translations/<context>_<language>.qm, for example
// "CallLogUIPlugin_de.qm" for the context "CallLogUIPlugin"; the source text of every
// message is its language key.

namespace {

struct Catalogue
{
    QString context;
    std::unique_ptr<QTranslator> translator;
};

QReadWriteLock g_lock;
QString g_language; // empty until the first lookup or switch
std::vector<Catalogue> g_catalogues;
// Qt's own texts (key names such as "Strg", standard dialogs) in the language; installed in
// the application only, never searched by tr(). Touched on the application thread alone.
std::vector<std::unique_ptr<QTranslator>> g_qtCatalogues;

const QString kDefaultLanguage = QStringLiteral("en");

// Language names become part of file names: only plain tags such as "de" or "ar".
bool isValidLanguage(const QString &language)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]{2,3}$"));
    return pattern.match(language).hasMatch();
}

QString translationsDir()
{
    return CommonUtils::GetPluginLibraryPath() + QStringLiteral("/translations");
}

std::vector<Catalogue> loadCatalogues(const QString &language)
{
    std::vector<Catalogue> result;
    const QString suffix = QLatin1Char('_') + language + QStringLiteral(".qm");
    const QDir dir(translationsDir());
    const QStringList files = dir.entryList({QLatin1Char('*') + suffix}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(dir.filePath(file))) {
            qCWarning(lcHostCore) << "cannot load translation" << dir.filePath(file);
            continue;
        }
        result.push_back({file.chopped(suffix.size()), std::move(translator)});
    }
    return result;
}

QString qtTranslationsDir()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

// Qt's catalogues for language; none for English, whose texts are Qt's own.
std::vector<std::unique_ptr<QTranslator>> loadQtCatalogues(const QString &language)
{
    std::vector<std::unique_ptr<QTranslator>> result;
    if (language == kDefaultLanguage)
        return result;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_") + language, qtTranslationsDir()))
        result.push_back(std::move(translator));
    else
        qCDebug(lcHostCore) << "no Qt translation for" << language << "in" << qtTranslationsDir();
    return result;
}

void applyLayoutDirection(const QString &language)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QGuiApplication::setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft
                                                                        : Qt::LeftToRight);
}

// Swaps the loaded catalogues for those of language; false (nothing changed) when the
// language has no translation file.
bool switchTo(const QString &language)
{
    std::vector<Catalogue> fresh = loadCatalogues(language);
    if (fresh.empty()) {
        qCWarning(lcHostCore) << "no translations for" << language << "in" << translationsDir();
        return false;
    }
    std::vector<Catalogue> old;
    {
        QWriteLocker lock(&g_lock);
        old.swap(g_catalogues);
        g_catalogues = std::move(fresh);
        g_language = language;
    }
    // Installed in the application too, so Qt's own texts and LanguageChange events follow;
    // that is the application thread's business (a first lookup may come from elsewhere).
    QCoreApplication *app = QCoreApplication::instance();
    if (app && app->thread() == QThread::currentThread()) {
        for (const Catalogue &c : old)
            app->removeTranslator(c.translator.get());
        for (const auto &translator : g_qtCatalogues)
            app->removeTranslator(translator.get());
        g_qtCatalogues = loadQtCatalogues(language);
        for (const auto &translator : g_qtCatalogues)
            app->installTranslator(translator.get());
        QReadLocker lock(&g_lock);
        for (const Catalogue &c : g_catalogues)
            app->installTranslator(c.translator.get());
        // Dates, month names and numbers follow the chosen language, not the system's.
        QLocale::setDefault(QLocale(language));
    }
    return true;
}

void ensureDefaultLoaded()
{
    {
        QReadLocker lock(&g_lock);
        if (!g_language.isEmpty())
            return;
    }
    if (!switchTo(kDefaultLanguage)) {
        QWriteLocker lock(&g_lock);
        if (g_language.isEmpty())
            g_language = kDefaultLanguage; // keys are shown as they are
    }
}

QString lookup(const QString &key, const QString &context)
{
    ensureDefaultLoaded();
    const QByteArray ctx = context.toUtf8();
    const QByteArray src = key.toUtf8();
    QReadLocker lock(&g_lock);
    for (const Catalogue &c : g_catalogues) {
        const QString text = c.translator->translate(ctx.constData(), src.constData());
        if (!text.isEmpty())
            return text;
    }
    return key;
}

} // namespace

QString HostInternal::translateAnyContext(const QString &key)
{
    ensureDefaultLoaded();
    const QByteArray src = key.toUtf8();
    QReadLocker lock(&g_lock);
    for (const Catalogue &c : g_catalogues) {
        const QString text =
            c.translator->translate(c.context.toUtf8().constData(), src.constData());
        if (!text.isEmpty())
            return text.section(QLatin1Char('\t'), 0, 0);
    }
    return key;
}

QString Change::tr(const QString &key, const QString &context)
{
    return lookup(key, context).section(QLatin1Char('\t'), 0, 0);
}

bool Change::tr(const QString &key, const QString &context, QString &text, QKeySequence &sequence)
{
    const QString translation = lookup(key, context);
    const qsizetype tab = translation.indexOf(QLatin1Char('\t'));
    if (tab < 0) {
        text = translation;
        sequence = QKeySequence();
        return false;
    }
    text = translation.left(tab);
    sequence =
        QKeySequence::fromString(translation.mid(tab + 1).trimmed(), QKeySequence::PortableText);
    return !sequence.isEmpty();
}

bool Change::SetLanguage(const QString &language)
{
    if (!isValidLanguage(language)) {
        qCWarning(lcHostCore) << "not a language name:" << language;
        return false;
    }
    if (!switchTo(language))
        return false;
    applyLayoutDirection(language);
    return true;
}

QString Change::Language()
{
    ensureDefaultLoaded();
    QReadLocker lock(&g_lock);
    return g_language;
}

QStringList Change::AvailableLanguages()
{
    QStringList languages;
    const QStringList files =
        QDir(translationsDir()).entryList({QStringLiteral("*_*.qm")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QString language = QFileInfo(file).completeBaseName().section(QLatin1Char('_'), -1);
        if (isValidLanguage(language) && !languages.contains(language))
            languages.append(language);
    }
    languages.sort();
    if (languages.removeAll(kDefaultLanguage) > 0 || languages.isEmpty())
        languages.prepend(kDefaultLanguage);
    return languages;
}
