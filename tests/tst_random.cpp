// The window under a long stream of random input from a fixed seed: mouse clicks anywhere in the
// window (disabled buttons, labels, scroll bars included), Tab and Shift+Tab, Enter, Space, Escape,
// arrows, typed characters, pastes into the credit box and resizes. After every event the machine's
// modes, its credit and its texts are checked against an integer model that follows the clicks.
// MOLVENDRA_RANDOM_SEED and MOLVENDRA_RANDOM_EVENTS replay another stream; a failure names the seed
// and the event. Three steps per event: generate it, apply it to the window, check the result.
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <map>
#include <random>
#include <set>

#include "CreditOracle.h"
#include "FormatSettings.h"
#include "StandardControls.h"
#include "TestSupport.h"

namespace {

const QString Empty = EmptyTray;

enum class Kind { Click, Key, Type, Paste, Resize };

struct Event {
    Kind kind;
    QPoint pos;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    QSize size;
};

QString Describe(const Event& e)
{
    switch (e.kind) {
    case Kind::Click: return QString("left click at (%1,%2)").arg(e.pos.x()).arg(e.pos.y());
    case Kind::Key: return QString("key %1 modifiers %2").arg(e.key, 0, 16).arg(int(e.modifiers), 0, 16);
    case Kind::Type: return QString("typed \"%1\"").arg(e.text);
    case Kind::Paste: return QString("paste of %1 characters into the credit box").arg(e.text.size());
    case Kind::Resize: return QString("resize to %1 x %2").arg(e.size.width()).arg(e.size.height());
    }
    return {};
}

// Generates the stream: aimed clicks, with "+" the most frequent, and every other kind of input. In
// saving stretches the cheaper drinks are left alone and every click is aimed, so that the credit
// climbs to Bier and to 5 now and then.
class EventStream {
public:
    EventStream(quint64 seed, const TForm& form) : random_(seed), ui_(form) {}

    Event Next(int i)
    {
        const QWidget* window = ui_.Window();
        if (i % 2000 == 0)
            targets_ = Uniform(0, 9) < 3 ? &Saving : &Spending;
        Event e{Kind::Key, {}, 0, Qt::NoModifier, {}, {}};
        const int r = Uniform(0, 99);
        if (r < 40) {
            e.kind = Kind::Click;
            if (targets_ == &Spending && Uniform(0, 1) == 0) {
                e.pos = Anywhere(window);
            } else {
                const QWidget* w = ui_.Widget(Pick(*targets_));
                e.pos = w->mapTo(window, QPoint(Uniform(0, w->width() - 1), Uniform(0, w->height() - 1)));
                if (!window->rect().contains(e.pos))  // scrolled out of sight: anywhere instead
                    e.pos = Anywhere(window);
            }
        } else if (r < 50) {
            const bool back = Uniform(0, 1);
            e.key = back ? Qt::Key_Backtab : Qt::Key_Tab;
            e.modifiers = back ? Qt::ShiftModifier : Qt::NoModifier;
        } else if (r < 58) {
            e.key = Uniform(0, 1) ? Qt::Key_Return : Qt::Key_Enter;
            e.modifiers = e.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        } else if (r < 64) {
            e.key = Qt::Key_Space;
        } else if (r < 68) {
            e.key = Qt::Key_Escape;
        } else if (r < 76) {
            e.key = Keys[Uniform(0, 3)];
        } else if (r < 88) {
            e.kind = Kind::Type;
            e.text = Typable.mid(Uniform(0, int(Typable.size()) - 1), 1);
        } else if (r < 93) {
            e.kind = Kind::Paste;
            const int n = Uniform(0, 40);
            for (int c = 0; c < n; ++c)
                e.text += Uniform(0, 4) == 0 ? QChar(Uniform(1, 31)) : Typable.at(Uniform(0, int(Typable.size()) - 1));
        } else {
            e.kind = Kind::Resize;
            e.size = QSize(Uniform(120, 900), Uniform(100, 650));
        }
        return e;
    }

private:
    using Targets = std::vector<std::pair<const char*, int>>;
    inline static const Targets Spending = {
        {"B_Plus", 10}, {"B_Minus", 3},       {"B_Cola", 2},        {"B_Fanta", 2},   {"B_Sprite", 2},
        {"B_Wasser", 2}, {"B_Bier", 3},       {"B_Entnehmen", 3},   {"E_Geldeinwurf", 1}, {"Label1", 1},
        {"Label4", 1},  {"L_Warensorte", 1}, {"L_Wechselgeld", 1},
    };
    inline static const Targets Saving = {
        {"B_Plus", 12}, {"B_Minus", 2}, {"B_Bier", 3}, {"B_Entnehmen", 2}, {"E_Geldeinwurf", 1}, {"Label6", 1},
    };
    inline static const QString Typable = QString::fromUtf8("0123456789,.-+ €abcxyzÄöß");
    static constexpr int Keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    QPoint Anywhere(const QWidget* window) { return QPoint(Uniform(0, window->width() - 1), Uniform(0, window->height() - 1)); }
    const char* Pick(const Targets& targets)
    {
        int weight = 0;
        for (const auto& t : targets)
            weight += t.second;
        int pick = Uniform(0, weight - 1);
        for (const auto& t : targets) {
            if (pick < t.second)
                return t.first;
            pick -= t.second;
        }
        return nullptr;
    }

