#pragma once

#include <QString>

namespace lekhora::typing {

// A text, or the fixed message saying why it could not be made.
struct TextResult {
    QString text;
    QString error;  // empty on success

    bool ok() const { return error.isEmpty(); }
    static TextResult success(QString value) { return {std::move(value), {}}; }
    static TextResult failure(QString message) { return {{}, std::move(message)}; }
};

} // namespace lekhora::typing
