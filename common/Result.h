#pragma once

#include "common/Failure.h"

#include <optional>
#include <utility>
#include <variant>

// The one way a failure travels, from the file system up to the window
// that tells the user: a value, or the Failure that kept it from being
// made. A caller either handles the failure or hands it on
// (`return result.failure();`); a window's handler shows it.
template <typename T> class Result;

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)) {}

    bool ok() const { return !m_failure; }
    explicit operator bool() const { return ok(); }
    const Failure& failure() const { return *m_failure; }

private:
    std::optional<Failure> m_failure;
};

// A step that makes nothing but may fail.
using Status = Result<void>;

template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Failure& failure() const { return std::get<1>(m_state); }
    // Whether it failed, the value left out.
    Result<void> status() const;

private:
    std::variant<T, Failure> m_state;
};

template <typename T> Status Result<T>::status() const {
    return ok() ? Status() : Status(failure());
}
