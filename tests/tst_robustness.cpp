// Input the machine was never meant for and settings it was not laid out for: millions of amounts
// against an exact oracle (concentrated on the rounding boundaries), a megabyte of text and control
// characters pasted into the credit box, and the layout at other resolutions (run again by CTest with
// QT_FONT_DPI at 72, 120, 144 and 192, and on a real X server at 72 to 192 dpi).
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cfloat>
#include <cstdio>
#include <limits>
#include <random>
#include <set>

#include "AmountOracle.h"
#include "FormatFloat.h"
#include "FormatSettings.h"
#include "TestSupport.h"

namespace {

amount_oracle::Bits OracleBits(Extended v)
{
    const Extended::Bits b = v.ToBits();
    return {b.significand, b.signExponent};
}

// Pairs of controls whose rectangles meet: none, at 96 pixels per inch as in the layout itself.
const std::set<std::pair<QString, QString>> OverlapsOfTheLayout = {};

// A megabyte of what a clipboard may hold: text in several scripts, the euro sign, digits and amounts,
// control characters, line breaks, direction marks and combining accents.
QString MegabyteOfMixedText()
{
    std::mt19937 random(1);
    const QString pieces[] = {"4,90 €", "5,00", "-0,01", "€€€", "Grüße ", "مرحبا", "日本語", "\u202e", "e\u0301",
                              "\U0001F37A", "\n", "\r\n", "\t", "1e308", "NaN", "  "};
    QString text;
    text.reserve(1 << 20);
    while (text.size() < (1 << 20)) {
        if (random() % 3 == 0)
            text += QChar(char16_t(random() % 32 == 0 ? 0x7f : 1 + random() % 31));
        else
            text += pieces[random() % std::size(pieces)];
    }
    text.truncate(1 << 20);
    if (text.back().isHighSurrogate())
        text.back() = u'x';
    return text;
}

}  // namespace

class tst_robustness : public QObject {
    Q_OBJECT

    std::unique_ptr<TF_Molvendra> machine;
    MachineDriver ui() const { return MachineDriver(*machine); }
    struct State {
        std::uint32_t credit;
        QList<bool> enabled;
        QStringList tray;
        bool operator==(const State&) const = default;
    };
    State state()
    {
        State s{TF_MolvendraProbe::Bits(*machine), {}, {}};
        for (const char* b : ButtonNames)
            s.enabled << ui().Button(b)->isEnabled();
        for (const char* l : TrayLabelNames)
            s.tray << ui().Label(l)->text();
        return s;
    }

