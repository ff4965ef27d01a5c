/*
 * Routes messages, questions, file choices and program starts through one replaceable
 * Antwortgeber. The free functions fill in a default title where one is taken and hand the call to
 * antwortgeber(), which is the one set last or, when none is set, the real Qt dialogs in Dialoge.
 * Dialogs opened without a parent of their own take the one from elternfenster(), which falls back
 * to the main window. Long messages and results with details go to a scrolling window instead of a
 * plain box. fehlertext() decides which exception texts reach the user.
 */
#include "common/Meldungen.h"

#include "common/Bildschirm.h"

#include <new>
#include <regex>
#include <stdexcept>
#include <system_error>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace Meldungen {
namespace {

// Qt's own file list writes the modification time in the desktop's locale,
// which outside a German desktop gives "17 Dec 2026"; this list writes it
// the German way.
class DeutscheDateizeiten final : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Replaces only the displayed text of the modification time, column 3 of QFileSystemModel;
    // other roles and columns pass through unchanged.
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The index belongs to this proxy and has to be mapped to the source before the file model
        // can be asked about it.
        const auto *dateien = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (dateien && index.column() == 3 && role == Qt::DisplayRole)
            return QLocale(QLocale::German, QLocale::Germany)
                .toString(dateien->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

// Shared by the open, save and folder choices. Gives the first selected path, or an empty text
// when the dialog is cancelled.
QString dateidialog(QWidget *eltern, const QString &titel, const QString &verzeichnis, const QString &filter,
                    QFileDialog::AcceptMode modus, QFileDialog::FileMode art)
{
    QFileDialog dialog(eltern ? eltern : elternfenster(), titel, verzeichnis, filter);
    dialog.setAcceptMode(modus);
    dialog.setFileMode(art);
    if (art == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    Dateidialogeinrichten(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// A plain box shows at most this many lines or characters; a longer message
// shows its first paragraph (at most kZusammenfassungszeilen lines and
// kZusammenfassungszeichen characters of it) as the summary and the rest in
// the scrolling part.
constexpr int kBoxzeilen = 25;
constexpr int kBoxzeichen = 2000;
constexpr int kZusammenfassungszeilen = 10;
constexpr int kZusammenfassungszeichen = 500;

QStyle::StandardPixmap symbol(Art art)
{
    switch (art) {
    case Art::Info: return QStyle::SP_MessageBoxInformation;
    case Art::Warnung: return QStyle::SP_MessageBoxWarning;
    case Art::Fehler: return QStyle::SP_MessageBoxCritical;
    }
    // Reached only by a value outside the enumeration.
    return QStyle::SP_MessageBoxInformation;
}

// The box of a result with details: the summary beside the message's symbol,
// the details below in a read-only text that scrolls, "OK" at the bottom. It
// opens at a readable size and fits into the free area of the screen.
void ergebnisfenster(Art art, const QString &zusammenfassung, const QString &einzelheiten, const QString &titel)
{
    // The dialog lives on the stack and owns the widgets created below, which go with it when the
    // function returns.
    QDialog box(elternfenster());
    box.setObjectName(QStringLiteral("Ergebnisfenster"));
    box.setWindowTitle(titel);
    box.setSizeGripEnabled(true);
    auto *bild = new QLabel(&box);
    const int kante = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    bild->setPixmap(box.style()->standardIcon(symbol(art), nullptr, &box).pixmap(kante, kante));
    bild->setAlignment(Qt::AlignTop);
    auto *text = new QLabel(zusammenfassung, &box);
    text->setObjectName(QStringLiteral("Zusammenfassung"));
    // Messages may contain characters such as "<"; as plain text they are shown as written and not
    // taken for markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *oben = new QHBoxLayout;
    oben->addWidget(bild);
    oben->addWidget(text, 1);
    auto *details = new QPlainTextEdit(&box);
    details->setObjectName(QStringLiteral("Einzelheiten"));
    details->setReadOnly(true);
    details->setPlainText(einzelheiten);
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    // A fixed caption does not depend on which Qt translation is loaded.
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto *layout = new QVBoxLayout(&box);
    layout->addLayout(oben);
    layout->addWidget(details, 1);
    layout->addWidget(knoepfe);
    // The wished size comes first, so that the following call can adapt it to the screen before
    // the window opens.
    box.resize(600, 420);
    Fensterindenbildschirm(&box);
    box.exec();
}

// Line breaks are counted, not lines: 24 breaks make 25 lines and still fit, 25 breaks make 26
// lines and are too long.
bool zulang(const QString &text)
{
    return text.size() > kBoxzeichen || text.count(QLatin1Char('\n')) >= kBoxzeilen;
}

class Dialoge final : public Antwortgeber
{
public:
    // Shows a short text in a plain box. A long one is split into summary and details for
    // ergebnisfenster.
    void meldung(Art art, const QString &text, const QString &titel) override
    {
        if (zulang(text)) {
            QStringList zeilen = text.split(QLatin1Char('\n'));
            qsizetype ende = zeilen.indexOf(QString());
            if (ende <= 0 || ende > kZusammenfassungszeilen)
                ende = 1;
            QString zusammenfassung = QStringList(zeilen.mid(0, ende)).join(QLatin1Char('\n'));
            zeilen.remove(0, ende);
            // The blank lines between the summary and the rest would otherwise open the details.
            while (!zeilen.isEmpty() && zeilen.first().isEmpty())
                zeilen.removeFirst();
            QString einzelheiten = zeilen.join(QLatin1Char('\n'));
            // A summary that is itself too long: its beginning, the whole text below.
            if (zusammenfassung.size() > kZusammenfassungszeichen) {
                // A single line of 3000 characters would fill the summary and leave no details;
                // instead its first 500 characters stand above and the whole text below.
                einzelheiten = text;
                zusammenfassung = text.left(kZusammenfassungszeichen) + QStringLiteral(" …");
            }
            ergebnisfenster(art, zusammenfassung, einzelheiten, titel);
            return;
        }
        QWidget *eltern = elternfenster();
        switch (art) {
        case Art::Info: QMessageBox::information(eltern, titel, text); break;
        case Art::Warnung: QMessageBox::warning(eltern, titel, text); break;
        case Art::Fehler: QMessageBox::critical(eltern, titel, text); break;
        }
    }

    bool frage(const QString &text, const QString &titel) override
    {
        QMessageBox box(QMessageBox::Question, titel, text, QMessageBox::Yes | QMessageBox::No,
                        elternfenster());
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
        // Escape or closing the box counts as No, since that is the only button with a rejecting
        // role.
        return box.exec() == QMessageBox::Yes;
    }

    // The answer is the position of the clicked button in the order of the captions. The return
    // value of exec() is not used, because for added buttons it does not name a position.
    int auswahl(const QString &text, const QString &titel, const QStringList &beschriftungen) override
    {
        QMessageBox box(QMessageBox::Question, titel, text, QMessageBox::NoButton, elternfenster());
        QList<QAbstractButton *> knoepfe;
        for (const QString &beschriftung : beschriftungen)
            knoepfe << box.addButton(beschriftung, QMessageBox::AcceptRole);
        // first() needs a filled list. Without captions Qt adds its own OK button, which is not in
        // the list and so gives -1.
        if (!knoepfe.isEmpty())
            box.setDefaultButton(qobject_cast<QPushButton *>(knoepfe.first()));
        box.exec();
        return int(knoepfe.indexOf(box.clickedButton()));
    }

    // Fits the window into the screen before it runs; the result is the dialog's own code from
    // exec().
    int zeigeModal(QDialog &fenster) override
    {
        Fensterindenbildschirm(&fenster);
        return fenster.exec();
    }

    QString dateiOeffnen(QWidget *eltern, const QString &titel, const QString &verzeichnis,
                         const QString &filter) override
    {
        return dateidialog(eltern, titel, verzeichnis, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    }

    QString dateiSpeichern(QWidget *eltern, const QString &titel, const QString &verzeichnis,
                           const QString &filter) override
    {
        // AnyFile also takes a name that does not exist yet, which saving needs; opening asks for
        // an existing file.
        return dateidialog(eltern, titel, verzeichnis, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    }

    bool oeffneUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }

    // Without waiting, 0 says only that the program was started. With waiting, the result is its
    // exit code, or -1 when it did not start or crashed.
    int starteProgramm(const QString &programm, const QStringList &argumente, bool warten) override
    {
        if (!warten)
            return QProcess::startDetached(programm, argumente) ? 0 : -1;
        QProcess prozess;
        prozess.start(programm, argumente);
        if (!prozess.waitForStarted())
            return -1;
        // -1 switches off the default limit of 30 seconds; the calling thread stands still until
        // the program ends.
        prozess.waitForFinished(-1);
        return prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
    }

    // Like the waiting start above, but with a limit in seconds; waitForFinished takes
    // milliseconds, so 20 becomes 20000.
    int starteProgrammBegrenzt(const QString &programm, const QStringList &argumente, int sekunden) override
    {
        QProcess prozess;
        prozess.setProcessChannelMode(QProcess::MergedChannels);
        prozess.start(programm, argumente);
        if (!prozess.waitForStarted())
            return -1;
        if (!prozess.waitForFinished(sekunden * 1000)) {
            // kill() only requests the end, so the process gets up to five seconds to disappear
            // before the QProcess is destroyed.
            prozess.kill();
            prozess.waitForFinished(5000);
            return -1;
        }
        return prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
    }
    // Gives nullptr when the menu is closed without a choice.
    QAction *menue(QMenu &menue, const QPoint &position) override { return menue.exec(position); }

    QColor farbe(QWidget *eltern, const QColor &anfang, const QString &titel) override
    {
        // A cancelled dialog gives an invalid colour, so callers have to check isValid().
        return QColorDialog::getColor(anfang, eltern ? eltern : elternfenster(), titel);
    }

    QString ordner(QWidget *eltern, const QString &titel, const QString &verzeichnis) override
    {
        return dateidialog(eltern, titel, verzeichnis, {}, QFileDialog::AcceptOpen, QFileDialog::Directory);
    }

    bool druckereinrichtung(QWidget *eltern, QPrinter &drucker) override
    {
        QPrintDialog dialog(&drucker, eltern ? eltern : elternfenster());
        return dialog.exec() == QDialog::Accepted;
    }

    void ergebnis(Art art, const QString &zusammenfassung, const QStringList &einzelheiten,
                  const QString &titel) override
    {
        ergebnisfenster(art, zusammenfassung, einzelheiten.join(QLatin1Char('\n')), titel);
    }
};

Dialoge echteDialoge;
// Not owned: whoever sets an Antwortgeber keeps it alive until another one or nullptr is set.
// While this is nullptr, echteDialoge answers.
Antwortgeber *aktuell = nullptr;
// The QPointer turns null by itself when the window is destroyed, so elternfenster() never hands
// out a dead main window.
QPointer<QWidget> hauptfenster;

QString titelOder(const QString &titel)
{
    return titel.isEmpty() ? standardtitel() : titel;
}

} // namespace

// The defaults here and in the next three methods answer as a user who cancels, so a derived
// Antwortgeber overrides only those it needs.
QAction *Antwortgeber::menue(QMenu &, const QPoint &) { return nullptr; }
QColor Antwortgeber::farbe(QWidget *, const QColor &, const QString &) { return {}; }
QString Antwortgeber::ordner(QWidget *, const QString &, const QString &) { return {}; }
bool Antwortgeber::druckereinrichtung(QWidget *, QPrinter &) { return false; }
// Puts summary and details into one text with a blank line between them, so an Antwortgeber that
// handles only meldung() still receives everything.
void Antwortgeber::ergebnis(Art art, const QString &zusammenfassung, const QStringList &einzelheiten,
                            const QString &titel)
{
    meldung(art, zusammenfassung + QStringLiteral("\n\n") + einzelheiten.join(QLatin1Char('\n')), titel);
}

void setzeAntwortgeber(Antwortgeber *antwortgeber) { aktuell = antwortgeber; }
Antwortgeber &antwortgeber() { return aktuell ? *aktuell : echteDialoge; }

QString standardtitel()
{
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Velmor") : name;
}

// While a main window is set, closing the last window does not end the application; passing
// nullptr restores Qt's usual behaviour.
void setzeHauptfenster(QWidget *fenster)
{
    hauptfenster = fenster;
    QApplication::setQuitOnLastWindowClosed(fenster == nullptr);
    if (fenster)
        QObject::connect(fenster, &QObject::destroyed, qApp, [fenster] {
            // When destroyed is emitted the QPointer may already be null, so both states count as
            // this window. If another main window was set meanwhile, it stays. The captured
            // pointer is only compared, never dereferenced.
            if (hauptfenster.isNull() || hauptfenster.data() == fenster)
                setzeHauptfenster(nullptr);
        });
}

// The modal window comes first, because it blocks the others and a message has to appear above it.
// The result can be nullptr, and the dialog then has no parent.
QWidget *elternfenster()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *aktiv = QApplication::activeWindow())
        return aktiv;
    return hauptfenster.data();
}

void info(const QString &text, const QString &titel) { antwortgeber().meldung(Art::Info, text, titelOder(titel)); }
void warnung(const QString &text, const QString &titel) { antwortgeber().meldung(Art::Warnung, text, titelOder(titel)); }
void fehler(const QString &text, const QString &titel) { antwortgeber().meldung(Art::Fehler, text, titelOder(titel)); }

void ergebnis(Art art, const QString &zusammenfassung, const QStringList &einzelheiten, const QString &titel)
{
    // Without details a plain message is enough; in the real dialogs it still moves to the
    // scrolling window when the summary itself is long.
    if (einzelheiten.isEmpty())
        antwortgeber().meldung(art, zusammenfassung, titelOder(titel));
    else
        antwortgeber().ergebnis(art, zusammenfassung, einzelheiten, titelOder(titel));
}

// Turns an exception into the text for the user. A std::runtime_error of the program, such as
// Zutiefverschachtelt, keeps its own message; others, such as std::out_of_range, give a general
// sentence.
QString fehlertext(const std::exception &fehler)
{
    // bad_alloc does not derive from runtime_error and would otherwise end in the general
    // sentence.
    if (dynamic_cast<const std::bad_alloc *>(&fehler)) {
        qWarning("Speichermangel: %s", fehler.what());
        return QStringLiteral("Für diese Aktion reicht der Arbeitsspeicher nicht aus; sie wurde abgebrochen.");
    }
    // The library's own runtime errors; every other runtime_error is one of ours.
    const bool eigener = dynamic_cast<const std::runtime_error *>(&fehler)
                         && !dynamic_cast<const std::system_error *>(&fehler)
                         && !dynamic_cast<const std::range_error *>(&fehler)
                         && !dynamic_cast<const std::overflow_error *>(&fehler)
                         && !dynamic_cast<const std::underflow_error *>(&fehler)
                         && !dynamic_cast<const std::regex_error *>(&fehler);
    if (eigener)
        return QString::fromUtf8(fehler.what());
    // The technical text goes to the log only, since it is not worded for the user.
    qWarning("Unerwarteter Fehler: %s", fehler.what());
    return QStringLiteral("Bei dieser Aktion ist ein unerwarteter Fehler aufgetreten; sie wurde abgebrochen.");
}

void fehler(const std::exception &ausnahme) { fehler(fehlertext(ausnahme)); }
bool frage(const QString &text, const QString &titel) { return antwortgeber().frage(text, titelOder(titel)); }
int zeigeModal(QDialog &fenster) { return antwortgeber().zeigeModal(fenster); }

// Shows the dialog in place of its opener, which is hidden meanwhile. The local object's
// destructor brings the opener back after exec() has returned, and also when an exception leaves
// the function.
int zeigeModalStatt(QDialog &fenster, QWidget *oeffner)
{
    // QWidget's own setVisible: QDialog::setVisible(false) ends the dialog's exec().
    struct Verborgen
    {
        // The opener may be destroyed while the dialog runs; the pointer is then null and nothing
        // is shown again. It also starts as null when the opener was not visible, so a hidden
        // window does not appear afterwards.
        QPointer<QWidget> oeffner;
        ~Verborgen()
        {
            if (oeffner)
                oeffner->QWidget::setVisible(true);
        }
    } verborgen{oeffner && oeffner->isVisible() ? oeffner : nullptr};
    if (verborgen.oeffner)
        verborgen.oeffner->QWidget::setVisible(false);
    return zeigeModal(fenster);
}

int auswahl(const QString &text, const QStringList &beschriftungen, const QString &titel)
{
    return antwortgeber().auswahl(text, titelOder(titel), beschriftungen);
}

QString dateiOeffnen(QWidget *eltern, const QString &titel, const QString &verzeichnis, const QString &filter)
{
    return antwortgeber().dateiOeffnen(eltern, titel, verzeichnis, filter);
}

QString dateiSpeichern(QWidget *eltern, const QString &titel, const QString &verzeichnis, const QString &filter)
{
    return antwortgeber().dateiSpeichern(eltern, titel, verzeichnis, filter);
}

bool oeffneUrl(const QUrl &url) { return antwortgeber().oeffneUrl(url); }
// Goes through oeffneUrl(), so a set Antwortgeber decides the outcome. On failure the user has
// already been told when false comes back, and the caller need not report it again.
bool oeffneDatei(const QString &pfad)
{
    // A document written for the user and not shown would go unnoticed.
    if (oeffneUrl(QUrl::fromLocalFile(pfad)))
        return true;
    fehler(QStringLiteral("Die Datei %1 konnte nicht geöffnet werden: Auf diesem Rechner ist kein Programm für sie "
                          "eingerichtet.")
               .arg(QDir::toNativeSeparators(pfad)));
    return false;
}
QAction *menue(QMenu &menue, const QPoint &position) { return antwortgeber().menue(menue, position); }
QColor farbeWaehlen(QWidget *eltern, const QColor &anfang, const QString &titel)
{
    return antwortgeber().farbe(eltern, anfang, titelOder(titel));
}
QString ordnerWaehlen(QWidget *eltern, const QString &titel, const QString &verzeichnis)
{
    return antwortgeber().ordner(eltern, titel, verzeichnis);
}
bool druckerEinrichten(QWidget *eltern, QPrinter &drucker) { return antwortgeber().druckereinrichtung(eltern, drucker); }

// The dialog is the proxy's parent and deletes it, so the caller has nothing to free.
void Dateidialogeinrichten(QFileDialog &dialog) { dialog.setProxyModel(new DeutscheDateizeiten(&dialog)); }

int starteProgramm(const QString &programm, const QStringList &argumente, bool warten)
{
    return antwortgeber().starteProgramm(programm, argumente, warten);
}

// The limit applies only when waiting; a program started without waiting runs on for as long as it
// likes.
int starteProgramm(const QString &programm, const QStringList &argumente, bool warten, int sekunden)
{
    if (!warten)
        return antwortgeber().starteProgramm(programm, argumente, false);
    return antwortgeber().starteProgrammBegrenzt(programm, argumente, sekunden);
}

// The default ignores the limit and uses the ordinary waiting start, so an Antwortgeber without
// its own time limit has to provide only starteProgramm().
int Antwortgeber::starteProgrammBegrenzt(const QString &programm, const QStringList &argumente, int)
{
    return starteProgramm(programm, argumente, true);
}

} // namespace Meldungen
