// Starts the real host application on a real X server (xvfb-run) over a private demo
// database, lets it write its screenshot, and checks what a person would see: a window of the
// default size that shows the call history, not a blank or an error screen.

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <cstdio>

namespace {
// CTest's SKIP_RETURN_CODE for this test: only when no X server can be started here.
constexpr int kSkipped = 77;
// The host's default window size.
constexpr int kWidth = 1180;
constexpr int kHeight = 700;
} // namespace

class tst_HostSmoke : public QObject
{
    Q_OBJECT

private slots:
    void screenshotShowsHistory();
};

void tst_HostSmoke::screenshotShowsHistory()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString shot = tmp.filePath(QStringLiteral("host.png"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the real xcb platform on the X server
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), tmp.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));

    QProcess host;
    host.setProcessEnvironment(env);
    host.setProcessChannelMode(QProcess::SeparateChannels);
    host.start(QStringLiteral("xvfb-run"),
               {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"),
                QStringLiteral(HOST_BINARY), QStringLiteral("--device-db"),
                tmp.filePath(QStringLiteral("device.db")), QStringLiteral("--screenshot"), shot});
    QVERIFY(host.waitForStarted());
    QVERIFY(host.waitForFinished(180000));
    const QString out = QString::fromUtf8(host.readAllStandardOutput());
    const QString err = QString::fromUtf8(host.readAllStandardError());
    QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0,
             qPrintable(out + err));

    // The host reports how many rows the shown call list had: the demo history.
    const QRegularExpression rows(QStringLiteral("call list rows shown: (\\d+)"));
    const QRegularExpressionMatch match = rows.match(out);
    QVERIFY2(match.hasMatch(), qPrintable(out));
    QVERIFY2(match.captured(1).toInt() > 0, qPrintable(out));

    QImage image;
    QVERIFY2(image.load(shot, "PNG"), qPrintable(shot));
    QCOMPARE(image.size(), QSize(kWidth, kHeight));

    // Text, icons and frames give many colours; a blank or single-colour error screen few.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    QVERIFY2(colours.size() > 16, qPrintable(QString::number(colours.size())));
    // The left half holds the embedded call log: it is not one flat area either.
    QSet<QRgb> left;
    for (int y = 40; y < image.height() - 40; y += 3) {
        for (int x = 0; x < image.width() / 2; x += 3)
            left.insert(image.pixel(x, y));
    }
    QVERIFY2(left.size() > 8, qPrintable(QString::number(left.size())));
}

int main(int argc, char *argv[])
{
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        std::printf(
            "SKIP: xvfb-run or Xvfb is not installed (scripts/setup-deps.sh installs them)\n");
        return kSkipped;
    }
    QGuiApplication app(argc, argv);
    tst_HostSmoke test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostsmoke.moc"
