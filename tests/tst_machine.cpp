// The machine's money, driven through the real window's buttons and checked against an oracle that
// computes with integers only. Its modes, a row each, are in the behaviour table (tst_behaviour).
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <map>
#include <set>

#include "CreditOracle.h"
#include "FormatSettings.h"
#include "Scenarios.h"
#include "TestSupport.h"

namespace {

// The drink of purchases.json that the button sells.
const nlohmann::json& Sold(const QString& button)
{
    for (const auto& d : scenarios::File("purchases.json")["drinks"])
        if (d["button"] == button.toStdString())
            return d;
    throw std::runtime_error("no drink for " + button.toStdString());
}

}  // namespace

class tst_machine : public QObject {
    Q_OBJECT

    std::unique_ptr<TF_Molvendra> machine;

    MachineDriver ui() const { return MachineDriver(*machine); }
    std::uint32_t bits() { return TF_MolvendraProbe::Bits(*machine); }

    // Waits, within a bound, until the window has repainted whatever was changed before: a repaint
    // of the heading asked for now is painted together with every control made dirty before it.
    bool repainted() const
    {
        struct PaintSeen : QObject {
            bool seen = false;
            bool eventFilter(QObject*, QEvent* e) override
            {
                seen = seen || e->type() == QEvent::Paint;
                return false;
            }
        } paint;
        QWidget* heading = ui().Widget("Label1");
        heading->installEventFilter(&paint);
        heading->update();
        const bool seen = QTest::qWaitFor([&] { return paint.seen; });
        heading->removeEventFilter(&paint);
        return seen;
    }

private slots:
    void init()
    {
        FormatSettings::SetDecimalSeparatorFrom(",");
        machine = NewMachine();
        WindowOf(*machine)->show();
    }
    void cleanup() { machine.reset(); }

    // Every credit that "+" and "-" can reach, found over the click graph, each shown and enabling
    // drinks as the oracle says, and every purchase at each of them giving the oracle's change.
    void everyReachableCreditAndPurchase()
    {
        const std::map<Fixed, CreditArrival> reached = ReachableCredits();
        // Both buttons at every credit the oracle reaches give its credit, so the window reaches
        // the same credits.
        for (const auto& [credit, arrival] : reached)
            for (const char* op : {"B_Plus", "B_Minus"}) {
                TF_MolvendraProbe::SetGuthaben(*machine, ToFloat(credit));
                ui().Click(op);
                const Fixed expected = std::string(op) == "B_Plus" ? OraclePlus(credit) : OracleMinus(credit);
                QCOMPARE(bits(), std::bit_cast<std::uint32_t>(ToFloat(expected)));
            }
        QCOMPARE(reached.size(), ReachableCreditCount);

        // Reach a credit by its last click, so that the window shows it as after any sequence.
        const auto reach = [this](const CreditArrival& arrival) {
            TF_MolvendraProbe::SetGuthaben(*machine, ToFloat(arrival.from));
            ui().Click(arrival.plus ? "B_Plus" : "B_Minus");
        };
        std::set<QString> texts;
        int purchases = 0;
        for (const auto& [credit, arrival] : reached) {
            reach(arrival);
            const QString shown = ui().CreditText();
            QCOMPARE(shown, OracleText(credit));
            texts.insert(shown);
            const std::int64_t shownCents = Cents(credit);
            for (const Drink& drink : Drinks) {
                QCOMPARE(ui().Button(drink.button)->isEnabled(), OracleEnabled(credit, drink));
                // The thresholds make "enabled" the same as "the amount shown covers the price".
                QCOMPARE(ui().Button(drink.button)->isEnabled(), shownCents >= drink.priceCents);
            }
            for (const Drink& drink : Drinks) {
                if (!OracleEnabled(credit, drink))
                    continue;
                reach(arrival);
                QVERIFY(ui().Button(drink.button)->isEnabled());
                ui().Click(drink.button);
                ++purchases;
                const Fixed change = credit - FromFloat(std::bit_cast<float>(drink.priceBits));
                QCOMPARE(ui().TrayText("L_Warensorte"), QString(drink.name));
                QCOMPARE(ui().TrayText("L_Preis"), CentsText(drink.priceCents, false));
                QCOMPARE(ui().TrayText("L_Wechselgeld"), OracleText(change));
                // The change is what the credit box showed less the price, and never negative.
                QCOMPARE(ui().TrayText("L_Wechselgeld"), CentsText(shownCents - drink.priceCents, false));
                ui().Click("B_Entnehmen");
            }
        }
        QCOMPARE(texts.size(), ReachableCreditTextCount);
        QCOMPARE(*texts.begin(), QString("0,00 €"));
        QCOMPARE(*texts.rbegin(), QString("5,00 €"));
        QCOMPARE(purchases, PurchasesAtReachableCredits);
    }

