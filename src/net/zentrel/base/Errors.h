#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Zentrel {

/// The base of every error that the framework throws: a message and, optionally, what caused it.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message = "The operation failed.", std::exception_ptr inner = nullptr)
        : std::runtime_error(message), InnerException(std::move(inner)) {}

    std::exception_ptr InnerException;
};

class ArgumentException : public Exception {
public:
    explicit ArgumentException(const std::string& message = "An argument is invalid.", std::string paramName = {})
        : Exception(message), ParamName(std::move(paramName)) {}

    std::string ParamName;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(const std::string& paramName = {}, const std::string& message = {})
        : ArgumentException(message.empty() ? "An argument is missing: " + paramName : message, paramName) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(const std::string& paramName = {}, const std::string& message = {})
        : ArgumentException(message.empty() ? "An argument is out of range: " + paramName : message, paramName) {}
};

class IndexOutOfRangeException : public Exception {
    using Exception::Exception;
};

class InvalidOperationException : public Exception {
    using Exception::Exception;
};

class InvalidCastException : public Exception {
    using Exception::Exception;
};

/// A text that does not read as what it should be.
class FormatException : public Exception {
    using Exception::Exception;
};

class IOException : public Exception {
    using Exception::Exception;
};

/// An error that carries a status code.
class ZentrelException : public Exception {
public:
    using Exception::Exception;
    /// StatusCodes::Unknown, unless a derived error knows better.
    virtual int StatusCode() const;
};

class LockTimeoutException : public Exception {
public:
    explicit LockTimeoutException(const std::string& message = "Timeout waiting for lock",
                                  std::exception_ptr inner = nullptr)
        : Exception(message, std::move(inner)) {}
};

class AsyncResultException : public Exception {
    using Exception::Exception;
};

class AsyncResultStateException : public AsyncResultException {
    using AsyncResultException::AsyncResultException;
};

}  // namespace Zentrel
