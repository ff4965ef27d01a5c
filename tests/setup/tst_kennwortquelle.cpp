// The set-up program's server password from the option, standard input or
// the environment, so that it need not stand on the command line.

#include "setup/Kennwortquelle.h"

#include <QBuffer>
#include <QtTest>

class TestKennwortquelle : public QObject
{
    Q_OBJECT

private slots:
    // gesetzt tells whether the option was given at all, and a lone - as its value asks for
    // standard input. In some rows the sources not used hold texts of their own, so that a wrong
    // choice shows.
    void passwordSources_data()
    {
        QTest::addColumn<bool>("gesetzt");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("umgebung");
        QTest::addColumn<QByteArray>("eingabe");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("environment") << false << "" << "aus der Umgebung" << QByteArray("nicht gelesen\n")
                                     << "aus der Umgebung";
        QTest::newRow("nothing") << false << "" << "" << QByteArray() << "";
        // Only the first line counts, read as UTF-8, and the environment is passed over.
        QTest::newRow("standard input") << true << "-" << "aus der Umgebung" << QByteArray("geheim ü\nRest\n")
                                        << "geheim ü";
        // The carriage return must not become part of the password.
        QTest::newRow("standard input, CR LF") << true << "-" << "" << QByteArray("geheim\r\n") << "geheim";
        QTest::newRow("standard input, no line end") << true << "-" << "" << QByteArray("geheim") << "geheim";
        QTest::newRow("option wins") << true << "direkt" << "aus der Umgebung" << QByteArray() << "direkt";
    }

    void passwordSources()
    {
        QFETCH(bool, gesetzt);
        QFETCH(QString, option);
        QFETCH(QString, umgebung);
        QFETCH(QByteArray, eingabe);
        QFETCH(QString, erwartet);
        // Takes the place of standard input; it reads from eingabe, which has to live as long.
        QBuffer puffer(&eingabe);
        QVERIFY(puffer.open(QIODevice::ReadOnly));
        QCOMPARE(Setupkennwort(gesetzt, option, umgebung, puffer), erwartet);
    }
};

QTEST_GUILESS_MAIN(TestKennwortquelle)
#include "tst_kennwortquelle.moc"
