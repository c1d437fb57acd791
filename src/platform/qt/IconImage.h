// Reads an icon file in the ICO format without Qt's image-format plugins: finding, scanning and loading
// them for the one window icon took a noticeable part of the start-up.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// The image of `ico` that is `size` pixels wide (the deepest of them, else the largest image), as
// ARGB32 with the mask's transparent pixels transparent. Images stored as bitmaps with 1, 4, 8, 24
// or 32 bits per pixel are read here, images stored as PNG by Qt's built-in PNG reader. A null
// image when the data is not such an icon or is cut short.
QImage ReadIconImage(const QByteArray& ico, int size);
// Every image of `ico` that can be read, in the file's order; none when the data is not an icon.
QList<QImage> ReadIconImages(const QByteArray& ico);
