// velmor-startmessung: how long Velmor takes from process start to the ready
// main window (connection test, single sign-on, settings, data module with
// all its tables, the window's first activation with its reminders), and how
// much memory it needs at most, over several fresh processes.
//
// The program starts itself once per run with the hidden switch "--kindlauf".
// The parent reads the system-wide monotonic clock right before the start;
// the child reads it when the main window receives its show event and when it
// has handled its first activation, and reports both together with its peak
// resident memory (VmHWM). A child whose start did not log in, or that was
// asked anything through the message seam, fails loudly.
//
// With --boden every round also starts the floor ("--kindboden"): an empty Qt
// program that opens the same windows as the start, of the same kinds and with
// the same widgets, without a database, data or the program's logic (see
// bodenlauf), timed to the same two points.
//
// With --tabellen the children ("--kindtabellen") create only the data module
// and time each of its steps (mostly one table opening each), to find the
// step that grows with the data.

#include "app/Hauptmenu.h"
#include "app/Programmstart.h"
#include "common/Meldungen.h"
#include "common/Sitzung.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/IniDatei.h"
#include "data/Tools.h"
#include "data/Verschluesselung.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>

namespace {

const char *const kKindschalter = "--kindlauf";
const char *const kSchrittschalter = "--kindtabellen";
const char *const kBodenschalter = "--kindboden";

QTextStream &aus()
{
    static QTextStream strom(stdout);
    return strom;
}

QTextStream &fehlerstrom()
{
    static QTextStream strom(stderr);
    return strom;
}

qint64 monotonNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// ---- child -----------------------------------------------------------------

// Answers the seam without showing anything and records what was asked: an
// ordinary start asks nothing.
class Beobachter final : public Meldungen::Antwortgeber
{
public:
    QStringList vorfaelle;

    void meldung(Meldungen::Art, const QString &text, const QString &) override
    {
        vorfaelle << QStringLiteral("Meldung: ") + text;
    }
    bool frage(const QString &text, const QString &) override
    {
        vorfaelle << QStringLiteral("Frage: ") + text;
        return false;
    }
    int auswahl(const QString &text, const QString &, const QStringList &) override
    {
        vorfaelle << QStringLiteral("Auswahl: ") + text;
        return -1;
    }
    int zeigeModal(QDialog &fenster) override
    {
        const QString klasse = QString::fromLatin1(fenster.metaObject()->className());
        // The greeting on 19 December and the reminders due belong to an ordinary start.
        if (klasse == u"TWeihnacht" || klasse == u"TErinnerungen")
            return QDialog::Accepted;
        vorfaelle << QStringLiteral("Fenster: ") + klasse;
        return QDialog::Rejected;
    }
    QString dateiOeffnen(QWidget *, const QString &titel, const QString &, const QString &) override
    {
        vorfaelle << QStringLiteral("Datei öffnen: ") + titel;
        return {};
    }
    QString dateiSpeichern(QWidget *, const QString &titel, const QString &, const QString &) override
    {
        vorfaelle << QStringLiteral("Datei speichern: ") + titel;
        return {};
    }
    bool oeffneUrl(const QUrl &url) override
    {
        vorfaelle << QStringLiteral("Adresse öffnen: ") + url.toString();
        return false;
    }
    int starteProgramm(const QString &programm, const QStringList &, bool) override
    {
        vorfaelle << QStringLiteral("Programm starten: ") + programm;
        return -1;
    }
};

// Takes the clock when the main window receives its show event, and the
// clock and the peak memory when its first activation has been handled (the
// reminders and reservations it reads included): from then on the user can
// click. `istHauptfenster` tells the main window among the objects.
class Fensterwaechter final : public QObject
{
public:
    explicit Fensterwaechter(std::function<bool(QObject *)> istHauptfenster)
        : m_istHauptfenster(std::move(istHauptfenster))
    {
    }
    std::optional<qint64> gezeigtNs, bereitNs;
    qint64 spitzeKiB = -1;
    bool modulDa = false;
    bool angemeldet = false;

    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (bereitNs || !objekt->isWidgetType() || !m_istHauptfenster(objekt))
            return false;
        auto *fenster = static_cast<QWidget *>(objekt);
        if (ereignis->type() == QEvent::Show && !gezeigtNs)
            gezeigtNs = monotonNs();
        if (!gezeigtNs || ereignis->type() != QEvent::ActivationChange || !fenster->isActiveWindow())
            return false;
        // The window handles its activation here, so that the clock reads its end.
        static_cast<QObject *>(fenster)->event(ereignis);
        bereitNs = monotonNs();
        spitzeKiB = SpitzenspeicherKiB();
        modulDa = datenbank != nullptr;
        angemeldet = Benutzerangemeldet;
        return true;
    }

private:
    std::function<bool(QObject *)> m_istHauptfenster;
};

