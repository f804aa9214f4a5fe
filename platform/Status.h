#pragma once

#include <QString>

namespace platform {

// Outcome of an operation that can fail; the error text is meant for the status line.
class [[nodiscard]] Status {
  public:
    static Status success() { return Status(); }
    static Status failure(QString error) { return Status(std::move(error)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return error_; }

  private:
    Status() = default;
    explicit Status(QString error) : failed_(true), error_(std::move(error)) {}

    bool failed_ = false;
    QString error_;
};

}  // namespace platform