    std::mt19937_64 random_;
    MachineDriver ui_;
    const Targets* targets_ = &Spending;
};

// What a user can see and the machine can change, to tell what an event changed.
struct Snapshot {
    std::uint32_t credit;
    QList<bool> enabled;
    QStringList tray;
    QString creditText;
    bool operator==(const Snapshot&) const = default;
};

}  // namespace

// The machine as the integer oracle follows it through the clicks the window delivered.
struct Model {
    Fixed credit = 0;
    bool inserting = true;
    // What the last clicks did: a refresh of the credit box, a dispensed drink and the credit it took.
    bool refreshed = false;
    const Drink* dispensed = nullptr;
    Fixed creditBeforeDispense = 0;
    int dispenses = 0;

    void Follow(const QStringList& clicks)
    {
        refreshed = false;
        dispensed = nullptr;
        creditBeforeDispense = 0;
        for (const QString& b : clicks) {
            if (b == "B_Plus" || b == "B_Minus") {
                credit = b == "B_Plus" ? OraclePlus(credit) : OracleMinus(credit);
                refreshed = true;
            } else if (b == "B_Entnehmen") {
                inserting = true;
            } else {
                for (const Drink& d : Drinks)
                    if (b == d.button)
                        dispensed = &d;
                creditBeforeDispense = credit;
                credit = 0;
                inserting = false;
                refreshed = true;
                ++dispenses;
            }
        }
    }
};

class tst_random : public QObject {
    Q_OBJECT

    std::unique_ptr<TF_Molvendra> machine;
    QWidget* window = nullptr;
    std::map<QString, QPushButton*> buttons;
    QLineEdit* edit = nullptr;
    QLabel* tray[3] = {};
    QStringList clicked;  // buttons whose click signal came during the current event
    std::set<std::uint32_t> reachable;  // every credit "+" and "-" can reach from 0

    Snapshot snapshot() const
    {
        Snapshot s{TF_MolvendraProbe::Bits(*machine), {}, {}, edit->text()};
        for (const char* b : ButtonNames)
            s.enabled << buttons.at(b)->isEnabled();
        for (QLabel* l : tray)
            s.tray << l->text();
        return s;
    }

    // The button an event should click, given where the pointer or the focus is now; empty if none.
    QString expectedClick(const Event& e) const
    {
        const QWidget* target = nullptr;
        if (e.kind == Kind::Click)
            target = window->childAt(e.pos);
        else if (e.kind == Kind::Key
                 && (e.key == Qt::Key_Return || e.key == Qt::Key_Enter || e.key == Qt::Key_Space))
            target = QApplication::focusWidget();
        const auto* button = qobject_cast<const QPushButton*>(target);
        return button && button->isEnabled() ? button->objectName() : QString();
    }