// What a child reports: both clocks and the peak memory.
void ergebnisMelden(const Fensterwaechter &waechter)
{
    aus() << "gezeigt_ns=" << *waechter.gezeigtNs << " bereit_ns=" << *waechter.bereitNs
          << " vmhwm_kib=" << waechter.spitzeKiB << Qt::endl;
}

// Tells on standard error what went wrong in a child; true when anything did.
bool maengelMelden(const QString &was, const QString &ordner, const QStringList &maengel)
{
    if (maengel.isEmpty())
        return false;
    fehlerstrom() << was << " in " << ordner << " fehlgeschlagen:\n  " << maengel.join(QStringLiteral("\n  "))
                  << Qt::endl;
    return true;
}

int kindlauf(int argc, char *argv[], const QString &ordner)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    setzeProgrammpfad(ordner);
    Beobachter beobachter;
    Meldungen::setzeAntwortgeber(&beobachter);
    Fensterwaechter waechter([](QObject *o) { return qobject_cast<THauptmenue *>(o) != nullptr; });
    anwendung.installEventFilter(&waechter);

    int ergebnis = -1;
    QString ausnahme;
    try {
        ergebnis = Programmstart(anwendung, true);
    } catch (const std::exception &fehler) {
        ausnahme = QString::fromUtf8(fehler.what());
    }
    anwendung.removeEventFilter(&waechter);
    Meldungen::setzeAntwortgeber(nullptr);

    QStringList maengel = beobachter.vorfaelle;
    if (!ausnahme.isEmpty())
        maengel << QStringLiteral("Ausnahme: ") + ausnahme;
    if (ergebnis != 0)
        maengel << QStringLiteral("Programmstart gab %1 zurück").arg(ergebnis);
    if (!waechter.gezeigtNs)
        maengel << QStringLiteral("Das Hauptmenü wurde nicht gezeigt (Anmeldung oder Verbindung fehlgeschlagen).");
    else if (!waechter.bereitNs)
        maengel << QStringLiteral("Das Hauptmenü wurde gezeigt, aber nicht aktiviert.");
    else if (!waechter.angemeldet || !waechter.modulDa)
        maengel << QStringLiteral("Beim Zeigen des Hauptmenüs war niemand angemeldet oder das Datenmodul fehlte.");
    else if (waechter.spitzeKiB < 0)
        maengel << QStringLiteral("VmHWM ist in /proc/self/status nicht lesbar.");
    if (maengelMelden(QStringLiteral("Start"), ordner, maengel))
        return 1;
    ergebnisMelden(waechter);
    return 0;
}

// The floor's bar at the foot of the main window: a gradient, as the program's own.
class Verlaufsleiste final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient verlauf(0, 0, 0, height());
        verlauf.setColorAt(0, QColor(0xDF, 0xE9, 0xF5));
        verlauf.setColorAt(1, QColor(0x9F, 0xB6, 0xD6));
        p.fillRect(rect(), verlauf);
    }
};

