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
    // field += b, saturating; returns the new value.
    static int addTo(int& field, long long b) { return field = add(field, b); }
    // A whole number of a float clock or measure, within the int range (NaN reads 0).
    static int fromDouble(double v) {
        if (!(v == v)) return 0;
        return v >= static_cast<double>(INT_MAX) ? INT_MAX : v <= static_cast<double>(INT_MIN) ? INT_MIN : static_cast<int>(v);
    }
};
