// The run-time library: the amount formatting, the decimal separator and the numeric environment.
#include <QTest>

#include <algorithm>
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

namespace {

// (2^64 - 1) * 2^16320 in decimal, by schoolbook doubling: 4933 digits and ",00".
std::string LargestFinite()
{
    std::string digits = "18446744073709551615";  // little-endian arithmetic on a reversed copy
    std::reverse(digits.begin(), digits.end());
    for (int i = 0; i < 16320; ++i) {
        int carry = 0;
        for (char& c : digits) {
            const int d = (c - '0') * 2 + carry;
            c = char('0' + d % 10);
            carry = d / 10;
        }
        if (carry)
            digits += char('0' + carry);
    }
    std::reverse(digits.begin(), digits.end());
    return digits + ",00";
}

}  // namespace

class tst_runtime : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Numerics::InitFpu(); }

    void formatFixed_data()
    {
        QTest::addColumn<Extended>("value");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");

        const auto f = [](std::uint32_t bits) { return Extended(std::bit_cast<float>(bits)); };
        QTest::newRow("zero") << Extended() << "," << "0,00";
        QTest::newRow("negative zero has no sign") << -Extended() << "," << "0,00";
        QTest::newRow("50 steps: 4.9999976") << f(0x409ffffb) << "," << "5,00";
        QTest::newRow("49 steps: 4.8999977") << f(0x409cccc8) << "," << "4,90";
        QTest::newRow("ten steps: 1.0000001") << f(0x3f800001) << "," << "1,00";
        QTest::newRow("residue 1.5e-9") << f(0x30cccccd) << "," << "0,00";
        QTest::newRow("exact half rounds away from zero") << Extended(0.125f) << "," << "0,13";
        QTest::newRow("negative exact half") << Extended(-0.125f) << "," << "-0,13";
        QTest::newRow("exact half 0.375") << Extended(0.375f) << "," << "0,38";
        QTest::newRow("change -5 * 2^-21 has no sign") << Extended(-5.0f / (1 << 21)) << "," << "0,00";
        QTest::newRow("-0.0000024") << -0.0000024_ext << "," << "0,00";
        QTest::newRow("double -0.005 lies beyond the half") << Extended(-0.005) << "," << "-0,01";
        QTest::newRow("extended -0.005 lies short of the half") << -0.005_ext << "," << "0,00";
        QTest::newRow("just below half: 0.0049999") << 0.0049999_ext << "," << "0,00";
        QTest::newRow("double 2.675 lies below the half") << Extended(2.675) << "," << "2,67";
        QTest::newRow("double 1.005 lies below the half") << Extended(1.005) << "," << "1,00";
        QTest::newRow("float 0.045 lies above the half") << Extended(0.045f) << "," << "0,05";
        QTest::newRow("carry into the integer part") << 9.999_ext << "," << "10,00";
        QTest::newRow("carry from 0.995") << 0.995_ext << "," << "1,00";
        QTest::newRow("next below an exact half") << Extended::FromBits({0x3ffb, 0xffff'ffff'ffff'ffff}) << "," << "0,12";
        QTest::newRow("next above an exact half") << Extended::FromBits({0x3ffc, 0x8000'0000'0000'0001}) << "," << "0,13";
        QTest::newRow("price Bier") << f(0x409ccccd) << "," << "4,90";
        QTest::newRow("point separator") << Extended(1.3f) << "." << "1.30";
        QTest::newRow("separator of two bytes") << -0.125_ext << QString::fromUtf8("\u066b") << QString::fromUtf8("-0\u066b13");
        QTest::newRow("infinity") << Extended::Infinity() << "," << "INF";
        QTest::newRow("negative infinity") << Extended::Infinity(true) << "," << "-INF";
        QTest::newRow("NaN") << Extended::NaN() << "," << "NAN";
        QTest::newRow("2^64 exactly") << Extended(18446744073709551616.0f) << "," << "18446744073709551616,00";
        QTest::newRow("largest finite") << Extended::FromBits({0x7ffe, 0xffff'ffff'ffff'ffff}) << ","
                                        << QString::fromStdString(LargestFinite());
    }

    void formatFixed()
    {
        QFETCH(Extended, value);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(FormatFixed(value, 2, separator.toStdString())), expected);
    }

    void decimalSeparator_data()
    {
        QTest::addColumn<QByteArray>("symbol");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("comma") << QByteArray(",") << QByteArray(",");
        QTest::newRow("point") << QByteArray(".") << QByteArray(".");
        QTest::newRow("other single character") << QByteArray("/") << QByteArray("/");
        QTest::newRow("Arabic decimal sign, two bytes") << QByteArray("\xd9\xab") << QByteArray("\xd9\xab");
        QTest::newRow("middle dot, two bytes") << QByteArray("\xc2\xb7") << QByteArray("\xc2\xb7");
        QTest::newRow("three bytes") << QByteArray("\xe2\x80\xa4") << QByteArray("\xe2\x80\xa4");
        QTest::newRow("four bytes") << QByteArray("\xf0\x9e\x8b\x80") << QByteArray("\xf0\x9e\x8b\x80");
        QTest::newRow("empty") << QByteArray() << QByteArray(".");
        QTest::newRow("two characters") << QByteArray(",,") << QByteArray(".");
        QTest::newRow("a character of two bytes and one more") << QByteArray("\xd9\xab,") << QByteArray(".");
        QTest::newRow("NUL") << QByteArray("\0", 1) << QByteArray(".");
        QTest::newRow("cut short") << QByteArray("\xd9") << QByteArray(".");
        QTest::newRow("continuation byte alone") << QByteArray("\xab") << QByteArray(".");
        QTest::newRow("overlong point") << QByteArray("\xc0\xae") << QByteArray(".");
        QTest::newRow("overlong of three bytes") << QByteArray("\xe0\x80\xae") << QByteArray(".");
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray(".");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QByteArray(".");
    }

    void decimalSeparator()
    {
        QFETCH(QByteArray, symbol);
        QFETCH(QByteArray, expected);
        FormatSettings::SetDecimalSeparatorFrom(std::string_view(symbol.constData(), size_t(symbol.size())));
        QCOMPARE(QByteArray::fromStdString(FormatSettings::DecimalSeparator()), expected);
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