    void clickSequences_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<qint64>("statedBits");  // -1 where only the oracle decides
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QStringList>("expectedDrinks");

        const QStringList none, w{"Wasser"}, fw{"Fanta", "Wasser"}, cfw{"Cola", "Fanta", "Wasser"},
            cfsw{"Cola", "Fanta", "Sprite", "Wasser"}, all{"Cola", "Fanta", "Sprite", "Wasser", "Bier"};
        QTest::newRow("start") << "" << qint64(0) << "0,00 €" << none;
        QTest::newRow("one +") << "+1" << qint64(-1) << "0,10 €" << none;
        QTest::newRow("ten + is 1.0000001") << "+10" << qint64(0x3f800001) << "1,00 €" << w;
        QTest::newRow("12 +") << "+12" << qint64(-1) << "1,20 €" << fw;
        QTest::newRow("13 +") << "+13" << qint64(-1) << "1,30 €" << cfw;
        QTest::newRow("14 +") << "+14" << qint64(-1) << "1,40 €" << cfsw;
        QTest::newRow("48 +: Bier still disabled") << "+48" << qint64(-1) << "4,80 €" << cfsw;
        QTest::newRow("49 +: 4.8999977 buys Bier") << "+49" << qint64(0x409cccc8) << "4,90 €" << all;
        QTest::newRow("50 +: 4.9999976") << "+50" << qint64(0x409ffffb) << "5,00 €" << all;
        QTest::newRow("51 +: exactly 5") << "+51" << qint64(0x40a00000) << "5,00 €" << all;
        QTest::newRow("60 +: stays at 5") << "+60" << qint64(0x40a00000) << "5,00 €" << all;
        QTest::newRow("- at 0") << "-1" << qint64(0) << "0,00 €" << none;
        QTest::newRow("+ then -: residue") << "+1 -1" << qint64(0x30cccccd) << "0,00 €" << none;
        QTest::newRow("+ then two -") << "+1 -2" << qint64(0) << "0,00 €" << none;
        QTest::newRow("51 + then 50 -: residue") << "+51 -50" << qint64(0x3629199a) << "0,00 €" << none;
        QTest::newRow("51 + then 51 -") << "+51 -51" << qint64(0) << "0,00 €" << none;
        QTest::newRow("20 + 10 -: exactly 1") << "+20 -10" << qint64(0x3f800000) << "1,00 €" << w;
        QTest::newRow("20 + 8 -: the Fanta price") << "+20 -8" << qint64(0x3f99999a) << "1,20 €" << fw;
        QTest::newRow("51 + 1 -: the Bier price") << "+51 -1" << qint64(0x409ccccd) << "4,90 €" << all;
        QTest::newRow("50 + 1 -: as 49 +") << "+50 -1" << qint64(0x409cccc8) << "4,90 €" << all;
    }

    void clickSequences()
    {
        QFETCH(QString, sequence);
        QFETCH(qint64, statedBits);
        QFETCH(QString, expectedText);
        QFETCH(QStringList, expectedDrinks);
        Fixed oracle = 0;
        for (const QString& run : sequence.split(' ', Qt::SkipEmptyParts)) {
            const bool plus = run.startsWith('+');
            for (int i = run.mid(1).toInt(); i > 0; --i) {
                ui().Click(plus ? "B_Plus" : "B_Minus");
                oracle = plus ? OraclePlus(oracle) : OracleMinus(oracle);
            }
        }
        QCOMPARE(bits(), std::bit_cast<std::uint32_t>(ToFloat(oracle)));
        if (statedBits >= 0)
            QCOMPARE(bits(), std::uint32_t(statedBits));
        QCOMPARE(ui().CreditText(), expectedText);
        QCOMPARE(ui().EnabledDrinks(), expectedDrinks);
    }

    // A refresh that changes nothing touches no control: no change event, no repaint.
    void refreshThatChangesNothingTouchesNothing_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<QString>("again");
        QTest::newRow("- at 0") << "-1" << "B_Minus";
        QTest::newRow("+ at 5") << "+51" << "B_Plus";
        QTest::newRow("- from a residue to 0") << "+1 -1" << "B_Minus";
    }

    void refreshThatChangesNothingTouchesNothing()
    {
        QFETCH(QString, sequence);
        QFETCH(QString, again);
        ui().Insert(sequence);
        QVERIFY(repainted());

        struct Counter : QObject {
            int events = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                switch (e->type()) {
                case QEvent::EnabledChange:
                case QEvent::Paint:
                case QEvent::Resize:
                case QEvent::Move:
                    ++events;
                    break;
                default:
                    break;
                }
                return false;
            }
        } counter;
        auto* edit = ui().CreditBox();
        QSignalSpy textChanges(edit, &QLineEdit::textChanged);
        edit->installEventFilter(&counter);
        for (const Drink& d : Drinks)
            ui().Button(d.button)->installEventFilter(&counter);

        const std::uint32_t before = bits();
        ui().Click(again.toLatin1());
        QVERIFY(repainted());
        QCOMPARE(textChanges.count(), 0);
        QCOMPARE(counter.events, 0);
        if (sequence == "+1 -1")
            QVERIFY(bits() != before);  // the credit did change, the screen did not
        // The same wait sees a repaint of the box: the count above could have caught one.
        edit->update();
        QVERIFY(repainted());
        QVERIFY(counter.events > 0);
    }

    void typingIntoTheCreditBoxChangesNothing()
    {
        auto* edit = ui().CreditBox();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "4,90");
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString("€"), Qt::NoModifier);
        QCOMPARE(edit->text(), QString("4,90€"));
        QCOMPARE(bits(), 0u);
        QCOMPARE(ui().EnabledDrinks(), QStringList());
        ui().Click("B_Plus");
        QCOMPARE(ui().CreditText(), QString("0,10 €"));
    }

    // A take-out leaves the credit box as it was, typed text included.
    void takeOutLeavesTheCreditBox()
    {
        ui().Clicks("B_Plus", 13);
        ui().Click("B_Cola");
        auto* edit = ui().CreditBox();
        edit->setText("abc");
        ui().Click("B_Entnehmen");
        QCOMPARE(edit->text(), QString("abc"));
        QCOMPARE(ui().EnabledDrinks(), QStringList());
    }

    void separatorOfTheRegionalSetting()
    {
        FormatSettings::SetDecimalSeparatorFrom(".");
        QCOMPARE(ui().CreditText(), QString("0,00 €"));  // the layout's text keeps its comma
        ui().Click("B_Plus");
        QCOMPARE(ui().CreditText(), QString("0.10 €"));
        FormatSettings::SetDecimalSeparatorFrom(",");
        QCOMPARE(ui().CreditText(), QString("0.10 €"));  // nothing on screen is rewritten
        ui().Clicks("B_Plus", 12);
        QCOMPARE(ui().CreditText(), QString("1,30 €"));
        QCOMPARE(ui().Button("B_Cola")->text(), scenarios::Q(scenarios::Control("B_Cola")["text"]));
        ui().Click("B_Cola");
        QCOMPARE(ui().TrayText("L_Preis"), scenarios::Q(Sold("B_Cola")["price"]));
    }
};

MOLVENDRA_TEST_MAIN(tst_machine)
#include "tst_machine.moc"
