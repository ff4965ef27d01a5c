/*
 * Turns ticked criteria into a condition text, keeps that text under a list name and fills the
 * list's members from it. A changed criterion ends in whereklauselbilden(), which writes the
 * hidden SQLString; its textChanged signal then refreshes the readable display and the state of
 * the Anwenden button. Name, description and automatic flag live in the table verteilerprio, the
 * condition in verteilerlisten.ini, so saving and renaming touch both places. A list has to be
 * saved before it can be applied, and m_gespeichert carries that fact from the lookup by name to
 * the button.
 */
#include "addresses/Verteilerlistengenerator.h"

#include "addresses/Adresslistenhilfen.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "controls/Suche.h"
#include "data/Datenbanken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// Joins two halves: flags and filter conditions first, categories second. With infosMail set,
// gesperrteAuch off and categories 3 and 7 joined by "oder", the result is
// ((infosmail='true')AND(datennichtweiterverarbeit='False'))AND((kategorienr='3')OR(kategorienr='7')).
QString Verteilerwhereklausel(const Verteilerkriterien &k)
{
    QString erster;
    const auto anhaengen = [&erster](const QString &stueck) {
        if (!erster.isEmpty())
            erster += QStringLiteral("AND");
        erster += stueck;
    };
    if (k.infosPost)
        anhaengen(QStringLiteral("(infosvershcicken='true')"));
    if (k.infosMail)
        anhaengen(QStringLiteral("(infosmail='true')"));
    // Added when the box is not ticked, so criteria left at their defaults still give a condition.
    // The text is empty only if gesperrteAuch is set and nothing else is chosen.
    if (!k.gesperrteAuch)
        anhaengen(QStringLiteral("(datennichtweiterverarbeit='False')"));
    // Blank conditions are dropped before joining, otherwise an operator could stand without an
    // operand. The outer brackets keep an OR among the fields apart from the AND to the flags: a
    // AND (b OR c), not (a AND b) OR c.
    QStringList felder;
    for (const QString &f : k.felder)
        if (!f.trimmed().isEmpty())
            felder << f;
    if (!felder.isEmpty())
        anhaengen(QLatin1Char('(') + felder.join(k.felderOder ? QStringLiteral("OR") : QStringLiteral("AND"))
                  + QLatin1Char(')'));
    QStringList kategorien;
    for (const QString &z : k.kategorien)
        kategorien << QStringLiteral("(kategorienr='") + z + QStringLiteral("')");
    QString zweiter = kategorien.join(k.kategorienOder ? QStringLiteral("OR") : QStringLiteral("AND"));
    // With one half empty the other is returned as it is, without a joining AND; two empty halves
    // give an empty text.
    if (erster.isEmpty() || zweiter.isEmpty())
        return erster + zweiter;
    // Brackets a half when an operator stands directly before an opening bracket, the form the
    // joins above produce. Without this, (x)AND(a)OR(b) would be read as ((x)AND(a))OR(b), because
    // AND binds tighter than OR. A match inside a quoted value costs just a needless pair of
    // brackets.
    const auto klammern = [](QString &teil) {
        const QString gross = teil.toUpper();
        if (gross.contains(QStringLiteral("OR(")) || gross.contains(QStringLiteral("AND(")))
            teil = QLatin1Char('(') + teil + QLatin1Char(')');
    };
    klammern(erster);
    klammern(zweiter);
    return erster + QStringLiteral("AND") + zweiter;
}