// The floor: the windows the start opens, bare. The main window is made first
// (as the program makes it before the start-up window), then the start-up
// window is shown and repainted once per step of the start (55, as its
// progress bar counts: one per table the data module opens and the steps
// after it) and once more per status text (50, one per table opened), closed,
// and the main window shown. Same window kinds and flags,
// sizes, widgets, fonts and standard icons; no database, no settings, no
// translations, nothing read or checked, no reminders on activation.
int bodenlauf(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    QWidget hauptfenster;
    Fensterwaechter waechter([&](QObject *o) { return o == &hauptfenster; });
    anwendung.installEventFilter(&waechter);

    hauptfenster.setWindowTitle(QStringLiteral("Hauptmenü"));
    hauptfenster.setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint
                                | Qt::WindowCloseButtonHint);
    hauptfenster.setFixedSize(682, 487);
    auto *titel = new QLabel(QStringLiteral("<P align=\"center\">Velmor Verwaltungssystem</P>"), &hauptfenster);
    QFont gross = titel->font();
    gross.setPointSize(gross.pointSize() + 8);
    gross.setBold(true);
    titel->setFont(gross);
    auto *layout = new QVBoxLayout(&hauptfenster);
    layout->addWidget(titel);
    layout->addWidget(new QLabel(&hauptfenster));
    layout->addStretch();
    auto *knoepfe = new QGridLayout;
    const char *namen[] = {"&Bildungsabteilung", "&Guides", "&Räume", "R&aumbelegungen", "&Gruppen",
                           "&Themen", "&Kalender", "&Div. Aktivitäten", "&Info-Forum"};
    for (int i = 0; i < 9; ++i) {
        auto *knopf = new QPushButton(QString::fromUtf8(namen[i]), &hauptfenster);
        knopf->setMinimumHeight(44);
        knoepfe->addWidget(knopf, i / 2, i % 2);
    }
    layout->addLayout(knoepfe);
    layout->addStretch();
    auto *symbole = new QHBoxLayout;
    for (QStyle::StandardPixmap bild :
         {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning, QStyle::SP_DialogResetButton,
          QStyle::SP_FileDialogDetailedView, QStyle::SP_DirHomeIcon, QStyle::SP_DriveHDIcon,
          QStyle::SP_DialogCloseButton}) {
        auto *knopf = new QToolButton(&hauptfenster);
        knopf->setIcon(QIcon(hauptfenster.style()->standardIcon(bild).pixmap(32, 32)));
        knopf->setIconSize(QSize(32, 32));
        knopf->setAutoRaise(true);
        symbole->addWidget(knopf);
    }
    layout->addLayout(symbole);
    layout->addWidget(new QLabel(QStringLiteral("Version"), &hauptfenster));
    auto *leiste = new Verlaufsleiste(&hauptfenster);
    leiste->setMinimumHeight(28);
    auto *leistenlayout = new QHBoxLayout(leiste);
    leistenlayout->addWidget(new QLabel(leiste));
    leistenlayout->addStretch();
    leistenlayout->addWidget(new QLabel(leiste));
    layout->addWidget(leiste);
    QApplication::processEvents();
    {
        QDialog start;
        start.setFixedSize(250, 438);
        start.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
        auto *name = new QLabel(QStringLiteral("V e l m o r"), &start);
        QFont schrift = name->font();
        schrift.setPointSize(schrift.pointSize() + 10);
        schrift.setBold(true);
        name->setFont(schrift);
        auto *fortschritt = new QProgressBar(&start);
        fortschritt->setTextVisible(false);
        fortschritt->setMaximumHeight(8);
        auto *startlayout = new QVBoxLayout(&start);
        startlayout->addWidget(new QLabel(QStringLiteral("Einrichtung"), &start));
        startlayout->addStretch();
        startlayout->addWidget(name);
        startlayout->addWidget(new QLabel(QStringLiteral("Version"), &start));
        startlayout->addStretch();
        auto *status = new QLabel(QStringLiteral("öffne Datenbanken ..."), &start);
        startlayout->addWidget(status);
        startlayout->addWidget(fortschritt);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        fortschritt->setMaximum(55);
        fortschritt->setValue(0);
        start.show();
        start.repaint();
        QApplication::processEvents();
        for (int i = 0; i < 55; ++i) {
            fortschritt->setValue(i + 1);
            start.repaint();
            // the first 50 steps each name the table just opened
            if (i < 50) {
                status->setText(QStringLiteral("öffne Tabelle %1").arg(i + 1));
                start.repaint();
            }
            QApplication::processEvents();
        }
        QApplication::restoreOverrideCursor();
    }
    hauptfenster.show();
    QApplication::processEvents();
    anwendung.removeEventFilter(&waechter);
    if (!waechter.bereitNs) {
        fehlerstrom() << "Das leere Hauptfenster wurde nicht gezeigt und aktiviert." << Qt::endl;
        return 1;
    }
    ergebnisMelden(waechter);
    return 0;
}