    // Control pairs that meet, by name, first name first in layout order.
    std::set<std::pair<QString, QString>> overlaps()
    {
        std::set<std::pair<QString, QString>> pairs;
        for (size_t i = 0; i < std::size(ControlNames); ++i)
            for (size_t j = i + 1; j < std::size(ControlNames); ++j)
                if (ui().Widget(ControlNames[i])->geometry().intersects(ui().Widget(ControlNames[j])->geometry()))
                    pairs.emplace(ControlNames[i], ControlNames[j]);
        return pairs;
    }

private slots:
    void init()
    {
        FormatSettings::SetDecimalSeparatorFrom(",");
        machine = NewMachine();
        ui().Window()->show();
        ui().Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ui().Window()));
    }
    void cleanup() { machine.reset(); }

    // ---- the amount text

    // The oracle itself on the cases whose answer the rounding rule states outright.
    void oracleOnStatedCases_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("4.9999976") << double(std::bit_cast<float>(std::uint32_t{0x409ffffb})) << "5,00";
        QTest::newRow("0.125 rounds away from zero") << 0.125 << "0,13";
        QTest::newRow("-0.125") << -0.125 << "-0,13";
        QTest::newRow("-0.0000024 has no sign") << -0.0000024 << "0,00";
        QTest::newRow("-0 has no sign") << -0.0 << "0,00";
        QTest::newRow("9.995 is below the half") << 9.995 << "9,99";  // the double is 9.99499999...
        QTest::newRow("9.875") << 9.875 << "9,88";
        QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "0,00";
    }

    void oracleOnStatedCases()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(amount_oracle::Text(OracleBits(Extended(value)), ',').value()), text);
        QCOMPARE(QString::fromStdString(FormatFixed(Extended(value), 2, ',')), text);
    }

    // Millions of values, most of them within a few ulps of a half cent, checked text for text.
    void amountTextAgainstTheOracle()
    {
        std::mt19937_64 random(20240611);
        long checked = 0, covered = 0;
        QStringList differences;
        const auto check = [&](Extended v) {
            const char separator = checked % 3 == 0 ? '.' : ',';
            ++checked;
            const std::string got = FormatFixed(v, 2, separator);
            const amount_oracle::Bits bits = OracleBits(v);
            const auto expected = amount_oracle::Text(bits, separator);
            covered += expected.has_value();
            const bool ok = expected ? got == *expected : amount_oracle::PlausibleOutsideCover(bits, got, separator);
            if (!ok && differences.size() < 10) {
                char line[200];
                std::snprintf(line, sizeof line, "[%04x %016llx] '%c': \"%s\", expected \"%s\"",
                              unsigned(bits.signExponent), static_cast<unsigned long long>(bits.significand),
                              separator, got.c_str(), expected ? expected->c_str() : "INF, NAN or fixed");
                differences << line;
            }
        };
        const auto both = [&](Extended v) {
            check(v);
            check(-v);
        };
        const auto fromBits = [](std::uint64_t significand, std::uint16_t signExponent) {
            const amount_oracle::Bits b = amount_oracle::Canonical(significand, signExponent);
            return Extended::FromBits({b.signExponent, b.significand});
        };

        // Every half cent below 10, as the nearest extended and the nearest single value, +- 16 ulps.
        for (int k = 0; k < 1000; ++k) {
            const Extended half = Extended::Nearest(std::to_string(5 * (2 * k + 1)) + "e-3");
            amount_oracle::Bits down = OracleBits(half), up = down;
            both(half);
            const float halfSingle = static_cast<float>(half);
            float downSingle = halfSingle, upSingle = halfSingle;
            both(halfSingle);
            for (int ulp = 0; ulp < 16; ++ulp) {
                down = amount_oracle::Next(down, false);
                up = amount_oracle::Next(up, true);
                both(Extended::FromBits({down.signExponent, down.significand}));
                both(Extended::FromBits({up.signExponent, up.significand}));
                both(downSingle = std::nextafter(downSingle, 0.0f));
                both(upSingle = std::nextafter(upSingle, 10.0f));
            }
        }
        // Changes as dispensing forms them: a credit near a multiple of 0.1 less a price, in extended.
        const float prices[] = {std::bit_cast<float>(std::uint32_t{0x3fa66666}), std::bit_cast<float>(std::uint32_t{0x3f99999a}),
                                std::bit_cast<float>(std::uint32_t{0x3fb33333}), 1.0f,
                                std::bit_cast<float>(std::uint32_t{0x409ccccd})};
        for (int i = 0; i < 200000; ++i) {
            float credit = static_cast<float>(int(random() % 51) / 10.0);
            for (int n = int(random() % 33) - 16; n != 0; n += n < 0 ? 1 : -1)
                credit = std::nextafter(credit, n < 0 ? 0.0f : 10.0f);
            check(Extended(credit) - Extended(prices[random() % 5]));
        }
        // Anything below 16 in magnitude, down to 2^-92.
        for (int i = 0; i < 2500000; ++i) {
            const auto exponent = std::uint16_t(16383 + 3 - random() % 96);
            check(fromBits(random(), std::uint16_t(exponent | (random() & 1 ? 0x8000 : 0))));
        }
        // Tiny and subnormal.
        for (int i = 0; i < 300000; ++i)
            check(fromBits(random(), std::uint16_t(random() % 300 | (random() & 1 ? 0x8000 : 0))));
        const std::uint64_t top = std::uint64_t(1) << 63;
        for (Extended v : {Extended(), fromBits(1, 0), fromBits(top, 1), fromBits(top - 1, 0), 0.005_ext, 9.995_ext,
                           9.999999_ext, 0.004999999999_ext, 1e19_ext, fromBits(top, 16383 + 63),
                           fromBits(~std::uint64_t(0), 16383 + 63)})
            both(v);
        // Outside the cover: the contract's INF, -INF, NAN and plain texts for large values.
        for (Extended v : {Extended::Infinity(), Extended::NaN(), fromBits(top, 16383 + 64), 1e200_ext,
                           Extended(1e300), fromBits(~std::uint64_t(0), 0x7ffe)})
            both(v);

        qInfo("%ld values checked, %ld of them against the oracle", checked, covered);
        QVERIFY(checked > 3000000);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join("\n")));
    }

    // ---- bad input in the credit box

    void pasteOfAMegabyte_data()
    {
        QTest::addColumn<bool>("goodsInTray");
        QTest::newRow("inserting, at 1,30") << false;
        QTest::newRow("goods in the tray") << true;
    }

    // Pasting a megabyte of text and control characters into the credit box changes neither the
    // credit nor any button, and the machine goes on working right after it.
    void pasteOfAMegabyte()
    {
        QFETCH(bool, goodsInTray);
        for (int i = 0; i < 13; ++i)
            ui().Click("B_Plus");
        if (goodsInTray)
            ui().Click("B_Cola");
        const State before = state();
        const QString boxBefore = ui().CreditBox()->text();

        QApplication::clipboard()->setText(MegabyteOfMixedText());
        ui().CreditBox()->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(ui().Window()->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(ui().CreditBox()->text() != boxBefore);  // the paste did reach the box
        // Again over the selection, then control characters typed one by one.
        QTest::keyClick(ui().Window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ui().Window()->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        for (char16_t c = 1; c < 32; ++c)
            QTest::sendKeyEvent(QTest::Click, ui().Window()->windowHandle(), Qt::Key_unknown, QString(QChar(c)), Qt::NoModifier);
        QApplication::processEvents();
        QCOMPARE(state(), before);

        if (goodsInTray) {
            ui().Click("B_Entnehmen");
            QVERIFY(ui().CreditBox()->text() != "0,00 €");  // the take-out leaves the box as it is
            ui().Click("B_Plus");
            QCOMPARE(ui().CreditBox()->text(), QString("0,10 €"));
        } else {
            // "+" right after it, through the window as a user clicks.
            QPushButton* plus = ui().Button("B_Plus");
            QTest::mouseClick(ui().Window()->windowHandle(), Qt::LeftButton, {}, plus->mapTo(ui().Window(), plus->rect().center()));
            QCOMPARE(ui().CreditBox()->text(), QString("1,40 €"));
            QVERIFY(ui().Button("B_Sprite")->isEnabled());
            ui().Click("B_Cola");
            QCOMPARE(ui().Label("L_Wechselgeld")->text(), QString("0,10 €"));
        }
    }

    // ---- the layout at other resolutions

    // No control covers another, before and after a purchase with the widest tray texts, every
    // control lies within the client area and every caption fits its button.
    void controlsDoNotOverlap()
    {
        const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
        qInfo("at %d pixels per inch", dpi);
        const auto checkLayout = [&](const char* when) {
            const auto found = overlaps();
            QStringList names;
            for (const auto& [a, b] : found) {
                const QRect ra = ui().Widget(qPrintable(a))->geometry(), rb = ui().Widget(qPrintable(b))->geometry();
                names << QString("%1 (%2,%3 %4x%5) / %6 (%7,%8 %9x%10)")
                             .arg(a).arg(ra.x()).arg(ra.y()).arg(ra.width()).arg(ra.height())
                             .arg(b).arg(rb.x()).arg(rb.y()).arg(rb.width()).arg(rb.height());
            }
            const QString report = QString("%1 at %2 dpi: %3").arg(when).arg(dpi).arg(names.join(", "));
            // A control's own font keeps its pixel height on every screen and then grows by H / 18
            // with the edges, so no control meets another at any resolution.
            QVERIFY2(found == OverlapsOfTheLayout, qPrintable(report));
            const QWidget* client = ui().Widget("B_Plus")->parentWidget();
            for (const char* name : ControlNames)
                QVERIFY2(client->rect().contains(ui().Widget(name)->geometry()), name);
            for (const char* name : ButtonNames) {
                const QPushButton* b = ui().Button(name);
                QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= b->width(), name);
            }
        };
        checkLayout("at start");
        if (QTest::currentTestFailed())
            return;
        for (int i = 0; i < 51; ++i)
            ui().Click("B_Plus");
        ui().Click("B_Wasser");
        QCOMPARE(ui().Label("L_Wechselgeld")->text(), QString("4,00 €"));
        checkLayout("with Wasser in the tray");
    }
};

MOLVENDRA_TEST_MAIN(tst_robustness)
#include "tst_robustness.moc"
