#pragma once

#include <QString>

#include "app/core/domain/quote.h"

namespace dorvane::test {

class AppWorld;

// A business's data after years of work, written to the real store for the
// signed-in member's organisation of `world`.

// `count` open reminders "Fiyatlanacak iş 0", "… 1", … due a minute apart
// from three days on, each with a customer and a note.
void addOpenReminders(AppWorld& world, int count);

// A stored quote of `lines` lines (distinct names, a description each), as
// the repository creates it.
app::Quote addLongQuote(AppWorld& world, int lines);

}  // namespace dorvane::test