// Builds the controls, fills the category tree and only then connects the signals, so the building
// itself writes no condition. SQLString therefore starts empty until a criterion changes, a list
// is loaded or speichern() builds the text.
TVerteilerlistengenerator::TVerteilerlistengenerator(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Verteilerlistengenerator"));
    setWindowTitle(QStringLiteral("Verteilerlisten-Generator"));
    resize(820, 640);
    auto *layout = new QVBoxLayout(this);
    auto *kopf = new QFormLayout;
    Listenname = new QComboBox(this);
    Listenname->setObjectName(QStringLiteral("Listenname"));
    Listenname->setEditable(true);
    Beschreibung = new QLineEdit(this);
    Beschreibung->setObjectName(QStringLiteral("Beschreibung"));
    Automatisch = new QCheckBox(this);
    Automatisch->setObjectName(QStringLiteral("Automatisch"));
    // The condition is kept as the statement takes it and shown as the filter dialog words it.
    SQLString = new QPlainTextEdit(this);
    SQLString->setObjectName(QStringLiteral("SQLString"));
    SQLString->hide();
    Bedingungsanzeige = new QPlainTextEdit(this);
    Bedingungsanzeige->setObjectName(QStringLiteral("Bedingungsanzeige"));
    Bedingungsanzeige->setReadOnly(true);
    Bedingungsanzeige->setMaximumHeight(80);
    kopf->addRow(QStringLiteral("Listenname:"), Listenname);
    kopf->addRow(QStringLiteral("Beschreibung:"), Beschreibung);
    kopf->addRow(QStringLiteral("automatische Verteilerliste:"), Automatisch);
    kopf->addRow(QStringLiteral("Bedingung:"), Bedingungsanzeige);
    layout->addLayout(kopf);

    auto *mitte = new QHBoxLayout;
    auto *links = new QVBoxLayout;
    const auto box = [this](const char *name, const QString &text) {
        auto *b = new QCheckBox(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    InfosPost = box("InfosPost", QStringLiteral("Infos per Post"));
    InfosMail = box("InfosMail", QStringLiteral("Infos per E-Mail"));
    GesperrteAuch = box("GesperrteAuch", QStringLiteral("auch \"Daten nicht weiterverarbeiten\" Datensätze"));
    for (QCheckBox *b : {InfosPost, InfosMail, GesperrteAuch})
        links->addWidget(b);
    // whereklauselbilden() compares with the text "oder", so a new wording has to be changed there
    // as well. The first entry, "und", is preset.
    const auto verknuepfung = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems({QStringLiteral("und"), QStringLiteral("oder")});
        return c;
    };
    Felderverknuepfung = verknuepfung("Felderverknuepfung");
    Kategorienverknuepfung = verknuepfung("Kategorienverknuepfung");
    auto *fz = new QHBoxLayout;
    fz->addWidget(new QLabel(QStringLiteral("Verknüpfung zwischen den Feldern"), this));
    fz->addWidget(Felderverknuepfung);
    links->addLayout(fz);
    auto *feldgruppe = new QGroupBox(QStringLiteral("weitere Felder"), this);
    auto *fl = new QVBoxLayout(feldgruppe);
    Felder = new QTableWidget(0, 1, feldgruppe);
    Felder->setObjectName(QStringLiteral("Felder"));
    Felder->setHorizontalHeaderLabels({QStringLiteral("Bedingung")});
    Felder->horizontalHeader()->setStretchLastSection(true);
    Felder->setSelectionBehavior(QAbstractItemView::SelectRows);
    fl->addWidget(Felder);
    auto *fk = new QHBoxLayout;
    Feldhinzufuegen = new QPushButton(QStringLiteral("+"), feldgruppe);
    Feldhinzufuegen->setObjectName(QStringLiteral("Feldhinzufuegen"));
    Feldentfernen = new QPushButton(QStringLiteral("-"), feldgruppe);
    Feldentfernen->setObjectName(QStringLiteral("Feldentfernen"));
    fk->addWidget(Feldhinzufuegen);
    fk->addWidget(Feldentfernen);
    fk->addStretch();
    fl->addLayout(fk);
    links->addWidget(feldgruppe, 1);
    mitte->addLayout(links, 1);

    auto *rechts = new QVBoxLayout;
    auto *kz = new QHBoxLayout;
    kz->addWidget(new QLabel(QStringLiteral("Verknüpfung zwischen den Kategorien"), this));
    kz->addWidget(Kategorienverknuepfung);
    rechts->addLayout(kz);
    auto *katgruppe = new QGroupBox(QStringLiteral("Kategorien"), this);
    auto *kl = new QVBoxLayout(katgruppe);
    Kategorien = new QTreeWidget(katgruppe);
    Kategorien->setObjectName(QStringLiteral("Kategorien"));
    Kategorien->setHeaderHidden(true);
    kl->addWidget(Kategorien);
    rechts->addWidget(katgruppe, 1);
    mitte->addLayout(rechts, 1);
    layout->addLayout(mitte, 1);

    auto *knoepfe = new QHBoxLayout;
    const auto knopf = [this, knoepfe](const char *name, const QString &text) {
        auto *k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        // A push button in a dialog is auto-default unless told otherwise, and Enter in a text
        // field could then press it.
        k->setAutoDefault(false);
        knoepfe->addWidget(k);
        return k;
    };
    Laden = knopf("Laden", QStringLiteral("&Laden"));
    Speichern = knopf("Speichern", QStringLiteral("S&peichern"));
    Loeschen = knopf("Loeschen", QStringLiteral("&Löschen"));
    Umbenennen = knopf("Umbenennen", QStringLiteral("&Umbenennen in ..."));
    Anwenden = knopf("Anwenden", QStringLiteral("A&nwenden"));
    knoepfe->addStretch();
    Schliessen = knopf("Schliessen", QStringLiteral("&Schließen"));
    layout->addLayout(knoepfe);
    // Each of these waits for a state: Speichern for a name, Loeschen and Umbenennen for laden(),
    // Anwenden for the checks in anwendbarkeitPruefen().
    for (QPushButton *k : {Speichern, Loeschen, Umbenennen, Anwenden})
        k->setEnabled(false);

    kategorienAufbauen();

    // The lookup runs on each change of the name, typed or chosen, since m_gespeichert belongs to
    // the name now in the box.
    connect(Listenname, &QComboBox::currentTextChanged, this, [this](const QString &name) {
        Speichern->setEnabled(!name.isEmpty());
        gespeichertPruefen();
    });
    connect(SQLString, &QPlainTextEdit::textChanged, this, &TVerteilerlistengenerator::anwendbarkeitPruefen);
    // The display is derived from SQLString whoever writes it, so no method has to refresh it by
    // hand.
    connect(SQLString, &QPlainTextEdit::textChanged, this, [this] {
        Bedingungsanzeige->setPlainText(Verteilerbedingunglesbar(datenbank->Connection, SQLString->toPlainText()));
    });
    connect(Beschreibung, &QLineEdit::textChanged, this, &TVerteilerlistengenerator::anwendbarkeitPruefen);
    connect(Automatisch, &QCheckBox::toggled, this, &TVerteilerlistengenerator::anwendbarkeitPruefen);
    // A changed criterion builds the condition again.
    for (QCheckBox *b : {InfosPost, InfosMail, GesperrteAuch})
        connect(b, &QCheckBox::clicked, this, &TVerteilerlistengenerator::whereklauselbilden);
    for (QComboBox *c : {Felderverknuepfung, Kategorienverknuepfung})
        connect(c, &QComboBox::activated, this, &TVerteilerlistengenerator::whereklauselbilden);
    // Setting the font changes the item and would fire itemChanged again; the blocker keeps the
    // lambda from calling itself without end. It lasts to the end of the lambda, which does no
    // harm because whereklauselbilden() only reads the tree.
    connect(Kategorien, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *knoten) {
        QFont schrift = knoten->font(0);
        schrift.setBold(knoten->checkState(0) == Qt::Checked);
        const QSignalBlocker sperre(Kategorien);
        knoten->setFont(0, schrift);
        whereklauselbilden();
    });
    connect(Feldhinzufuegen, &QPushButton::clicked, this, &TVerteilerlistengenerator::feldHinzufuegen);
    // currentRow() is -1 when no row is current; then the condition stays as it is.
    connect(Feldentfernen, &QPushButton::clicked, this, [this] {
        if (Felder->currentRow() >= 0) {
            Felder->removeRow(Felder->currentRow());
            whereklauselbilden();
        }
    });
    connect(Laden, &QPushButton::clicked, this, &TVerteilerlistengenerator::laden);
    connect(Speichern, &QPushButton::clicked, this, &TVerteilerlistengenerator::speichern);
    connect(Loeschen, &QPushButton::clicked, this, &TVerteilerlistengenerator::loeschen);
    connect(Umbenennen, &QPushButton::clicked, this, &TVerteilerlistengenerator::umbenennen);
    connect(Anwenden, &QPushButton::clicked, this, &TVerteilerlistengenerator::verteilerlisteaktivieren);
    connect(Schliessen, &QPushButton::clicked, this, &QDialog::accept);
}

