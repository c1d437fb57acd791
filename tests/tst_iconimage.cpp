// The icon reader against Qt's own ICO plugin, which reads the same bytes here as the oracle: the
// program's icon, and icons written in this test in the palette depths and in widths whose rows
// need padding. Qt's plugin reads 24-bit images without their mask and 32-bit ones as premultiplied,
// so those are checked against the pictures they were written from. And data that is no icon or is
// cut short.
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <QtTest>

#include "IconImage.h"

namespace {

QImage ByQtsPlugin(const QByteArray& ico)
{
    QBuffer buffer;
    buffer.setData(ico);
    QImageReader reader(&buffer, "ico");
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

void Put16(QByteArray& b, int v) { b.append(char(v & 0xff)).append(char(v >> 8 & 0xff)); }
void Put32(QByteArray& b, uint32_t v) { Put16(b, int(v & 0xffff)); Put16(b, int(v >> 16)); }

// The test pattern: a colour per pixel (or a palette index), every third pixel masked.
QRgb PatternColour(int x, int y) { return qRgb(y * 5 & 0xff, x * 9 & 0xff, (x * 7 + y * 13) & 0xff); }
int PatternAlpha(int x, int y) { return (x + y) * 8 & 0xff; }
bool PatternMasked(int x, int y) { return (x + y) % 3 == 0; }

// What a 24- or 32-bit bitmap of the pattern shows: its alpha channel where it has one, else the mask.
QImage Pattern(int width, int height, bool alpha)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb c = PatternColour(x, y);
            image.setPixel(x, y, alpha ? qRgba(qRed(c), qGreen(c), qBlue(c), PatternAlpha(x, y))
                                 : PatternMasked(x, y) ? qRgba(0, 0, 0, 0) : c);
        }
    return image;
}

// One icon image of the pattern as a bitmap of `bits` per pixel.
QByteArray Bitmap(int width, int height, int bits, bool alpha)
{
    const int entries = bits <= 8 ? 1 << bits : 0;
    QByteArray b;
    Put32(b, 40);
    Put32(b, uint32_t(width));
    Put32(b, uint32_t(height * 2));
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    for (int i = 0; i < entries; ++i)
        b.append(char(i * 37)).append(char(255 - i * 11)).append(char(i * 90)).append('\0');
    const int colourStride = (width * bits + 31) / 32 * 4, maskStride = (width + 31) / 32 * 4;
    for (int y = height - 1; y >= 0; --y) {  // bottom-up
        QByteArray row(colourStride, '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb c = PatternColour(x, y);
            if (bits >= 24) {  // blue, green, red[, alpha]
                const int q = x * bits / 8;
                row[q] = char(qBlue(c)), row[q + 1] = char(qGreen(c)), row[q + 2] = char(qRed(c));
                if (bits == 32)
                    row[q + 3] = alpha ? char(PatternAlpha(x, y)) : '\0';
            } else {
                const int index = qBlue(c) % entries, perByte = 8 / bits;
                row[x / perByte] = char(row[x / perByte] | index << (8 - bits * (x % perByte + 1)));
            }
        }
        b += row;
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < width; ++x)
            if (PatternMasked(x, y))
                row[x / 8] = char(row[x / 8] | 0x80 >> (x % 8));
        b += row;
    }
    return b;
}

// An icon file holding the given images; `sizes` and `depths` describe them for the directory.
QByteArray Icon(const QList<QByteArray>& images, const QList<int>& sizes, const QList<int>& depths)
{
    QByteArray b;
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, int(images.size()));
    uint32_t offset = 6 + 16 * uint32_t(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        b.append(char(sizes[i] & 0xff)).append(char(sizes[i] & 0xff)).append('\0').append('\0');
        Put16(b, 1);
        Put16(b, depths[i]);
        Put32(b, uint32_t(images[i].size()));
        Put32(b, offset);
        offset += uint32_t(images[i].size());
    }
    for (const QByteArray& image : images)
        b += image;
    return b;
}

