#pragma once
// Program-wide state of the running session.

// True once a user has logged in: set by the login, cleared when the
// connection test fails; read by the main window, its timer and the data module.
extern bool Benutzerangemeldet;
