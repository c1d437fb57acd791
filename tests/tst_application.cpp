// The application object on Qt: the error displays, the settings re-read, and where the layouts
// come from. The title and error-text rules are the core suite's.
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "FormatSettings.h"
#include "TestSupport.h"

// A small form whose class name each test picks, so that one class can read several layouts.
class TF_Test : public TForm {
public:
    using TForm::TForm;
    static TFormClass Class;

    TButton* B_Go = nullptr;
    int clicks = 0;
    void B_GoClick(TObject*)
    {
        ++clicks;
        throw std::runtime_error("Der Automat klemmt");
    }
};

TFormClass TF_Test::Class = {
    "TF_Throwing",
    {PublishedField("B_Go", &TF_Test::B_Go)},
    {PublishedMethod("B_GoClick", &TF_Test::B_GoClick)},
};

class tst_application : public QObject {
    Q_OBJECT

private slots:
    // An error that escapes a click handler is shown in a message box, and the run goes on.
    void errorInAHandlerIsShownAndTheRunGoesOn()
    {
        TF_Test::Class.ClassName = "TF_Throwing";
        std::unique_ptr<TF_Test> form(TForm::Create<TF_Test>(Application));
        WindowOf(*form)->show();
        auto* go = WidgetOf<QPushButton>(*form, "B_Go");

        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QAbstractButton*> buttons;
        int boxes = 0;
        const auto answerTheBox = [&] {
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                ++boxes;
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                buttons = box->buttons();
                QCOMPARE(box->standardButton(buttons.value(0)), QMessageBox::Ok);
                box->accept();
            });
        };
        answerTheBox();
        QTest::mouseClick(go, Qt::LeftButton);
        QCOMPARE(boxes, 1);
        QCOMPARE(title, QString("Molvendra"));
        QCOMPARE(text, QString("Der Automat klemmt."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons.size(), 1);

        answerTheBox();
        QTest::mouseClick(go, Qt::LeftButton);
        QCOMPARE(form->clicks, 2);
        QCOMPARE(boxes, 2);
    }

    // The Qt platform finds a form's layout under its class name among the layouts compiled into the
    // program (this suite carries two of its own): a stored one reaches the layout reader (whose checks
    // the core suite tests), a missing one is no layout.
    void layoutsCompiledIntoTheProgram_data()
    {
        QTest::addColumn<QString>("formClass");
        QTest::addColumn<QString>("message");
        QTest::newRow("stored, naming an unknown member")
            << "TF_UnknownMember" << "Layout of TF_UnknownMember: TF_UnknownMember publishes no member named B_Unknown";
        QTest::newRow("not stored") << "TF_Nowhere" << "Layout of TF_Nowhere: no layout is stored for the class";
    }

    void layoutsCompiledIntoTheProgram()
    {
        QFETCH(QString, formClass);
        QFETCH(QString, message);
        TF_Test::Class.ClassName = formClass.toStdString();
        const int before = Application->ComponentCount();
        try {
            delete TForm::Create<TF_Test>(Application);
            QFAIL("the form was created");
        } catch (const EComponentError& e) {
            QCOMPARE(QString(e.what()), message);
        }
        QCOMPARE(Application->ComponentCount(), before);
    }

    // The decimal symbol is read again on the settings-change notification.
    void settingsChangeRereadsTheSeparator_data()
    {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcNumeric");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("separator");
        QTest::newRow("LC_ALL first") << "en_US.UTF-8" << "de_DE.UTF-8" << "de_DE.UTF-8" << ".";
        QTest::newRow("then LC_NUMERIC") << "" << "de_DE.UTF-8" << "en_GB.UTF-8" << ",";
        QTest::newRow("then LANG") << "" << "" << "de_AT.UTF-8" << ",";
        QTest::newRow("Swiss German") << "de_CH.UTF-8" << "" << "" << ".";
        QTest::newRow("nothing set") << "" << "" << "" << ".";
        QTest::newRow("C") << "C" << "" << "de_DE.UTF-8" << ".";
        // Pashto's separator is the Arabic decimal sign, one character of two bytes in UTF-8.
        QTest::newRow("Pashto") << "ps_AF.UTF-8" << "" << "" << QString::fromUtf8("\u066b");
    }

    void settingsChangeRereadsTheSeparator()
    {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcNumeric);
        QFETCH(QString, lang);
        QFETCH(QString, separator);
        const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_NUMERIC"), qgetenv("LANG")};
        FormatSettings::SetDecimalSeparatorFrom("#");
        qputenv("LC_ALL", lcAll.toUtf8());
        qputenv("LC_NUMERIC", lcNumeric.toUtf8());
        qputenv("LANG", lang.toUtf8());
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        const QString read = QString::fromStdString(FormatSettings::DecimalSeparator());
        qputenv("LC_ALL", saved[0]);
        qputenv("LC_NUMERIC", saved[1]);
        qputenv("LANG", saved[2]);
        QCOMPARE(read, separator);
    }
};

MOLVENDRA_TEST_MAIN(tst_application)
#include "tst_application.moc"
