/*
 * Saves and restores how a window looks, its control states and table layouts, in the user's
 * QSettings. Each window has one group with its default state, and named views lie in groups of
 * the same shape below "_Liste" in it. Saving and loading open such a group and send the window
 * through the same recursive walk, which opens one subkey per named control and passes it on by
 * control type. Names become keys through Schluesselname in both directions, so a change there
 * loses what was saved before. Values that are missing or do not parse mostly leave the control as
 * it is.
 */
#include "common/formsave.h"

#include "common/Feldbindung.h"
#include "common/Meldungen.h"
#include "data/Listenmodell.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>

#include <algorithm>

namespace {

// Lies beside the subkeys of the controls in the window's group, so saving the default state has
// to spare it.
const QString listenschluessel = QStringLiteral("_Liste");

QSettings ansichtsspeicher()
{
    // The program file's name without its extension.
    const QString programm = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // QSettings cannot be copied; the returned object is built directly in the caller's variable.
    // Since the program name is part of the storage place, a renamed program file starts without
    // saved views.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Dorvald-Software"), programm);
}

// Windows without an object name share one state per class.
QString fensterschluessel(const QWidget *fenster)
{
    const QString name = fenster->objectName();
    return Schluesselname(name.isEmpty() ? QString::fromLatin1(fenster->metaObject()->className()) : name);
}

// For a window "Liste" and a view "A/B" the key is "Liste/_Liste/A%2FB".
QString ansichtsschluessel(const QWidget *fenster, const QString &ansichtsname)
{
    return fensterschluessel(fenster) + QLatin1Char('/') + listenschluessel + QLatin1Char('/') +
           Schluesselname(ansichtsname);
}

// A group exists in QSettings only through its contents, so it counts as present when it holds a
// value or a subgroup. The group opened by the caller is the same again afterwards.
bool schluesselVorhanden(QSettings &s, const QString &schluessel)
{
    s.beginGroup(schluessel);
    const bool vorhanden = !s.childKeys().isEmpty() || !s.childGroups().isEmpty();
    s.endGroup();
    return vorhanden;
}

bool sichern(QSettings &s, const QString &fehlertext)
{
    // setValue and remove may only change the copy in memory. The status tells about a failed
    // write only after the sync.
    s.sync();
    if (s.status() == QSettings::NoError)
        return true;
    Meldungen::fehler(fehlertext.arg(s.fileName()));
    return false;
}

// Booleans are kept as the integers 0 and 1.
int zahl(bool wert) { return wert ? 1 : 0; }

// Leaves `wert` untouched when the value is missing or no whole number, so callers can set a
// default first or test the result.
bool ganzzahl(const QSettings &s, const QString &name, int &wert)
{
    bool ok = false;
    const int gelesen = s.value(name).toInt(&ok);
    if (ok)
        wert = gelesen;
    return ok;
}

// The vertical part is not kept. A header without an alignment gives an invalid variant, which
// reads as 0 and so as left.
int ausrichtungszahl(const QVariant &ausrichtung)
{
    const Qt::Alignment a = Qt::Alignment(ausrichtung.toInt());
    if (a & Qt::AlignHCenter)
        return 1;
    if (a & Qt::AlignRight)
        return 2;
    return 0;
}

// Reverses ausrichtungszahl and always adds vertical centring; unknown numbers give left.
Qt::Alignment ausrichtung(int zahl)
{
    switch (zahl) {
    case 1: return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A date picker's text in the program's fixed notation, so that a changed
// display format or a two-digit year cannot misread it.
void datumUebertragen(QDateTimeEdit &edit, QSettings &s, bool speichern)
{
    const QString name = QStringLiteral("Text");
    const QString datumsformat = QStringLiteral("dd.MM.yyyy");
    const QString zeitformat = QStringLiteral("HH:mm:ss");
    // The displayed sections decide which parts are written and which are expected when reading.
    // If a picker has since gained a time part, the stored "24.12.2024" no longer parses and the
    // picker keeps its value.
    const bool datum = edit.displayedSections() & QDateTimeEdit::DateSections_Mask;
    const bool zeit = edit.displayedSections() & QDateTimeEdit::TimeSections_Mask;
    if (speichern) {
        QStringList teile;
        if (datum)
            teile << edit.date().toString(datumsformat);
        if (zeit)
            teile << edit.time().toString(zeitformat);
        // Date first, then one space, then time, as in "24.12.2024 08:30:00"; the combined format
        // used for reading relies on this order.
        s.setValue(name, teile.join(QLatin1Char(' ')));
        return;
    }
    const QString text = s.value(name).toString();
    if (datum && zeit) {
        const QDateTime wert = QDateTime::fromString(text, datumsformat + QLatin1Char(' ') + zeitformat);
        if (wert.isValid())
            edit.setDateTime(wert);
    } else if (datum) {
        const QDate wert = QDate::fromString(text, datumsformat);
        if (wert.isValid())
            edit.setDate(wert);
    } else {
        const QTime wert = QTime::fromString(text, zeitformat);
        if (wert.isValid())
            edit.setTime(wert);
    }
}

void checklisteSpeichern(QSettings &s, const QListWidget &liste)
{
    // Entries with the same text share one subkey, so the last of them decides the saved tick.
    for (int i = 0; i < liste.count(); ++i) {
        const QListWidgetItem *eintrag = liste.item(i);
        if (!(eintrag->flags() & Qt::ItemIsUserCheckable))
            continue;
        s.beginGroup(Schluesselname(eintrag->text()));
        s.setValue(QStringLiteral("nr"), i);
        s.setValue(QStringLiteral("checked"), zahl(eintrag->checkState() == Qt::Checked));
        s.endGroup();
    }
}

// Entries are matched by their text, so entries added or removed since the
// view was saved do not shift the ticks.
void checklisteLaden(QSettings &s, QListWidget &liste)
{
    const QStringList vorhanden = s.childGroups();
    const QSet<QString> gespeichert(vorhanden.begin(), vorhanden.end());
    for (int i = 0; i < liste.count(); ++i) {
        QListWidgetItem *eintrag = liste.item(i);
        const QString schluessel = Schluesselname(eintrag->text());
        // Entries that cannot be ticked, or that were not there at saving, keep their present
        // state.
        if (!(eintrag->flags() & Qt::ItemIsUserCheckable) || !gespeichert.contains(schluessel))
            continue;
        int angekreuzt = 0;
        if (ganzzahl(s, schluessel + QStringLiteral("/checked"), angekreuzt))
            eintrag->setCheckState(angekreuzt != 0 ? Qt::Checked : Qt::Unchecked);
    }
}

// One walk serves both directions, so that saving and loading visit the same controls under the
// same keys.
enum class Richtung { Speichern, Laden };

// Saves or restores the state of one control in its subkey, which the caller
// has opened. Controls of other kinds are left alone.
void zustandUebertragen(QWidget *w, QSettings &s, Richtung richtung)
{
    const bool speichern = richtung == Richtung::Speichern;
    const QString text = QStringLiteral("Text");
    // Asked first, so that a control with its own way of saving is not treated by the Qt class it
    // derives from. Formzustand is reached by dynamic_cast because the pointer is only known as a
    // QWidget.
    if (auto *eigen = dynamic_cast<Formzustand *>(w)) {
        speichern ? eigen->formzustandSpeichern(s) : eigen->formzustandLaden(s);
    } else if (auto *tabelle = qobject_cast<QTableView *>(w)) {
        speichern ? Tabellenlayoutspeichern(s, *tabelle) : Tabellenlayoutladen(s, *tabelle);
    } else if (auto *liste = qobject_cast<QListWidget *>(w)) {
        speichern ? checklisteSpeichern(s, *liste) : checklisteLaden(s, *liste);
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        // Without the test for the key, a missing value would read as an empty text and clear the
        // field.
        if (speichern)
            s.setValue(text, edit->text());
        else if (s.contains(text))
            edit->setText(s.value(text).toString());
    } else if (auto *datum = qobject_cast<QDateTimeEdit *>(w)) {
        datumUebertragen(*datum, s, speichern);
    } else if (auto *zahlfeld = qobject_cast<QSpinBox *>(w)) {
        int wert = 0;
        if (speichern)
            s.setValue(text, QString::number(zahlfeld->value()));
        else if (ganzzahl(s, text, wert))
            zahlfeld->setValue(wert);
    } else if (auto *kommazahl = qobject_cast<QDoubleSpinBox *>(w)) {
        if (speichern) {
            // 17 significant digits bring every finite double back unchanged. The number is
            // written with a decimal point in any locale, which is why it is read with the C
            // locale.
            s.setValue(text, QString::number(kommazahl->value(), 'g', 17));
        } else {
            bool ok = false;
            const double wert = QLocale::c().toDouble(s.value(text).toString(), &ok);
            if (ok)
                kommazahl->setValue(wert);
        }
    } else if (auto *auswahl = qobject_cast<QComboBox *>(w)) {
        // An index of -1 is valid here and means that nothing is selected. An index beyond the
        // present entries is ignored, for example 5 when the box now has 4 entries.
        const QString name = QStringLiteral("itemindex");
        int index = 0;
        if (speichern)
            s.setValue(name, auswahl->currentIndex());
        else if (ganzzahl(s, name, index) && index >= -1 && index < auswahl->count())
            auswahl->setCurrentIndex(index);
    } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        // Both classes derive from QAbstractButton, so the static cast holds. Push buttons do not
        // get here and keep no state.
        auto *knopf = static_cast<QAbstractButton *>(w);
        const QString name = QStringLiteral("checked");
        int angekreuzt = 0;
        if (speichern)
            s.setValue(name, zahl(knopf->isChecked()));
        else if (ganzzahl(s, name, angekreuzt))
            knopf->setChecked(angekreuzt != 0);
    } else if (auto *reiter = qobject_cast<QTabWidget *>(w)) {
        // Unlike the combo box, -1 is refused: it stands for a tab widget without pages.
        const QString name = QStringLiteral("TabIndex");
        int index = 0;
        if (speichern)
            s.setValue(name, reiter->currentIndex());
        else if (ganzzahl(s, name, index) && index >= 0 && index < reiter->count())
            reiter->setCurrentIndex(index);
    } else if (auto *teiler = qobject_cast<QSplitter *>(w)) {
        // Two panes of 200 and 600 pixels are kept as "200,600". The sizes are applied only when
        // each part is a number and there are as many as panes now; otherwise the splitter stays
        // as it is.
        const QString name = QStringLiteral("sizes");
        if (speichern) {
            QStringList groessen;
            for (int groesse : teiler->sizes())
                groessen << QString::number(groesse);
            s.setValue(name, groessen.join(QLatin1Char(',')));
        } else {
            QList<int> groessen;
            for (const QString &teil : s.value(name).toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                groessen << teil.toInt(&ok);
                if (!ok)
                    return;
            }
            if (groessen.size() == teiler->count())
                teiler->setSizes(groessen);
        }
    }
}

// Input controls are handled as a whole; the widgets inside them are not
// searched. Every other widget may hold controls.
bool eingabeelement(QWidget *w)
{
    // This keeps the line edit inside a spin box or an editable combo box from being saved on its
    // own. Tab widgets and splitters are not in the list, so the controls on their pages are
    // reached as well.
    return dynamic_cast<Formzustand *>(w) || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QLineEdit *>(w) ||
           qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractButton *>(w);
}

// Qt gives names with "qt_" to its internal widgets. They get no subkey, but the walk still goes
// through them: the pages of a tab widget lie inside such a widget.
bool gespeicherterName(const QString &name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// A control bound to a dataset field shows the current record, and a
// password field holds a secret: neither keeps anything in a view.
bool ohneAnsichtszustand(QWidget *w)
{
    // Restoring a bound control would put an old value over the field of the current record.
    if (!Datenfeld(w).isEmpty())
        return true;
    const auto *edit = qobject_cast<QLineEdit *>(w);
    // Any echo mode other than Normal counts, also the one that shows the text only while it is
    // typed.
    return edit && edit->echoMode() != QLineEdit::Normal;
}

// Walks the controls below `eltern` in creation order (windows of their own
// excluded). Restoring touches only controls whose subkey is in `vorhanden`.
void steuerelementeUebertragen(QWidget *eltern, QSettings &s, Richtung richtung, const QStringList &auslassen,
                               const QSet<QString> &vorhanden)
{
    for (QObject *kind : eltern->children()) {
        auto *w = qobject_cast<QWidget *>(kind);
        if (!w || w->isWindow())
            continue;
        const QString name = w->objectName();
        const QString schluessel = Schluesselname(name);
        // A control that fails one of these tests is only left out itself; its children are still
        // visited. `vorhanden` matters only for loading, and saving passes an empty set.
        if (gespeicherterName(name) && !auslassen.contains(name) && !ohneAnsichtszustand(w) &&
            (richtung == Richtung::Speichern || vorhanden.contains(schluessel))) {
            s.beginGroup(schluessel);
            zustandUebertragen(w, s, richtung);
            // Closed before the descent, so the subkeys of nested controls lie side by side in the
            // window's group, not inside their parents. Moving a control to another container
            // therefore keeps its state, but two controls with the same object name share one
            // subkey.
            s.endGroup();
        }
        if (!eingabeelement(w))
            steuerelementeUebertragen(w, s, richtung, auslassen, vorhanden);
    }
}

} // namespace

QString Standardansichtseintrag() { return QStringLiteral("(default)"); }

// Escapes what QSettings would take as a path separator, control characters and the percent sign
// itself: "A/B" becomes "A%2FB" and "50%" becomes "50%25". Since a percent sign in the text is
// always escaped, the bare "%" can stand for the empty text without clashing with another.
QString Schluesselname(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("%");
    QString name;
    name.reserve(text.size());
    for (const QChar zeichen : text) {
        const char16_t z = zeichen.unicode();
        if (z == u'%' || z == u'/' || z == u'\\' || z < 0x20 || z == 0x7F)
            name += QStringLiteral("%%1").arg(int(z), 2, 16, QLatin1Char('0')).toUpper();
        else
            name += zeichen;
    }
    return name;
}

// Reverses Schluesselname. Characters outside ASCII were not escaped and pass through the UTF-8
// conversion unchanged.
QString Schluesseltext(const QString &schluessel)
{
    return schluessel == u"%" ? QString() : QUrl::fromPercentEncoding(schluessel.toUtf8());
}

bool Formularzustandspeichern(QWidget *fenster, const QString &sortierung, const QString &ansichtsname, bool standard,
                              const QStringList &auslassen)
{
    if (!fenster)
        return false;
    // Only a named view needs a name; the default state may be saved without one.
    if (!standard && ansichtsname.isEmpty()) {
        Meldungen::warnung(QStringLiteral("Bitte geben Sie einen Namen für die Ansicht ein."));
        return false;
    }
    QSettings s = ansichtsspeicher();
    s.beginGroup(standard ? fensterschluessel(fenster) : ansichtsschluessel(fenster, ansichtsname));
    // The state saved before is replaced whole; the default state keeps the named views.
    for (const QString &gruppe : s.childGroups())
        if (!standard || gruppe != listenschluessel)
            s.remove(gruppe);
    for (const QString &wert : s.childKeys())
        s.remove(wert);
    steuerelementeUebertragen(fenster, s, Richtung::Speichern, auslassen, {});
    s.setValue(QStringLiteral("Sortierung"), sortierung);
    // The default state carries a name too; Formularzustandloeschen and Layoutnamenlesen read it
    // from there.
    s.setValue(QStringLiteral("Name"), ansichtsname);
    s.endGroup();
    return sichern(s, QStringLiteral("Die Ansicht konnte nicht in „%1“ gespeichert werden."));
}

bool Formularzustandladen(QWidget *fenster, QString &sortierung, const QString &ansichtsname)
{
    if (!fenster)
        return false;
    QSettings s = ansichtsspeicher();
    QString schluessel = fensterschluessel(fenster);
    // The window's group also counts as present when it holds nothing but named views.
    if (!schluesselVorhanden(s, schluessel))
        return false;
    // A name without a saved view falls back to the default state, so a result of true does not
    // mean that the named view was found.
    if (!ansichtsname.isEmpty() && schluesselVorhanden(s, ansichtsschluessel(fenster, ansichtsname)))
        schluessel = ansichtsschluessel(fenster, ansichtsname);
    s.beginGroup(schluessel);
    // Controls without a subkey here are skipped by the walk and keep their present state.
    const QStringList gruppen = s.childGroups();
    steuerelementeUebertragen(fenster, s, Richtung::Laden, {}, QSet<QString>(gruppen.begin(), gruppen.end()));
    const QString gespeicherteSortierung = s.value(QStringLiteral("Sortierung")).toString();
    // A view saved without a sort order leaves the caller's order as it is.
    if (!gespeicherteSortierung.isEmpty())
        sortierung = gespeicherteSortierung;
    return true;
}

void Formularzustandloeschen(QWidget *fenster, const QString &ansichtsname)
{
    if (!fenster)
        return;
    QSettings s = ansichtsspeicher();
    const QString fenstername = fensterschluessel(fenster);
    const QString ansicht = ansichtsschluessel(fenster, ansichtsname);
    // Only an existing named view whose name differs from that of the default state is removed
    // alone. If the default state is named "Monat", deleting "Woche" removes that view, while
    // deleting "Monat", no name or an unknown name removes the window's whole group with all its
    // named views.
    const bool nurAnsicht = !ansichtsname.isEmpty() && schluesselVorhanden(s, ansicht) &&
                            ansichtsname != s.value(fenstername + QStringLiteral("/Name")).toString();
    s.remove(nurAnsicht ? ansicht : fenstername);
    // The deletion is reported only after it was written; a failure has already shown its own
    // message.
    if (!sichern(s, QStringLiteral("Die gespeicherte Ansicht konnte nicht aus „%1“ gelöscht werden.")))
        return;
    if (nurAnsicht)
        Meldungen::info(QStringLiteral("Die Ansicht „%1“ wurde gelöscht.").arg(ansichtsname));
    else
        Meldungen::info(QStringLiteral("Bitte schließen Sie das Formular.\n"
                                       "Die Formulardaten werden nach dem erneuten Öffnen zurückgesetzt."));
}

QStringList Layoutnamenlesen(QWidget *fenster)
{
    if (!fenster)
        return {};
    QSettings s = ansichtsspeicher();
    const QString fenstername = fensterschluessel(fenster);
    // A window with nothing saved gives an empty list, without even the default entry.
    if (!schluesselVorhanden(s, fenstername))
        return {};
    QStringList namen;
    s.beginGroup(fenstername + QLatin1Char('/') + listenschluessel);
    for (const QString &gruppe : s.childGroups())
        namen << Schluesseltext(gruppe);
    s.endGroup();
    namen.sort(Qt::CaseInsensitive);
    QString standard = Standardansichtseintrag();
    // Only without named views is the name of the default state appended, as in "(default)Monat".
    // The default entry is added after the sorting and so stays last.
    if (namen.isEmpty())
        standard += s.value(fenstername + QStringLiteral("/Name")).toString();
    namen << standard;
    return namen;
}

void Tabellenlayoutspeichern(QSettings &schluessel, const QTableView &tabelle)
{
    schluessel.setValue(QStringLiteral("defaultrowheight"), tabelle.verticalHeader()->defaultSectionSize());
    schluessel.setValue(QStringLiteral("wordwrap"), zahl(tabelle.wordWrap()));
    schluessel.setValue(QStringLiteral("differentrowcolor"), zahl(tabelle.alternatingRowColors()));
    const QAbstractItemModel *modell = tabelle.model();
    // With a single column there is no order to keep, so only the settings of the whole table are
    // saved.
    if (!modell || modell->columnCount() <= 1)
        return;
    const QHeaderView *kopf = tabelle.horizontalHeader();
    for (int spalte = 0; spalte < modell->columnCount(); ++spalte) {
        const QString feld = Spaltenfeld(*modell, spalte);
        // The field name is the key by which loading finds the column again; without one there is
        // nothing to store it under.
        if (feld.isEmpty())
            continue;
        schluessel.beginGroup(Schluesselname(feld));
        // Width 0 marks a hidden column, and Tabellenlayoutladen reads it that way.
        schluessel.setValue(QStringLiteral("width"), kopf->isSectionHidden(spalte) ? 0 : kopf->sectionSize(spalte));
        // The position on screen, which differs from the model column `spalte` once the user has
        // moved columns.
        schluessel.setValue(QStringLiteral("Pos"), kopf->visualIndex(spalte));
        schluessel.setValue(QStringLiteral("DefIdx"), spalte);
        schluessel.setValue(QStringLiteral("Fieldname"), feld);
        schluessel.setValue(QStringLiteral("header"), modell->headerData(spalte, Qt::Horizontal).toString());
        schluessel.setValue(QStringLiteral("HeaderAlignment"),
                            ausrichtungszahl(modell->headerData(spalte, Qt::Horizontal, Qt::TextAlignmentRole)));
        schluessel.endGroup();
    }
}

void Tabellenlayoutladen(QSettings &schluessel, QTableView &tabelle)
{
    // Remembered and put back at the end, so a caller that had switched drawing off does not find
    // it switched on.
    const bool zeichnen = tabelle.updatesEnabled();
    tabelle.setUpdatesEnabled(false);

    int wert = 0;
    if (ganzzahl(schluessel, QStringLiteral("defaultrowheight"), wert) && wert > 0)
        tabelle.verticalHeader()->setDefaultSectionSize(wert);
    if (ganzzahl(schluessel, QStringLiteral("wordwrap"), wert))
        tabelle.setWordWrap(wert != 0);
    if (ganzzahl(schluessel, QStringLiteral("differentrowcolor"), wert))
        tabelle.setAlternatingRowColors(wert != 0);

    QAbstractItemModel *modell = tabelle.model();
    QHeaderView *kopf = tabelle.horizontalHeader();
    const int anzahl = modell ? modell->columnCount() : 0;
    // Compared by field, not by number, so columns added to the model later keep their look and do
    // not take over the settings of others.
    const QStringList vorhanden = schluessel.childGroups();
    QList<int> gespeichert; // model columns with a saved subkey
    for (int spalte = 0; spalte < anzahl; ++spalte) {
        const QString feld = Spaltenfeld(*modell, spalte);
        if (!feld.isEmpty() && vorhanden.contains(Schluesselname(feld)))
            gespeichert << spalte;
    }
    // Builds the full key from the field, such as "Name/width", so no group has to be opened.
    // `ziel` keeps its value when nothing usable is stored.
    auto lesen = [&](int spalte, const QString &name, int &ziel) {
        return ganzzahl(schluessel, Schluesselname(Spaltenfeld(*modell, spalte)) + QLatin1Char('/') + name, ziel);
    };

    // Order: each saved column to its position, in ascending order of position.
    QList<std::pair<int, int>> positionen; // position, model column
    for (int spalte : gespeichert)
        if (lesen(spalte, QStringLiteral("Pos"), wert))
            positionen.append({wert, spalte});
    // Columns with the same saved position stay in model order.
    std::stable_sort(positionen.begin(), positionen.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // Moving a column shifts the ones between, so the visual index is asked anew each time. With
    // A, B, C saved as C 0, A 1, B 2, moving C from 2 to 0 already gives C, A, B, and the other
    // two need no move. Positions beyond the present column count are skipped.
    for (const auto &[position, spalte] : positionen)
        if (position >= 0 && position < anzahl && kopf->visualIndex(spalte) != position)
            kopf->moveSection(kopf->visualIndex(spalte), position);

    // Details of each saved column.
    for (int spalte : gespeichert) {
        // Set to 0 for each column, so one without a usable width is hidden and does not take the
        // width of the column before.
        int breite = 0;
        lesen(spalte, QStringLiteral("width"), breite);
        if (breite > 0) {
            kopf->showSection(spalte);
            kopf->resizeSection(spalte, breite);
        } else {
            kopf->hideSection(spalte);
        }
        const QString gruppe = Schluesselname(Spaltenfeld(*modell, spalte)) + QLatin1Char('/');
        const QString titel = schluessel.value(gruppe + QStringLiteral("header")).toString();
        // An empty saved title leaves the model's own in place.
        if (!titel.isEmpty())
            modell->setHeaderData(spalte, Qt::Horizontal, titel);
        // Handed over as an int, the form in which ausrichtungszahl reads it back at the next
        // save.
        if (lesen(spalte, QStringLiteral("HeaderAlignment"), wert))
            modell->setHeaderData(spalte, Qt::Horizontal, int(ausrichtung(wert)), Qt::TextAlignmentRole);
    }
    tabelle.setUpdatesEnabled(zeichnen);
}

// Takes the field name from the header role, then from a Listenmodell, and last from the visible
// title. The result is the column's key in the saved layout, so where the title serves, changing
// it in the program cuts the column off from its saved settings.
QString Spaltenfeld(const QAbstractItemModel &modell, int spalte)
{
    const QString feld = modell.headerData(spalte, Qt::Horizontal, Feldnamenrolle).toString();
    if (!feld.isEmpty())
        return feld;
    if (auto *liste = qobject_cast<const Listenmodell *>(&modell))
        return liste->feldname(spalte);
    return modell.headerData(spalte, Qt::Horizontal).toString();
}
