// Inside the component layer only: how its values become Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QString>

#include "Controls.h"

QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);

inline QString ToQString(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string ToStdString(const QString& text) { return text.toUtf8().toStdString(); }

// The height of a line of text as the layout counts it: ascent plus descent, the base line included.
inline int TextHeight(const QFontMetrics& metrics) { return metrics.ascent() + metrics.descent() + 1; }
