#pragma once
// Saturating arithmetic for the record's counters. A save can hold any int, so adding to a
// counter near the end of the range must stop there, not wrap (signed overflow is undefined
// and a wrapped balance would be saved negative).
#include <climits>

struct Counter {
    static int add(int a, long long b) {
        const long long v = static_cast<long long>(a) + b;
        return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    }
    // a * b, saturating (a ×3 collection of a huge waiting yield, a late sign-in cycle).
    static int mul(long long a, long long b) {
        const long long lim = INT_MAX;
        if (a == 0 || b == 0) return 0;
        const bool negative = (a < 0) != (b < 0);
        const long long ua = a < 0 ? -a : a, ub = b < 0 ? -b : b;
        if (ua > lim / ub) return negative ? INT_MIN : INT_MAX;
        return static_cast<int>(negative ? -(ua * ub) : ua * ub);
    }
    // field += b, saturating; returns the new value.
    static int addTo(int& field, long long b) { return field = add(field, b); }
    // A whole number of a float clock or measure, within the int range (NaN reads 0).
    static int fromDouble(double v) {
        if (!(v == v)) return 0;
        return v >= static_cast<double>(INT_MAX) ? INT_MAX : v <= static_cast<double>(INT_MIN) ? INT_MIN : static_cast<int>(v);
    }
};
