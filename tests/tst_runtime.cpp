// The run-time library: the amount formatting, the decimal separator and the numeric environment.
#include <QTest>

#include <bit>
#include <cmath>
#include <limits>
#include <cstdint>
#include <string>

#include "FormatFloat.h"
#include "FormatSettings.h"
#include "Numerics.h"

Q_DECLARE_METATYPE(Extended)
Q_DECLARE_METATYPE(std::string)

class tst_runtime : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Numerics::InitFpu(); }

    void formatFixed_data()
    {
        QTest::addColumn<Extended>("value");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("expected");

        const auto f = [](std::uint32_t bits) { return Extended(std::bit_cast<float>(bits)); };
        QTest::newRow("zero") << Extended(0) << ',' << "0,00";
        QTest::newRow("negative zero has no sign") << -Extended(0) << ',' << "0,00";
        QTest::newRow("50 steps: 4.9999976") << f(0x409ffffb) << ',' << "5,00";
        QTest::newRow("49 steps: 4.8999977") << f(0x409cccc8) << ',' << "4,90";
        QTest::newRow("ten steps: 1.0000001") << f(0x3f800001) << ',' << "1,00";
        QTest::newRow("residue 1.5e-9") << f(0x30cccccd) << ',' << "0,00";
        QTest::newRow("exact half rounds away from zero") << Extended(0.125L) << ',' << "0,13";
        QTest::newRow("negative exact half") << Extended(-0.125L) << ',' << "-0,13";
        QTest::newRow("exact half 0.375") << Extended(0.375L) << ',' << "0,38";
        QTest::newRow("change -5 * 2^-21 has no sign") << -Extended(5) / (1 << 21) << ',' << "0,00";
        QTest::newRow("-0.0000024") << Extended(-0.0000024L) << ',' << "0,00";
        QTest::newRow("double -0.005 lies beyond the half") << Extended(-0.005) << ',' << "-0,01";
        QTest::newRow("extended -0.005 lies short of the half") << Extended(-0.005L) << ',' << "0,00";
        QTest::newRow("just below half: 0.0049999") << Extended(0.0049999L) << ',' << "0,00";
        QTest::newRow("double 2.675 lies below the half") << Extended(2.675) << ',' << "2,67";
        QTest::newRow("double 1.005 lies below the half") << Extended(1.005) << ',' << "1,00";
        QTest::newRow("float 0.045 lies above the half") << Extended(0.045f) << ',' << "0,05";
        QTest::newRow("carry into the integer part") << Extended(9.999L) << ',' << "10,00";
        QTest::newRow("carry from 0.995") << Extended(0.995L) << ',' << "1,00";
        QTest::newRow("next below an exact half") << std::nextafter(0.125L, 0.0L) << ',' << "0,12";
        QTest::newRow("next above an exact half") << std::nextafter(0.125L, 1.0L) << ',' << "0,13";
        QTest::newRow("price Bier") << f(0x409ccccd) << ',' << "4,90";
        QTest::newRow("point separator") << Extended(1.3f) << '.' << "1.30";
        QTest::newRow("infinity") << std::numeric_limits<Extended>::infinity() << ',' << "INF";
    }

    void formatFixed()
    {
        QFETCH(Extended, value);
        QFETCH(char, separator);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(FormatFixed(value, 2, separator)), expected);
    }

    void decimalSeparator_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<char>("expected");
        QTest::newRow("comma") << "," << ',';
        QTest::newRow("point") << "." << '.';
        QTest::newRow("other single character") << "/" << '/';
        QTest::newRow("empty") << "" << '.';
        QTest::newRow("two characters") << ",," << '.';
        QTest::newRow("one character outside ASCII") << QString::fromUtf8("\u066b") << '.';
    }

    void decimalSeparator()
    {
        QFETCH(QString, symbol);
        QFETCH(char, expected);
        FormatSettings::SetDecimalSeparatorFrom(symbol.toStdString());
        QCOMPARE(FormatSettings::DecimalSeparator(), expected);
    }

    void controlWordAtStart()
    {
#if defined(__i386__) || defined(__x86_64__)
        // Bit 6 is reserved and reads back as 1.
        QCOMPARE(Numerics::ControlWord(), static_cast<unsigned short>(Numerics::StartupControlWord | 0x40));
#else
        QSKIP("no x87 unit");
#endif
    }
};

QTEST_APPLESS_MAIN(tst_runtime)
#include "tst_runtime.moc"
