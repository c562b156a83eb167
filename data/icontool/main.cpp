// Renders the application icon from its SVG drawing into the hicolor theme's PNG sizes:
// <output>/<size>x<size>/apps/<name>.png for every size given.
// Usage: dialbridge-icontool <icon.svg> <output directory> <size>...

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <cstdio>

// The drawing is parsed once and painted afresh for each size. Sizes are handled in order and the
// first failure ends the run, so files already written for earlier sizes stay. The exit status is
// 2 for wrong arguments and 1 for a drawing, folder or file that fails.
int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: dialbridge-icontool ICON.svg OUTPUT_DIR SIZE...\n");
        return 2;
    }
    // QSvgRenderer paints text and gradients through QtGui, which wants an application
    // object; nothing is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plug-in is chosen during construction, so the variable has to be set before
    // this line.
    QGuiApplication app(argc, argv);

    const QString source = QString::fromLocal8Bit(argv[1]);
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "dialbridge-icontool: %s is not a readable SVG drawing\n", argv[1]);
        return 1;
    }
    // Only the last suffix is dropped: "a.b.svg" gives "a.b".
    const QString name = QFileInfo(source).completeBaseName();
    const QDir output(QString::fromLocal8Bit(argv[2]));

    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size <= 0 || size > 1024) {
            std::fprintf(stderr, "dialbridge-icontool: bad size \"%s\"\n", argv[i]);
            return 2;
        }
        // Both markers take the same number, so 48 gives "48x48/apps".
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!output.mkpath(folder)) {
            std::fprintf(stderr, "dialbridge-icontool: cannot create %s\n",
                         qUtf8Printable(output.filePath(folder)));
            return 1;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, which would show wherever the drawing paints
        // nothing.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(0, 0, size, size));
        }
        const QString file =
            output.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (!image.save(file, "PNG")) {
            std::fprintf(stderr, "dialbridge-icontool: cannot write %s\n", qUtf8Printable(file));
            return 1;
        }
    }
    return 0;
}
