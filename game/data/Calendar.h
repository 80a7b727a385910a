#pragma once
// The one calendar of the daily rewards: today's day number and the rule that turns a day mark
// of the record (the day a reward was last given) into "open today" or "closed".
//
// Each calendar day opens once: a reward is open when today is later than its mark. A clock
// moved back never opens a day again. When the mark is ahead of the clock by one day (the
// clock set back across one midnight, a trip west) it is kept, so that day stays closed when
// the clock comes back to it. When it is ahead by more, it came from a clock that ran ahead
// (a wrong year): it comes down to today, which stays closed, and rewards open again on the
// next real day instead of waiting for that far day.
#include "game/data/DateTime.h"
#include "game/data/UserData.h"

class Calendar {
public:
    // The day number of a moment (whole days since 0001-01-01 on its own clock).
    static int DayOf(const DateTime& t);
    static int Today();
    // How far ahead of the clock a mark may be and still be kept.
    static constexpr int keptAhead = 1;
    // The mark as it stands against today (see above).
    static int Settle(int mark, int today);
    static bool Opens(int mark, int today) { return today > Settle(mark, today); }
    // Brings every daily mark of the record in line with today's clock: the login day, the
    // island income day and the free-video refill day.
    static void SettleRecord(UserData& ud, const DateTime& now);
    // The free videos of the day: refilled once a calendar day. True when refilled now.
    static bool RefillLookVideo(UserData& ud, const DateTime& now, int perDay);
    // Seconds from `now` to the next local midnight (1..86400).
    static int SecondsToMidnight(const DateTime& now);
};
