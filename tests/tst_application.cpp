// The application object and the layout reader: the title, the error displays, the settings
// re-read, and layouts that name what does not exist.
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
    void title_data()
    {
        QTest::addColumn<QByteArray>("path");  // any bytes, as a file name
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case with extension") << QByteArray("/opt/AUTOMAT.EXE") << "Automat";
        QTest::newRow("cut at the first full stop") << QByteArray("/opt/automat.neu.exe") << "automat";
        QTest::newRow("the program") << QByteArray("/usr/bin/Molvendra") << "Molvendra";
        QTest::newRow("a full stop in the folder") << QByteArray("/opt/v1.2/MOLVENDRA") << "Molvendra";
        QTest::newRow("no folder") << QByteArray("X.Y") << "X";
        QTest::newRow("outside ASCII") << QByteArray("/opt/ÄPFELSAFT.EXE") << "Äpfelsaft";
        QTest::newRow("outside the BMP first") << QByteArray("/opt/\U0001F37AAUTOMAT.EXE") << "\U0001F37Aautomat";
        // A file name can hold any byte but "/": none that acts reaches a window or the terminal.
        QTest::newRow("an escape sequence") << QByteArray("/opt/AUTO\x1b[2JMAT") << "Auto?[2jmat";
        QTest::newRow("BEL, CR, DEL, SOH") << QByteArray("/opt/Mol\aven\rdra\x7f\x01.exe") << "Mol?ven?dra??";
        QTest::newRow("tab and line feed") << QByteArray("/opt/Auto\tmat\n") << "Auto?mat?";
        QTest::newRow("a C1 control") << QByteArray("/opt/\u009B31mAUTOMAT") << "?31mautomat";
        QTest::newRow("bytes that are no UTF-8") << QByteArray("/opt/Auto\xff\xc3mat") << "Auto??mat";
        // A name whose first character is its full stop keeps the whole name.
        QTest::newRow("a hidden file") << QByteArray("/opt/.hidden") << ".hidden";
        QTest::newRow("a hidden file in capitals") << QByteArray("/opt/.HIDDEN.EXE") << ".HIDDEN.EXE";
        QTest::newRow("an extension only") << QByteArray("/opt/.exe") << ".exe";
        QTest::newRow("full stops only") << QByteArray("/opt/...") << "...";
        QTest::newRow("a control character after the full stop") << QByteArray("/opt/.\x1b") << ".?";
    }

    void title()
    {
        QFETCH(QByteArray, path);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdString(TitleFromProgramPath(path.toStdString())), title);
    }

    void errorMessageText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a letter last") << "Kein Speicher" << "Kein Speicher.";
        QTest::newRow("a full stop last") << "Kein Speicher." << "Kein Speicher.";
        QTest::newRow("a character before the full stop") << "Kein Speicher!" << "Kein Speicher!";
        QTest::newRow("a hyphen last") << "a-" << "a-";
        QTest::newRow("a slash last") << "a/" << "a/.";
        QTest::newRow("a digit last") << "Fehler 7" << "Fehler 7.";
        QTest::newRow("empty") << "" << "";
    }

    void errorMessageText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(ErrorMessageText(message.toStdString())), shown);
    }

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

    // A layout that names what does not exist fails the creation, and says what.
    void brokenLayouts_data()
    {
        QTest::addColumn<QString>("formClass");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown member") << "TF_UnknownMember" << "no member named B_Unknown";
        QTest::newRow("unknown handler") << "TF_UnknownHandler" << "no handler named B_NowhereClick";
        QTest::newRow("unknown property") << "TF_UnknownProperty" << "property Wobble of B_Go (TButton)";
        QTest::newRow("unknown control class") << "TF_UnknownClass" << "unknown control class TCheckBox";
        QTest::newRow("member of another class") << "TF_WrongClass" << "B_Go holds a TButton, not a TLabel";
        QTest::newRow("not JSON") << "TF_NotJson" << "not valid JSON";
        QTest::newRow("no layout stored") << "TF_Nowhere" << "no layout is stored";
        QTest::newRow("member left unfilled") << "TF_UnfilledMember" << "layout of F_Broken fills no member named B_Go";
    }

    void brokenLayouts()
    {
        QFETCH(QString, formClass);
        QFETCH(QString, named);
        TF_Test::Class.ClassName = formClass.toStdString();
        const int before = Application->ComponentCount();
        try {
            delete TForm::Create<TF_Test>(Application);
            QFAIL("the form was created");
        } catch (const EComponentError& e) {
            QVERIFY2(QString(e.what()).contains(named), e.what());
            QVERIFY2(QString(e.what()).startsWith("Layout of " + formClass), e.what());
        }
        QCOMPARE(Application->ComponentCount(), before);  // nothing is left behind
    }

    // The decimal symbol is read again on the settings-change notification.
    void settingsChangeRereadsTheSeparator_data()
    {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcNumeric");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<char>("separator");
        QTest::newRow("LC_ALL first") << "en_US.UTF-8" << "de_DE.UTF-8" << "de_DE.UTF-8" << '.';
        QTest::newRow("then LC_NUMERIC") << "" << "de_DE.UTF-8" << "en_GB.UTF-8" << ',';
        QTest::newRow("then LANG") << "" << "" << "de_AT.UTF-8" << ',';
        QTest::newRow("Swiss German") << "de_CH.UTF-8" << "" << "" << '.';
        QTest::newRow("nothing set") << "" << "" << "" << '.';
        QTest::newRow("C") << "C" << "" << "de_DE.UTF-8" << '.';
        // Pashto's separator is the Arabic decimal sign, two bytes in UTF-8: the point stands in for it.
        QTest::newRow("Pashto") << "ps_AF.UTF-8" << "" << "" << '.';
    }

    void settingsChangeRereadsTheSeparator()
    {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcNumeric);
        QFETCH(QString, lang);
        QFETCH(char, separator);
        const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_NUMERIC"), qgetenv("LANG")};
        FormatSettings::SetDecimalSeparatorFrom("#");
        qputenv("LC_ALL", lcAll.toUtf8());
        qputenv("LC_NUMERIC", lcNumeric.toUtf8());
        qputenv("LANG", lang.toUtf8());
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        const char read = FormatSettings::DecimalSeparator();
        qputenv("LC_ALL", saved[0]);
        qputenv("LC_NUMERIC", saved[1]);
        qputenv("LANG", saved[2]);
        QCOMPARE(read, separator);
    }
};

MOLVENDRA_TEST_MAIN(tst_application)
#include "tst_application.moc"
