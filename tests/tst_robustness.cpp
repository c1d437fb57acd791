// Input the machine was never meant for and settings it was not laid out for: a megabyte of text
// and control characters pasted into the credit box, and the layout at other resolutions (run again
// by CTest with QT_FONT_DPI at 72, 120, 144 and 192, and on a real X server at 72 to 192 dpi).
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <random>
#include <set>

#include "FormatSettings.h"
#include "TestSupport.h"

namespace {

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
