// The .ts files as lupdate keeps them. Running lupdate over the sources, with the options of
// the update_translations target, must leave every .ts file as it is (a text added, changed,
// moved or dropped in the code shows up here until the files are updated), and every text
// must have a finished translation in every language.

#include "CallLogKeys.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtTest/QTest>

namespace {

// One set file in memory: the lupdate program, its options, the .ts files it updates and the
// sources it scans. A field stays empty when the set file has no line of that kind, so callers
// must check the ones they need.
struct TranslationSet
{
    QString lupdate;
    QStringList options;
    QStringList tsFiles;
    QStringList sources;
};

// Each line is a kind, one space and a value. Unknown kinds are skipped, a second "lupdate" line
// replaces the first, and the other kinds add up in file order. A file that cannot be opened gives
// an empty set.
TranslationSet readSet(const QString &path)
{
    TranslationSet set;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return set;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QString kind = line.section(QLatin1Char(' '), 0, 0);
        // Takes everything after the first space, so a path with spaces stays whole: "ts a b.ts"
        // gives the kind "ts" and the value "a b.ts".
        const QString value = line.section(QLatin1Char(' '), 1);
        if (kind == QLatin1String("lupdate"))
            set.lupdate = value;
        else if (kind == QLatin1String("option"))
            set.options.append(value);
        else if (kind == QLatin1String("ts"))
            set.tsFiles.append(value);
        else if (kind == QLatin1String("source"))
            set.sources.append(value);
    }
    return set;
}

// An unreadable file and an empty one both come back as empty bytes, so a caller that must tell
// success from failure has to test the result.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file with its locations' file names made absolute, so that a copy elsewhere compares
// equal to the original when lupdate found the same texts at the same lines.
QString withAbsoluteLocations(const QString &path)
{
    // Relative locations count from the folder of the .ts file itself: "../src/a.cpp" in a file
    // under /p/tr becomes /p/src/a.cpp.
    const QDir dir = QFileInfo(path).absoluteDir();
    QString text = QString::fromUtf8(readAll(path));
    static const QRegularExpression location(QStringLiteral("filename=\"([^\"]*)\""));
    QString result;
    // The end of the text copied so far. Only the captured name is replaced; the attribute name
    // and quotes around it are carried over with the stretches in between.
    qsizetype last = 0;
    for (const QRegularExpressionMatch &match : location.globalMatch(text)) {
        result += text.mid(last, match.capturedStart(1) - last);
        result += QDir::cleanPath(dir.absoluteFilePath(match.captured(1)));
        last = match.capturedEnd(1);
    }
    result += text.mid(last);
    return result;
}

// The build passes the set files as one string joined by '|'. Empty parts are dropped, so "a|b|"
// gives two names.
QStringList setFiles()
{
    return QString::fromUtf8(DIALBRIDGE_TRANSLATION_SETS)
        .split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

} // namespace

// The first two tests run once per set file and once per .ts file, with rows made from the set
// files. The third needs no set file: it compares the keys written in the plug-in's sources with
// the declared table.
class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void lupdateChangesNothing_data();
    void lupdateChangesNothing();
    void everyTextIsTranslated_data();
    void everyTextIsTranslated();
    void pluginKeysAreDeclared();
};

void tst_Translations::lupdateChangesNothing_data()
{
    QTest::addColumn<QString>("setFile");
    for (const QString &file : setFiles())
        QTest::newRow(qPrintable(QFileInfo(file).completeBaseName())) << file;
    QVERIFY(setFiles().size() >= 2); // the plug-in's and the host's
}

