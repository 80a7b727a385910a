#pragma once
// A container or text that can also be null, as the save file distinguishes: an old or
// hand-edited save may carry null (or miss the member), and a record written back keeps it.
// Anything put into it makes it non-null again.
#include <initializer_list>
#include <type_traits>
#include <utility>

template <class T>
struct Nullable : T {
    Nullable() = default;
    Nullable(const T& v) : T(v) {}
    Nullable(T&& v) : T(std::move(v)) {}
    template <class... A>
        requires(sizeof...(A) > 0 && std::is_constructible_v<T, A...>)
    Nullable(A&&... a) : T(std::forward<A>(a)...) {}

    template <class U>
        requires(!std::is_same_v<std::remove_cvref_t<U>, Nullable> && std::is_assignable_v<T&, U>)
    Nullable& operator=(U&& v) {
        T::operator=(std::forward<U>(v));
        null_ = false;
        return *this;
    }
    Nullable& operator=(std::initializer_list<typename T::value_type> v) {
        T::operator=(T(v));
        null_ = false;
        return *this;
    }

    static Nullable makeNull() {
        Nullable n;
        n.null_ = true;
        return n;
    }
    void setNull() {
        T::clear();
        null_ = true;
    }
    // Null only while nothing was put in.
    bool isNull() const { return null_ && this->empty(); }

private:
    bool null_ = false;
};
