#pragma once
// After a committed change the datasets over the changed tables are read
// again (after a rollback as well). A read that fails then is a failed
// refresh, never a failure of the change: the user is told once that the list
// could not be read anew, and the dataset is read again at the next refresh after a
// commit (a table dataset whose read failed reads again at its next move in
// any case). `offen` says what becomes of a pending edit of one of them:
// given up (Verwerfen), or kept, the dataset then being left as it is (Behalten).
// True when every dataset was read.

#include <functional>
#include <initializer_list>

class Datenmenge;

enum class Nachabschluss { Verwerfen, Behalten };
bool Nachabschlussneulesen(std::initializer_list<Datenmenge *> mengen,
                           Nachabschluss offen = Nachabschluss::Verwerfen);

// Another read after a committed change (a post's row read back, the cursor
// moved to the saved row, a range lifted): its failure is a failed refresh of
// the datasets, told as above, and they are read again at the next refresh
// after a commit. True when the read succeeded.
bool Nachabschlusslesen(std::initializer_list<Datenmenge *> mengen, const std::function<void()> &lesen);
