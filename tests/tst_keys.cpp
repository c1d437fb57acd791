// The shared key table (tests/scenarios/keys.json) on the Qt build's real window on an X server:
// each key with its modifiers typed through the X server's own input (xdotool, XTEST), so that the
// window system's key translation and Qt's own handling of every key take part, from a fresh start,
// and the focus and the credit box read afterwards. The core suite and the other builds check the
// same rows. Needs an X server with a window manager (tests/with-x-server.sh).
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>

#include "TestSupport.h"

namespace {

// Notes that a key other than a modifier was let go: its press has been handled by then.
class ReleaseWatcher : public QObject {
public:
    bool released = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
                released = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// "Ctrl+Shift+Left" in xdotool's names: "ctrl+shift+Left".
QString XdotoolKeys(const QString& stroke)
{
    static const QHash<QString, QString> names = {
        {"Shift", "shift"}, {"Ctrl", "ctrl"},  {"Alt", "alt"},     {"Tab", "Tab"},   {"Enter", "Return"},
        {"Escape", "Escape"}, {"Space", "space"}, {"Left", "Left"}, {"Right", "Right"}, {"Up", "Up"}, {"Down", "Down"}};
    QStringList keys;
    for (const QString& part : stroke.split('+')) {
        if (!names.contains(part))
            return {};
        keys << names.value(part);
    }
    return keys.join('+');
}

}  // namespace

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
    // The window that the window manager has made active: the root window's _NET_ACTIVE_WINDOW.
    static WId activeOnDesktop()
    {
        QProcess xprop;
        xprop.start("xprop", {"-root", "_NET_ACTIVE_WINDOW"});
        if (!xprop.waitForFinished())
            return 0;
        return QString::fromLatin1(xprop.readAllStandardOutput()).section('#', 1).trimmed().toULongLong(nullptr, 16);
    }
    // Types `stroke` on the X server and waits, within a bound, until the window has handled it.
    bool type(const QString& stroke)
    {
        const QString keys = XdotoolKeys(stroke);
        if (keys.isEmpty()) {
            qWarning("no key of the table: %s", qPrintable(stroke));
            return false;
        }
        watcher.released = false;
        QProcess xdotool;
        xdotool.start("xdotool", {"key", "--delay", "0", keys});
        if (!xdotool.waitForFinished() || xdotool.exitCode() != 0) {
            qWarning("xdotool key %s failed: %s", qPrintable(keys), xdotool.readAllStandardError().constData());
            return false;
        }
        return QTest::qWaitFor([this] { return watcher.released; }, Patience);
    }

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
        QTRY_COMPARE_WITH_TIMEOUT(activeOnDesktop(), ui().Window()->winId(), Patience);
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
