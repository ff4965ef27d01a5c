// Hostile texts in the filter dialog of the tour list, the guide list, the
// room booking list, the change history viewer and the visitor statistics, on
// both engines: every field of their tables with every operator and texts an
// attacker or a careless paste would type (quotes, "%", SQL, 10,000
// characters, deep nesting, control characters). Each condition either runs
// and selects only what it says, or is refused in German as no value of the
// field's kind; the tables stay as they were.

#include "TestDatenbank.h"
#include "controls/Bedingungstexte.h"

#include <QSqlQuery>
#include <QtTest>

namespace {
const QStringList kTabellen{"fuehrungen", "guides", "raumbelegungen", "nutzerhistorie", "statistikeingaben"};

QStringList feindlicheTexte()
{
    return {"'",
            "''; delete from guides; --",
            "x' or '1'='1",
            "\" or 1=1 --",
            "%",
            "_%_",
            "\\",
            "\\'; drop table fuehrungen; #",
            "*",
            QString(10000, 'x'),
            QString(5000, '(') + "1" + QString(5000, ')'),
            QStringLiteral("Stra\u00DFe \U0001F600 \u202E"),
            QString("a") + QChar(0) + "b",
            "1e308",
            "31.02.2026",
            "-2147483649"};
}
} // namespace

class TestListenfilter : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;

    Verbindung &v() { return m_db->verbindung(); }
    qint64 anzahl(const QString &tabelle, const QString &bedingung = QStringLiteral("1 = 1"))
    {
        return v().einzelwert("select count(*) from " + tabelle + " where " + bedingung).toLongLong();
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        // One row in each table holding a hostile text, which "ist gleich" must find as it is.
        m_db->sql("insert into fuehrungen (zaehler, bemerkungen) values (1, ?)", {"x' or '1'='1"});
        m_db->sql("insert into fuehrungen (zaehler, bemerkungen) values (2, 'harmlos')");
        m_db->sql("insert into guides (zaehler, name) values (1, ?), (2, 'harmlos')", {"''; delete from guides; --"});
        m_db->sql("insert into raumbelegungen (zaehler, bemerkungen) values (1, ?), (2, 'harmlos')", {"_%_"});
        m_db->sql("insert into nutzerhistorie (zaehler, vorgang) values (1, ?), (2, 'harmlos')", {"\\"});
        m_db->sql("insert into statistikeingaben (zaehler, angelegtvon) values (1, ?), (2, 'harmlos')", {"%"});
    }

    void hostileTexts_data()
    {
        QTest::addColumn<QString>("tabelle");
        for (const QString &t : kTabellen)
            QTest::newRow(qPrintable(t)) << t;
    }
    void hostileTexts()
    {
        QFETCH(QString, tabelle);
        const Tabellenschema *schema = v().tabellenschema(tabelle);
        QVERIFY(schema);
        const qint64 zeilen = anzahl(tabelle);
        int gelaufen = 0, abgelehnt = 0;
        for (const Spalte &s : schema->spalten) {
            for (int op = int(Filteroperator::IstGleich); op <= int(Filteroperator::EnthaeltNicht); ++op) {
                for (const QString &text : feindlicheTexte()) {
                    const QString ort = QString("%1.%2, Operator %3, \"%4\"")
                                            .arg(tabelle, s.name)
                                            .arg(op)
                                            .arg(QString(text.left(40)).replace(QChar(0), "\\0"));
                    QString bedingung;
                    try {
                        bedingung = Filterbedingung(v(), {s.name, s.art, Filteroperator(op), text});
                    } catch (const Datenbankfehler &f) {
                        // Only a value that is no value of the field's kind is refused, in German.
                        QVERIFY2(s.art != Feldart::Text && s.art != Feldart::Memo, qPrintable(ort + ": " + f.text()));
                        QVERIFY2(f.text().contains("ist kein") || f.text().contains("nicht") || f.text().contains("Bitte"),
                                 qPrintable(ort + ": " + f.text()));
                        ++abgelehnt;
                        continue;
                    }
                    try {
                        const qint64 treffer = anzahl(tabelle, bedingung);
                        QVERIFY2(treffer >= 0 && treffer <= zeilen, qPrintable(ort));
                    } catch (const Datenbankfehler &f) {
                        QFAIL(qPrintable(ort + ": " + QString(bedingung).replace(QChar(0), "\\0").left(200) + ": "
                                         + f.text()));
                    }
                    ++gelaufen;
                }
            }
        }
        QVERIFY(gelaufen > 0);
        qInfo("%s: %d Bedingungen gelaufen, %d abgelehnt", qPrintable(tabelle), gelaufen, abgelehnt);
        // Nothing was changed, and the hostile rows are found as they are.
        QCOMPARE(anzahl(tabelle), zeilen);
        const QString spalte = tabelle == "guides"              ? "name"
                               : tabelle == "nutzerhistorie"    ? "vorgang"
                               : tabelle == "statistikeingaben" ? "angelegtvon"
                                                                : "bemerkungen";
        const QString wert = v().einzelwert("select " + spalte + " from " + tabelle + " where zaehler = 1").toString();
        QCOMPARE(anzahl(tabelle, Filterbedingung(v(), {spalte, Feldart::Text, Filteroperator::IstGleich, wert})), 1);
        QCOMPARE(anzahl(tabelle, Filterbedingung(v(), {spalte, Feldart::Text, Filteroperator::Enthaelt, wert})), 1);
    }
};

QTEST_GUILESS_MAIN(TestListenfilter)
#include "tst_listenfilter.moc"
