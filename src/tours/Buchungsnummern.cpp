#include "tours/Buchungsnummern.h"

#include "data/IniDatei.h"
#include "data/Tools.h"

namespace {
const QString abschnitt = QStringLiteral("Buchungsnr");
}

void Buchungsnummerladen()
{
    const IniDatei ini(Konfigurationsdatei());
    Globalkonfig.buchungsnrautomatisch = ini.readBool(abschnitt, QStringLiteral("automatisch"), false);
    Globalkonfig.buchungsnr = ini.readInteger(abschnitt, QStringLiteral("Buchungsnr"), 0);
    Globalkonfig.buchungsnrtrenner = ini.readInteger(abschnitt, QStringLiteral("Trenner"), 3);
    Globalkonfig.buchungsnrjahr = ini.readInteger(abschnitt, QStringLiteral("Jahr"), 2);
}

bool Buchungsnummerspeichern()
{
    IniDatei ini(Konfigurationsdatei());
    ini.beginUpdate();
    ini.writeBool(abschnitt, QStringLiteral("automatisch"), Globalkonfig.buchungsnrautomatisch);
    ini.writeInteger(abschnitt, QStringLiteral("Buchungsnr"), Globalkonfig.buchungsnr);
    ini.writeInteger(abschnitt, QStringLiteral("Trenner"), Globalkonfig.buchungsnrtrenner);
    ini.writeInteger(abschnitt, QStringLiteral("Jahr"), Globalkonfig.buchungsnrjahr);
    return ini.endUpdate();
}
