// Inside the Qt platform only: how the component layer's values become Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <string>

#include "ControlValues.h"
#include "Platform.h"

class QKeyEvent;

// Every native of this platform stands on a widget: a control on its own, a form on its client
// area, where the controls are placed.
class QtWidgetHolder {
public:
    virtual QWidget* HeldWidget() const = 0;

protected:
    ~QtWidgetHolder() = default;
};

// The widget behind a native control or form of this platform; null for none.
template <class Native>
QWidget* WidgetOf(Native* native)
{
    auto* holder = dynamic_cast<QtWidgetHolder*>(native);
    return holder ? holder->HeldWidget() : nullptr;
}

QColor ToQColor(TColor color);
// A key event as the component layer's keyboard rules take it: the key, and the modifiers held.
Platform::KeyStroke KeyStrokeOf(const QKeyEvent& event);
QFont ToQFont(const TFont& font);

inline QString ToQString(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string ToStdString(const QString& text) { return text.toUtf8().toStdString(); }

// The height of a line of text as the layout counts it: ascent plus descent, the base line included.
inline int TextHeight(const QFontMetrics& metrics) { return metrics.ascent() + metrics.descent() + 1; }

// Collects colour changes to a widget's palette and hands the palette to the widget only if one of
// them changed something: setting a palette is costly and notifies the widget and its children.
class PaletteEdit {
public:
    explicit PaletteEdit(QWidget* widget) : widget_(widget), palette_(widget->palette()) {}
    ~PaletteEdit()
    {
        if (changed_)
            widget_->setPalette(palette_);
    }
    PaletteEdit(const PaletteEdit&) = delete;
    PaletteEdit& operator=(const PaletteEdit&) = delete;

    void Set(QPalette::ColorGroup group, QPalette::ColorRole role, const QColor& color)
    {
        if (group == QPalette::All) {
            for (auto each : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                Set(each, role, color);
            return;
        }
        if (palette_.color(group, role) != color) {
            palette_.setColor(group, role, color);
            changed_ = true;
        }
    }
    const QPalette& Palette() const { return palette_; }

private:
    QWidget* widget_;
    QPalette palette_;
    bool changed_ = false;
};