    // Gives the event to the window as real input; returns the clicks the window delivered.
    QStringList apply(const Event& e)
    {
        clicked.clear();
        switch (e.kind) {
        case Kind::Click:
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, e.pos);
            break;
        case Kind::Key:
            QTest::keyClick(window->windowHandle(), Qt::Key(e.key), e.modifiers);
            break;
        case Kind::Type:
            QTest::sendKeyEvent(QTest::Click, window->windowHandle(), Qt::Key_unknown, e.text, Qt::NoModifier);
            break;
        case Kind::Paste:
            QApplication::clipboard()->setText(e.text);
            edit->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(window->windowHandle(), Qt::Key_V, Qt::ControlModifier);
            break;
        case Kind::Resize:
            window->resize(e.size);
            QApplication::processEvents();
            break;
        }
        return clicked;
    }

    // What is wrong after the event, against the model that followed its clicks; empty if nothing.
    QString check(const Event& e, const QString& expected, const QStringList& got, const Snapshot& before,
                  const Model& model)
    {
        QString problem;
        const auto fail = [&](const QString& what) {
            if (problem.isEmpty())
                problem = what;
        };
        if (got != (expected.isEmpty() ? QStringList() : QStringList{expected}))
            fail(QString("expected a click on [%1], the window delivered [%2]").arg(expected, got.join(", ")));

        const Snapshot now = snapshot();
        const Fixed credit = model.credit;
        const float shown = TF_MolvendraProbe::Guthaben(*machine);
        const bool plus = buttons["B_Plus"]->isEnabled(), minus = buttons["B_Minus"]->isEnabled();
        const bool takeOut = buttons["B_Entnehmen"]->isEnabled();
        if (plus != minus)
            fail("\"+\" and \"-\" differ in their enabled state");
        if (takeOut == plus)
            fail("\"Ware entnehmen\" is enabled together with \"+\", or disabled without it");
        if (plus != model.inserting)
            fail(QString("the machine should be in the %1 mode").arg(model.inserting ? "inserting" : "goods-in-tray"));
        if (!(shown >= 0.0f && shown <= 5.0f))
            fail(QString("credit %1 outside 0 to 5").arg(double(shown)));
        if (!reachable.count(now.credit))
            fail(QString("credit bits %1 are not a reachable credit").arg(now.credit, 8, 16, QChar('0')));
        if (now.credit != std::bit_cast<std::uint32_t>(ToFloat(credit)))
            fail(QString("credit bits %1, the model has %2")
                     .arg(now.credit, 8, 16, QChar('0'))
                     .arg(std::bit_cast<std::uint32_t>(ToFloat(credit)), 8, 16, QChar('0')));
        for (const Drink& d : Drinks) {
            if (buttons[d.button]->isEnabled() != OracleEnabled(credit, d))
                fail(QString("%1 is %2 at credit %3").arg(d.button, buttons[d.button]->isEnabled() ? "enabled" : "disabled", OracleText(credit)));
            if (takeOut && buttons[d.button]->isEnabled())
                fail(QString("%1 is enabled with goods in the tray").arg(d.button));
        }
        if (takeOut && now.credit != 0)
            fail("credit left with goods in the tray");
        if (plus)
            for (QLabel* l : tray)
                if (l->text() != Empty)
                    fail(QString("%1 shows \"%2\" in the inserting mode").arg(l->objectName(), l->text()));
        if (model.refreshed && edit->text() != OracleText(credit))
            fail(QString("the credit box shows \"%1\" after a refresh, not \"%2\"").arg(edit->text(), OracleText(credit)));
        if (model.dispensed) {
            const Fixed change = model.creditBeforeDispense - FromFloat(std::bit_cast<float>(model.dispensed->priceBits));
            const QStringList expectedTray{model.dispensed->name, OracleText(FromFloat(std::bit_cast<float>(model.dispensed->priceBits))), OracleText(change)};
            if (now.tray != expectedTray)
                fail(QString("the tray shows [%1], not [%2]").arg(now.tray.join(", "), expectedTray.join(", ")));
        }
        if (got.isEmpty()) {
            // Nothing was clicked: typing, pasting, focus moves and resizes change no state at all.
            if (now.credit != before.credit || now.enabled != before.enabled || now.tray != before.tray)
                fail("the machine changed without a click");
            if ((e.kind == Kind::Click || e.kind == Kind::Resize) && now.creditText != before.creditText)
                fail("the credit box changed without typing, pasting or a refresh");
        }
        return problem;
    }

