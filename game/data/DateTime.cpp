/*
 * Converts between tick counts, calendar fields and the device's time zone. Calendar work goes
 * through a day number counted from 0001-01-01, with daysFromCivil and civilFromDays as inverses
 * of each other. Zone work shifts ticks to Unix seconds and asks the C library for the offset at
 * that moment. ToLocal, ToUtc and AddSeconds hold their results between 0 and MaxTicks, while
 * FromCivil does not check its fields.
 */
#include "game/data/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {
// Days from 0001-01-01 to y-m-d on the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so the leap day falls at the end of the year and the month
    // formula needs no leap case. January and February belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day within the March-based year: 1 April has month index 1, and (153 + 2) / 5 gives 31, the
    // length of March.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 719162;  // 719162 = days from 0001-01-01 to 1970-01-01
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z -= 719162;
    z += 719468;
    // A 400-year era has 146097 days. Negative day numbers are shifted first, because integer
    // division rounds towards zero and the era has to round down.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr int64_t UnixEpochTicks = 719162LL * DateTime::TicksPerDay;

int offsetAtUnix(time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return static_cast<int>(tm.tm_gmtoff);
}
}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int64_t fractionTicks, Kind kind) {
    const int64_t days = daysFromCivil(year, month, day);
    return {days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond + fractionTicks, kind};
}

void DateTime::ToCivil(int& year, int& month, int& day, int& hour, int& minute, int& second,
                       int64_t& fractionTicks) const {
    int64_t days = ticks / TicksPerDay;
    int64_t rest = ticks % TicksPerDay;
    // Division rounds towards zero, so a negative count borrows a day: -1 tick becomes day -1 at
    // 23:59:59 with 9999999 ticks left over.
    if (rest < 0) {
        rest += TicksPerDay;
        --days;
    }
    civilFromDays(days, year, month, day);
    const int64_t secs = rest / TicksPerSecond;
    fractionTicks = rest % TicksPerSecond;
    hour = static_cast<int>(secs / 3600);
    minute = static_cast<int>(secs % 3600 / 60);
    second = static_cast<int>(secs % 60);
}

DateTime DateTime::NowUtc() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t t100 = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return {UnixEpochTicks + t100, Kind::Utc};
}

DateTime DateTime::NowLocal() { return NowUtc().ToLocal(); }

int DateTime::LocalOffsetSeconds(const DateTime& at) {
    if (at.kind == Kind::Utc) return offsetAtUnix(static_cast<time_t>((at.ticks - UnixEpochTicks) / TicksPerSecond));
    // Local wall time: the offset that maps back to it (try the offset of the naive guess twice).
    time_t guess = static_cast<time_t>((at.ticks - UnixEpochTicks) / TicksPerSecond);
    // The first offset reads the wall time as if it were UTC; the second is taken at the corrected
    // moment. Wall time 12:00 at two hours east is looked up at 12:00 UTC, then at 10:00 UTC.
    int off = offsetAtUnix(guess);
    off = offsetAtUnix(guess - off);
    return off;
}

DateTime DateTime::ToLocal() const {
    if (kind == Kind::Local) return *this;
    // An Unspecified time is read as UTC here, whereas ToUtc reads it as local wall time.
    const int off = LocalOffsetSeconds({ticks, Kind::Utc});
    return DateTime{ticks + off * TicksPerSecond, Kind::Local}.Clamped();
}

DateTime DateTime::ToUtc() const {
    if (kind == Kind::Utc) return *this;
    const int off = LocalOffsetSeconds(*this);
    return DateTime{ticks - off * TicksPerSecond, Kind::Utc}.Clamped();
}

DateTime DateTime::AddSeconds(double s) const {
    const double t = static_cast<double>(ticks) + s * TicksPerSecond;
    // NaN leaves the time as it is. The range tests come before the cast, since casting a double
    // outside int64_t is undefined.
    if (!(t == t)) return *this;
    if (t <= 0) return {0, kind};
    if (t >= static_cast<double>(MaxTicks)) return {MaxTicks, kind};
    return {static_cast<int64_t>(t), kind};
}

std::string DateTime::Format() const {
    int y, mo, d, h, mi, s;
    int64_t f;
    ToCivil(y, mo, d, h, mi, s, f);
    char buf[80];  // room for any int in every field, so nothing can be cut
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return buf;
}
