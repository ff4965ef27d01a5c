#pragma once
// Stored form of user passwords: an Argon2id hash string (salt and
// parameters included) of the password with the letters a to z upper-cased,
// so that passwords are compared without regard to the case of those letters;
// umlauts and other letters keep their case. Earlier installations stored
// passwords as plain text; such a value is still accepted and should be
// replaced by the hashed form at the next successful login.

#include <QString>

// The hashed form of the password. Throws std::runtime_error when the hash
// cannot be computed (out of memory); an empty result never occurs.
QString Kennworthashbilden(const QString &klartext);

// True when the stored value is a well-formed hash in the form above.
bool Kennworthashist(const QString &gespeichert);

// Whether the entry matches the stored value: a hash is verified; any other
// value is plain text of an earlier installation and matches when it equals
// the entry after upper-casing a to z (compared in a time that tells nothing
// about the stored text). An empty stored value therefore matches the empty
// entry only.
bool Kennwortpruefen(const QString &eingabe, const QString &gespeichert);

// True when a stored value that matched should be replaced by
// Kennworthashbilden(entry): plain text, or a hash with outdated parameters.
bool Kennwortneuhashen(const QString &gespeichert);

// For a login name that no user has: verifies the entry against a fixed hash
// of the same cost as a real one, so that the answer time does not tell which
// names exist. The outcome does not matter.
void Kennwortscheinpruefen(const QString &eingabe);
// That fixed hash (for tests: it must have the current parameters).
QString Scheinkennworthash();
