#include "IconImage.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Little-endian reads that fail instead of reading past the end.
class Reader {
public:
    explicit Reader(const QByteArray& data) : data_(data) {}

    bool Has(qsizetype offset, qsizetype length) const
    {
        return offset >= 0 && length >= 0 && offset <= data_.size() && length <= data_.size() - offset;
    }
    uint8_t U8(qsizetype at) const { return static_cast<uint8_t>(data_[at]); }
    uint16_t U16(qsizetype at) const { return U8(at) | U8(at + 1) << 8; }
    uint32_t U32(qsizetype at) const { return U16(at) | uint32_t(U16(at + 2)) << 16; }

private:
    const QByteArray& data_;
};

// The bitmap of one icon image: a BITMAPINFOHEADER whose height counts the colour rows and the mask
// rows, the palette, the colour rows and then the 1-bit mask, both bottom-up, rows padded to 4 bytes.
QImage ReadBitmap(const QByteArray& data, qsizetype at, qsizetype length)
{
    const Reader r(data);
    if (!r.Has(at, length) || length < 40 || r.U32(at) < 40)
        return {};
    const int32_t width = static_cast<int32_t>(r.U32(at + 4));
    const int32_t height = static_cast<int32_t>(r.U32(at + 8)) / 2;
    const int bits = r.U16(at + 14);
    const uint32_t compression = r.U32(at + 16);
    const uint32_t coloursUsed = r.U32(at + 32);
    if (width <= 0 || width > 256 || height <= 0 || height > 256 || compression != 0)
        return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return {};

    qsizetype p = at + r.U32(at);
    QList<QRgb> palette;
    if (bits <= 8) {
        const qsizetype entries = coloursUsed ? coloursUsed : qsizetype(1) << bits;
        if (entries > (qsizetype(1) << bits) || !r.Has(p, entries * 4))
            return {};
        for (qsizetype i = 0; i < entries; ++i, p += 4)
            palette.append(qRgb(r.U8(p + 2), r.U8(p + 1), r.U8(p)));  // stored blue, green, red, unused
    }
    const qsizetype colourStride = (qsizetype(width) * bits + 31) / 32 * 4;
    const qsizetype maskStride = (qsizetype(width) + 31) / 32 * 4;
    const qsizetype colours = p, mask = p + colourStride * height;
    // Some writers leave out the mask of a 32-bit image, whose alpha channel says it all.
    const bool hasMask = r.Has(mask, maskStride * height) && mask + maskStride * height <= at + length;
    if (!r.Has(colours, colourStride * height) || colours + colourStride * height > at + length
        || (bits != 32 && !hasMask))
        return {};

    QImage image(width, height, QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const qsizetype row = colours + colourStride * (height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (bits == 32) {
            // Blue, green, red, alpha: ARGB32 as it lies in memory on a little-endian machine.
            if constexpr (std::endian::native == std::endian::little)
                std::memcpy(out, data.constData() + row, size_t(width) * 4);
            else
                for (qsizetype x = 0, q = row; x < width; ++x, q += 4)
                    out[x] = qRgba(r.U8(q + 2), r.U8(q + 1), r.U8(q), r.U8(q + 3));
            for (int x = 0; x < width && !anyAlpha; ++x)
                anyAlpha = qAlpha(out[x]) != 0;
            continue;
        }
        for (int x = 0; x < width; ++x) {
            if (bits == 24) {
                const qsizetype q = row + x * 3;
                out[x] = qRgb(r.U8(q + 2), r.U8(q + 1), r.U8(q));
            } else {
                const int perByte = 8 / bits;
                const int shift = 8 - bits * (x % perByte + 1);
                const int index = r.U8(row + x / perByte) >> shift & ((1 << bits) - 1);
                out[x] = index < palette.size() ? palette[index] : qRgb(0, 0, 0);
            }
        }
    }
    // A set mask bit marks a transparent pixel, unless a 32-bit image carries its own alpha.
    if (bits == 32 && anyAlpha)
        return image;
    if (!hasMask)
        return {};
    for (int y = 0; y < height; ++y) {
        const qsizetype row = mask + maskStride * (height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const bool transparent = r.U8(row + x / 8) >> (7 - x % 8) & 1;
            out[x] = transparent ? qRgba(0, 0, 0, 0) : (out[x] | 0xff000000u);
        }
    }
    return image;
}

// The number of images in the directory of `ico`: reserved 0, type 1 (icon), the count, then 16 bytes
// per image; 0 for data that is no icon.
int ImageCount(const QByteArray& ico)
{
    const Reader r(ico);
    if (!r.Has(0, 6) || r.U16(0) != 0 || r.U16(2) != 1)
        return 0;
    const int count = r.U16(4);
    return r.Has(6, qsizetype(count) * 16) ? count : 0;
}

// The image of directory entry `index`.
QImage ReadImage(const QByteArray& ico, int index)
{
    const Reader r(ico);
    const qsizetype e = 6 + qsizetype(index) * 16;
    const qsizetype length = r.U32(e + 8), at = r.U32(e + 12);
    if (!r.Has(at, length))
        return {};
    static const char png[] = "\x89PNG\r\n\x1a\n";
    if (length >= 8 && ico.mid(at, 8) == QByteArray(png, 8)) {
        QImage image = QImage::fromData(ico.mid(at, length), "PNG");
        return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
    }
    return ReadBitmap(ico, at, length);
}

}  // namespace

QImage ReadIconImage(const QByteArray& ico, int size)
{
    const Reader r(ico);
    const int count = ImageCount(ico);
    if (count == 0)
        return {};

    int chosen = -1, chosenWidth = 0, chosenBits = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype e = 6 + qsizetype(i) * 16;
        const int width = r.U8(e) ? r.U8(e) : 256;
        const int bits = r.U16(e + 6);
        const bool better = chosen < 0
                            || (width == size && (chosenWidth != size || bits > chosenBits))
                            || (chosenWidth != size && width > chosenWidth);
        if (better) {
            chosen = i;
            chosenWidth = width;
            chosenBits = bits;
        }
    }
    return ReadImage(ico, chosen);
}

QList<QImage> ReadIconImages(const QByteArray& ico)
{
    QList<QImage> images;
    for (int i = 0, count = ImageCount(ico); i < count; ++i)
        if (QImage image = ReadImage(ico, i); !image.isNull())
            images.append(image);
    return images;
}