private slots:
    void initTestCase()
    {
        FormatSettings::SetDecimalSeparatorFrom(",");
        machine = NewMachine();
        const MachineDriver ui(*machine);
        window = ui.Window();
        QVERIFY(window);
        for (const char* b : ButtonNames) {
            QPushButton* button = ui.Button(b);
            QVERIFY(button);
            buttons[b] = button;
            // The clicks the machine hears, however they came: the mouse's and Space's through the
            // widget, Enter's from the component layer.
            auto* control = dynamic_cast<TButton*>(machine->FindComponent(b));
            QVERIFY(control);
            control->OnClick = [this, b, handler = control->OnClick](TObject* sender) {
                clicked << b;
                if (handler)
                    handler(sender);
            };
        }
        edit = ui.CreditBox();
        QVERIFY(edit);
        for (int i = 0; i < 3; ++i)
            QVERIFY((tray[i] = ui.Label(TrayLabelNames[i])));
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));

        for (const auto& [credit, arrival] : ReachableCredits())
            reachable.insert(std::bit_cast<std::uint32_t>(ToFloat(credit)));
        QCOMPARE(reachable.size(), ReachableCreditCount);
    }

    void cleanupTestCase() { machine.reset(); }

    void randomInput()
    {
        const quint64 seed = qEnvironmentVariableIsSet("MOLVENDRA_RANDOM_SEED")
                                 ? qEnvironmentVariable("MOLVENDRA_RANDOM_SEED").toULongLong()
                                 : 20240611;
        const int events = qEnvironmentVariableIsSet("MOLVENDRA_RANDOM_EVENTS")
                               ? qEnvironmentVariableIntValue("MOLVENDRA_RANDOM_EVENTS")
                               : 100000;
        qInfo("seed %llu, %d events", static_cast<unsigned long long>(seed), events);

        EventStream stream(seed, *machine);
        Model model;
        std::map<QString, int> clicks;
        std::set<std::uint32_t> creditsSeen{0};
        int refreshes = 0;

        for (int i = 0; i < events; ++i) {
            const Event e = stream.Next(i);
            const QString expected = expectedClick(e);
            const Snapshot before = snapshot();
            const QStringList got = apply(e);
            model.Follow(got);
            for (const QString& b : got)
                ++clicks[b];
            refreshes += model.refreshed;
            creditsSeen.insert(TF_MolvendraProbe::Bits(*machine));
            const QString problem = check(e, expected, got, before, model);
            if (!problem.isEmpty())
                QFAIL(qPrintable(QString("seed %1, event %2 (%3): %4").arg(seed).arg(i).arg(Describe(e), problem)));
        }

        const int dispenses = model.dispenses;
        qInfo("%d dispenses, %d refreshes, %zu different credits; clicks: +%d -%d Bier %d Entnehmen %d", dispenses,
              refreshes, creditsSeen.size(), clicks["B_Plus"], clicks["B_Minus"], clicks["B_Bier"], clicks["B_Entnehmen"]);
        // The stream must have driven the machine through its states, not only poked at it.
        if (events >= 100000) {
            QVERIFY(dispenses > 100);
            for (const char* b : ButtonNames)
                QVERIFY2(clicks[b] > 0, b);
            QVERIFY(creditsSeen.size() > 60);
        }
    }
};

MOLVENDRA_TEST_MAIN(tst_random)
#include "tst_random.moc"