QByteArray MainIcon()
{
    QFile file(":/icons/MAINICON.ico");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class tst_iconimage : public QObject {
    Q_OBJECT

private slots:
    void theProgramsIconAsQtReadsIt()
    {
        const QByteArray ico = MainIcon();
        QCOMPARE(ico.size(), 766);
        const QImage image = ReadIconImage(ico, 32);
        QCOMPARE(image.size(), QSize(32, 32));
        QCOMPARE(image, ByQtsPlugin(ico));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);     // outside the cabinet
        QCOMPARE(image.pixel(10, 10) >> 24, 0xffu);  // inside
    }

    void bitmapsOfEveryDepth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("alpha");
        for (int bits : {1, 4, 8, 24, 32})
            for (int width : {32, 20, 7})
                QTest::addRow("%d bits, %d wide", bits, width) << width << bits << false;
        QTest::newRow("32 bits with alpha") << 24 << 32 << true;
    }

    void bitmapsOfEveryDepth()
    {
        QFETCH(int, width);
        QFETCH(int, bits);
        QFETCH(bool, alpha);
        const QByteArray ico = Icon({Bitmap(width, width, bits, alpha)}, {width}, {bits});
        const QImage expected = bits <= 8 ? ByQtsPlugin(ico) : Pattern(width, width, alpha);
        QVERIFY(!expected.isNull());
        QCOMPARE(ReadIconImage(ico, 32), expected);
    }

    void takesTheLargeImage()
    {
        const QByteArray small = Bitmap(16, 16, 4, false), large = Bitmap(32, 32, 4, false);
        const QImage image = ReadIconImage(Icon({small, large, Bitmap(48, 48, 8, false)}, {16, 32, 48}, {4, 4, 8}), 32);
        QCOMPARE(image, ByQtsPlugin(Icon({large}, {32}, {4})));
        // Without the size asked for, the largest.
        QCOMPARE(ReadIconImage(Icon({small, Bitmap(48, 48, 8, false)}, {16, 48}, {4, 8}), 32).width(), 48);
    }

    void cutShortIsNoImage()
    {
        const QByteArray ico = MainIcon();
        for (qsizetype n = 0; n < ico.size(); ++n)
            QVERIFY2(ReadIconImage(ico.left(n), 32).isNull(), qPrintable(QString("first %1 bytes").arg(n)));
    }

    void foreignDataIsNoImage_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray ico = MainIcon();
        QByteArray cursor = ico;
        cursor[2] = 2;
        QByteArray compressed = ico;
        compressed[22 + 16] = 2;  // run-length encoded
        QByteArray huge = ico;
        qToLittleEndian<uint32_t>(0x7fffffff, huge.data() + 22 + 4);  // width
        QByteArray farAway = ico;
        qToLittleEndian<uint32_t>(0xfffffff0u, farAway.data() + 6 + 12);  // image offset
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("no icon at all, just text");
        QTest::newRow("a cursor") << cursor;
        QTest::newRow("compressed bitmap") << compressed;
        QTest::newRow("absurd width") << huge;
        QTest::newRow("image beyond the end") << farAway;
        QTest::newRow("no images") << QByteArray("\0\0\1\0\0\0", 6);
    }

    void foreignDataIsNoImage()
    {
        QFETCH(QByteArray, data);
        QVERIFY(ReadIconImage(data, 32).isNull());
        QVERIFY(ReadIconImages(data).isEmpty());
    }

    // Every image of a file, in its order; one that cannot be read is left out.
    void everyImageOfAFile()
    {
        const QByteArray small = Bitmap(16, 16, 4, false), large = Bitmap(32, 32, 32, true);
        QByteArray broken = Bitmap(20, 20, 8, false);
        broken[16] = 1;  // run-length encoded
        const QList<QImage> images = ReadIconImages(Icon({small, broken, large}, {16, 20, 32}, {4, 8, 32}));
        QCOMPARE(images.size(), 2);
        QCOMPARE(images[0], ByQtsPlugin(Icon({small}, {16}, {4})));
        QCOMPARE(images[1], Pattern(32, 32, true));
    }

    // The desktop's other sizes that the program carries beside its icon are the PNGs the package
    // installs, pixel for pixel.
    void theDesktopsSizesAsShipped()
    {
        QFile file(":/icons/molvendra.ico");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QImage> images = ReadIconImages(file.readAll());
        QList<int> sizes;
        for (const QImage& image : images) {
            sizes << image.width();
            const QString png = QString(MOLVENDRA_ICONS "/molvendra-%1.png").arg(image.width());
            QCOMPARE(image, QImage(png).convertToFormat(QImage::Format_ARGB32));
        }
        QCOMPARE(sizes, (QList<int>{16, 24, 48, 64, 128, 256}));
    }
};

QTEST_GUILESS_MAIN(tst_iconimage)
#include "tst_iconimage.moc"
