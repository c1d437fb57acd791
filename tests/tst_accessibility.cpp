// The window as a screen reader meets it, through Qt's accessibility interfaces and events: the tree,
// the notice that carries each click's message, and the tray's names. Events are taken from Qt's
// update handler, where the platform bridge would take them. What each click says is a field of
// the behaviour table's rows (tst_behaviour).
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "AccessibleEvents.h"
#include "Scenarios.h"
#include "TestSupport.h"

class tst_accessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<TF_Molvendra> machine;
    MachineDriver ui() const { return MachineDriver(*machine); }
    QWidget* window() { return ui().Window(); }
    QPushButton* button(const char* name) { return ui().Button(name); }
    QAccessibleInterface* iface(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
    QAccessibleInterface* client() { return iface(window())->child(0); }
    QStringList childNames(QAccessibleInterface* parent)
    {
        QStringList names;
        for (int i = 0; i < parent->childCount(); ++i)
            names << parent->child(i)->text(QAccessible::Name);
        return names;
    }
    // Clicks a sequence of buttons by their captions: "+13 Cola" is thirteen "+", then Cola.
    void clicks(const QString& sequence)
    {
        for (const QString& run : sequence.split(' ', Qt::SkipEmptyParts)) {
            if (run.startsWith('+') || run.startsWith('-')) {
                ui().Clicks(run.startsWith('+') ? "B_Plus" : "B_Minus", run.size() > 1 ? run.mid(1).toInt() : 1);
                continue;
            }
            const char* name = run == "Entnehmen" ? "B_Entnehmen" : nullptr;
            for (const Drink& d : Drinks)
                if (run == d.name)
                    name = d.button;
            QVERIFY2(name, qPrintable("no button for " + run));
            ui().Click(name);
        }
    }

private slots:
    void initTestCase()
    {
        // The bus's screen-reader flag switches Qt's bridge on; the handler then takes the events
        // in the bridge's place.
        QTRY_VERIFY(QAccessible::isActive());
        QAccessible::installUpdateHandler(Record);
    }
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }
    void init()
    {
        machine = NewMachine();
        window()->show();
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        recorded.clear();
    }
    void cleanup() { machine.reset(); }

    // The window and the window itself, where the focus rests between controls, are frames named
    // by the caption; the tray's captions are read with their values and not again on their own.
    void tree()
    {
        QAccessibleInterface* frame = iface(window());
        QCOMPARE(frame->role(), QAccessible::Window);
        const QString caption = scenarios::Q(scenarios::File("window.json")["caption"]);
        QCOMPARE(frame->text(QAccessible::Name), caption);
        QAccessibleInterface* inner = client();
        QCOMPARE(inner->role(), QAccessible::Window);
        QCOMPARE(inner->text(QAccessible::Name), caption);
        QCOMPARE(inner->parent()->object(), window());
        QCOMPARE(frame->indexOfChild(inner), 0);

        QStringList expected;
        for (const auto& c : scenarios::Controls())
            if (!c.value("readerHidden", false))
                expected << scenarios::Q(c["accessible"]);
        QCOMPARE(childNames(inner), expected);
        for (int i = 0; i < inner->childCount(); ++i) {
            QCOMPARE(inner->indexOfChild(inner->child(i)), i);
            QCOMPARE(inner->child(i)->parent()->object(), inner->object());
        }
        // A caption label that a value reads is not in the tree.
        QCOMPARE(inner->indexOfChild(iface(WidgetOf(*machine, "Label3"))), -1);

        // The notice is hidden until a click has something to say.
        QAccessibleInterface* notice = frame->child(1);
        QVERIFY(notice);
        QCOMPARE(notice->role(), QAccessible::Notification);
        QVERIFY(notice->state().invisible);
        QCOMPARE(notice->parent()->object(), window());
        QCOMPARE(frame->indexOfChild(notice), 1);
    }

    void buttonsAndCreditBox()
    {
        for (const char* name : ButtonNames)
            QCOMPARE(iface(button(name))->text(QAccessible::Description),
                     scenarios::Q(scenarios::Control(name).value("description", nlohmann::json(""))));
        QVERIFY(iface(button("B_Cola"))->state().disabled);
        QVERIFY(!iface(button("B_Plus"))->state().disabled);
        QAccessibleTextInterface* text = iface(WidgetOf(*machine, "E_Geldeinwurf"))->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), QString("0,00 €"));
        clicks("+13");
        QCOMPARE(text->text(0, text->characterCount()), QString("1,30 €"));
        QVERIFY(!iface(button("B_Cola"))->state().disabled);
    }

    // The notice hides itself once said, and nothing but a click makes it speak.
    void noticeHidesAndTypingSaysNothing()
    {
        QAccessibleInterface* notice = iface(window())->child(1);
        QVERIFY(notice);
        clicks("+");
        QVERIFY(!notice->state().invisible);
        QCOMPARE(QStringList(notice->text(QAccessible::Name)), scenarios::Said("coin 1"));
        QTRY_VERIFY(notice->state().invisible);
        const auto hidden = std::count_if(recorded.begin(), recorded.end(), [](const Recorded& r) {
            return r.type == QAccessible::ObjectHide && r.role == QAccessible::Notification;
        });
        QCOMPARE(hidden, 1);

        auto* edit = WidgetOf<QLineEdit>(*machine, "E_Geldeinwurf");
        edit->setFocus();
        const size_t since = recorded.size();
        QTest::keyClicks(edit, "12");
        QVERIFY(edit->text().endsWith("12"));
        // The box tells of its new text itself; the notice stays silent.
        QVERIFY(!Changes(since).isEmpty());
        QCOMPARE(Said(since), QStringList());
    }

    // A tray value's name changes once per change of its caption, and not when its caption is
    // written with the text it shows.
    void trayNameChangesOncePerChange()
    {
        QObject* sorte = WidgetOf(*machine, "L_Warensorte");
        auto nameChanges = [&] {
            return std::count_if(recorded.begin(), recorded.end(), [&](const Recorded& r) {
                return r.type == QAccessible::NameChanged && r.object == sorte;
            });
        };
        clicks("+13 Cola");
        QCOMPARE(iface(sorte)->text(QAccessible::Name), QString("Sorte: Cola"));
        QCOMPARE(nameChanges(), 1);
        clicks("Entnehmen");
        QCOMPARE(iface(sorte)->text(QAccessible::Name), scenarios::Q(scenarios::Control("L_Warensorte")["accessible"]));
        QCOMPARE(nameChanges(), 2);
    }
};

MOLVENDRA_TEST_MAIN(tst_accessibility)
#include "tst_accessibility.moc"
