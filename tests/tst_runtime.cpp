// The run-time library: the decimal separator and the numeric environment (the amount text is
// tested in tests/portable/tst_money.cpp, which every build runs).
#include <QTest>

#include <string_view>

#include "FormatSettings.h"
#include "FloatingPointUnit.h"

class tst_runtime : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FloatingPointUnit::Start(); }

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
        QCOMPARE(FloatingPointUnit::ControlWord(), static_cast<unsigned short>(FloatingPointUnit::StartupControlWord | 0x40));
#else
        QSKIP("no x87 unit");
#endif
    }
};

QTEST_APPLESS_MAIN(tst_runtime)
#include "tst_runtime.moc"
