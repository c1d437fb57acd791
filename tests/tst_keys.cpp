// The shared key table (tests/scenarios/keys.json) on the Qt build's real window on an X server:
// each key with its modifiers typed through the X server's own input (xdotool, XTEST), so that the
// window system's key translation and Qt's own handling of every key take part, from a fresh start,
// and the focus and the credit box read afterwards. The core suite and the other builds check the
// same rows. Needs an X server with a window manager (tests/with-x-server.sh).
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

#include "DesktopInput.h"
#include "TestSupport.h"

class tst_keys : public QObject {
    Q_OBJECT

    // How long a step may take on a busy machine: never this long where it works.
    static constexpr int Patience = 20000;

    std::unique_ptr<TF_Molvendra> machine;
    ReleaseWatcher watcher;
    MachineDriver ui() const { return MachineDriver(*machine); }

    static QString focusName()
    {
        const QWidget* f = QApplication::focusWidget();
        return !f ? "(none)" : f->objectName().isEmpty() ? "(window)" : f->objectName();
    }
    // Types `stroke` on the X server and waits, within a bound, until the window has handled it.
    bool type(const QString& stroke) { return TypeOnDesktop(watcher, stroke, Patience); }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("types on an X server: run under tests/with-x-server.sh");
        qApp->installEventFilter(&watcher);
    }
    void init() { machine = NewMachine(); }
    void cleanup() { machine.reset(); }

    void keyTable_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("credit");
        QFile file(MOLVENDRA_SCENARIOS "/keys.json");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).object().value("cases").toArray();
        QVERIFY(!cases.isEmpty());
        for (const QJsonValue& value : cases) {
            const QJsonObject row = value.toObject();
            const QString focus = row.value("focus").toString(), key = row.value("key").toString();
            QTest::newRow(qPrintable(key + " in " + focus))
                << focus << key << row.value("then").toString() << row.value("credit").toString();
        }
    }

    void keyTable()
    {
        QFETCH(QString, focus);
        QFETCH(QString, key);
        QFETCH(QString, then);
        QFETCH(QString, credit);
        QVERIFY(ui().ShowFramed());
        ui().Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ui().Window(), Patience));
        QTRY_COMPARE_WITH_TIMEOUT(ActiveOnDesktop(), ui().Window()->winId(), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(focusName(), QString("E_Geldeinwurf"), Patience);
        for (int tabs = 0; focusName() != focus && tabs < 20; ++tabs)
            QVERIFY(type("Tab"));
        QCOMPARE(focusName(), focus);
        QVERIFY(type(key));
        QCOMPARE(focusName(), then);
        QCOMPARE(ui().CreditBox()->text(), credit);
    }
};

MOLVENDRA_TEST_MAIN(tst_keys)
#include "tst_keys.moc"
