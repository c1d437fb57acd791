// The machine window as a user meets it: every control's place, size, font and colour, the scaling to
// the screen's resolution, self-sizing labels, scrolling, and the keyboard focus.
#include <algorithm>
#include <vector>

#include <QLabel>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QAccessible>

#include "DesktopInput.h"
#include "Scenarios.h"
#include "TestSupport.h"

namespace {

struct Box {
    int left, top, width, height;
};

// [left, top, width, height], as the scenario files write a rectangle.
void from_json(const nlohmann::json& j, Box& b)
{
    b = {j[0].get<int>(), j[1].get<int>(), j[2].get<int>(), j[3].get<int>()};
}

QRect Rect(const Box& b) { return QRect(b.left, b.top, b.width, b.height); }

}  // namespace

Q_DECLARE_METATYPE(Box)

class tst_window : public QObject {
    Q_OBJECT

    std::unique_ptr<TF_Molvendra> machine;
    MachineDriver ui() const { return MachineDriver(*machine); }
    QString focusName()
    {
        QWidget* f = QApplication::focusWidget();
        if (!f)
            return "(none)";
        return f->objectName().isEmpty() ? "(window)" : f->objectName();
    }
    void showActive()
    {
        ui().Window()->show();
        ui().Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ui().Window()));
    }
    static int dpi() { return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()); }

