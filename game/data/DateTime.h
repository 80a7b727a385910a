#pragma once
// A date-time on the 0001-01-01 calendar in ticks of 100 ns, as the save file and the daily
// features count it. `kind` says whose clock the ticks are on.
#include <cstdint>
#include <string>

struct DateTime {
    enum class Kind { Unspecified, Local, Utc };
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86400 * TicksPerSecond;

    int64_t ticks = 0;
    Kind kind = Kind::Unspecified;

    // 9999-12-31T23:59:59.9999999, the last moment the save's date form can write.
    static constexpr int64_t MaxTicks = 3155378975999999999LL;

    static DateTime MinValue() { return {}; }
    static DateTime MaxValue() { return {MaxTicks, Kind::Unspecified}; }
    // The same moment held inside the calendar's range (conversions and offsets never leave it).
    DateTime Clamped() const { return {ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks, kind}; }
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int64_t fractionTicks = 0, Kind kind = Kind::Local);
    // The device clock (local) and the same moment in UTC.
    static DateTime NowLocal();
    static DateTime NowUtc();
    // Seconds east of UTC of the device's time zone at this local (or UTC) moment.
    static int LocalOffsetSeconds(const DateTime& at);

    void ToCivil(int& year, int& month, int& day, int& hour, int& minute, int& second,
                 int64_t& fractionTicks) const;
    DateTime AddSeconds(double s) const;
    DateTime ToLocal() const;
    DateTime ToUtc() const;
    // "yyyy-MM-dd HH:mm:ss"
    std::string Format() const;
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(ticks - earlier.ticks) / TicksPerSecond;
    }
    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
    bool operator<(const DateTime& o) const { return ticks < o.ticks; }
};
