// The machine's window written by hand in plain Qt: the same eighteen widgets with the geometry,
// fonts, texts, colours and enabled states the layout gives them at 96 pixels per inch, and nothing
// of the component layer. The baselines of the benchmarks and of the start-up measurement.
#pragma once

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>

namespace handbuilt {

inline QFont Arial(int points, bool bold = false)
{
    QFont font("Arial");
    font.setPointSize(points);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

struct Window {
    QScrollArea* area = nullptr;
    QLineEdit* edit = nullptr;
    QPushButton* plus = nullptr;
    QPushButton* minus = nullptr;
    QPushButton* drinks[5] = {};
    QPushButton* takeOut = nullptr;
    QLabel* tray[3] = {};  // kind, price, change
};

// Builds the window, not yet shown. The caller owns `area`.
inline Window Build()
{
    Window w;
    w.area = new QScrollArea;
    w.area->setObjectName("F_Molvendra");
    w.area->setWindowTitle("Molvendraautomat");
    w.area->setFrameShape(QFrame::NoFrame);
    w.area->setWidgetResizable(true);
    auto* client = new QWidget;
    client->setAutoFillBackground(true);
    client->setFont(Arial(12));
    client->setMinimumSize(467, 289);

    // Each widget gets its font before its text, as the program's controls do: a text laid out
    // before would be shaped once more in a font the widget never shows.
    const QFont text = Arial(12);
    const auto label = [&](const char* caption, QRect r, const QFont* font = nullptr, Qt::Alignment a = Qt::AlignLeft) {
        auto* l = new QLabel(client);
        l->setFont(font ? *font : text);
        l->setText(caption);
        l->setAlignment(Qt::AlignTop | a);
        l->setGeometry(r);
        return l;
    };
    const QFont heading = Arial(40), trayFont = Arial(20), minusFont = Arial(30), trayHeading = Arial(12, true);
    label("Molvendraautomat", QRect(0, 0, 508, 60), &heading, Qt::AlignHCenter);
    label("Einwurf:", QRect(24, 72, 55, 18));
    w.tray[0] = label("-----------", QRect(368, 112, 99, 31), &trayFont, Qt::AlignHCenter);
    QLabel* fach = label("Ausgabefach:", QRect(264, 80, 201, 19), &trayHeading, Qt::AlignHCenter);
    QPalette dark = fach->palette();
    dark.setColor(QPalette::Window, dark.color(QPalette::Dark));
    dark.setColor(QPalette::WindowText, dark.color(QPalette::Midlight));
    fach->setPalette(dark);
    fach->setAutoFillBackground(true);
    label("Sorte:", QRect(264, 120, 42, 18));
    label("Preis:", QRect(264, 160, 41, 18));
    w.tray[1] = label("-----------", QRect(368, 152, 99, 31), &trayFont, Qt::AlignHCenter);
    label("Wechselgeld:", QRect(264, 200, 94, 18));
    w.tray[2] = label("-----------", QRect(368, 192, 99, 31), &trayFont, Qt::AlignHCenter);

    w.edit = new QLineEdit(client);
    w.edit->setFont(text);
    w.edit->setTextMargins(-2, 0, -2, 0);
    w.edit->setText("0,00 €");
    w.edit->setGeometry(88, 72, 49, 26);
    const auto button = [&](const char* caption, QRect r, bool enabled, const QFont* font = nullptr) {
        auto* b = new QPushButton(client);
        b->setFont(font ? *font : text);
        b->setText(caption);
        b->setAutoDefault(false);
        b->setGeometry(r);
        b->setEnabled(enabled);
        return b;
    };
    w.plus = button("+", QRect(152, 72, 33, 33), true, &trayFont);
    w.minus = button("-", QRect(192, 72, 33, 33), true, &minusFont);
    const char* captions[5] = {"Cola (1,30 €)", "Fanta (1,20 €)", "Sprite (1,40 €)", "Wasser (1,00 €)", "Bier (4,90 €)"};
    for (int i = 0; i < 5; ++i)
        w.drinks[i] = button(captions[i], QRect(56, 136 + 32 * i, 129, 25), false);
    w.takeOut = button("Ware entnehmen", QRect(264, 240, 201, 33), false);

    QWidget::setTabOrder(w.edit, w.plus);
    QWidget::setTabOrder(w.plus, w.minus);
    QWidget* previous = w.minus;
    for (QPushButton* b : w.drinks) {
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
    QWidget::setTabOrder(previous, w.takeOut);

    w.area->setWidget(client);
    w.area->move(386, 157);
    w.area->resize(508, 352);
    return w;
}

}  // namespace handbuilt
