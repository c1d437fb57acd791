// Drives the machine window as its user does and reads what it shows: the buttons, the credit box and
// the tray labels, found by the names of their controls; clicks and click sequences with real mouse
// input. Shared by the suites and the benchmarks.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "Drinks.h"
#include "Form.h"

// The top-level window of a form.
inline QWidget* WindowOf(const TForm& form)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QString::fromStdString(form.Name()))
            return w;
    return nullptr;
}

// The widget behind a control of a form, found by the control's name.
template <class W = QWidget>
W* WidgetOf(const TForm& form, const char* name)
{
    QWidget* window = WindowOf(form);
    return window ? window->findChild<W*>(name) : nullptr;
}

class MachineDriver {
public:
    explicit MachineDriver(const TForm& form) : form_(form) {}

    QWidget* Window() const { return WindowOf(form_); }
    QWidget* Widget(const char* name) const { return WidgetOf(form_, name); }
    QPushButton* Button(const char* name) const { return WidgetOf<QPushButton>(form_, name); }
    QLineEdit* CreditBox() const { return WidgetOf<QLineEdit>(form_, "E_Geldeinwurf"); }
    QLabel* Label(const char* name) const { return WidgetOf<QLabel>(form_, name); }

    // Shows the window and waits, within a bound, until it is on screen and, where a window manager
    // frames it, fitted to its frame: the form then sets its outer size to the designed one, which
    // would undo a resize made before.
    bool ShowFramed() const
    {
        QWidget* window = Window();
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        if (QGuiApplication::platformName() != "xcb")
            return true;
        return QTest::qWaitFor([&] {
            return !window->windowHandle()->frameMargins().isNull()
                   && window->frameGeometry().size() == QSize(form_.Width(), form_.Height());
        });
    }

    QString CreditText() const { return CreditBox()->text(); }
    QString TrayText(const char* name) const { return Label(name)->text(); }

    // A left click with the mouse in the middle of the button.
    void Click(const char* name) const { QTest::mouseClick(Button(name), Qt::LeftButton); }
    void Clicks(const char* name, int n) const
    {
        for (int i = 0; i < n; ++i)
            Click(name);
    }
    // Clicks a sequence such as "+20 -10": twenty on "+", then ten on "-".
    void Insert(const QString& sequence) const
    {
        for (const QString& run : sequence.split(' ', Qt::SkipEmptyParts))
            Clicks(run.startsWith('+') ? "B_Plus" : "B_Minus", run.mid(1).toInt());
    }

    // The names of the enabled drinks, in the window's order.
    QStringList EnabledDrinks() const
    {
        QStringList names;
        for (const Drink& d : Drinks)
            if (Button(d.button)->isEnabled())
                names << d.name;
        return names;
    }

private:
    const TForm& form_;
};
