// The data-bound grid on both engines: outputs that take every row of the
// list (not only the rows read for the screen), failures reported, columns
// added and removed, the column chooser with the window's saved views, and
// the current row found without reading the list page by page, another list
// shown from its top, and the summed footer.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "Xlsxleser.h"
#include "common/formsave.h"
#include "controls/TSpaltenwahl.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Abfrage.h"
#include "data/Tabelle.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>

#include "controls/TDruckvorschau.h"

namespace {
constexpr int kZeilen = 250;

int pdfSeiten(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression seite(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(f.readAll()).count(seite));
}

template<typename T>
T *kind(QDialog &d, const char *name)
{
    T *w = d.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("Steuerelement %s fehlt", name);
    return w;
}

QStringList eintraege(QListWidget *liste)
{
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte << liste->item(i)->text() + (liste->item(i)->checkState() == Qt::Checked ? "+" : "-");
    return texte;
}
} // namespace

class TestDbGitter : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    QTemporaryDir m_ordner;
    int m_basis = 0;   // key of the first row minus one

    Verbindung &v() { return m_db->verbindung(); }
    QString datei(const QString &name) const { return m_ordner.filePath(name); }

    void spaltenSetzen(TTMSDBBrixelGrid &grid)
    {
        grid.setSpalten({{"zaehler", "Nr."}, {"name", "Name"}, {"preis", "Gesamtpreis"}, {"notiz", "Notiz"}});
        grid.setSpaltenbreite(0, 50);
        grid.setSpaltenbreite(1, 120);
        grid.setSpaltenbreite(2, 80);
        grid.setSpaltenbreite(3, 0);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>(TestDatenbank::Inhalt::Leer);
        TESTDATENBANK_BEREIT(*m_db);
        if (m_db->engine() == Engine::MySQL)
            m_db->sql("create table liste (zaehler int not null auto_increment primary key, name varchar(50), "
                      "preis double, tag date, notiz longtext) engine=InnoDB default charset=utf8mb4");
        else
            m_db->sql("create table liste (zaehler integer primary key autoincrement, name varchar(50) collate "
                      "nocase, preis double, tag date, notiz text collate nocase)");
        if (m_db->engine() == Engine::MySQL)
            m_db->sql("create table zellen (zaehler int not null auto_increment primary key, titel varchar(30), "
                      "betrag double, anzahl int, ja tinyint(1), nein tinyint(1), tag date, zeit datetime, "
                      "uhr time, notiz longtext, summe varchar(20), iso varchar(30)) engine=InnoDB");
        else
            m_db->sql("create table zellen (zaehler integer primary key autoincrement, titel varchar(30), "
                      "betrag double, anzahl integer, ja boolean, nein boolean, tag date, zeit datetime, uhr time, "
                      "notiz text, summe varchar(20), iso varchar(30))");
        // Every 50th row has no price.
        v().transaktionBeginnen();
        for (int i = 1; i <= kZeilen; ++i)
            v().ausfuehren("insert into liste (name, preis, tag, notiz) values (?, ?, ?, ?)",
                           {QStringLiteral("Name %1").arg(i, 3, 10, QLatin1Char('0')),
                            i % 50 == 0 ? QVariant() : QVariant(i * 1.5), QDate(2026, 1, 1).addDays(i),
                            QStringLiteral("Notiz %1").arg(i)});
        v().transaktionAbschliessen();
        m_basis = v().einzelwert("select min(zaehler) from liste").toInt() - 1;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_ordner.filePath("ansichten"));
    }

    // The workbook holds every row in the grid's column order, hidden columns left out.
    void arbeitsmappeMitAllenZeilen()
    {
        Tabelle t(&v(), "liste");
        t.open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&t);
        spaltenSetzen(grid);
        grid.spalteVerschieben(1, 0);   // Name first
        QVERIFY(grid.modell()->rowCount() < kZeilen);
        t.locate("zaehler", m_basis + 7);

        QVERIFY(grid.Excelexportieren(datei("liste.xlsx")));
        Xlsxblatt blatt;
        QString fehler;
        QVERIFY2(Xlsxlesen(datei("liste.xlsx"), blatt, &fehler), qPrintable(fehler));
        QCOMPARE(blatt.zeilen, kZeilen + 1);
        QCOMPARE(blatt.text("A1"), QStringLiteral("Name"));
        QCOMPARE(blatt.text("B1"), QStringLiteral("Nr."));
        QCOMPARE(blatt.text("C1"), QStringLiteral("Gesamtpreis"));
        QVERIFY(!blatt.zellen.contains("D1"));
        QCOMPARE(blatt.text("A2"), QStringLiteral("Name 001"));
        QCOMPARE(blatt.text("A251"), QStringLiteral("Name 250"));
        QCOMPARE(blatt.text("B251"), QString::number(m_basis + 250));
        QVERIFY(blatt.zellen.value("B2").zahl);    // the key is a whole number
        QVERIFY(blatt.zellen.value("C4").zahl);
        QCOMPARE(blatt.text("C4").toDouble(), 4.5);
        QVERIFY(!blatt.zellen.contains("C51"));    // no price
        QCOMPARE(t.value("zaehler").toInt(), m_basis + 7);
    }

    void listenquelleInBloecken()
    {
        Tabelle t(&v(), "liste");
        t.setIndexFieldNames("preis desc");
        t.open();
        Listenmodell modell(&t);
        modell.setSpalten({{"zaehler", ""}, {"preis", ""}});
        Listenquelle quelle(modell, {0, 1}, 64);
        QCOMPARE(quelle.anzahl(), kZeilen);
        QStringList gelesen;
        for (auto block = quelle.naechsteZeilen(); !block.isEmpty(); block = quelle.naechsteZeilen())
            for (const QStringList &zeile : block)
                gelesen << zeile.at(0);
        QStringList erwartet;
        QSqlQuery q = v().ausfuehren("select zaehler from liste order by preis desc, zaehler");
        while (q.next())
            erwartet << q.value(0).toString();
        QCOMPARE(gelesen, erwartet);
    }

    // A workbook of many blocks reports its progress after each block and
    // stops where the progress says so, leaving no file behind.
    void arbeitsmappeInBloeckenMitAbbruch_data()
    {
        QTest::addColumn<int>("abbruchNach");   // calls of the progress; 0 for none
        QTest::newRow("ganz") << 0;
        QTest::newRow("nach dem ersten Block") << 1;
        QTest::newRow("nach dem dritten Block") << 3;
    }

    void arbeitsmappeInBloeckenMitAbbruch()
    {
        QFETCH(int, abbruchNach);
        Tabelle t(&v(), "liste");
        t.open();
        Listenmodell modell(&t);
        modell.setSpalten({{"zaehler", "Nr."}, {"name", "Name"}});
        Listenquelle quelle(modell, {0, 1}, 64);
        QList<qint64> gemeldet;
        const Fortschritt fortschritt = [&](qint64 erledigt, qint64 gesamt) {
            gemeldet << erledigt;
            return gesamt == kZeilen && gemeldet.size() != abbruchNach;
        };
        const QString ziel = datei(QStringLiteral("bloecke%1.xlsx").arg(abbruchNach));
        QString fehler = QStringLiteral("alt");
        const bool geschrieben =
            Listealsxlsx(ziel, {{"Nr.", 50}, {"Name", 120}}, quelle, fortschritt, &fehler);
        QCOMPARE(geschrieben, abbruchNach == 0);
        const QList<qint64> alle{64, 128, 192, 250};
        QCOMPARE(gemeldet, alle.mid(0, abbruchNach == 0 ? 4 : abbruchNach));
        QCOMPARE(QDir(m_ordner.path()).entryList(QDir::Files | QDir::Hidden).filter(".velmor-"), QStringList());
        if (!geschrieben) {
            QVERIFY(fehler.isEmpty());
            QVERIFY(!QFile::exists(ziel));
            return;
        }
        Xlsxblatt blatt;
        QVERIFY(Xlsxlesen(ziel, blatt));
        QCOMPARE(blatt.zeilen, kZeilen + 1);
        for (int z = 2; z <= kZeilen + 1; ++z)
            QCOMPARE(blatt.text(QStringLiteral("B%1").arg(z)), QStringLiteral("Name %1").arg(z - 1, 3, 10, QLatin1Char('0')));
    }

    void pdfMitAllenSeiten_data()
    {
        QTest::addColumn<bool>("abwechselnd");
        QTest::addColumn<int>("seiten");
        QTest::newRow("gestreift: 19 Zeilen je Seite") << true << 14;
        QTest::newRow("ungestreift: 23 Zeilen je Seite") << false << 11;
    }

    void pdfMitAllenSeiten()
    {
        QFETCH(bool, abwechselnd);
        QFETCH(int, seiten);
        Tabelle t(&v(), "liste");
        t.open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&t);
        spaltenSetzen(grid);
        grid.setDifferentROWColor(abwechselnd);
        grid.setPrintTitleText(QStringLiteral("Liste"));
        QVERIFY(grid.createpdf(datei("liste.pdf")));
        QCOMPARE(pdfSeiten(datei("liste.pdf")), seiten);
    }

    void vorschauZeigtAlleSeiten()
    {
        SkriptAntwortgeber seam;
        Tabelle t(&v(), "liste");
        t.open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&t);
        spaltenSetzen(grid);
        QString seitentext;
        seam.fenster["TDruckvorschau"] = [&](QDialog &d) {
            auto &vorschau = static_cast<TDruckvorschau &>(d);
            vorschau.vorschau()->updatePreview();
            seitentext = vorschau.seitentext();
            return int(QDialog::Rejected);
        };
        grid.drucken(true);
        QCOMPARE(seam.gezeigteFenster, QStringList{"TDruckvorschau"});
        QCOMPARE(seitentext, QStringLiteral("Seite 1 von 14"));
        QVERIFY(seam.meldungen.isEmpty());
    }

    // Printing without preview asks with the print dialog, then prints every page.
    void druckNachDruckdialog()
    {
        SkriptAntwortgeber seam;
        Tabelle t(&v(), "liste");
        t.open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&t);
        spaltenSetzen(grid);
        QVERIFY(!grid.drucken(false));   // the dialog was cancelled
        QCOMPARE(seam.gezeigteFenster, QStringList{"QPrintDialog"});
        seam.fenster["QPrintDialog"] = [&](QDialog &d) {
            QPrinter *drucker = static_cast<QPrintDialog &>(d).printer();
            drucker->setOutputFormat(QPrinter::PdfFormat);
            drucker->setOutputFileName(datei("gedruckt.pdf"));
            return int(QDialog::Accepted);
        };
        QVERIFY(grid.drucken(false));
        QCOMPARE(pdfSeiten(datei("gedruckt.pdf")), 14);
        QVERIFY(seam.meldungen.isEmpty());
    }

    void fehlgeschlageneAusgabeWirdGemeldet()
    {
        SkriptAntwortgeber seam;
        Tabelle t(&v(), "liste");
        t.open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&t);
        QVERIFY(!grid.Excelexportieren(QStringLiteral("/gibt-es-nicht/liste.xlsx")));
        QVERIFY(!grid.createpdf(QStringLiteral("/gibt-es-nicht/liste.pdf")));
        QVERIFY(!grid.Excelexportieren(m_ordner.path()));   // a folder is no file
        QCOMPARE(seam.meldungen.size(), 3);
        for (const auto &m : seam.meldungen)
            QCOMPARE(m.art, Meldungen::Art::Fehler);
        QVERIFY(seam.meldungen.at(0).text.contains(QStringLiteral("/gibt-es-nicht/liste.xlsx")));
        QVERIFY(QFileInfo(m_ordner.path()).isDir());

        // The dialog's answer gets the extension; a cancelled dialog writes nothing.
        seam.leeren();
        seam.naechsteDatei = datei("ohneendung");
        QVERIFY(grid.savetoXLSWITHDialog());
        QVERIFY(QFile::exists(datei("ohneendung.xlsx")));
        // A window without status bar names the written file in a box.
        QCOMPARE(seam.texte(), QStringList{"Gespeichert unter " + datei("ohneendung.xlsx")});
        seam.leeren();
        seam.naechsteDatei.clear();
        QVERIFY(!grid.savetoXLSWITHDialog());
        QVERIFY(!grid.savetoPDFWITHDialog());
        QVERIFY(seam.meldungen.isEmpty());
    }

    // Cells in the German form of their field kind, read through a query
    // as the lists read them, on both engines.
    void zellentextNachFeldart()
    {
        if (m_db->engine() == Engine::MySQL)
            m_db->sql("create table arten (zaehler int not null auto_increment primary key, ja tinyint(1), "
                      "nein tinyint(1), betrag double, tag date, zeit datetime, anzahl int, titel varchar(20)) "
                      "engine=InnoDB");
        else
            m_db->sql("create table arten (zaehler integer primary key autoincrement, ja boolean, nein boolean, "
                      "betrag double, tag date, zeit datetime, anzahl integer, titel varchar(20))");
        v().ausfuehren("insert into arten (ja, nein, betrag, tag, zeit, anzahl, titel) values (?, ?, ?, ?, ?, ?, ?)",
                       {true, false, 4.2, QDate(2026, 12, 18), QDateTime(QDate(2026, 12, 15), QTime(10, 15)), 0,
                        "Haus"});
        v().ausfuehren("insert into arten (titel) values ('leer')");
        // The stand-ins stored for "no date" are empty cells.
        v().ausfuehren("insert into arten (tag, zeit, anzahl, titel) values (?, ?, ?, ?)",
                       {QDate(1899, 12, 30), QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 255, "ohne Datum"});
        Abfrage a(&v());
        a.setSql("select zaehler, ja, nein, betrag, tag, zeit, anzahl, titel from arten order by zaehler");
        a.open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&a);
        QAbstractItemModel *m = grid.model();
        const auto zeile = [m](int z) {
            QStringList texte;
            for (int s = 1; s < m->columnCount(); ++s)
                texte << m->index(z, s).data().toString();
            return texte;
        };
        QCOMPARE(zeile(0), (QStringList{"ja", "nein", "4,20", "18.12.26", "15.12.26, 10:15", "0", "Haus"}));
        QCOMPARE(zeile(1), (QStringList{"", "", "", "", "", "", "leer"}));
        QCOMPARE(zeile(2), (QStringList{"", "", "", "", "", "255", "ohne Datum"}));
        // Headers without a title of their own take the shared German titles.
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("Nr."));
        QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QString("Betrag"));
        // A colour column shows its colour, no number.
        grid.setFarbspalte("anzahl");
        QCOMPARE(m->index(2, 6).data().toString(), QString());
        QCOMPARE(m->index(2, 6).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
        QVERIFY(!m->index(1, 6).data(Qt::BackgroundRole).value<QColor>().isValid());
        // In the workbook too, neither a date nor a number.
        QVERIFY(grid.Excelexportieren(datei("leerdatum.xlsx")));
        Xlsxblatt blatt;
        QVERIFY(Xlsxlesen(datei("leerdatum.xlsx"), blatt));
        for (const char *leer : {"E4", "F4", "G4"})
            QVERIFY2(!blatt.zellen.contains(leer), leer);
        a.close();
        m_db->sql("drop table arten");
    }

    // The workbook keeps the kinds of the fields: numbers as numbers, days
    // and points in time as date cells (days since 30.12.1899), the rest as
    // the grid's texts; on both engines.
    void arbeitsmappeMitZahlenUndDaten()
    {
        if (m_db->engine() == Engine::MySQL)
            m_db->sql("create table arten (zaehler int not null auto_increment primary key, ja tinyint(1), "
                      "betrag double, tag date, zeit datetime, anzahl int, titel varchar(20)) engine=InnoDB");
        else
            m_db->sql("create table arten (zaehler integer primary key autoincrement, ja boolean, betrag double, "
                      "tag date, zeit datetime, anzahl integer, titel varchar(20))");
        v().ausfuehren("insert into arten (ja, betrag, tag, zeit, anzahl, titel) values (?, ?, ?, ?, ?, ?)",
                       {true, 4.2, QDate(2026, 12, 18), QDateTime(QDate(2026, 12, 15), QTime(10, 15)), 25, "0815"});
        v().ausfuehren("insert into arten (titel) values ('leer')");
        Abfrage a(&v());
        a.setSql("select ja, betrag, tag, zeit, anzahl, titel from arten order by zaehler");
        a.open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&a);
        QVERIFY(grid.Excelexportieren(datei("arten.xlsx")));
        Xlsxblatt blatt;
        QVERIFY(Xlsxlesen(datei("arten.xlsx"), blatt));
        const double tag = QDate(1899, 12, 30).daysTo(QDate(2026, 12, 18));
        const double zeit = QDate(1899, 12, 30).daysTo(QDate(2026, 12, 15)) + (10 * 60 + 15) / 1440.0;
        const struct { const char *adresse; bool zahl; double wert; QString text; } erwartet[] = {
            {"A2", false, 0, "ja"}, {"B2", true, 4.2, {}},  {"C2", true, tag, {}},
            {"D2", true, zeit, {}}, {"E2", true, 25, {}},   {"F2", false, 0, "0815"},
        };
        for (const auto &e : erwartet) {
            const Xlsxblatt::Zelle zelle = blatt.zellen.value(e.adresse);
            QVERIFY2(zelle.zahl == e.zahl, e.adresse);
            if (e.zahl)
                QVERIFY2(qAbs(zelle.text.toDouble() - e.wert) < 1e-6, qPrintable(e.adresse + (": " + zelle.text)));
            else
                QCOMPARE(zelle.text, e.text);
        }
        for (const char *leer : {"A3", "B3", "C3", "D3", "E3"})
            QVERIFY2(!blatt.zellen.contains(leer), leer);
        QCOMPARE(blatt.text("F3"), QStringLiteral("leer"));
        a.close();
        m_db->sql("drop table arten");
    }

    // Every cell of a table list as the workbook holds it: kind, text or
    // value, and number format, through display formats, a formatter, a
    // computed column, a "Gesamtpreis" column of texts and texts that read
    // as dates; on both engines.
    void arbeitsmappeZelleFuerZelle()
    {
        const QString einfuegen = "insert into zellen (titel, betrag, anzahl, ja, nein, tag, zeit, uhr, notiz, summe, "
                                  "iso) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        v().ausfuehren(einfuegen, {"Haus", 4.2, 25, true, false, QDate(2026, 12, 18),
                                   QDateTime(QDate(2026, 12, 15), QTime(10, 15)), QTime(9, 30),
                                   QString("Zeile 1\nZeile 2\tmit\x01Steuerzeichen"), "12,50", "2026-12-18"});
        v().ausfuehren(einfuegen, {"", 0.0, 0, false, true, QDate(2024, 2, 29),
                                   QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QTime(0, 0), "", "3.75",
                                   "2026-12-18 10:15:00"});
        v().ausfuehren(einfuegen, {"leer", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                   QVariant(), QVariant(), "abc", "kein Datum"});
        Tabelle t(&v(), "zellen");
        t.setAnzeigeformat("zeit", "dd.mm.yy, hh:mm");
        t.setAnzeigeformat("ja", "X;--");
        t.setAnzeigeformat("betrag", "0.00");
        t.open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&t);
        grid.setSpalten({{"titel", "Titel"}, {"betrag", "Betrag"}, {"anzahl", "Anzahl"}, {"ja", "Ja"},
                         {"nein", "Nein"}, {"tag", "Tag"}, {"zeit", "Zeit"}, {"uhr", "Uhr"}, {"notiz", "Notiz"},
                         {"summe", "Gesamtpreis"}, {"iso", "ISO"}, {"kombi", "Kombi"}, {"zaehler", "Nr."}});
        grid.modell()->setFormatierer("nein", [](const QVariant &w) { return w.isNull() ? "?" : "<" + w.toString() + ">"; });
        grid.modell()->setBerechnung("kombi", {"titel", "anzahl"}, [](const Listenmodell::Zeilenwert &wert) {
            return wert("titel").toString() + "/" + wert("anzahl").toString();
        });
        QVERIFY(grid.Excelexportieren(datei("zellen.xlsx")));
        Xlsxblatt blatt;
        QVERIFY(Xlsxlesen(datei("zellen.xlsx"), blatt));
        // "address:text" for a text, "address=value [number format]" for a number.
        QStringList zellen;
        for (auto z = blatt.zellen.cbegin(); z != blatt.zellen.cend(); ++z)
            if (!z.key().endsWith(QLatin1Char('1')) || z.key().size() > 2)
                zellen << z.key() + (z->zahl ? "=" : ":") + z->text
                              + (z->zahlenformat.isEmpty() ? "" : " [" + z->zahlenformat + "]");
        const QStringList erwartet{
            "A2:Haus", "A4:leer",                                 // "" is no cell
            "B2=4.2", "B3=0",                                     // a display format keeps the number
            "C2=25", "C3=0",
            "D2:X", "D3:--",                                      // Booleans as their display texts
            "E2:<false>", "E3:<true>", "E4:?",                    // a formatter's text, also of NULL
            "F2=46374 [dd.mm.yyyy]", "F3=45351 [dd.mm.yyyy]",
            "G2=46371.42708333334 [dd.mm.yyyy hh:mm]", "G3=36526 [dd.mm.yyyy hh:mm]",
            "H2=0.3958333333333333 [hh:mm]", "H3=0 [hh:mm]",
            "I2:Zeile 1\nZeile 2\tmit Steuerzeichen",             // other control characters become blanks
            "J2=12.5", "J3=3.75", "J4:abc",                       // "Gesamtpreis" texts that read as numbers
            "K2=46374 [dd.mm.yyyy]", "K3=46374.42708333334 [dd.mm.yyyy hh:mm]", "K4:kein Datum",
            "L2:Haus/25", "L3:/0", "L4:leer/",                   // a computed column
            "M2=1", "M3=2", "M4=3"};
        QCOMPARE(zellen, erwartet);
        QCOMPARE(blatt.text("J1"), QStringLiteral("Gesamtpreis"));
        QCOMPARE(blatt.zeilen, 4);
    }

    // A finished export names its file in the status bar of the grid's window.
    void exportNenntDieDateiInDerStatuszeile_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("Excel") << false;
        QTest::newRow("PDF") << true;
    }
    void exportNenntDieDateiInDerStatuszeile()
    {
        QFETCH(bool, pdf);
        SkriptAntwortgeber seam;
        Tabelle t(&v(), "liste");
        t.open();
        QWidget fenster;
        auto *grid = new TTMSDBBrixelGrid(&fenster);
        auto *leiste = new QStatusBar(&fenster);
        grid->setDatenmenge(&t);
        seam.naechsteDatei = datei(pdf ? "statuszeile.pdf" : "statuszeile.xlsx");
        QVERIFY(pdf ? grid->savetoPDFWITHDialog() : grid->savetoXLSWITHDialog());
        QCOMPARE(leiste->currentMessage(), "Gespeichert unter " + seam.naechsteDatei);
        QVERIFY(seam.meldungen.isEmpty());
    }

    void spaltenHinzufuegenUndEntfernen()
    {
        Tabelle t(&v(), "liste");
        t.open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&t);
        spaltenSetzen(grid);
        grid.spalteVerschieben(2, 0);
        const QList<int> folge = grid.spaltenfolge();

        grid.Spaltehinzufuegen("tag", "Datum");
        grid.Spaltehinzufuegen("TAG");   // already shown
        QCOMPARE(grid.model()->columnCount(), 5);
        const int tag = grid.spalte("tag");
        QCOMPARE(grid.spaltenbreite(tag), 0);
        QCOMPARE(grid.spaltentitel(tag), QStringLiteral("Datum"));
        QCOMPARE(grid.titelausrichtung(tag), Qt::AlignCenter);
        QCOMPARE(grid.spaltenfolge().mid(0, 4), folge);   // the others keep place and width
        QCOMPARE(grid.spaltenbreite(1), 120);
        grid.setSpaltesichtbar(tag, true);
        QCOMPARE(grid.spaltenbreite(tag), 64);
        QCOMPARE(grid.modell()->text(0, "tag"), QStringLiteral("02.01.26"));

        grid.Spalteentfernen("Name");
        QCOMPARE(grid.spalte("name"), -1);
        QCOMPARE(grid.model()->columnCount(), 4);
        QCOMPARE(grid.spaltenbreite(grid.spalte("preis")), 80);
        QCOMPARE(grid.spaltenbreite(grid.spalte("tag")), 64);
        Gridspaltehinzufuegen(grid, "name");   // 50 characters wide: more than 200 becomes 150
        QCOMPARE(grid.spaltenbreite(grid.spalte("name")), 150);
        QCOMPARE(grid.spaltentitel(grid.spalte("name")), QStringLiteral("Name"));   // the German title, not the field
    }

    // The chooser's changes reach the grid at once; its views are the window's saved views.
    void spaltenwahlMitBenanntenLayouts()
    {
        SkriptAntwortgeber seam;
        Tabelle t(&v(), "liste");
        t.open();
        QWidget fenster;
        fenster.setObjectName("Liste");
        auto *grid = new TTMSDBBrixelGrid(&fenster);
        grid->setObjectName("Grid");
        grid->setDatenmenge(&t);
        spaltenSetzen(*grid);
        grid->Spaltehinzufuegen("tag", "Datum");

        seam.fenster["TSpaltenwahl"] = [&](QDialog &d) {
            d.show();
            auto *spalten = kind<QListWidget>(d, "CheckListBox1");
            auto *breite = kind<QLineEdit>(d, "breiteedit");
            [&] { QCOMPARE(eintraege(spalten), QStringList({"Nr.+", "Name+", "Gesamtpreis+", "Notiz-", "Datum-"})); }();
            // Unticking and ticking gives the former width back; a column hidden from the start comes 64 wide.
            spalten->setCurrentRow(1);
            [&] { QCOMPARE(breite->text(), QStringLiteral("120")); }();
            spalten->item(1)->setCheckState(Qt::Unchecked);
            [&] { QCOMPARE(grid->spaltenbreite(1), 0); }();
            spalten->item(1)->setCheckState(Qt::Checked);
            [&] { QCOMPARE(grid->spaltenbreite(1), 120); }();
            spalten->item(3)->setCheckState(Qt::Checked);
            [&] { QCOMPARE(grid->spaltenbreite(3), 64); }();
            // The date 110 wide, then hidden again: it keeps that width for later.
            spalten->setCurrentRow(4);
            breite->setText(QStringLiteral("110"));
            spalten->item(4)->setCheckState(Qt::Unchecked);
            // The total price to the top, retitled, aligned and widened.
            spalten->setCurrentRow(2);
            kind<QPushButton>(d, "ganzNachOben")->click();
            [&] {
                QCOMPARE(spalten->currentRow(), 0);
                QCOMPARE(grid->spaltenfolge().first(), 2);
            }();
            kind<QLineEdit>(d, "titleedit")->setText(QStringLiteral("Betrag"));
            kind<QComboBox>(d, "ausrichtungsbox")->setCurrentIndex(0);   // rechtsbündig
            kind<QComboBox>(d, "Datenausrichtung")->setCurrentIndex(2);  // zentriert
            breite->setText(QStringLiteral("abc"));
            breite->setText(QStringLiteral("90"));
            kind<QLineEdit>(d, "Edit3")->setText(QStringLiteral("x"));
            kind<QLineEdit>(d, "Edit3")->setText(QStringLiteral("25"));
            kind<QCheckBox>(d, "CheckBox4")->setChecked(false);
            [&] {
                QCOMPARE(grid->spaltentitel(2), QStringLiteral("Betrag"));
                QCOMPARE(spalten->item(0)->text(), QStringLiteral("Betrag"));
                QCOMPARE(grid->titelausrichtung(2) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
                QCOMPARE(grid->spaltenausrichtung(2) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
                QCOMPARE(grid->spaltenbreite(2), 90);
                QCOMPARE(grid->defaultRowHeight(), 25);
                QVERIFY(!grid->differentROWColor());
            }();
            // "default" is no name for a view.
            kind<QLineEdit>(d, "Edit1")->setText(QStringLiteral("default"));
            kind<QPushButton>(d, "speichern")->click();
            [&] { QCOMPARE(kind<QListWidget>(d, "ListBox1")->count(), 0); }();
            kind<QLineEdit>(d, "Edit1")->setText(QStringLiteral("Ansicht A"));
            kind<QPushButton>(d, "speichern")->click();
            [&] { QCOMPARE(eintraege(kind<QListWidget>(d, "ListBox1")), QStringList({"(default)-", "Ansicht A-"})); }();
            return int(QDialog::Accepted);
        };
        bool standardSpeichern = true;
        grid->Spaltenwahl(&fenster, QStringLiteral("name"), standardSpeichern);
        QVERIFY(standardSpeichern);
        const QList<int> folge = grid->spaltenfolge();
        QList<int> breiten;
        for (int s = 0; s < 5; ++s)
            breiten << grid->spaltenbreite(s);

        // Another arrangement, then the view opened again.
        for (int s = 0; s < 5; ++s)
            grid->setSpaltenbreite(s, 70);
        grid->spalteVerschieben(0, 4);
        grid->setSpaltentitel(2, QStringLiteral("Preis"));
        grid->setSpaltenausrichtung(2, Qt::AlignLeft);
        grid->setDifferentROWColor(true);
        grid->setSpaltenbreite(4, 0);
        seam.fenster["TSpaltenwahl"] = [&](QDialog &d) {
            d.show();
            auto *layouts = kind<QListWidget>(d, "ListBox1");
            auto *oeffnen = kind<QPushButton>(d, "oeffnen");
            [&] { QVERIFY(!oeffnen->isEnabled()); }();
            layouts->setCurrentRow(1);
            [&] {
                QVERIFY(oeffnen->isEnabled());
                QCOMPARE(kind<QLineEdit>(d, "Edit1")->text(), QStringLiteral("Ansicht A"));
            }();
            oeffnen->click();
            auto *spalten = kind<QListWidget>(d, "CheckListBox1");
            [&] {
                QCOMPARE(grid->spaltenfolge(), folge);
                for (int s = 0; s < 5; ++s)
                    QCOMPARE(grid->spaltenbreite(s), breiten.at(s));
                QCOMPARE(grid->spaltentitel(2), QStringLiteral("Betrag"));
                QCOMPARE(grid->spaltenausrichtung(2) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
                QVERIFY(!grid->differentROWColor());
                QCOMPARE(eintraege(spalten), QStringList({"Betrag+", "Nr.+", "Name+", "Notiz+", "Datum-"}));
                QVERIFY(std::ranges::any_of(d.findChildren<QGroupBox *>(), [](QGroupBox *g) {
                    return g->title() == QStringLiteral("laden / speichern / löschen aktuell: Ansicht A");
                }));
            }();
            spalten->item(4)->setCheckState(Qt::Checked);
            [&] { QCOMPARE(grid->spaltenbreite(grid->spalte("tag")), 110); }();
            // Saving as the default locks the name and the list.
            kind<QCheckBox>(d, "CheckBox1")->setChecked(true);
            [&] {
                QVERIFY(!kind<QLineEdit>(d, "Edit1")->isEnabled());
                QVERIFY(!layouts->isEnabled());
                QVERIFY(!oeffnen->isEnabled());
                QVERIFY(kind<QPushButton>(d, "speichern")->isEnabled());
            }();
            kind<QPushButton>(d, "speichern")->click();
            kind<QCheckBox>(d, "CheckBox1")->setChecked(false);
            return int(QDialog::Accepted);
        };
        grid->Spaltenwahl(&fenster, QStringLiteral("name"), standardSpeichern);
        QVERIFY(standardSpeichern);
        QString sortierung;
        QVERIFY(Formularzustandladen(&fenster, sortierung));
        QCOMPARE(sortierung, QStringLiteral("name"));

        // Deleting the default deletes every view; the window then leaves its default unsaved.
        seam.fenster["TSpaltenwahl"] = [&](QDialog &d) {
            d.show();
            kind<QListWidget>(d, "ListBox1")->setCurrentRow(0);
            kind<QPushButton>(d, "loeschen")->click();
            [&] { QVERIFY(!d.isVisible()); }();
            return d.result();
        };
        grid->Spaltenwahl(&fenster, QStringLiteral("name"), standardSpeichern);
        QVERIFY(!standardSpeichern);
        QCOMPARE(Layoutnamenlesen(&fenster), QStringList());
        QCOMPARE(seam.texte().value(0), QStringLiteral("Bitte beenden Sie die Anwendung und starten diese dann "
                                                       "erneut.\nDie Formulareinstellungen sind dann zurückgesetzt."));
    }

    void spaltenwahlOhneFenster()
    {
        SkriptAntwortgeber seam;
        Tabelle t(&v(), "liste");
        t.open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&t);
        bool layoutsBedienbar = true;
        seam.fenster["TSpaltenwahl"] = [&](QDialog &d) {
            layoutsBedienbar = kind<QListWidget>(d, "ListBox1")->isEnabled();
            return int(QDialog::Accepted);
        };
        grid.Spaltenwahl(nullptr);
        QVERIFY(!layoutsBedienbar);
    }

    // The current row far down the list is found by its position, not by reading every page.
    void aktuelleZeileNachPosition_data()
    {
        QTest::addColumn<bool>("abfrage");
        QTest::newRow("Tabelle nach Preis absteigend") << false;
        QTest::newRow("Abfrage") << true;
    }

    void aktuelleZeileNachPosition()
    {
        QFETCH(bool, abfrage);
        std::unique_ptr<Datenmenge> menge;
        if (abfrage) {
            auto q = std::make_unique<Abfrage>(&v());
            q->setSql("select * from liste order by preis desc, zaehler");
            menge = std::move(q);
        } else {
            auto t = std::make_unique<Tabelle>(&v(), "liste");
            t->setIndexFieldNames("preis desc");
            menge = std::move(t);
        }
        menge->open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(menge.get());
        grid.modell()->setSeitengroesse(10);
        grid.modell()->neuLaden();
        QCOMPARE(grid.modell()->rowCount(), 10);

        // Row 200 in this order: prices fall from the top, the five rows without one come last.
        QSqlQuery q = v().ausfuehren("select zaehler from liste order by preis desc, zaehler");
        for (int i = 0; i < 200; ++i)
            q.next();
        const int zaehler = q.value(0).toInt();
        QSignalSpy gelesen(grid.modell(), &QAbstractItemModel::rowsInserted);
        QVERIFY(menge->locate("zaehler", zaehler));
        QCOMPARE(grid.currentIndex().row(), 199);
        QCOMPARE(grid.modell()->wert(199, "zaehler").toInt(), zaehler);
        QCOMPARE(gelesen.size(), 1);   // one read up to the row, not one per page
        // A query ordered by its key reads its keys: the list knows every row
        // and reads only the pages it shows; a table reads up to the row.
        QCOMPARE(grid.modell()->rowCount(), abfrage ? kZeilen : 200);
        menge->last();
        QCOMPARE(grid.currentIndex().row(), kZeilen - 1);
        if (!abfrage)
            return;
        // Every row by its page, more pages than the list keeps, then the first again.
        grid.modell()->setSeitengroesse(3);
        grid.modell()->fetchMore({});
        QCOMPARE(grid.modell()->rowCount(), kZeilen);
        QSqlQuery alle = v().ausfuehren("select zaehler from liste order by preis desc, zaehler");
        QVariantList reihe;
        while (alle.next())
            reihe << alle.value(0);
        for (int i = 0; i < reihe.size(); ++i)
            QCOMPARE(grid.modell()->wert(i, "zaehler").toInt(), reihe.at(i).toInt());
        QCOMPARE(grid.modell()->wert(0, "zaehler").toInt(), reihe.first().toInt());
    }

    // Another list starts at its top and reads only its first page, however
    // far down the list before it stood (left at the old place, the view
    // would fetch more at once and read the keys of the whole new list); the
    // same list read again keeps its place.
    void neueListeBeginntOben()
    {
        Abfrage q(&v());
        q.setSql("select * from liste where zaehler > ? order by name, zaehler");
        q.setParameterliste({m_basis});
        q.open();
        TTMSDBBrixelGrid grid;
        grid.resize(400, 300);
        grid.setDatenmenge(&q);
        spaltenSetzen(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        q.last();
        QCoreApplication::processEvents();
        QCOMPARE(grid.currentIndex().row(), kZeilen - 1);
        QVERIFY(grid.verticalScrollBar()->value() > 100);

        {
            // As the windows open their lists: the grid follows the cursor once the list is open.
            const Steuerungaus aus(&q);
            q.close();
            q.setParameterliste({m_basis + 10});
            q.open();
        }
        QCoreApplication::processEvents();
        grid.viewport()->repaint();
        QCOMPARE(grid.verticalScrollBar()->value(), 0);
        QCOMPARE(grid.modell()->wert(0, "zaehler").toInt(), m_basis + 11);
        QCOMPARE(grid.modell()->rowCount(), 100);   // the first page alone

        QVERIFY(q.gehezuPosition(50));
        grid.scrollTo(grid.modell()->index(50, 0), QAbstractItemView::PositionAtTop);
        const int stelle = grid.verticalScrollBar()->value();
        QVERIFY(stelle > 0);
        grid.modell()->neuLaden();
        QCoreApplication::processEvents();
        QCOMPARE(grid.verticalScrollBar()->value(), stelle);
        QCOMPARE(grid.currentIndex().row(), 50);
    }

    // A list read by key reads the columns it shows; a hidden column, a field
    // that is no column and a column shown later still give every row's value.
    void verborgeneSpaltenUndFelderNachSchluesseln()
    {
        Abfrage q(&v());
        q.setSql("select * from liste order by preis desc, zaehler");
        q.open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&q);
        spaltenSetzen(grid);   // "notiz" hidden, "tag" no column
        Listenmodell *modell = grid.modell();
        modell->setSeitengroesse(10);
        modell->fetchMore({});
        QCOMPARE(modell->rowCount(), kZeilen);
        QSqlQuery alle = v().ausfuehren("select zaehler, name, notiz, tag from liste order by preis desc, zaehler");
        QVector<QVariantList> erwartet;
        while (alle.next())
            erwartet.append({alle.value(0).toInt(), alle.value(1), alle.value(2), Feldwert(alle.value(3), q.spalte(q.feldindex("tag")).art)});
        const auto pruefen = [&](int zeile) {
            QCOMPARE(modell->wert(zeile, "zaehler").toInt(), erwartet.at(zeile).at(0).toInt());
            QCOMPARE(modell->text(zeile, "name"), erwartet.at(zeile).at(1).toString());
        };
        for (int zeile = 100; zeile < 130; ++zeile)
            pruefen(zeile);
        for (int zeile = 100; zeile < 130; ++zeile) {
            QCOMPARE(modell->wert(zeile, "notiz").toString(), erwartet.at(zeile).at(2).toString());
            QCOMPARE(modell->wert(zeile, "tag"), erwartet.at(zeile).at(3));
            pruefen(zeile);
        }
        // Pages read before the hidden column was asked for, and a column shown afterwards.
        for (int zeile = 200; zeile < kZeilen; ++zeile)
            pruefen(zeile);
        grid.setSpaltenbreite(3, 100);
        for (int zeile = 0; zeile < kZeilen; ++zeile)
            QCOMPARE(modell->data(modell->index(zeile, 3)).toString(), erwartet.at(zeile).at(2).toString());
    }

    // The footer sums every row of the list, not only those read for the
    // screen, under the list's filter as it changes; empty values add
    // nothing and an empty list shows 0, as a column of empty cells adds up.
    void summenzeile_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<bool>("deutsch");
        QTest::addColumn<QString>("preis");
        // 1.5 × (1 + … + 250 less the five rows without a price)
        QTest::newRow("alle Zeilen, Anzeigeformat") << "" << QVariant() << false << "45937,50";
        QTest::newRow("alle Zeilen, Formatierer") << "" << QVariant() << true << "45.937,50 €";
        QTest::newRow("gefiltert") << "preis < ?" << QVariant(30) << false << "285,00";
        QTest::newRow("nur leere Werte") << "preis is null" << QVariant() << false << "0,00";
        QTest::newRow("leere Liste") << "preis < ?" << QVariant(0) << false << "0,00";
    }

    void summenzeile()
    {
        QFETCH(QString, filter);
        QFETCH(QVariant, wert);
        QFETCH(bool, deutsch);
        QFETCH(QString, preis);
        Tabelle t(&v(), "liste");
        t.setAnzeigeformat("preis", "0.00");
        t.open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&t);
        spaltenSetzen(grid);
        if (deutsch)
            grid.modell()->setFormatierer("preis", [](const QVariant &w) {
                return QLocale(QLocale::German).toString(w.toDouble(), 'f', 2) + QStringLiteral(" €");
            });
        grid.setSummenspalten({2});
        QVERIFY(grid.modell()->rowCount() < kZeilen);
        if (!filter.isEmpty()) {
            t.setFilter(filter, wert.isValid() ? QVariantList{wert} : QVariantList{});
            t.setFiltered(true);
        }
        QCOMPARE(grid.summentext(2), preis);
        QCOMPARE(grid.summentext(1), QString());
        QCOMPARE(grid.summenspalten(), QList<int>{2});
    }

    // A posted change is summed again; a column moved keeps its sum.
    void summenzeileNachAenderung()
    {
        Tabelle t(&v(), "liste");
        t.open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&t);
        spaltenSetzen(grid);
        grid.setSummenspalten({0, 2});
        QCOMPARE(grid.summentext(2), QStringLiteral("45937,50"));
        QCOMPARE(grid.summentext(0), QString::number(kZeilen * m_basis + kZeilen * (kZeilen + 1) / 2));
        QVERIFY(t.locate("zaehler", m_basis + 50));   // a row without a price
        t.edit();
        t.setValue("preis", 1000);
        t.post();
        QCOMPARE(grid.summentext(2), QStringLiteral("46937,50"));
        grid.spalteVerschieben(2, 0);
        QCOMPARE(grid.summentext(2), QStringLiteral("46937,50"));
        t.edit();
        t.setValue("preis", QVariant());
        t.post();
        QCOMPARE(grid.summentext(2), QStringLiteral("45937,50"));
    }

    // The footer lies under the rows, as wide as they are; the last row
    // scrolls into view above it. Switched off, the rows take the room again.
    void summenzeileUnterDenZeilen()
    {
        Tabelle t(&v(), "liste");
        t.open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&t);
        spaltenSetzen(grid);
        grid.resize(200, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        auto *fuss = grid.findChild<QWidget *>("Summenzeile");
        QVERIFY(fuss && !fuss->isVisible());
        const int hoehe = grid.viewport()->height();
        grid.setSummenspalten({2});
        QVERIFY(fuss->isVisible());
        const QRect zeilen = grid.viewport()->geometry();
        QCOMPARE(fuss->geometry(), QRect(zeilen.left(), zeilen.bottom() + 1, zeilen.width(), fuss->height()));
        QCOMPARE(zeilen.height(), hoehe - fuss->height());
        while (grid.modell()->canFetchMore({}))
            grid.modell()->fetchMore({});
        grid.scrollToBottom();
        QVERIFY(grid.visualRect(grid.modell()->index(kZeilen - 1, 1)).bottom() < grid.viewport()->height());
        // The sum is painted under its column, wherever the column goes.
        const auto schriftUnter = [&](int spalte) {
            const QImage bild = fuss->grab().toImage();
            const int links = qMax(0, grid.horizontalHeader()->sectionViewportPosition(spalte));
            const int rechts = qMin(bild.width(), grid.horizontalHeader()->sectionViewportPosition(spalte)
                                                      + grid.horizontalHeader()->sectionSize(spalte));
            for (int x = links; x < rechts; ++x)
                for (int y = 0; y < bild.height(); ++y)
                    if (qGray(bild.pixel(x, y)) < 100)
                        return true;
            return false;
        };
        QVERIFY(schriftUnter(2) && !schriftUnter(0) && !schriftUnter(1));
        grid.spalteVerschieben(2, 0);
        grid.setSpaltenbreite(0, 150);
        QVERIFY(schriftUnter(2) && !schriftUnter(0) && !schriftUnter(1));
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        QVERIFY(grid.horizontalHeader()->sectionViewportPosition(2) < 0);
        QVERIFY(!schriftUnter(0) && !schriftUnter(1));

        grid.setSummenspalten({});
        QVERIFY(!fuss->isVisible());
        QCOMPARE(grid.viewport()->height(), hoehe);
        QCOMPARE(grid.summentext(2), QString());
    }

    // Rows of a long list that cannot be read (here the table went away
    // beneath it) stay empty, and the user is told once.
    void unlesbareZeilenWerdenGemeldet()
    {
        m_db->sql("create table schwund (zaehler int primary key, preis double)");
        m_db->sql("insert into schwund (zaehler, preis) select zaehler, preis from liste");
        Abfrage q(&v());
        q.setSql("select zaehler, preis from schwund order by preis, zaehler");
        q.open();
        SkriptAntwortgeber seam;
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&q);
        grid.modell()->setSeitengroesse(10);
        grid.modell()->fetchMore({});
        QCOMPARE(grid.modell()->rowCount(), kZeilen);
        m_db->sql("drop table schwund");
        QVERIFY(!grid.modell()->wert(200, "zaehler").isValid());
        QVERIFY(!grid.modell()->wert(120, "zaehler").isValid());
        QVERIFY(seam.meldungen.isEmpty());   // not while the view paints
        QCoreApplication::processEvents();
        QCOMPARE(seam.meldungen.size(), 1);
        QVERIFY(seam.meldungen.first().text.startsWith("Zeilen der Liste konnten nicht gelesen werden"));
    }

    // A new filter or order moves the cursor without writing; the list follows.
    void listeFolgtFilterUndReihenfolge()
    {
        Tabelle t(&v(), "liste");
        t.open();
        TTMSDBBrixelGrid grid;
        grid.setDatenmenge(&t);
        t.setFilter("preis < ?", {30});
        t.setFiltered(true);
        QCOMPARE(grid.modell()->rowCount(), 19);
        t.setIndexFieldNames("zaehler desc");
        QCOMPARE(grid.modell()->wert(0, "zaehler").toInt(), m_basis + 19);
        t.setFiltered(false);
        QCOMPARE(grid.modell()->wert(0, "zaehler").toInt(), m_basis + kZeilen);
    }
};

QTEST_MAIN(TestDbGitter)
#include "tst_dbgitter.moc"