// Times the steps of the data module: each progress step ends one. The data
// module names each table it has opened right after the step; its other
// texts announce work still to come and do not name a step.
class Schrittuhr final : public Startanzeige
{
public:
    struct Schritt
    {
        QString name;
        qint64 ns;
    };
    QList<Schritt> schritte;

    void schritt() override
    {
        const qint64 jetzt = monotonNs();
        schritte.append({QStringLiteral("Schritt %1").arg(schritte.size() + 1), jetzt - m_letzter});
        m_letzter = jetzt;
    }
    void status(const QString &text) override
    {
        if (!schritte.isEmpty() && text.startsWith(QStringLiteral("öffne Tabelle ")))
            schritte.last().name = text;
    }
    void beginnen() { m_letzter = monotonNs(); }
    void beenden(const QString &name)
    {
        schritt();
        schritte.last().name = name;
    }

private:
    qint64 m_letzter = 0;
};

// The data module alone, as the start creates it after the login: its steps
// one by one. The start-up window is not shown, so painting is not counted.
int kindtabellen(int argc, char *argv[], const QString &ordner)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    setzeProgrammpfad(ordner);
    Beobachter beobachter;
    Meldungen::setzeAntwortgeber(&beobachter);
    SQLVerbindungsdatenlesen();
    Konfigurationladen();
    Benutzerangemeldet = true;
    Schrittuhr uhr;
    Startfenster = &uhr;
    bool fertig = false;
    QString ausnahme;
    try {
        uhr.beginnen();
        TDatenbank modul;
        if (Benutzerangemeldet)
            Datenmodulstartschritte();
        uhr.beenden(QStringLiteral("Rest"));
        fertig = Benutzerangemeldet;
    } catch (const std::exception &fehler) {
        ausnahme = QString::fromUtf8(fehler.what());
    }
    Startfenster = nullptr;
    Meldungen::setzeAntwortgeber(nullptr);
    QStringList maengel = beobachter.vorfaelle;
    if (!ausnahme.isEmpty())
        maengel << QStringLiteral("Ausnahme: ") + ausnahme;
    if (!fertig && ausnahme.isEmpty())
        maengel << QStringLiteral("Das Datenmodul konnte sich nicht verbinden.");
    if (maengelMelden(QStringLiteral("Datenmodul"), ordner, maengel))
        return 1;
    for (const Schrittuhr::Schritt &s : uhr.schritte)
        aus() << "schritt_ns=" << s.ns << ' ' << s.name << Qt::endl;
    return 0;
}

// ---- parent ----------------------------------------------------------------

struct Lauf
{
    double fensterMs = 0;    // to the main window's show event
    double startMs = 0;      // to the end of its first activation
    double speicherMB = 0;   // 1 MB = 1,000,000 bytes
};

struct Verbindungsangaben
{
    QString motor, server, benutzer, kennwort, datenbank;
};

