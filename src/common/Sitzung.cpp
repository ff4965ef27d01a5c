/*
 * Defines the session's login flag; the program starts logged out.
 */
#include "common/Sitzung.h"

bool Benutzerangemeldet = false;