void tst_Translations::lupdateChangesNothing()
{
    QFETCH(QString, setFile);
    const TranslationSet set = readSet(setFile);
    // A set that could not be read is empty and fails here, before lupdate is started with nothing
    // to do.
    QVERIFY2(!set.lupdate.isEmpty() && !set.tsFiles.isEmpty() && !set.sources.isEmpty(),
             qPrintable(setFile));

    // lupdate rewrites .ts files in place, so it is run on copies and the files in the source tree
    // stay untouched.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QStringList copies;
    for (const QString &ts : set.tsFiles) {
        // Copies share one folder under their bare file names. Two .ts files of the same name in a
        // set would collide, and QFile::copy, which does not overwrite, would fail the test.
        const QString copy = work.filePath(QFileInfo(ts).fileName());
        QVERIFY(QFile::copy(ts, copy));
        // QFile::copy takes the permissions along; from a read-only source tree lupdate could not
        // write its copy.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        copies.append(copy);
    }
    QProcess lupdate;
    // Merged, so that the failure message below holds the error output too.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(set.lupdate, QStringList(set.options)
                                   << set.sources << QStringLiteral("-ts") << copies);
    // Also false when the program could not be started; errorString then tells which it was.
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAll().constData());

    for (int i = 0; i < copies.size(); ++i) {
        const QString original = withAbsoluteLocations(set.tsFiles.at(i));
        const QString updated = withAbsoluteLocations(copies.at(i));
        // Without this, two files that could not be read would compare as equal.
        QVERIFY(!original.isEmpty());
        if (original != updated) {
            const QStringList a = original.split(QLatin1Char('\n'));
            const QStringList b = updated.split(QLatin1Char('\n'));
            int line = 0;
            while (line < a.size() && line < b.size() && a.at(line) == b.at(line))
                ++line;
            QFAIL(qPrintable(
                QStringLiteral("lupdate would change %1 at line %2:\n  now:  %3\n  then: %4\n"
                               "Run: cmake --build <build dir> --target update_translations")
                    .arg(set.tsFiles.at(i))
                    .arg(line + 1)
                    .arg(a.value(line), b.value(line))));
        }
    }
}

void tst_Translations::everyTextIsTranslated_data()
{
    QTest::addColumn<QString>("tsFile");
    for (const QString &file : setFiles()) {
        for (const QString &ts : readSet(file).tsFiles)
            QTest::newRow(qPrintable(QFileInfo(ts).fileName())) << ts;
    }
}

// Walks the XML once, relying on a message's source element coming before its translation.
void tst_Translations::everyTextIsTranslated()
{
    QFETCH(QString, tsFile);
    QFile file(tsFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int messages = 0;
    QString source;
    QStringList missing;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            // Reports a parse error if the element has child elements. The same holds for the
            // translation below, so a plural entry with numerusform children ends the loop and
            // fails at hasError.
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText();
            // A finished translation has no type attribute, so any type counts as missing even
            // when there is text: "Call" marked unfinished is listed as "Call (unfinished)".
            if (!type.isEmpty() || text.isEmpty())
                missing.append(source
                               + (type.isEmpty() ? QString()
                                                 : QStringLiteral(" (") + type + QLatin1Char(')')));
        }
    }
    // atEnd() is also true after an error, so a broken file would otherwise pass on the part read
    // before the break.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(messages > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no translation in %1 for: %2")
                                               .arg(tsFile, missing.join(QStringLiteral(", ")))));
}

void tst_Translations::pluginKeysAreDeclared()
{
    // Keys the code builds at run time or reads from Config.xml are invisible to lupdate:
    // each must be in the declared table, or lupdate would drop its translations.
    const QString root = QStringLiteral(DIALBRIDGE_SOURCE_ROOT);
    QStringList files;
    // Without the Subdirectories flag only the folder itself is listed; sources in a folder below
    // it would not be searched.
    QDirIterator sources(root + QStringLiteral("/src/CallLogUIPlugin"),
                         {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
    while (sources.hasNext()) {
        const QString path = sources.next();
        // Left out so that keys written there do not count as used.
        if (!path.endsWith(QLatin1String("/CallLogKeys.cpp")))
            files.append(path);
    }
    files.append(root + QStringLiteral("/plugins/CallLogUIPlugin/Config.xml"));
    // Matches only a complete quoted literal that starts with IDS_, in C++ and in XML attributes
    // alike.
    static const QRegularExpression keyPattern(QStringLiteral("\"(IDS_[A-Za-z0-9_]+)\""));
    const QStringList declared = CallLogKeys::all();
    QStringList undeclared;
    int used = 0;
    for (const QString &path : std::as_const(files)) {
        const QString text = QString::fromUtf8(readAll(path));
        for (const QRegularExpressionMatch &match : keyPattern.globalMatch(text)) {
            const QString key = match.captured(1);
            ++used;
            // A marker in the menu list, never shown.
            if (key != QLatin1String("IDS_SEPARATOR") && !declared.contains(key)
                && !undeclared.contains(key))
                undeclared.append(key);
        }
    }
    // Counts every occurrence, repeats included. It fails when the paths or the pattern find next
    // to nothing, which would otherwise look like a clean result.
    QVERIFY(used > 20);
    QVERIFY2(undeclared.isEmpty(), qPrintable(undeclared.join(QStringLiteral(", "))));
}

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
