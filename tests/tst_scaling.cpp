// The window on screens of other resolutions: the fonts of the controls keep their pixel heights and
// then grow with their controls by H / 18, and what the screen shows of every text lies whole inside
// its control. CTest runs it at 72, 96, 120, 144 and 192 pixels per inch, offscreen for the fonts and
// on a real X server for what the screen shows.
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <optional>

#include "FormatSettings.h"
#include "Scenarios.h"
#include "TestSupport.h"

namespace {

int ScreenDpi() { return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()); }

// The height of "0" in the window font, as the form measures it.
int WindowFontH()
{
    QFont font("Arial");
    font.setPointSize(12);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent() + 1;
}

// The part of `image` whose pixels differ from `background`; empty when there are none.
QRect InkBounds(const QImage& image, QRgb background)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

QImage Screenshot(const QWidget* widget, const QRect& rect)
{
    const QPoint at = widget->mapToGlobal(rect.topLeft());
    return Rgb(QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), rect.width(), rect.height()).toImage());
}

// Equal in size, and every colour channel within 16 steps.
bool NearlyEqual(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 16 || std::abs(qGreen(p) - qGreen(q)) > 16 || std::abs(qBlue(p) - qBlue(q)) > 16)
                return false;
        }
    return true;
}

QString Describe(const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// How long a test waits for what the screen shows, as the real-window tests do: on a small, busy
// machine one repaint and screenshot can take seconds; a test that passes never waits that long.
constexpr int ScreenWaitMs = 30000;

// Waits, within ScreenWaitMs, for the screen to show `expected` in `rect` of `widget`: nothing when
// it does, else what differed the last time.
std::optional<QString> ScreenDiffers(const QWidget* widget, const QRect& rect, const QImage& expected)
{
    QImage shown;
    if (QTest::qWaitFor([&] { return (shown = Screenshot(widget, rect)) == expected; }, ScreenWaitMs))
        return std::nullopt;
    int differing = 0;
    QRect where;
    for (int y = 0; y < std::min(shown.height(), expected.height()); ++y)
        for (int x = 0; x < std::min(shown.width(), expected.width()); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
    return QString("%1 pixels differ, within %2").arg(differing).arg(Describe(where));
}

}  // namespace

class tst_scaling : public QObject {
    Q_OBJECT

    std::unique_ptr<TF_Molvendra> machine;
    MachineDriver ui() const { return MachineDriver(*machine); }

    // Shows the window with its client area as large as the controls need, so that the screen shows
    // every control where the layout has put it.
    void showWholeContent()
    {
        auto* area = qobject_cast<QScrollArea*>(ui().Window());
        const QSize content = area->widget()->minimumSize();
        // Resized only once framed: the form's fitting of its outer size would undo it.
        QVERIFY(ui().ShowFramed());
        ui().Window()->resize(content);
        ui().Window()->move(0, 0);
        // A screenshot shows only what lies on the screen.
        QTRY_VERIFY2_WITH_TIMEOUT(area->viewport()->size() == content
                                      && QGuiApplication::primaryScreen()->geometry().contains(ui().Window()->frameGeometry()),
                                  "the window takes the size of its content, on the screen", ScreenWaitMs);
    }

    bool onRealScreen() const { return QGuiApplication::platformName() == "xcb"; }

    // The label's text drawn as the label draws it, but with room to spare around it, must have all
    // its ink inside the label's rectangle, and the screen must show exactly that inside the label: a
    // glyph cut by the label's edges, or covered by another control, fails.
    void checkLabelText(const char* name)
    {
        QLabel* label = ui().Label(name);
        QVERIFY(label);
        const QFontMetrics metrics(label->font());
        // Only a text wider or higher than its rectangle would be clipped by drawing itself.
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width() && metrics.height() <= label->height(),
                 qPrintable(QString("%1 \"%2\" is %3x%4, its label %5").arg(name, label->text())
                                .arg(metrics.horizontalAdvance(label->text())).arg(metrics.height())
                                .arg(Describe(label->geometry()))));
        const int pad = metrics.height();
        const QColor background = label->palette().color(QPalette::Window);
        QImage roomy(label->width() + 2 * pad, label->height() + 2 * pad, QImage::Format_RGB32);
        roomy.fill(background);
        const QRect labelInRoomy(pad, pad, label->width(), label->height());
        {
            QPainter painter(&roomy);
            painter.setFont(label->font());
            // Aligned at the top: a taller rectangle leaves the text where it is.
            label->style()->drawItemText(&painter, labelInRoomy.adjusted(0, 0, 0, pad), int(label->alignment()),
                                         label->palette(), true, label->text(), QPalette::WindowText);
        }
        const QRect ink = InkBounds(roomy, background.rgb());
        QVERIFY2(!ink.isEmpty(), name);
        QVERIFY2(labelInRoomy.contains(ink),
                 qPrintable(QString("%1 \"%2\" at %3 dpi: its glyphs need %4, the label is %5")
                                .arg(name, label->text()).arg(ScreenDpi())
                                .arg(Describe(ink.translated(-pad, -pad)), Describe(label->rect()))));
        qInfo("%s \"%s\": label %s, ink at %s", name, qPrintable(label->text()), qPrintable(Describe(label->geometry())),
              qPrintable(Describe(ink.translated(-pad, -pad))));
        if (const auto difference = ScreenDiffers(label, label->rect(), roomy.copy(labelInRoomy)))
            QFAIL(qPrintable(QString("%1 on the screen: %2").arg(name, *difference)));
    }

private slots:
    void init()
    {
        FormatSettings::SetDecimalSeparatorFrom(",");
        machine = NewMachine();
    }
    void cleanup() { machine.reset(); }

    // A control's own font: the layout's pixel height in points on this screen, then times H / 18;
    // the window's font keeps its 12 points.
    void fontsFollowTheirControls_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("H");
        QTest::addColumn<QList<int>>("before");  // heading, tray, minus, tray heading
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("72 dpi") << 72 << 15 << QList<int>{53, 27, 40, 16} << QList<int>{44, 23, 33, 13};
        QTest::newRow("96 dpi") << 96 << 18 << QList<int>{40, 20, 30, 12} << QList<int>{40, 20, 30, 12};
        QTest::newRow("120 dpi") << 120 << 23 << QList<int>{32, 16, 24, 10} << QList<int>{41, 20, 31, 13};
        QTest::newRow("144 dpi") << 144 << 28 << QList<int>{27, 14, 20, 8} << QList<int>{42, 22, 31, 12};
        QTest::newRow("192 dpi") << 192 << 37 << QList<int>{20, 10, 15, 6} << QList<int>{41, 21, 31, 12};
    }

    void fontsFollowTheirControls()
    {
        QFETCH(int, dpi);
        QFETCH(int, H);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        // The conversion itself, for every row, whatever this screen is.
        const int heights[] = {-53, -27, -40, -16};
        for (int i = 0; i < 4; ++i) {
            TFont font;
            font.SetHeight(heights[i], dpi);
            QCOMPARE(font.Size, before[i]);
        }
        if (ScreenDpi() != dpi)
            QSKIP("the window is checked on a screen of that resolution");
        QCOMPARE(WindowFontH(), H);
        const char* const owners[][3] = {{"Label1"}, {"L_Warensorte", "L_Preis", "B_Plus"}, {"B_Minus"}, {"Label4"}};
        for (int i = 0; i < 4; ++i)
            for (const char* name : owners[i])
                if (name)
                    QCOMPARE(ui().Widget(name)->font().pointSize(), after[i]);
        for (const char* name : {"Label2", "E_Geldeinwurf", "B_Cola", "B_Entnehmen"})
            QCOMPARE(ui().Widget(name)->font().pointSize(), 12);
        // Points become pixels at the screen's resolution: the heading is as high in pixels as the
        // 96-dpi heading grown by H / 18, to within the rounding to whole points.
        const double expected = 53.0 * H / 18;
        const int headingPixels = QFontInfo(ui().Widget("Label1")->font()).pixelSize();
        QVERIFY2(std::abs(headingPixels - expected) <= dpi / 72.0, qPrintable(QString::number(headingPixels)));
        QCOMPARE(ui().Window()->size(), scenarios::Rect(scenarios::File("window.json")["bounds"]).size());
    }

    // What the screen shows of each label lies whole inside it: the heading, the descenders of
    // "Ausgabefach:", every caption, and the tray texts when empty and after a purchase.
    void labelTextsAreWholeOnTheScreen()
    {
        if (!onRealScreen())
            QSKIP("needs a real X server");
        showWholeContent();
        if (QTest::currentTestFailed())
            return;
        for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "L_Warensorte", "L_Preis",
                                 "L_Wechselgeld"}) {
            checkLabelText(name);
            if (QTest::currentTestFailed())
                return;
        }
        // The widest tray texts: "Wasser", its price and the largest change.
        ui().Clicks("B_Plus", 50);
        ui().Click("B_Wasser");
        QCOMPARE(ui().TrayText("L_Wechselgeld"), QString("4,00 €"));
        for (const char* name : TrayLabelNames) {
            checkLabelText(name);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A button's caption drawn by a button like it with room to spare, and what the screen shows
    // inside the button's bevel, must have the same ink: all of the caption shows. (A caption whose
    // line is taller than the button, as "-" is, is clipped to the button while it is drawn and
    // then sits a fraction of a pixel differently: its ink is compared where it lies, with its edges'
    // shades within a few steps.) At start, with the focus in the credit box, so that no
    // button draws a focus frame.
    void buttonCaptionsAreWholeOnTheScreen()
    {
        if (!onRealScreen())
            QSKIP("needs a real X server");
        showWholeContent();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(ui().CreditBox()->hasFocus());
        for (const char* name : ButtonNames) {
            QPushButton* real = ui().Button(name);
            const int bevel = 2, pad = 20;
            const QRgb face = real->palette().color(QPalette::Button).rgb();
            QPushButton roomy(real->text());
            roomy.setFont(real->font());
            roomy.setPalette(real->palette());
            roomy.setEnabled(real->isEnabled());
            roomy.resize(real->size() + QSize(2 * pad, 2 * pad));
            const QImage reference = Rgb(roomy.grab().toImage()).copy(roomy.rect().adjusted(bevel, bevel, -bevel, -bevel));
            const QImage caption = reference.copy(InkBounds(reference, face));
            QVERIFY2(!caption.isNull(), name);
            const QRect inside = real->rect().adjusted(bevel, bevel, -bevel, -bevel);
            QImage shown;
            (void)QTest::qWaitFor([&] {
                shown = Screenshot(real, inside);
                return NearlyEqual(shown.copy(InkBounds(shown, face)), caption);
            }, ScreenWaitMs);
            const QRect shownInk = InkBounds(shown, face);
            QVERIFY2(NearlyEqual(shown.copy(shownInk), caption),
                     qPrintable(QString("%1 \"%2\" at %3 dpi: the button's inside (%4) shows ink in %5, its caption "
                                        "has ink of %6x%7")
                                    .arg(name, real->text()).arg(ScreenDpi()).arg(Describe(inside), Describe(shownInk))
                                    .arg(caption.width()).arg(caption.height())));
        }
    }

    // Every amount the credit box can show, and "0.00 €" with a point, lies whole inside the box's
    // inner edge: the box's pixels there are those of the same text drawn in a box with room to
    // spare, which has no ink outside them.
    void creditBoxShowsEveryAmountWhole()
    {
        if (!onRealScreen())
            QSKIP("needs a real X server");
        showWholeContent();
        if (QTest::currentTestFailed())
            return;
        QLineEdit* box = ui().CreditBox();
        const int frame = 2;  // the sunken edge
        const QRect inner = box->rect().adjusted(frame, frame, -frame, -frame);
        const int padX = 60, padY = 20;
        int leastRoomLeft = 1000, leastRoomRight = 1000;
        QString tightest;
        const auto check = [&]() -> bool {
            QLineEdit roomy;
            roomy.setFont(box->font());
            roomy.setPalette(box->palette());
            roomy.setTextMargins(box->textMargins());
            roomy.setFocusPolicy(Qt::NoFocus);
            roomy.setText(box->text());
            // Wider to the right and equally taller above and below: a left-aligned, vertically
            // centred text stays put, `padY` lower.
            roomy.resize(box->width() + padX, box->height() + 2 * padY);
            const QImage reference = Rgb(roomy.grab().toImage());
            const QRect innerInReference = inner.translated(0, padY);
            const QRect ink = InkBounds(reference.copy(roomy.rect().adjusted(frame, frame, -frame, -frame)),
                                        box->palette().color(QPalette::Base).rgb())
                                  .translated(frame, frame);
            if (ink.isEmpty() || !innerInReference.contains(ink)) {
                QTest::qFail(qPrintable(QString("\"%1\" at %2 dpi needs %3 inside a box of %4x%5 whose inside is %6")
                                            .arg(box->text()).arg(ScreenDpi()).arg(Describe(ink.translated(0, -padY)))
                                            .arg(box->width()).arg(box->height()).arg(Describe(inner))),
                             __FILE__, __LINE__);
                return false;
            }
            const int left = ink.left() - inner.left(), right = inner.right() - ink.right();
            if (std::min(left, right) < std::min(leastRoomLeft, leastRoomRight))
                tightest = box->text();
            leastRoomLeft = std::min(leastRoomLeft, left);
            leastRoomRight = std::min(leastRoomRight, right);
            if (const auto difference = ScreenDiffers(box, inner, reference.copy(innerInReference))) {
                QTest::qFail(qPrintable(QString("\"%1\" on the screen: %2").arg(box->text(), *difference)), __FILE__,
                             __LINE__);
                return false;
            }
            return true;
        };
        // Every click gives the "+" the focus: the box shows no caret and no selection.
        ui().Click("B_Minus");
        QCOMPARE(ui().CreditText(), QString("0,00 €"));
        QVERIFY(check());
        for (int i = 1; i <= 50; ++i) {
            ui().Click("B_Plus");
            QVERIFY(check());
        }
        QCOMPARE(ui().CreditText(), QString("5,00 €"));
        FormatSettings::SetDecimalSeparatorFrom(".");
        ui().Clicks("B_Minus", 51);
        QCOMPARE(ui().CreditText(), QString("0.00 €"));
        QVERIFY(check());
        qInfo("at %d dpi the credit box is %dx%d; the tightest text, \"%s\", leaves %d blank columns on the left and "
              "%d on the right of all texts",
              ScreenDpi(), box->width(), box->height(), qPrintable(tightest), leastRoomLeft, leastRoomRight);
    }
};

MOLVENDRA_TEST_MAIN(tst_scaling)
#include "tst_scaling.moc"