private slots:
    void init()
    {
        machine = NewMachine();
    }
    void cleanup() { machine.reset(); }

    void geometry_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Box>("box");
        const auto row = [](int resolution, const char* name, Box box) {
            QTest::addRow("%d dpi %s", resolution, name) << resolution << QString(name) << box;
        };
        // Where the layout puts each control at 96 pixels per inch, and where the window scales
        // itself at other resolutions.
        for (const auto& c : scenarios::Controls())
            if (c["name"] != "Label1")
                row(96, c["name"].get<std::string>().c_str(), c["rect"].get<Box>());
        for (const auto& scaled : scenarios::File("window.json")["scaled"])
            if (scaled["platform"] == "qt")
                for (const auto& [name, rect] : scaled["rects"].items())
                    row(scaled["dpi"].get<int>(), name.c_str(), rect.get<Box>());
    }

    void geometry()
    {
        QFETCH(int, resolution);
        QFETCH(QString, name);
        QFETCH(Box, box);
        if (dpi() != resolution)
            QSKIP("runs at the row's pixels per inch");
        QCOMPARE(ui().Widget(qPrintable(name))->geometry(), Rect(box));
    }

    void scaledFontsAt120Dpi()
    {
        if (dpi() != 120)
            QSKIP("runs at 120 pixels per inch");
        // The window's font keeps its 12 points; the controls' own fonts keep their pixel heights
        // (53 px is 32 pt here, 27 px 16 pt, 40 px 24 pt, 16 px 10 pt) and are then scaled by 23/18.
        QCOMPARE(ui().CreditBox()->font().pointSize(), 12);
        QCOMPARE(ui().Widget("Label1")->font().pointSize(), 41);
        QCOMPARE(ui().Widget("L_Preis")->font().pointSize(), 20);
        QCOMPARE(ui().Widget("B_Minus")->font().pointSize(), 31);
        QCOMPARE(ui().Widget("Label4")->font().pointSize(), 13);
        // The window itself is not scaled.
        QCOMPARE(ui().Window()->size(), scenarios::Rect(scenarios::File("window.json")["bounds"]).size());
    }

    // Each control in its font: the five fonts of the window, in pixels of em height, and the
    // controls that use each.
    void fonts_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        const struct {
            int pixels;
            bool bold;
            std::vector<const char*> controls;
        } fonts[] = {
            {16, false, {"Label2", "Label3", "Label5", "Label6", "E_Geldeinwurf", "B_Cola", "B_Fanta", "B_Sprite",
                         "B_Wasser", "B_Bier", "B_Entnehmen"}},
            {53, false, {"Label1"}},
            {27, false, {"L_Warensorte", "L_Preis", "L_Wechselgeld", "B_Plus"}},
            {40, false, {"B_Minus"}},
            {16, true, {"Label4"}},
        };
        for (const auto& font : fonts)
            for (const char* control : font.controls)
                QTest::newRow(control) << font.pixels << font.bold;
    }

    void fonts()
    {
        if (dpi() != 96)
            QSKIP("runs at 96 pixels per inch");
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        const QFont font = ui().Widget(QTest::currentDataTag())->font();
        QCOMPARE(font.family(), QString("Arial"));
        QCOMPARE(QFontInfo(font).pixelSize(), pixels);
        QCOMPARE(font.bold(), bold);
    }

    void windowAndHeading()
    {
        const auto& window = scenarios::File("window.json");
        const QRect bounds = scenarios::Rect(window["bounds"]);
        QCOMPARE(ui().Window()->windowTitle(), scenarios::Q(window["caption"]));
        // No frame offscreen: the client area takes the whole outer size.
        QCOMPARE(ui().Window()->pos(), bounds.topLeft());
        QCOMPARE(ui().Window()->size(), bounds.size());
        QVERIFY(ui().ShowFramed());
        auto* area = qobject_cast<QScrollArea*>(ui().Window());
        auto* heading = ui().Label("Label1");
        QCOMPARE(heading->text(), scenarios::Q(scenarios::Control("Label1")["text"]));
        QVERIFY(heading->alignment() & Qt::AlignHCenter);
        // Across the client area, or across the content where that is wider (scaled up, at 120 dpi).
        QCOMPARE(heading->pos(), QPoint(0, 0));
        int contentRight = 0;  // the rightmost edge of the other controls
        for (QWidget* control : area->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (control != heading)
                contentRight = std::max(contentRight, control->geometry().right() + 1);
        QCOMPARE(heading->width(), std::max(area->viewport()->width(), contentRight));
        if (dpi() == 96)
            QCOMPARE(heading->height(), scenarios::Rect(scenarios::Control("Label1")["rect"]).height());
        const QPoint plusAt = ui().Button("B_Plus")->pos();
        ui().Window()->resize(800, 400);
        QTRY_COMPARE(heading->width(), 800);
        QCOMPARE(ui().Button("B_Plus")->pos(), plusAt);
    }

    // The classic desktop's colours, as the page shows them too: the face behind a label, the
    // tray's heading light on the application workspace, the edit box's field and text.
    void colours()
    {
        const auto colour = [](const char* name) { return QColor(QString::fromStdString(scenarios::PageColour(name))); };
        QCOMPARE(ui().Widget("Label2")->palette().color(QPalette::Window), colour("face"));
        QVERIFY(ui().Widget("Label2")->autoFillBackground());
        QCOMPARE(ui().Widget("Label4")->palette().color(QPalette::Window), colour("workspace"));
        QCOMPARE(ui().Widget("Label4")->palette().color(QPalette::WindowText), colour("light3d"));
        QCOMPARE(ui().CreditBox()->palette().color(QPalette::Base), colour("window"));
        QCOMPARE(ui().CreditBox()->palette().color(QPalette::Text), colour("text"));
    }

    // The credit box shows every amount whole within its 49 pixels: the text never scrolls, so the
    // box looks the same with the caret at either end.
    void creditBoxShowsAmountsWhole()
    {
        ui().Window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(ui().Window()));
        ui().Button("B_Plus")->setFocus();  // no caret in the box
        for (int i = 0; i <= 51; ++i) {
            if (i > 0)
                QTest::mouseClick(ui().Button("B_Plus"), Qt::LeftButton);
            QVERIFY(!ui().CreditBox()->hasFocus());
            ui().CreditBox()->setCursorPosition(0);
            const QImage atStart = ui().CreditBox()->grab().toImage();
            ui().CreditBox()->setCursorPosition(int(ui().CreditBox()->text().size()));
            QCOMPARE(ui().CreditBox()->grab().toImage(), atStart);
        }
        QCOMPARE(ui().CreditBox()->text(), QString("5,00 €"));
    }

    // A tray label sizes itself to its caption and holds its left edge.
    void trayLabelSizesItself()
    {
        if (dpi() != 96)
            QSKIP("runs at 96 pixels per inch");
        ui().Window()->show();
        auto* sorte = ui().Label("L_Warensorte");
        for (int i = 0; i < 14; ++i)
            QTest::mouseClick(ui().Button("B_Plus"), Qt::LeftButton);
        QTest::mouseClick(ui().Button("B_Sprite"), Qt::LeftButton);
        QCOMPARE(sorte->text(), QString("Sprite"));
        QCOMPARE(sorte->x(), scenarios::Rect(scenarios::Control("L_Warensorte")["rect"]).x());
        QCOMPARE(sorte->width(), sorte->fontMetrics().horizontalAdvance("Sprite"));
        QVERIFY(sorte->width() < scenarios::Rect(scenarios::Control("L_Warensorte")["rect"]).width());
        QCOMPARE(sorte->accessibleName(), QString("Sorte: Sprite"));
        QTest::mouseClick(ui().Button("B_Entnehmen"), Qt::LeftButton);
        QCOMPARE(sorte->geometry(), scenarios::Rect(scenarios::Control("L_Warensorte")["rect"]));
    }

    void scrollBars()
    {
        if (dpi() != 96)
            QSKIP("runs at 96 pixels per inch");
        auto* area = qobject_cast<QScrollArea*>(ui().Window());
        QVERIFY(area);
        QVERIFY(ui().ShowFramed());
        // What the controls need: the rightmost right edge but the heading's (the tray labels'), the
        // lowest bottom edge ("Bier").
        int right = 0, bottom = 0;
        for (const auto& c : scenarios::Controls()) {
            const QRect r = scenarios::Rect(c["rect"]);
            if (c["name"] != "Label1")
                right = std::max(right, r.right() + 1);
            bottom = std::max(bottom, r.bottom() + 1);
        }
        ui().Window()->resize(600, 400);
        QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        ui().Window()->resize(right - 1, 400);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        ui().Window()->resize(right, 400);
        QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
        ui().Window()->resize(600, bottom - 1);
        QTRY_VERIFY(area->verticalScrollBar()->isVisible());
        ui().Window()->resize(600, bottom);
        QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
        // The heading's width does not count.
        ui().Window()->resize(right + 3, 400);
        QTRY_COMPARE(ui().Widget("Label1")->width(), right + 3);
        QVERIFY(!area->horizontalScrollBar()->isVisible());
    }

    // ---- the window's bounds

    // However the window is moved or resized (by the user through the window manager, by another
    // program, by the program's own widget), the form's Left, Top, Width and Height are its outer
    // bounds; so setting the designed bounds again puts the window back.
    void boundsFollowTheWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QPoint>("clientAt");   // where the change puts the client area; none: stays
        QTest::addColumn<QSize>("clientSize");  // its size; empty: stays
        QTest::newRow("resized") << "widget" << QPoint() << QSize(600, 400);
        QTest::newRow("moved") << "widget" << QPoint(100, 80) << QSize();
        QTest::newRow("moved and resized") << "widget" << QPoint(20, 40) << QSize(300, 200);
        QTest::newRow("maximised") << "maximise" << QPoint() << QSize();
        QTest::newRow("moved by another X client") << "xdotool" << QPoint(150, 90) << QSize();
        QTest::newRow("resized by another X client") << "xdotool" << QPoint() << QSize(640, 300);
    }

    void boundsFollowTheWindow()
    {
        QFETCH(QString, how);
        QFETCH(QPoint, clientAt);
        QFETCH(QSize, clientSize);
        if (how == "xdotool" && QGuiApplication::platformName() != "xcb")
            QSKIP("another X client moves the window on X11");
        QWidget* window = ui().Window();
        const auto formBounds = [&] { return QRect(machine->Left(), machine->Top(), machine->Width(), machine->Height()); };
        const QRect designed = formBounds();
        QVERIFY(ui().ShowFramed());
        QCOMPARE(window->frameGeometry(), designed);

        if (how == "maximise") {
            window->showMaximized();
            QTRY_VERIFY(window->isMaximized() && window->frameGeometry().size() != designed.size());
        } else if (how == "xdotool") {
            const QString id = QString::number(window->winId());
            QCOMPARE(clientAt.isNull() ? QProcess::execute("xdotool", {"windowsize", id, QString::number(clientSize.width()),
                                                                          QString::number(clientSize.height())})
                                       : QProcess::execute("xdotool", {"windowmove", id, QString::number(clientAt.x()),
                                                                          QString::number(clientAt.y())}),
                     0);
        } else if (clientAt.isNull()) {
            window->resize(clientSize);
        } else if (clientSize.isEmpty()) {
            window->move(window->pos() + clientAt - window->geometry().topLeft());
        } else {
            window->setGeometry(QRect(clientAt, clientSize));
        }
        if (!clientAt.isNull())
            QTRY_COMPARE(window->geometry().topLeft(), clientAt);
        if (!clientSize.isEmpty())
            QTRY_COMPARE(window->size(), clientSize);
        QTRY_COMPARE(formBounds(), window->frameGeometry());
        QVERIFY(formBounds() != designed);

        if (how == "maximise") {
            // Restored, it is where it was, and the form says so.
            window->showNormal();
            QTRY_COMPARE(window->frameGeometry(), designed);
            QTRY_COMPARE(formBounds(), designed);
            return;
        }
        machine->SetBounds(designed.x(), designed.y(), designed.width(), designed.height());
        QTRY_COMPARE(window->frameGeometry(), designed);
        QCOMPARE(formBounds(), designed);
    }

    void accessibleNames_data()
    {
        QTest::addColumn<QString>("name");
        for (const auto& c : scenarios::Controls())
            QTest::newRow(c["name"].get<std::string>().c_str()) << scenarios::Q(c["accessible"]);
    }

    void accessibleNames()
    {
        QFETCH(QString, name);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(ui().Widget(QTest::currentDataTag()));
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    // ---- keyboard focus

    void firstFocusSelectsTheCreditBox()
    {
        showActive();
        QCOMPARE(focusName(), QString("E_Geldeinwurf"));
        QCOMPARE(ui().CreditBox()->selectedText(), QString("0,00 €"));
        // Typing a digit replaces the selection and changes nothing else.
        QTest::keyClick(ui().CreditBox(), Qt::Key_7);
        QCOMPARE(ui().CreditBox()->text(), QString("7"));
        QVERIFY(!ui().Button("B_Wasser")->isEnabled());
        QTest::mouseClick(ui().Button("B_Plus"), Qt::LeftButton);
        QCOMPARE(ui().CreditBox()->text(), QString("0,10 €"));
    }

    void tabOrder_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("forward");
        QTest::addColumn<QStringList>("backward");
        QTest::newRow("at start, drinks disabled")
            << "" << QStringList{"B_Plus", "B_Minus", "E_Geldeinwurf", "B_Plus"}
            << QStringList{"B_Minus", "B_Plus", "E_Geldeinwurf", "B_Minus"};
        QTest::newRow("at 1,30")
            << "13" << QStringList{"B_Plus", "B_Minus", "B_Cola", "B_Fanta", "B_Wasser", "E_Geldeinwurf"}
            << QStringList{"B_Wasser", "B_Fanta", "B_Cola", "B_Minus", "B_Plus", "E_Geldeinwurf"};
    }

    void tabOrder()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, forward);
        QFETCH(QStringList, backward);
        showActive();
        for (int i = setup.toInt(); i > 0; --i)
            ui().Button("B_Plus")->click();
        ui().CreditBox()->setFocus(Qt::TabFocusReason);
        QStringList seen;
        for (int i = 0; i < forward.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << focusName();
        }
        QCOMPARE(seen, forward);
        ui().CreditBox()->setFocus(Qt::TabFocusReason);
        seen.clear();
        for (int i = 0; i < backward.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            seen << focusName();
        }
        QCOMPARE(seen, backward);
    }

    // Tab into the credit box selects its whole text; arrows on buttons move like Tab.
    void keyboardIntoTheCreditBoxSelectsAll()
    {
        showActive();
        QTest::keyClick(ui().CreditBox(), Qt::Key_End);
        QVERIFY(!ui().CreditBox()->hasSelectedText());
        QTest::keyClick(ui().CreditBox(), Qt::Key_Tab);
        QCOMPARE(focusName(), QString("B_Plus"));
        QTest::keyClick(ui().Button("B_Plus"), Qt::Key_Right);
        QCOMPARE(focusName(), QString("B_Minus"));
        QTest::keyClick(ui().Button("B_Minus"), Qt::Key_Down);
        QCOMPARE(focusName(), QString("E_Geldeinwurf"));
        QCOMPARE(ui().CreditBox()->selectedText(), QString("0,00 €"));
        QTest::keyClick(ui().CreditBox(), Qt::Key_Tab);
        QTest::keyClick(ui().Button("B_Plus"), Qt::Key_Left);
        QCOMPARE(focusName(), QString("E_Geldeinwurf"));
        QTest::keyClick(ui().CreditBox(), Qt::Key_Right);
        QCOMPARE(focusName(), QString("E_Geldeinwurf"));  // in the box, arrows move the caret
    }

    void mouseIntoTheCreditBoxSelectsNothing()
    {
        showActive();
        QTest::keyClick(ui().CreditBox(), Qt::Key_Tab);
        QTest::mouseClick(ui().CreditBox(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(focusName(), QString("E_Geldeinwurf"));
        QVERIFY(!ui().CreditBox()->hasSelectedText());
    }

    void enterClicksTheFocusedButtonOnly_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Enter on +") << int(Qt::Key_Return) << "0,10 €";
        QTest::newRow("keypad Enter on +") << int(Qt::Key_Enter) << "0,10 €";
        QTest::newRow("Space on +") << int(Qt::Key_Space) << "0,10 €";
        QTest::newRow("Escape on +") << int(Qt::Key_Escape) << "0,00 €";
    }

    void enterClicksTheFocusedButtonOnly()
    {
        QFETCH(int, key);
        QFETCH(QString, expected);
        showActive();
        QTest::keyClick(ui().CreditBox(), Qt::Key_Tab);
        QCOMPARE(focusName(), QString("B_Plus"));
        QTest::keyClick(ui().Button("B_Plus"), Qt::Key(key));
        QCOMPARE(ui().CreditBox()->text(), expected);
        // In the credit box, Enter clicks nothing.
        ui().CreditBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui().CreditBox(), Qt::Key_Return);
        QCOMPARE(ui().CreditBox()->text(), expected);
    }

    void doubleClickIsTwoClicks()
    {
        showActive();
        // Through the window, as the platform delivers it: press, release, press, double click, release.
        const QPoint centre = ui().Button("B_Plus")->mapTo(ui().Window(), ui().Button("B_Plus")->rect().center());
        QTest::mouseDClick(ui().Window()->windowHandle(), Qt::LeftButton, {}, centre);
        QCOMPARE(ui().CreditBox()->text(), QString("0,20 €"));
    }

    // The clicked drink button disables itself: the focus goes to the window, then Tab starts at the
    // credit box and Shift+Tab at the last enabled control.
    void focusAfterADispense_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << "E_Geldeinwurf";
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << "B_Entnehmen";
    }

    void focusAfterADispense()
    {
        QFETCH(int, key);
        QFETCH(QString, expected);
        showActive();
        for (int i = 0; i < 13; ++i)
            QTest::mouseClick(ui().Button("B_Plus"), Qt::LeftButton);
        QTest::mouseClick(ui().Button("B_Cola"), Qt::LeftButton);
        QCOMPARE(focusName(), QString("(window)"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(focusName(), expected);
    }

    // Switching to another window and back: the focus lost by a dispense goes to the credit box with
    // its text selected; focus held in the box comes back with the selection as it was.
    void reactivation()
    {
        showActive();
        for (int i = 0; i < 13; ++i)
            QTest::mouseClick(ui().Button("B_Plus"), Qt::LeftButton);
        QTest::mouseClick(ui().Button("B_Cola"), Qt::LeftButton);
        QCOMPARE(focusName(), QString("(window)"));

        QWidget other;
        // A window manager hands the focus over in its own time: each switch is waited for until
        // the window manager too has made the window active, and what comes back until it is there.
        const auto switchTo = [&](QWidget* window) {
            window->show();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            if (QGuiApplication::platformName() == "xcb")
                QTRY_COMPARE(ActiveOnDesktop(), window->winId());
        };
        const auto switchAwayAndBack = [&] {
            switchTo(&other);
            QVERIFY(!ui().CreditBox()->hasFocus());
            switchTo(ui().Window());
        };
        switchAwayAndBack();
        QTRY_COMPARE(focusName(), QString("E_Geldeinwurf"));
        QTRY_COMPARE(ui().CreditBox()->selectedText(), QString("0,00 €"));

        ui().CreditBox()->setSelection(1, 2);
        switchAwayAndBack();
        QTRY_COMPARE(focusName(), QString("E_Geldeinwurf"));
        QTRY_COMPARE(ui().CreditBox()->selectedText(), QString(",0"));
    }

    void focusAfterATakeOut()
    {
        showActive();
        for (int i = 0; i < 10; ++i)
            QTest::mouseClick(ui().Button("B_Plus"), Qt::LeftButton);
        QTest::mouseClick(ui().Button("B_Wasser"), Qt::LeftButton);
        QTest::mouseClick(ui().Button("B_Entnehmen"), Qt::LeftButton);
        QCOMPARE(focusName(), QString("(window)"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QString("E_Geldeinwurf"));
        QCOMPARE(ui().CreditBox()->selectedText(), QString("0,00 €"));
    }
};

MOLVENDRA_TEST_MAIN(tst_window)
#include "tst_window.moc"
