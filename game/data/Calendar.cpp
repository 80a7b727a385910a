/*
 * Turns moments into day numbers and settles the record's day marks against today before a refill
 * is decided.
 */
#include "game/data/Calendar.h"

#include "game/data/Fun.h"

int Calendar::DayOf(const DateTime& t) { return Fun::TimeCycle(t, 86400); }

int Calendar::Today() { return DayOf(Fun::Now()); }

int Calendar::Settle(int mark, int today) {
    // Widened so that subtracting from an extreme mark cannot overflow. With today 100, mark 101
    // stays and 102 becomes 100.
    return static_cast<long long>(mark) - today > keptAhead ? today : mark;
}

void Calendar::SettleRecord(UserData& ud, const DateTime& now) {
    const int today = DayOf(now);
    ud.lastDay = Settle(ud.lastDay, today);
    if (ud.lastislandDay != 0) ud.lastislandDay = Settle(ud.lastislandDay, today);
    if (Settle(DayOf(ud.nLastUserTime), today) != DayOf(ud.nLastUserTime)) ud.nLastUserTime = now;
}

bool Calendar::RefillLookVideo(UserData& ud, const DateTime& now, int perDay) {
    SettleRecord(ud, now);
    if (!Opens(DayOf(ud.nLastUserTime), DayOf(now))) return false;
    ud.nLastUserTime = now;
    ud.nLookVideo = perDay;
    return true;
}

int Calendar::SecondsToMidnight(const DateTime& now) {
    const int64_t intoDay = now.ticks % DateTime::TicksPerDay;
    // Rounds up: one tick before midnight gives 1, and midnight itself a full day.
    return static_cast<int>((DateTime::TicksPerDay - intoDay + DateTime::TicksPerSecond - 1) / DateTime::TicksPerSecond);
}
