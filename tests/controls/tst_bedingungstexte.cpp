// The condition texts of the filter dialog and the check lists: the text for
// each case, and the rows it selects from a small table, the same on both engines.

#include "TestDatenbank.h"
#include "controls/Bedingungstexte.h"

#include <QSqlQuery>
#include <QtTest>

// Each condition is checked twice: as text, and by the rows it selects from the table probe. The
// table is filled once and not changed by the tests, so the row numbers can stand in the expected
// results.
class TestBedingungstexte : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;

    Verbindung &v() { return m_db->verbindung(); }
    bool mysql() const { return m_db->engine() == Engine::MySQL; }

    // The expected text in the engine's notation: [x] is the quoted identifier x,
    // and a backslash inside a literal is doubled on MariaDB.
    QString notation(QString text) const
    {
        const QChar quote = mysql() ? QLatin1Char('`') : QLatin1Char('"');
        // Replaces each bracket in the text, so no expected value may contain a real one.
        text.replace(QLatin1Char('['), quote).replace(QLatin1Char(']'), quote);
        if (mysql())
            text.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
        return text;
    }

    // The numbers of the rows that satisfy the condition.
    QString zeilen(const QString &bedingung)
    {
        // The condition goes into the statement as it is; sorting by nr makes the joined numbers
        // comparable. No row gives an empty text.
        QStringList nummern;
        QSqlQuery q = v().ausfuehren(QStringLiteral("select nr from probe where ") + bedingung + QStringLiteral(" order by nr"));
        while (q.next())
            nummern << q.value(0).toString();
        return nummern.join(QLatin1Char(','));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>(TestDatenbank::Inhalt::Leer);
        TESTDATENBANK_BEREIT(*m_db);
        // Both variants compare names without regard to case, through the collation on one engine
        // and nocase on the other. Otherwise the rows found for "BERLIN" would depend on the
        // engine.
        if (mysql())
            m_db->sql("create table probe (nr int primary key, name varchar(50), zahl int, tag date, aktiv tinyint(1), "
                      "betrag double) "
                      "default charset=utf8mb4 collate=utf8mb4_general_ci");
        else
            m_db->sql("create table probe (nr integer primary key, name varchar(50) collate nocase, zahl integer, "
                      "tag date, aktiv boolean, betrag double)");
        const QVariant null;
        // Rows 1 to 6 hold the characters that need care in literals and patterns, and "axb" is
        // the counterpart to "a_b". Row 7 has a NULL name and row 8 an empty one, which the
        // conditions must tell apart. Row 3 has neither date nor truth value, row 6 no number.
        const QList<QVariantList> reihen{
            {1, "O'Hara", 1, QDate(2024, 1, 5), true},       {2, "Say \"hi\"", 2, QDate(2024, 2, 1), false},
            {3, "C:\\temp", 3, null, null},                  {4, "100%", 4, QDate(2024, 3, 1), true},
            {5, "a_b", 5, QDate(2024, 3, 2), false},         {6, "axb", null, QDate(2024, 4, 1), true},
            {7, null, 7, QDate(2024, 4, 2), false},          {8, "", 8, QDate(2024, 4, 3), true},
            {9, "Berlin", 9, QDate(2024, 5, 1), false},      {10, "berliner Dom", 10, QDate(2024, 5, 2), true},
        };
        // betrag is 1.25 times the number, so row 7 has 8.75; row 1 has a value with nine
        // significant digits instead.
        for (const QVariantList &r : reihen)
            m_db->sql("insert into probe (nr, name, zahl, tag, aktiv, betrag) values (?, ?, ?, ?, ?, ?)",
                      r + QVariantList{r.at(0).toInt() == 1 ? 1.23456789 : r.at(0).toInt() * 1.25});
    }

    // text is written in the neutral form that notation() translates, treffer lists the numbers of
    // the matching rows. The enum values travel as int and are cast back in the test.
    void filterbedingung_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("treffer");
        const int T = int(Feldart::Text), Z = int(Feldart::Ganzzahl), D = int(Feldart::Datum), L = int(Feldart::Logisch),
                  G = int(Feldart::Gleitkomma);
        using O = Filteroperator;
        QTest::newRow("apostrophe") << "name" << T << int(O::IstGleich) << "O'Hara" << "([name]='O''Hara')" << "1";
        QTest::newRow("double quote") << "name" << T << int(O::IstGleich) << "Say \"hi\"" << "([name]='Say \"hi\"')" << "2";
        QTest::newRow("backslash") << "name" << T << int(O::IstGleich) << "C:\\temp" << "([name]='C:\\temp')" << "3";
        QTest::newRow("apostrophe cannot end the literal")
            << "name" << T << int(O::IstGleich) << "x' or '1'='1" << "([name]='x'' or ''1''=''1')" << "";
        QTest::newRow("case ignored") << "name" << T << int(O::IstGleich) << "BERLIN" << "([name]='BERLIN')" << "9";
        // A comparison with NULL is never true, so row 7 is missing although its name is not
        // Berlin. The empty name of row 8 is included.
        QTest::newRow("ungleich drops NULL") << "name" << T << int(O::IstUngleich) << "Berlin" << "([name]<>'Berlin')"
                                              << "1,2,3,4,5,6,8,10";
        // The blanks around the number are removed before it goes into the text.
        QTest::newRow("groesser number") << "zahl" << Z << int(O::IstGroesser) << " 7 " << "([zahl]>7)" << "8,9,10";
        // The comma becomes a point. Row 7 has exactly 8.75 and is not greater.
        QTest::newRow("decimal comma") << "betrag" << G << int(O::IstGroesser) << "8,75" << "([betrag]>8.75)" << "8,9,10";
        // Six significant digits, the usual default for numbers in Qt, would give 1.23457 and miss
        // row 1.
        QTest::newRow("all digits kept") << "betrag" << G << int(O::IstGleich) << "1.23456789" << "([betrag]=1.23456789)"
                                         << "1";
        // The German date becomes the ISO form. Row 4 has that very day and is not smaller; row 3
        // has no date and drops out.
        QTest::newRow("kleiner date") << "tag" << D << int(O::IstKleiner) << "1.3.2024" << "([tag]<'2024-03-01')" << "1,2";
        // The value "x" is ignored by this operator. A text is empty as NULL or as '', whereas the
        // number in the next case can only be NULL.
        QTest::newRow("leer text: NULL and empty") << "name" << T << int(O::IstLeer) << "x"
                                                    << "([name] is null or [name]='')" << "7,8";
        QTest::newRow("leer number") << "zahl" << Z << int(O::IstLeer) << "" << "([zahl] is null)" << "6";
        QTest::newRow("nicht leer text") << "name" << T << int(O::IstNichtLeer) << ""
                                         << "([name] is not null and [name]<>'')" << "1,2,3,4,5,6,9,10";
        // "ja" and "ok" in any case mean 1, and another text such as "nein" means 0. Row 3 is NULL
        // and appears in neither result.
        QTest::newRow("Boolean ja") << "aktiv" << L << int(O::IstGleich) << "jA" << "([aktiv]=1)" << "1,4,6,8,10";
        QTest::newRow("Boolean ok") << "aktiv" << L << int(O::IstGleich) << "OK" << "([aktiv]=1)" << "1,4,6,8,10";
        QTest::newRow("Boolean other text") << "aktiv" << L << int(O::IstGleich) << "nein" << "([aktiv]=0)" << "2,5,7,9";
        // The star turns the equality into a like with % in its place.
        QTest::newRow("wildcard") << "name" << T << int(O::IstGleich) << "ber*" << "([name] like 'ber%' escape '!')"
                                  << "9,10";
        // Row 7 is missing here too, because not like gives no truth for NULL either.
        QTest::newRow("wildcard ungleich") << "name" << T << int(O::IstUngleich) << "*e*"
                                           << "([name] not like '%e%' escape '!')" << "1,2,4,5,6,8";
        // The percent sign typed by the user is escaped and stands for itself; the outer ones are
        // the wildcards. "0%" therefore finds "100%" but no other row.
        QTest::newRow("enthaelt percent") << "name" << T << int(O::Enthaelt) << "0%" << "([name] like '%0!%%' escape '!')"
                                          << "4";
        // Unescaped, the underscore would match any single character and so each name that is not
        // empty.
        QTest::newRow("enthaelt underscore") << "name" << T << int(O::Enthaelt) << "_" << "([name] like '%!_%' escape '!')"
                                             << "5";
        // With '!' as the escape character the backslash is an ordinary one in the pattern. It is
        // doubled only where the engine's literals require it.
        QTest::newRow("enthaelt backslash") << "name" << T << int(O::Enthaelt) << "\\te"
                                            << "([name] like '%\\te%' escape '!')" << "3";
        QTest::newRow("enthaelt double quote") << "name" << T << int(O::Enthaelt) << "\"hi"
                                               << "([name] like '%\"hi%' escape '!')" << "2";
        QTest::newRow("enthaelt nicht apostrophe") << "name" << T << int(O::EnthaeltNicht) << "'"
                                                   << "([name] not like '%''%' escape '!')" << "2,3,4,5,6,8,9,10";
    }

    void filterbedingung()
    {
        QFETCH(QString, feld);
        QFETCH(int, art);
        QFETCH(int, op);
        QFETCH(QString, wert);
        QFETCH(QString, text);
        QFETCH(QString, treffer);
        const QString bedingung = Filterbedingung(v(), {feld, Feldart(art), Filteroperator(op), wert});
        // The text is compared first; if it differs, the test ends there and the condition is not
        // run.
        QCOMPARE(bedingung, notation(text));
        QCOMPARE(zeilen(bedingung), treffer);
    }

    void filterbedingungMitUngueltigemWert_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("wert");
        QTest::newRow("number") << int(Feldart::Ganzzahl) << "zehn";
        QTest::newRow("empty number") << int(Feldart::Ganzzahl) << "";
        // Well formed, but February has no 31st day, so the form alone is not enough.
        QTest::newRow("date") << int(Feldart::Datum) << "31.02.2024";
        // Qt's conversion accepts "inf" and "nan" as numbers, so a successful conversion does not
        // yet make a valid value. 1e999 lies beyond the range of a double.
        QTest::newRow("inf") << int(Feldart::Gleitkomma) << "inf";
        QTest::newRow("-inf") << int(Feldart::Gleitkomma) << "-inf";
        QTest::newRow("nan") << int(Feldart::Gleitkomma) << "nan";
        QTest::newRow("too large") << int(Feldart::Gleitkomma) << "1e999";
    }

    void filterbedingungMitUngueltigemWert()
    {
        QFETCH(int, art);
        QFETCH(QString, wert);
        try {
            // No statement is run, so the field need not exist in probe. The message must quote
            // the input as typed, even when it is empty.
            Filterbedingung(v(), {"feld", Feldart(art), Filteroperator::IstGleich, wert});
            QFAIL("no error");
        } catch (const Datenbankfehler &fehler) {
            QCOMPARE(fehler.text(), QStringLiteral("„%1“ ist kein gültiger Wert für das Feld „feld“.").arg(wert));
        }
    }

    void auswahlbedingung_data()
    {
        QTest::addColumn<QString>("spalte");
        QTest::addColumn<QString>("haken");   // ticked entries: l = "leer", b = Berlin, o = O'Hara
        QTest::addColumn<bool>("negation");
        QTest::addColumn<bool>("zaehler");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("treffer");
        // Without a tick there is no condition, negated or not. The result is an empty text, which
        // a caller must not put after "where".
        QTest::newRow("nothing ticked") << "name" << "" << false << false << "" << "";
        QTest::newRow("nothing ticked, negated") << "name" << "" << true << true << "" << "";
        QTest::newRow("text") << "name" << "b" << false << false << "(name='Berlin')" << "9";
        QTest::newRow("text apostrophe") << "name" << "o" << false << false << "(name='O''Hara')" << "1";
        // "leer" stands for NULL only: row 7 is found, row 8 with its empty name is not.
        QTest::newRow("text leer and Berlin") << "name" << "lb" << false << false
                                              << "(name is NULL) OR (name='Berlin')" << "7,9";
        // The added "is NULL" keeps row 7, which a plain <> would lose. Excluding Berlin therefore
        // removes row 9 and nothing else.
        QTest::newRow("text negated") << "name" << "b" << true << false << "((name<>'Berlin') or (name is NULL))"
                                      << "1,2,3,4,5,6,7,8,10";
        // Negated, the parts are joined by AND instead of OR. The tick at "leer" adds "is not
        // NULL", which overrides the "is NULL" in the other parts, so row 7 drops out as well.
        QTest::newRow("text negated with leer")
            << "name" << "lbo" << true << false
            << "(name is not NULL) AND ((name<>'Berlin') or (name is NULL)) AND ((name<>'O''Hara') or (name is NULL))"
            << "2,3,4,5,6,8,10";
        // With keys the second text of the entry is compared, without quotes: Berlin has 9 and
        // O'Hara 1.
        QTest::newRow("key") << "zahl" << "bo" << false << true << "(zahl=9) OR (zahl=1)" << "1,9";
        QTest::newRow("key leer") << "zahl" << "l" << false << true << "(zahl is NULL)" << "6";
        // The parts follow the order of the entries, not that of the letters, so the one for NULL
        // comes first.
        QTest::newRow("key negated") << "zahl" << "ol" << true << true
                                     << "(zahl is not NULL) AND ((zahl<>1) or (zahl is NULL))" << "2,3,4,5,7,8,9,10";
    }

    void auswahlbedingung()
    {
        QFETCH(QString, spalte);
        QFETCH(QString, haken);
        QFETCH(bool, negation);
        QFETCH(bool, zaehler);
        QFETCH(QString, text);
        QFETCH(QString, treffer);
        // Each entry has its caption, its key, the mark for the NULL entry and the tick.
        const QVector<Auswahleintrag> eintraege{{"leer", "NULL", true, haken.contains('l')},
                                                {"Berlin", "9", false, haken.contains('b')},
                                                {"O'Hara", "1", false, haken.contains('o')}};
        const QString bedingung = Auswahlbedingung(v(), spalte, eintraege, negation, zaehler);
        // The column is used without quoting, and none of the texts holds a backslash. They are
        // the same on both engines and need no notation().
        QCOMPARE(bedingung, text);
        // An empty condition would leave a "where" with nothing behind it, which is not valid SQL.
        if (!bedingung.isEmpty())
            QCOMPARE(zeilen(bedingung), treffer);
    }

    // An empty table gives the bare column, otherwise the table goes in front with a point. The
    // third argument "Angebote" overrides both and leads to themen.angebot instead of
    // gruppen.name.
    void auswahlspalte()
    {
        QCOMPARE(Auswahlspalte("herkunft", "", "herkunft"), QString("herkunft"));
        QCOMPARE(Auswahlspalte("herkunft", "fuehrungen", "herkunft"), QString("fuehrungen.herkunft"));
        QCOMPARE(Auswahlspalte("name", "gruppen", "Angebote"), QString("themen.angebot"));
    }
};

// Just texts and SQL are tested here, so an application object without a user interface is enough.
QTEST_GUILESS_MAIN(TestBedingungstexte)
#include "tst_bedingungstexte.moc"
