#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace lekhora::host {

// The outcome of a request: a value, or an error message. Services and stores hand these to the
// callbacks of asynchronous requests; nothing is thrown across the engine boundary.
template <class T>
class Result {
public:
    static Result success(T value)
    {
        Result r;
        r.value_ = std::move(value);
        return r;
    }
    static Result failure(QString error)
    {
        Result r;
        r.error_ = std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    T valueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }
    const QString& error() const { return error_; }

private:
    std::optional<T> value_;
    QString error_;
};

template <>
class Result<void> {
public:
    static Result success() { return Result(true, {}); }
    static Result failure(QString error) { return Result(false, std::move(error)); }

    bool ok() const { return ok_; }
    const QString& error() const { return error_; }

private:
    Result(bool ok, QString error) : ok_(ok), error_(std::move(error)) {}
    bool ok_ = false;
    QString error_;
};

} // namespace lekhora::host
