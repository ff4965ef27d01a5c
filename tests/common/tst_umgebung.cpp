/*
 * Checks the helpers for the program's surroundings: cutting a name after a backslash, the version
 * text, opening the manuals, and the user and computer names. The text helpers are compared
 * directly. The manual test points the program path to a temporary folder and reads from a
 * SkriptAntwortgeber which messages and URLs came up, so it needs neither dialogs nor a viewer.
 */
#include "common/Umgebung.h"
#include "SkriptAntwortgeber.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestUmgebung : public QObject
{
    Q_OBJECT
private slots:
    void textnachbackslash_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Domäne und Name") << "BUERO\\meier" << "meier";
        QTest::newRow("ohne Backslash") << "meier" << "meier";
        // The cut is at the first backslash; later ones stay in the text.
        QTest::newRow("zwei Backslashes") << "a\\b\\c" << "b\\c";
        QTest::newRow("leer") << "" << "";
    }
    void textnachbackslash()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        QCOMPARE(Textnachbackslash(text), erwartet);
    }

    void versionstextZeigtDreiTeile()
    {
        // A fourth part is dropped and a missing third one becomes 0.
        QCOMPARE(Versionstext("8.0.2.11", "01.02.2026"), QString("Version 8.0.2 vom 01.02.2026"));
        QCOMPARE(Versionstext("1.0", "17.12.2026"), QString("Version 1.0.0 vom 17.12.2026"));
    }

    void handbuchNurWennDateiDa()
    {
        QTemporaryDir ordner;
        setzeProgrammpfad(ordner.path());
        // Has to exist before the first call, as it records what would otherwise reach the user.
        SkriptAntwortgeber seam;
        QDir(ordner.path()).mkpath("Handbücher");
        const QString raum = ordner.path() + "/" + Handbuchdatei("Raumplanung");
        QVERIFY(raum.endsWith("Anwenderhandbuch Velmor Räme und Raumplanungen.pdf"));
        Handbuchoeffnen(nullptr, "Raumplanung");
        QVERIFY(seam.geoeffneteUrls.isEmpty());   // file missing: the user is told where it is looked for
        QCOMPARE(seam.texte(), QStringList{"Das Anwenderhandbuch wurde nicht gefunden.\nEs wird unter " + raum
                                           + " gesucht."});
        seam.leeren();
        // Opening for writing creates the empty file, and the temporary object closes it at once.
        // Its existence is what counts, not its content.
        QFile(raum).open(QIODevice::WriteOnly);
        Handbuchoeffnen(nullptr, "Raumplanung");
        QCOMPARE(seam.geoeffneteUrls.size(), 1);
        QCOMPARE(seam.geoeffneteUrls.first().toLocalFile(), raum);
        QVERIFY(seam.texte().isEmpty());
        Handbuchoeffnen(nullptr, "administration");   // no manual for this area
        // The list was not cleared after the successful call, so 1 means that no further URL was
        // opened.
        QCOMPARE(seam.geoeffneteUrls.size(), 1);
        QCOMPARE(seam.texte(), QStringList{"Für diesen Bereich ist kein Anwenderhandbuch eingerichtet.\n"
                                           "Die Anwenderhandbücher werden im Ordner " + ordner.path()
                                           + "/Handbücher gesucht."});
        // The folder is deleted at the end of this test, so the path must not go on pointing to
        // it.
        setzeProgrammpfad({});
    }

    void nutzerUndRechner()
    {
        QVERIFY(!Windowsnutzername().isEmpty());
        QVERIFY(Rechnernamelesen().size() <= 15);
    }
};

QTEST_MAIN(TestUmgebung)
#include "tst_umgebung.moc"