// Fills the tree in two passes: first the named main categories (ebene null or 0), then the
// entries whose oberkategorie points to one of them. Sub-entries are not put into the hash, so the
// tree has two levels, and an entry whose parent is not a main category is left out.
void TVerteilerlistengenerator::kategorienAufbauen()
{
    const QSignalBlocker sperre(Kategorien);
    Kategorien->clear();
    Verbindung &v = datenbank->Connection;
    QSqlQuery haupt = v.ausfuehren(QStringLiteral(
        "select zaehler, kategorie from kategorien where (ebene is null or ebene = 0) and kategorie <> '' "
        "order by kategorie, zaehler"));
    QHash<int, QTreeWidgetItem *> knoten;
    while (haupt.next()) {
        auto *k = new QTreeWidgetItem(Kategorien, {haupt.value(1).toString()});
        // The key travels in Qt::UserRole, where whereklauselbilden() reads it. Setting a check
        // state is what makes the item show a check box.
        k->setData(0, Qt::UserRole, haupt.value(0).toInt());
        k->setCheckState(0, Qt::Unchecked);
        knoten.insert(haupt.value(0).toInt(), k);
    }
    QSqlQuery unter = v.ausfuehren(QStringLiteral(
        "select zaehler, kategorie, oberkategorie from kategorien where oberkategorie is not null order by zaehler"));
    while (unter.next())
        if (QTreeWidgetItem *oben = knoten.value(unter.value(2).toInt())) {
            auto *k = new QTreeWidgetItem(oben, {unter.value(1).toString()});
            k->setData(0, Qt::UserRole, unter.value(0).toInt());
            k->setCheckState(0, Qt::Unchecked);
        }
    Kategorien->expandAll();
}

