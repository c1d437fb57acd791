// The behaviour table (tests/scenarios/behaviour.json) on the Qt build's real window, on an X server
// with a window manager and the accessibility bus: each row from a fresh window, its clicks as real
// left clicks in the middle of the control, its keys typed through the X server, its activations
// made by the window manager; then the window read as its user and a screen reader meet it and
// compared where the row says. The core suite replays the same rows on its platform double.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "AccessibleEvents.h"
#include "DesktopInput.h"
#include "FormatSettings.h"
#include "Scenarios.h"
#include "TestSupport.h"

class tst_behaviour : public QObject {
    Q_OBJECT

    // How long a step may take on a busy machine: never this long where it works.
    static constexpr int Patience = 20000;
    // How long a row's readout may take to become what the row says after its last step.
    static constexpr int Settle = 5000;

    std::unique_ptr<TF_Molvendra> machine;
    ReleaseWatcher watcher;
    QWidget other;  // the window activated in between
    // Where the last click's (or key's) accessibility events begin.
    size_t lastSaid = 0;

    MachineDriver ui() const { return MachineDriver(*machine); }

    static std::string Utf8(const QString& text) { return text.toStdString(); }

    std::string focus() const
    {
        if (QApplication::activeWindow() != ui().Window())
            return "(another window)";
        const QWidget* f = QApplication::focusWidget();
        return !f ? "(none)" : f->objectName().isEmpty() ? "(window)" : Utf8(f->objectName());
    }

    // The window in the table's terms, and the events telling of a change since the last step.
    nlohmann::json readout() const
    {
        nlohmann::json tray = nlohmann::json::array(), usable = nlohmann::json::array(),
                       said = nlohmann::json::array(), changes = nlohmann::json::array();
        for (const char* label : TrayLabelNames)
            tray.push_back(Utf8(ui().TrayText(label)));
        for (const char* name : ButtonNames)
            if (ui().Button(name)->isEnabled())
                usable.push_back(name);
        for (const QString& message : Said(lastSaid))
            said.push_back(Utf8(message));
        for (const QString& change : Changes(lastSaid, ui().Window()))
            changes.push_back(Utf8(change));
        return {{"credit", Utf8(ui().CreditText())}, {"tray", tray}, {"usable", usable},
                {"focus", focus()}, {"said", said}, {"changes", changes}};
    }

    // Whether the readout is what the row says, field by field where the row gives it; where the
    // row says nothing is told, nothing at all tells of a change either.
    static bool matches(const nlohmann::json& row, const nlohmann::json& shown)
    {
        for (const char* field : {"credit", "tray", "usable", "focus", "said"})
            if (row.contains(field) && row[field] != shown[field])
                return false;
        return !(row.contains("said") && row["said"].empty() && !shown["changes"].empty());
    }

    // Lets what the steps before have left queued happen, as it would before a user's next step
    // (the notice hides itself once said), and starts the next step's messages there.
    void answered()
    {
        QCoreApplication::processEvents();
        lastSaid = recorded.size();
    }

    // One step of a row, taken as a user takes it; false, with a warning, where it cannot be.
    bool take(const std::string& step)
    {
        const QStringList words = QString::fromStdString(step).split(' ', Qt::SkipEmptyParts);
        answered();
        if (words.value(0) == "click" && words.size() >= 2) {
            QWidget* control = ui().Widget(qPrintable(words[1]));
            const int times = words.size() > 2 ? words[2].toInt() : 1;
            if (!control || times < 1) {
                qWarning("no such click: %s", step.c_str());
                return false;
            }
            for (int i = 0; i < times; ++i) {
                answered();
                QTest::mouseClick(control, Qt::LeftButton);
            }
            return true;
        }
        if (words.value(0) == "key" && words.size() == 2)
            return TypeOnDesktop(watcher, words[1], Patience);
        if (words == QStringList{"activate"})
            return ActivateOnDesktop(&other, Patience) && ActivateOnDesktop(ui().Window(), Patience);
        qWarning("no such step: %s", step.c_str());
        return false;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("types and activates on an X server: run under tests/with-a11y-desktop.sh");
        // The bus's screen-reader flag switches Qt's bridge on; the handler then takes the events
        // in the bridge's place.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), Patience);
        QAccessible::installUpdateHandler(Record);
        qApp->installEventFilter(&watcher);
        other.setObjectName("another window");
        other.setWindowTitle("another window");
        other.resize(200, 100);
    }
    void cleanupTestCase()
    {
        qApp->removeEventFilter(&watcher);
        QAccessible::installUpdateHandler(nullptr);
    }
    // Each row from a fresh window, active on the desktop with the focus in the credit box.
    void init()
    {
        FormatSettings::SetDecimalSeparatorFrom(",");
        machine = NewMachine();
        QVERIFY(ui().ShowFramed());
        QVERIFY(ActivateOnDesktop(ui().Window(), Patience));
        QTRY_COMPARE_WITH_TIMEOUT(focus(), std::string("E_Geldeinwurf"), Patience);
        recorded.clear();
        lastSaid = 0;
    }
    void cleanup()
    {
        machine.reset();
        other.hide();
    }

    void rows_data()
    {
        QTest::addColumn<int>("index");
        const nlohmann::json& rows = scenarios::File("behaviour.json").at("rows");
        QVERIFY(!rows.empty());
        for (size_t i = 0; i < rows.size(); ++i)
            QTest::newRow(rows[i].at("name").get<std::string>().c_str()) << int(i);
    }

    void rows()
    {
        QFETCH(int, index);
        const nlohmann::json& row = scenarios::File("behaviour.json").at("rows").at(size_t(index));
        const std::string name = row.at("name");
        for (const auto& step : row.at("do"))
            QVERIFY2(take(step), ("row \"" + name + "\": the step \"" + step.get<std::string>() + "\" failed").c_str());
        const bool shown = QTest::qWaitFor([&] { return matches(row, readout()); }, Settle);
        nlohmann::json expected = row;
        expected.erase("do");
        expected.erase("name");
        QVERIFY2(shown, ("row \"" + name + "\" after " + row["do"].dump() + "\n  expected " + expected.dump()
                         + "\n  shown    " + readout().dump())
                            .c_str());
    }
};

MOLVENDRA_TEST_MAIN(tst_behaviour)
#include "tst_behaviour.moc"