// Writes section SQL of config.ini (and velmor.key) in the program folder.
std::optional<QString> einrichten(const QString &ordner, const Verbindungsangaben &v)
{
    if (!QDir().mkpath(ordner))
        return QStringLiteral("Der Ordner \"%1\" lässt sich nicht anlegen.").arg(ordner);
    setzeProgrammpfad(ordner);
    const QString schluessel = Installationsschluesselanlegen();
    if (schluessel.isEmpty())
        return QStringLiteral("velmor.key lässt sich in \"%1\" nicht anlegen.").arg(ordner);
    const QString geheim = EncryptText(v.kennwort, schluessel);
    if (!v.kennwort.isEmpty() && geheim.isEmpty())
        return QStringLiteral("Das Kennwort lässt sich nicht verschlüsselt ablegen.");
    const bool sqlite = v.motor == u"sqlite";
    IniDatei ini(QDir(ordner).filePath(QStringLiteral("config.ini")));
    ini.beginUpdate();
    ini.writeString(QStringLiteral("SQL"), QStringLiteral("Server"),
                    v.server.isEmpty() && sqlite ? QStringLiteral("lokal") : v.server);
    ini.writeString(QStringLiteral("SQL"), QStringLiteral("User"), v.benutzer);
    ini.writeString(QStringLiteral("SQL"), QStringLiteral("Kennwort"), geheim);
    ini.writeString(QStringLiteral("SQL"), QStringLiteral("Provider"), sqlite ? QStringLiteral("SQLite") : QStringLiteral("MySQL"));
    // A file named on the command line is meant relative to the current folder.
    ini.writeString(QStringLiteral("SQL"), QStringLiteral("Datenbankname"),
                    sqlite ? QFileInfo(v.datenbank).absoluteFilePath() : v.datenbank);
    if (!ini.endUpdate())
        return QStringLiteral("config.ini lässt sich nicht schreiben: %1").arg(ini.errorString());
    return std::nullopt;
}

// Runs the program once more as a child with the given switch; its standard
// output, or nothing with the reason in fehler. vorStart gets the clock
// right before the start.
std::optional<QString> kindlaufen(const char *schalter, const QString &ordner, qint64 *vorStart, QString *fehler)
{
    QProcess kind;
    kind.setProgram(QCoreApplication::applicationFilePath());
    kind.setArguments({QString::fromLatin1(schalter), ordner});
    *vorStart = monotonNs();
    kind.start();
    if (!kind.waitForStarted(-1) || !kind.waitForFinished(-1)) {
        *fehler = QStringLiteral("Der Messlauf ließ sich nicht ausführen: ") + kind.errorString();
        return std::nullopt;
    }
    const QString ausgabe = QString::fromLocal8Bit(kind.readAllStandardOutput());
    if (kind.exitStatus() != QProcess::NormalExit || kind.exitCode() != 0) {
        *fehler = QStringLiteral("Der Messlauf endete mit Code %1.\n%2")
                      .arg(kind.exitCode())
                      .arg(QString::fromLocal8Bit(kind.readAllStandardError()).trimmed());
        return std::nullopt;
    }
    return ausgabe;
}

// The floor among the folders measured: no folder of its own.
const QString kBodenname = QStringLiteral("Boden (leeres Qt-Programm)");

// One fresh process up to the ready main window (the floor's for kBodenname).
std::optional<Lauf> messen(const QString &ordner, QString *fehler)
{
    qint64 vorStart = 0;
    const std::optional<QString> ausgabe =
        kindlaufen(ordner == kBodenname ? kBodenschalter : kKindschalter, ordner, &vorStart, fehler);
    if (!ausgabe)
        return std::nullopt;
    static const QRegularExpression muster(
        QStringLiteral("gezeigt_ns=(\\d+) bereit_ns=(\\d+) vmhwm_kib=(\\d+)"));
    const auto treffer = muster.match(*ausgabe);
    if (!treffer.hasMatch()) {
        *fehler = QStringLiteral("Der Messlauf meldete kein Ergebnis:\n%1").arg(*ausgabe);
        return std::nullopt;
    }
    Lauf lauf;
    lauf.fensterMs = double(treffer.captured(1).toLongLong() - vorStart) / 1e6;
    lauf.startMs = double(treffer.captured(2).toLongLong() - vorStart) / 1e6;
    lauf.speicherMB = double(treffer.captured(3).toLongLong()) * 1024.0 / 1e6;
    return lauf;
}