// Also has to be called by hand after a list is saved, renamed or deleted: the name in the box may
// be the same as before, and then no signal brings m_gespeichert up to date. The flag is reset
// before the lookup, so an exception leaves it false.
void TVerteilerlistengenerator::gespeichertPruefen()
{
    const QString name = Listenname->currentText().trimmed();
    m_gespeichert = false;
    try {
        m_gespeichert = !name.isEmpty() && Verteilerlistefinden(datenbank->Connection, name) > 0;
    } catch (const std::exception &) {
        // not known to be saved: "Anwenden" stays off
    }
    anwendbarkeitPruefen();
}

// Anwenden needs three things at once: the list is not automatic, it is saved, and the condition
// is not empty. The tooltip explains just the missing save; the empty text removes it once that
// reason is gone.
void TVerteilerlistengenerator::anwendbarkeitPruefen()
{
    Anwenden->setEnabled(!Automatisch->isChecked() && m_gespeichert && !SQLString->toPlainText().isEmpty());
    Anwenden->setToolTip(!Listenname->currentText().trimmed().isEmpty() && !m_gespeichert
                             ? QStringLiteral("Eine Verteilerliste kann erst angewendet werden, wenn sie gespeichert "
                                              "ist.")
                             : QString());
}

// Builds the text from the controls alone. laden() does not set the criteria to match a stored
// condition, so the first changed criterion after loading replaces the loaded condition instead of
// extending it.
void TVerteilerlistengenerator::whereklauselbilden()
{
    Verteilerkriterien k;
    k.infosPost = InfosPost->isChecked();
    k.infosMail = InfosMail->isChecked();
    k.gesperrteAuch = GesperrteAuch->isChecked();
    k.felderOder = Felderverknuepfung->currentText() == u"oder";
    // The condition comes from Qt::UserRole; the visible text of the cell is just its wording.
    for (int i = 0; i < Felder->rowCount(); ++i)
        if (Felder->item(i, 0))
            k.felder << Felder->item(i, 0)->data(Qt::UserRole).toString();
    k.kategorienOder = Kategorienverknuepfung->currentText() == u"oder";
    // Visits a main category before its sub-entries. Each ticked item gives its own key alone, so
    // ticking a main category does not bring in its sub-entries.
    for (QTreeWidgetItemIterator it(Kategorien); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            k.kategorien << QString::number((*it)->data(0, Qt::UserRole).toInt());
    SQLString->setPlainText(Verteilerwhereklausel(k));
}

// Translates the text now in SQLString, not the stored one. An error has been shown by the time
// this returns, so verteilerlisteaktivieren() simply stops on an empty result.
QString TVerteilerlistengenerator::umgesetzt()
{
    QString fehler;
    const QString bedingung = Verteilerbedingungumsetzen(datenbank->Connection, SQLString->toPlainText(), &fehler);
    if (!fehler.isEmpty())
        Meldungen::fehler(fehler);
    return bedingung;
}

// Uses the filter dialog for its Filterstring alone. A cancelled dialog or an empty Filterstring
// leaves the table and the condition untouched.
void TVerteilerlistengenerator::feldHinzufuegen()
{
    TSuchen dialog(this);
    dialog.Suchtabelle = datenbank->Gruppen;
    dialog.nichtfiltern = true;
    dialog.ComboBox2->addItems({QStringLiteral("enthält"), QStringLiteral("enthält nicht")});
    Meldungen::zeigeModal(dialog);
    if (dialog.abbruch || dialog.Filterstring.isEmpty())
        return;
    const int zeile = Felder->rowCount();
    Felder->insertRow(zeile);
    // Shown in words, kept as the condition.
    auto *bedingung = new QTableWidgetItem(Verteilerbedingunglesbar(datenbank->Connection, dialog.Filterstring));
    bedingung->setData(Qt::UserRole, dialog.Filterstring);
    // Editing would change the wording but not the condition kept behind it, so the cell is
    // read-only.
    bedingung->setFlags(bedingung->flags() & ~Qt::ItemIsEditable);
    Felder->setItem(zeile, 0, bedingung);
    // Has to follow setItem(), because whereklauselbilden() passes over rows without an item.
    whereklauselbilden();
}

// The condition is read by name, flag and description come from the table row. A name without a
// row clears these two, so nothing stays behind from a list loaded before. Loeschen and Umbenennen
// are enabled in both cases, as their methods look the list up again themselves.
void TVerteilerlistengenerator::laden()
{
    const QString name = Listenname->currentText().trimmed();
    if (name.isEmpty())
        return;
    SQLString->setPlainText(Verteilerlistelesen(name));
    Verbindung &v = datenbank->Connection;
    const int liste = Verteilerlistefinden(v, name);
    if (liste > 0) {
        QSqlQuery q = v.ausfuehren(QStringLiteral("select automatisch, beschreibung from verteilerprio where zaehler = ?"),
                                   {liste});
        q.next();
        Automatisch->setChecked(q.value(0).toBool());
        Beschreibung->setText(q.value(1).toString());
    } else {
        Automatisch->setChecked(false);
        Beschreibung->clear();
    }
    Loeschen->setEnabled(true);
    Umbenennen->setEnabled(true);
}

// Checks and questions come before the first write, then the table row, then the file; if the row
// cannot be written, the file stays as it was. A liste of 0 means a new list and decides between
// insert and update.
void TVerteilerlistengenerator::speichern()
{
    if (!Schreibrechtpruefen(Modul::Adressen))
        return;
    const QString name = Listenname->currentText().trimmed();
    if (name.isEmpty())
        return;
    Verbindung &v = datenbank->Connection;
    const int liste = Verteilerlistefinden(v, name);
    if (const QString fehler = Verteilerlistennamepruefen(v, name, liste); !fehler.isEmpty()) {
        Meldungen::fehler(fehler);
        return;
    }
    // For a saved list, "Nein" goes on with the text now in SQLString, for instance a loaded
    // condition that a rebuild from the controls would overwrite. For a new list the text is
    // rebuilt, and "Nein" ends the method.
    if (liste > 0) {
        if (Meldungen::frage(QStringLiteral("Die Verteilerliste \"%1\" ist bereits vorhanden.\n"
                                            "Soll die Abfrage aus den gewählten Kriterien erneut erstellt werden?\n\n"
                                            "Mit \"Nein\" wird die bisherige Bedingung abgespeichert.")
                                 .arg(name)))
            whereklauselbilden();
    } else {
        if (!Meldungen::frage(QStringLiteral("Es wird eine neue Verteilerliste mit den gewählten Attributen angelegt.\n"
                                             "Wirklich neu anlegen?")))
            return;
        whereklauselbilden();
    }
    // simplified() turns line breaks and runs of blanks into single blanks, so the condition
    // reaches the file as one line.
    const QString bedingung = SQLString->toPlainText().simplified();
    QString fehler;
    // Translated just to learn whether it is accepted; the result is dropped, and the untranslated
    // text is what gets stored.
    Verteilerbedingungumsetzen(v, bedingung, &fehler);
    if (!fehler.isEmpty()) {
        Meldungen::fehler(fehler);
        return;
    }
    try {
        if (liste > 0)
            v.ausfuehren(QStringLiteral("update verteilerprio set automatisch = ?, beschreibung = ? where zaehler = ?"),
                         {Automatisch->isChecked(), Beschreibung->text(), liste});
        else
            v.ausfuehren(QStringLiteral("insert into verteilerprio (verteilerprio, automatisch, beschreibung) values (?, ?, ?)"),
                         {name, Automatisch->isChecked(), Beschreibung->text()});
    } catch (const std::exception &f) {
        Meldungen::fehler(QStringLiteral("Die Verteilerliste konnte nicht gespeichert werden.\n\n") + Meldungen::fehlertext(f));
        return;
    }
    // An editable combo box can add a typed name by itself on Enter, so the name may be listed
    // already. The blocker keeps addItem() and setCurrentText() from starting lookups of their
    // own; one follows below.
    if (liste == 0 && Listenname->findText(name) < 0) {
        const QSignalBlocker sperre(Listenname);
        Listenname->addItem(name);
        Listenname->setCurrentText(name);
    }
    gespeichertPruefen();
    // The row is already written at this point; a failure here is reported and the row stays.
    if (!Verteilerlisteschreiben(name, bedingung))
        Meldungen::fehler(QStringLiteral("Die Bedingung der Verteilerliste \"%1\" konnte nicht in die Datei "
                                         "\"verteilerlisten.ini\" geschrieben werden.")
                              .arg(name));
}

// A refused question or a failed delete leaves the dialog as it was. If no saved list bears the
// name, nothing is deleted and just the buttons go off.
void TVerteilerlistengenerator::loeschen()
{
    if (!Schreibrechtpruefen(Modul::Adressen))
        return;
    const QString name = Listenname->currentText().trimmed();
    if (name.isEmpty())
        return;
    Verbindung &v = datenbank->Connection;
    const int liste = Verteilerlistefinden(v, name);
    if (liste > 0) {
        if (!Verteilerlistefragenundloeschen(liste, name))
            return;
        // MatchFixedString ignores case, so the entry is found even if the name was typed
        // differently. Removing the current entry can move the box to a neighbour, which is why
        // the text is cleared afterwards.
        if (const int i = Listenname->findText(name, Qt::MatchFixedString); i >= 0)
            Listenname->removeItem(i);
        Listenname->setCurrentText(QString());
        SQLString->clear();
    }
    // Loeschen and Umbenennen come back through laden(), Speichern through the next change of the
    // name.
    for (QPushButton *k : {Loeschen, Umbenennen, Speichern})
        k->setEnabled(false);
    gespeichertPruefen();
}

// The row keeps its number and only its name changes, whereas the file holds the condition under
// the name, so the entry there has to be renamed too.
void TVerteilerlistengenerator::umbenennen()
{
    if (!Schreibrechtpruefen(Modul::Adressen))
        return;
    const QString alt = Listenname->currentText().trimmed();
    Verbindung &v = datenbank->Connection;
    const int liste = alt.isEmpty() ? 0 : Verteilerlistefinden(v, alt);
    if (liste == 0)
        return;
    Tumbenennen fenster(this);
    fenster.AlterName->setText(alt);
    fenster.NeuerName->setText(alt);
    Meldungen::zeigeModal(fenster);
    if (fenster.abbruch)
        return;
    const QString neu = fenster.NeuerName->text().trimmed();
    if (const QString fehler = Verteilerlistennamepruefen(v, neu, liste); !fehler.isEmpty()) {
        Meldungen::fehler(fehler);
        return;
    }
    try {
        v.ausfuehren(QStringLiteral("update verteilerprio set verteilerprio = ? where zaehler = ?"), {neu, liste});
    } catch (const std::exception &f) {
        Meldungen::fehler(QStringLiteral("Die Verteilerliste wurde nicht umbenannt.\n\n") + Meldungen::fehlertext(f));
        return;
    }
    // The table already has the new name here. If the file fails, the box still takes the new
    // name, because the lookups go by the table.
    if (!Verteilerlisteumbenennen(alt, neu))
        Meldungen::fehler(QStringLiteral("Die Bedingung der Verteilerliste konnte in der Datei \"verteilerlisten.ini\" "
                                         "nicht umbenannt werden."));
    if (const int i = Listenname->findText(alt, Qt::MatchFixedString); i >= 0)
        Listenname->setItemText(i, neu);
    Listenname->setCurrentText(neu);
    gespeichertPruefen();
}

// Checks name, condition and saved list again although the button depends on them: the method is
// public, and the list may have been removed since the last lookup. It applies the text now in
// SQLString, which can differ from the one last saved.
void TVerteilerlistengenerator::verteilerlisteaktivieren()
{
    if (!Schreibrechtpruefen(Modul::Adressen))
        return;
    const QString name = Listenname->currentText().trimmed();
    if (name.isEmpty() || SQLString->toPlainText().isEmpty()) {
        Meldungen::info(name.isEmpty() ? QStringLiteral("Bitte geben Sie einen eindeutigen Verteilerlistennamen ein.")
                                       : QStringLiteral("Es wurden keine Kriterien ausgewählt."));
        return;
    }
    Verbindung &v = datenbank->Connection;
    const int liste = Verteilerlistefinden(v, name);
    if (liste == 0) {
        Meldungen::info(QStringLiteral("Die Verteilerliste \"%1\" ist nicht vorhanden.").arg(name));
        return;
    }
    const QString bedingung = umgesetzt();
    if (bedingung.isEmpty())
        return;
    // The count supplies the number for the question and serves as a trial run: a condition the
    // database rejects ends here, before the user is asked and before members change.
    qint64 anzahl = 0;
    try {
        anzahl = Verteileradressenzaehlen(v, bedingung);
    } catch (const std::exception &f) {
        Meldungen::info(QStringLiteral("Fehlerhafte SQL-Abfrage.\n\n") + Meldungen::fehlertext(f));
        return;
    }
    if (!Meldungen::frage(QString::number(anzahl) + QStringLiteral(" Datensätze sind betroffen.\nSoll die Verteilerliste ")
                          + name + QStringLiteral(" für diese Datensätze wirklich aktiviert werden?")))
        return;
    try {
        Verteilerlistefuellen(v, liste, bedingung);
    } catch (const std::exception &f) {
        Meldungen::info(QStringLiteral("Fehlerhafte SQL-Abfrage.\n\n") + Meldungen::fehlertext(f));
    }
}

// abbruch starts as true and only the rename button sets it to false, so closing the window or
// pressing Esc counts as cancelling. The new name is not checked here but by the caller, after the
// dialog has closed.
Tumbenennen::Tumbenennen(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("umbenennen"));
    setWindowTitle(QStringLiteral("umbenennen"));
    auto *layout = new QGridLayout(this);
    AlterName = new QLabel(this);
    AlterName->setObjectName(QStringLiteral("AlterName"));
    NeuerName = new QLineEdit(this);
    NeuerName->setObjectName(QStringLiteral("NeuerName"));
    UmbenennenButton = new QPushButton(QStringLiteral("&Umbennen"), this);
    UmbenennenButton->setObjectName(QStringLiteral("UmbenennenButton"));
    AbbrechenButton = new QPushButton(QStringLiteral("&Abbrechen"), this);
    AbbrechenButton->setObjectName(QStringLiteral("AbbrechenButton"));
    layout->addWidget(new QLabel(QStringLiteral("alter Name:"), this), 0, 0);
    layout->addWidget(AlterName, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("neuer Name:"), this), 1, 0);
    layout->addWidget(NeuerName, 1, 1, 1, 2);
    layout->addWidget(UmbenennenButton, 2, 1);
    layout->addWidget(AbbrechenButton, 2, 2);
    connect(UmbenennenButton, &QPushButton::clicked, this, [this] {
        abbruch = false;
        accept();
    });
    connect(AbbrechenButton, &QPushButton::clicked, this, [this] {
        abbruch = true;
        reject();
    });
}

