// Draws the call log plug-in's images: tree and list icons and the toolbar buttons, each at
// 16 px and as a 2x variant ("name@2x.png"). Everything is painted here, so the images need
// no outside source. Usage: calllog-imagetool <output directory>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <functional>

namespace {

// All drawings use a 32 x 32 design grid; the painter scales it to the image size.
using Drawing = std::function<void(QPainter &)>;

const QColor kInk(0x37, 0x47, 0x4f);
const QColor kGreen(0x2e, 0x7d, 0x32);
const QColor kRed(0xc6, 0x28, 0x28);
const QColor kBlue(0x15, 0x65, 0xc0);
const QColor kGrey(0x90, 0x9a, 0xa0);
const QColor kAmber(0xf9, 0xa8, 0x25);

QPen pen(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A telephone handset in the lower left part of the grid.
void handset(QPainter &p, const QColor &color)
{
    QPainterPath path;
    path.moveTo(6, 7);
    path.cubicTo(3, 10, 4, 17, 10, 23);
    path.cubicTo(16, 29, 22, 30, 25, 27);
    path.lineTo(21, 22);
    path.lineTo(17, 24);
    path.cubicTo(14, 22, 11, 19, 9, 16);
    path.lineTo(11, 12);
    path.closeSubpath();
    p.setPen(pen(color.darker(130), 1.2));
    p.setBrush(color);
    p.drawPath(path);
}

// A straight arrow from (x1, y1) to (x2, y2) with its head at the end.
void arrow(QPainter &p, const QColor &color, QPointF from, QPointF to)
{
    p.setPen(pen(color, 3));
    p.drawLine(from, to);
    const QLineF line(to, from);
    QLineF a = line;
    a.setLength(6);
    a.setAngle(line.angle() + 35);
    QLineF b = line;
    b.setLength(6);
    b.setAngle(line.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

void drawAllCalls(QPainter &p)
{
    // An open folder: the list of all calls.
    p.setPen(pen(kAmber.darker(150), 1.5));
    p.setBrush(kAmber.darker(115));
    p.drawRoundedRect(QRectF(3, 6, 24, 20), 2, 2);
    p.setBrush(kAmber);
    QPainterPath front;
    front.moveTo(3, 26);
    front.lineTo(8, 12);
    front.lineTo(30, 12);
    front.lineTo(26, 26);
    front.closeSubpath();
    p.drawPath(front);
}

void drawReceived(QPainter &p)
{
    handset(p, kInk);
    arrow(p, kGreen, QPointF(29, 3), QPointF(18, 14));
}

void drawMissed(QPainter &p)
{
    handset(p, kInk);
    p.setPen(pen(kRed, 3));
    p.drawLine(QPointF(17, 4), QPointF(23, 11));
    p.drawLine(QPointF(23, 11), QPointF(29, 4));
    p.drawLine(QPointF(17, 4), QPointF(17, 9));
    p.drawLine(QPointF(17, 4), QPointF(22, 4));
}

void drawDialed(QPainter &p)
{
    handset(p, kInk);
    arrow(p, kBlue, QPointF(18, 14), QPointF(29, 3));
}

void drawRead(QPainter &p)
{
    // A missed call that has been seen: grey handset, check mark.
    handset(p, kGrey);
    p.setPen(pen(kGreen, 3));
    p.drawLine(QPointF(17, 8), QPointF(21, 12));
    p.drawLine(QPointF(21, 12), QPointF(29, 3));
}

void drawCall(QPainter &p)
{
    handset(p, kGreen);
}

void drawVideoCall(QPainter &p)
{
    p.setPen(pen(kBlue.darker(130), 1.5));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(3, 9, 18, 15), 3, 3);
    QPolygonF lens;
    lens << QPointF(21, 16.5) << QPointF(29, 10) << QPointF(29, 23);
    p.drawPolygon(lens);
}

void drawSendMessage(QPainter &p)
{
    p.setPen(pen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 8, 26, 17));
    p.drawPolyline(QPolygonF() << QPointF(3, 8) << QPointF(16, 18) << QPointF(29, 8));
}

void drawSaveNumber(QPainter &p)
{
    p.setPen(pen(kInk.darker(120), 1.2));
    p.setBrush(kInk);
    p.drawEllipse(QRectF(6, 4, 10, 10));
    p.drawChord(QRectF(2, 15, 18, 22), 0, 180 * 16);
    p.setPen(pen(kGreen, 3.5));
    p.drawLine(QPointF(25, 13), QPointF(25, 27));
    p.drawLine(QPointF(18, 20), QPointF(31, 20));
}

void drawDelete(QPainter &p)
{
    p.setPen(pen(kRed, 4));
    p.drawLine(QPointF(7, 7), QPointF(25, 25));
    p.drawLine(QPointF(25, 7), QPointF(7, 25));
}

void drawClear(QPainter &p)
{
    // A list with its lines struck out.
    p.setPen(pen(kInk, 2.5));
    for (int y = 8; y <= 24; y += 8)
        p.drawLine(QPointF(4, y), QPointF(20, y));
    p.setPen(pen(kRed, 3.5));
    p.drawLine(QPointF(19, 17), QPointF(29, 27));
    p.drawLine(QPointF(29, 17), QPointF(19, 27));
}

bool writeImage(const QString &dir, const QString &name, const Drawing &draw, int size,
                QTextStream &err)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        draw(p);
    }
    const QString path = dir + QLatin1Char('/') + name;
    if (!image.save(path, "PNG")) {
        err << "cannot write " << path << Qt::endl;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Only raster painting without text: no application object or platform is needed.
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: calllog-imagetool <output directory>" << Qt::endl;
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        err << "cannot create " << dir << Qt::endl;
        return 1;
    }

    const struct
    {
        const char *name;
        Drawing draw;
    } images[] = {
        {"file_open", drawAllCalls},       {"receivedcall", drawReceived},
        {"missedcall", drawMissed},        {"dialedcall", drawDialed},
        {"list_status", drawRead},         {"tb_call", drawCall},
        {"tb_videocall", drawVideoCall},   {"tb_sendmsg", drawSendMessage},
        {"tb_savenumber", drawSaveNumber}, {"tb_delete", drawDelete},
        {"tb_clear", drawClear},
    };
    bool ok = true;
    for (const auto &image : images) {
        const QString name = QString::fromLatin1(image.name);
        ok = writeImage(dir, name + QStringLiteral(".png"), image.draw, 16, err) && ok;
        ok = writeImage(dir, name + QStringLiteral("@2x.png"), image.draw, 32, err) && ok;
    }
    return ok ? 0 : 1;
}