struct Kennzahlen
{
    double median, min, max;
};

Kennzahlen kennzahlen(QList<double> werte)
{
    std::sort(werte.begin(), werte.end());
    const qsizetype n = werte.size();
    const double median = n % 2 ? werte.at(n / 2) : (werte.at(n / 2 - 1) + werte.at(n / 2)) / 2;
    return {median, werte.first(), werte.last()};
}

int abbruch(const QString &text)
{
    fehlerstrom() << "velmor-startmessung: " << text << Qt::endl;
    return 1;
}

// The data module's steps in every folder, round by round; prints the median
// of each step per folder, with two or more folders also last minus first.
int schritteMessen(const QStringList &ordner, int anzahl, int vorweg)
{
    static const QRegularExpression muster(QStringLiteral("^schritt_ns=(\\d+) (.*)$"));
    QStringList namen;                          // of the first folder's steps
    QList<QList<QList<double>>> dauer(ordner.size());   // [folder][step][run] in ms
    for (int runde = -vorweg; runde < anzahl; ++runde) {
        for (qsizetype i = 0; i < ordner.size(); ++i) {
            QString fehler;
            qint64 vorStart = 0;
            const std::optional<QString> ausgabe = kindlaufen(kSchrittschalter, ordner.at(i), &vorStart, &fehler);
            if (!ausgabe)
                return abbruch(fehler);
            if (runde < 0)
                continue;
            QList<double> lauf;
            QStringList laufnamen;
            for (const QString &zeile : ausgabe->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const auto treffer = muster.match(zeile);
                if (!treffer.hasMatch())
                    continue;
                lauf << double(treffer.captured(1).toLongLong()) / 1e6;
                laufnamen << treffer.captured(2);
            }
            if (namen.isEmpty())
                namen = laufnamen;
            if (laufnamen != namen)
                return abbruch(QStringLiteral("Das Datenmodul in \"%1\" hatte andere Schritte als in \"%2\".")
                                   .arg(ordner.at(i), ordner.first()));
            dauer[i].resize(lauf.size());
            for (qsizetype k = 0; k < lauf.size(); ++k)
                dauer[i][k] << lauf.at(k);
        }
    }
    aus() << "Schritte des Datenmoduls, Median von " << anzahl << " Läufen in ms:" << Qt::endl;
    for (qsizetype i = 0; i < ordner.size(); ++i)
        aus() << QStringLiteral("  [%1] %2").arg(i + 1).arg(ordner.at(i)) << Qt::endl;
    QList<double> summe(ordner.size(), 0.0);
    const auto zeile = [&](const QString &name, const QList<double> &werte) {
        QString text = QStringLiteral("%1").arg(name.left(40), -40);
        for (double w : werte)
            text += QStringLiteral(" %1").arg(w, 9, 'f', 2);
        if (werte.size() > 1)
            text += QStringLiteral("   %1").arg(werte.last() - werte.first(), 9, 'f', 2);
        return text;
    };
    QString kopf = QStringLiteral("%1").arg(QStringLiteral("Schritt"), -40);
    for (qsizetype i = 0; i < ordner.size(); ++i)
        kopf += QStringLiteral(" %1").arg(QStringLiteral("[%1]").arg(i + 1), 9);
    if (ordner.size() > 1)
        kopf += QStringLiteral("   %1").arg(QStringLiteral("Differenz"), 9);
    aus() << kopf << Qt::endl;
    for (qsizetype k = 0; k < namen.size(); ++k) {
        QList<double> werte;
        for (qsizetype i = 0; i < ordner.size(); ++i) {
            werte << kennzahlen(dauer.at(i).at(k)).median;
            summe[i] += werte.last();
        }
        aus() << zeile(namen.at(k), werte) << Qt::endl;
    }
    aus() << zeile(QStringLiteral("Summe der Mediane"), summe) << Qt::endl;
    return 0;
}