// False stands for a refused question as well as a failed delete. The failure has been shown by
// then, so the caller just leaves its display alone.
bool Verteilerlistefragenundloeschen(int liste, const QString &name)
{
    if (!Meldungen::frage(QStringLiteral("Verteilerliste \"%1\" wirklich löschen?").arg(name)))
        return false;
    try {
        Verteilerlisteloeschen(datenbank->Connection, liste);
    } catch (const std::exception &f) {
        Meldungen::fehler(QStringLiteral("Die Verteilerliste wurde nicht gelöscht.\n\n") + Meldungen::fehlertext(f));
        return false;
    }
    return true;
}

void benutzerverteilerlistengeneratoroeffnen(QWidget *eltern)
{
    TVerteilerlistengenerator generator(eltern);
    QSqlQuery q = datenbank->Connection.ausfuehren(
        QStringLiteral("select verteilerprio from verteilerprio where verteilerprio <> '' order by verteilerprio, zaehler"));
    {
        // The first addItem() makes its entry current and would start a lookup for a name nobody
        // chose. Index -1 and the empty text undo that choice, so Speichern stays off as the
        // constructor left it. The inner block ends before the dialog opens, so later changes are
        // heard.
        const QSignalBlocker sperre(generator.Listenname);
        while (q.next())
            generator.Listenname->addItem(q.value(0).toString());
        generator.Listenname->setCurrentIndex(-1);
        generator.Listenname->setEditText(QString());
    }
    Meldungen::zeigeModal(generator);
}
