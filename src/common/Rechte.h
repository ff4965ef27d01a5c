#pragma once
// The write rights of the logged-in user, one check per module. Every command
// that changes data asks the check of its module before it writes, whatever
// starts it (button, menu, popup, drag and drop, double click, key); the
// windows enable their writing commands by the same answer. The rights
// themselves are the flags the login puts into Globalkonfig (a superuser gets
// them all); the settings are never written from a guide's account.

enum class Modul {
    Fuehrungen,      // tours, topics, guides and their plans
    Fuehrungsbuero,  // the same, by the office's staff only (never a guide's account):
                     // mass changes, invoice runs, the guides' records
    Raeume,          // rooms and room bookings
    Adressen,        // addresses, contacts, distribution lists
    Aktivitaeten,    // the activities board
    Infos,           // the info board
    Technik,         // technical orders
    Konfiguration,   // the settings window
    Verwaltung,      // users, database tools, the whole change history: superusers only
};

// Whether the user may write in the module; asks nothing.
bool Schreibrecht(Modul modul);
// The same for a command about to write: without the right the user is told
// "Sie haben keine Schreibrechte." and false comes back.
bool Schreibrechtpruefen(Modul modul);