int elternlauf(int argc, char *argv[])
{
    QCoreApplication anwendung(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmor-startmessung"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Misst die Zeit vom Prozessstart bis zum fertigen Hauptmenü und den Spitzenspeicher, "
                       "jeder Lauf in einem frischen Prozess."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("programmordner"),
                                 QStringLiteral("Ordner mit config.ini und velmor.key; bei mehreren wird "
                                                "abwechselnd gemessen, damit alle dieselbe Rechnerlast sehen."),
                                 QStringLiteral("programmordner..."));
    const QCommandLineOption einrichtenOption(
        QStringLiteral("einrichten"), QStringLiteral("Vorher den Abschnitt SQL von config.ini (und velmor.key) schreiben."));
    const QCommandLineOption motor(QStringLiteral("engine"), QStringLiteral("Mit --einrichten: sqlite oder mysql."),
                                   QStringLiteral("sqlite|mysql"), QStringLiteral("sqlite"));
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("Mit --einrichten: MySQL-Server."),
                                    QStringLiteral("host:port"));
    const QCommandLineOption benutzer(QStringLiteral("user"), QStringLiteral("Mit --einrichten: MySQL-Benutzer."),
                                      QStringLiteral("name"));
    const QCommandLineOption kennwort(QStringLiteral("password"), QStringLiteral("Mit --einrichten: MySQL-Kennwort."),
                                      QStringLiteral("kennwort"));
    const QCommandLineOption datenbank(QStringLiteral("database"),
                                       QStringLiteral("Mit --einrichten: SQLite-Datei (relativ zum aktuellen Ordner) "
                                                      "oder Name der MySQL-Datenbank."),
                                       QStringLiteral("datei|name"));
    const QCommandLineOption laeufe(QStringLiteral("laeufe"), QStringLiteral("Gemessene Läufe (Vorgabe 5; 0: nur einrichten)."),
                                    QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption aufwaermen(QStringLiteral("aufwaermen"),
                                        QStringLiteral("Ungezählte Läufe vorweg, die Dateipuffer füllen (Vorgabe 1)."),
                                        QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption tabellen(QStringLiteral("tabellen"),
                                      QStringLiteral("Statt des ganzen Starts nur das Datenmodul anlegen und jeden "
                                                     "seiner Schritte (Tabellenöffnungen) einzeln messen."));
    const QCommandLineOption boden(QStringLiteral("boden"),
                                   QStringLiteral("In jeder Runde auch den Boden messen: ein leeres Qt-Programm, das "
                                                  "dieselben Fenster öffnet, ohne Datenbank und Programmlogik."));
    parser.addOptions(
        {einrichtenOption, motor, server, benutzer, kennwort, datenbank, laeufe, aufwaermen, tabellen, boden});
    parser.process(anwendung);

    QStringList ordner;
    for (const QString &angabe : parser.positionalArguments())
        ordner << QFileInfo(angabe).absoluteFilePath();
    if (ordner.isEmpty())
        return abbruch(QStringLiteral("Bitte einen Programmordner angeben."));
    bool ok1 = false, ok2 = false;
    const int anzahl = parser.value(laeufe).toInt(&ok1);
    const int vorweg = parser.value(aufwaermen).toInt(&ok2);
    if (!ok1 || !ok2 || anzahl < 0 || vorweg < 0)
        return abbruch(QStringLiteral("--laeufe und --aufwaermen brauchen eine Zahl ab 0."));

    if (parser.isSet(einrichtenOption)) {
        if (ordner.size() != 1)
            return abbruch(QStringLiteral("--einrichten gilt für genau einen Programmordner."));
        const Verbindungsangaben v{parser.value(motor).toLower(), parser.value(server), parser.value(benutzer),
                                   parser.value(kennwort), parser.value(datenbank)};
        if (v.motor != u"sqlite" && v.motor != u"mysql")
            return abbruch(QStringLiteral("--engine muss sqlite oder mysql sein."));
        if (v.datenbank.isEmpty())
            return abbruch(QStringLiteral("Mit --einrichten bitte --database angeben."));
        if (v.motor == u"mysql" && v.server.isEmpty())
            return abbruch(QStringLiteral("Mit --engine mysql bitte --server angeben."));
        if (const auto fehler = einrichten(ordner.first(), v))
            return abbruch(*fehler);
    } else {
        for (const QString &o : ordner)
            if (!QFileInfo::exists(QDir(o).filePath(QStringLiteral("config.ini"))))
                return abbruch(
                    QStringLiteral("In \"%1\" fehlt config.ini; mit --einrichten wird sie geschrieben.").arg(o));
    }
    if (anzahl == 0)
        return 0;
    if (parser.isSet(tabellen))
        return schritteMessen(ordner, anzahl, vorweg);

    // Round by round, one run per folder (and the floor): a change of load on
    // the machine meets all of them alike and leaves their ratio alone.
    if (parser.isSet(boden))
        ordner << kBodenname;
    QList<QList<double>> fenster(ordner.size()), zeiten(ordner.size()), speicher(ordner.size());
    for (int runde = -vorweg; runde < anzahl; ++runde) {
        for (qsizetype i = 0; i < ordner.size(); ++i) {
            QString fehler;
            const std::optional<Lauf> lauf = messen(ordner.at(i), &fehler);
            if (!lauf)
                return abbruch(fehler);
            if (runde < 0)
                continue;
            aus() << QStringLiteral("Lauf %1 %2: Hauptfenster %3 ms, aktiviert %4 ms, %5 MB")
                         .arg(runde + 1)
                         .arg(QFileInfo(ordner.at(i)).fileName())
                         .arg(lauf->fensterMs, 0, 'f', 1)
                         .arg(lauf->startMs, 0, 'f', 1)
                         .arg(lauf->speicherMB, 0, 'f', 1)
                  << Qt::endl;
            fenster[i] << lauf->fensterMs;
            zeiten[i] << lauf->startMs;
            speicher[i] << lauf->speicherMB;
        }
    }
    const auto zeile = [](const char *was, const Kennzahlen &k) {
        return QStringLiteral("  %1 Median %2  Min %3  Max %4")
            .arg(QString::fromUtf8(was))
            .arg(k.median, 8, 'f', 1)
            .arg(k.min, 8, 'f', 1)
            .arg(k.max, 8, 'f', 1);
    };
    const qsizetype bodenzeile = parser.isSet(boden) ? ordner.size() - 1 : -1;
    for (qsizetype i = 0; i < ordner.size(); ++i) {
        const Kennzahlen f = kennzahlen(fenster.at(i));
        const Kennzahlen z = kennzahlen(zeiten.at(i));
        const Kennzahlen s = kennzahlen(speicher.at(i));
        aus() << ordner.at(i) << Qt::endl
              << zeile("bis Hauptfenster (ms):", f) << Qt::endl
              << zeile("bis aktiviert (ms):   ", z) << Qt::endl
              << zeile("Spitzenspeicher (MB): ", s) << Qt::endl;
        if (bodenzeile >= 0 && i != bodenzeile)
            aus() << QStringLiteral("  zum Boden: Hauptfenster %1x, aktiviert %2x")
                         .arg(f.median / kennzahlen(fenster.at(bodenzeile)).median, 0, 'f', 2)
                         .arg(z.median / kennzahlen(zeiten.at(bodenzeile)).median, 0, 'f', 2)
                  << Qt::endl;
        aus() << QStringLiteral("ergebnis fenster_ms=%1 start_ms=%2 speicher_mb=%3 ordner=%4")
                     .arg(f.median, 0, 'f', 1)
                     .arg(z.median, 0, 'f', 1)
                     .arg(s.median, 0, 'f', 1)
                     .arg(i == bodenzeile ? QStringLiteral("boden") : ordner.at(i))
              << Qt::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], kKindschalter) == 0)
        return kindlauf(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], kSchrittschalter) == 0)
        return kindtabellen(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], kBodenschalter) == 0)
        return bodenlauf(argc, argv);
    return elternlauf(argc, argv);
}
