#pragma once
// Database failures keep the server's code and message (ORA-20001: ...), so the error form can
// translate them and copy the technical text.
#include <QString>
#include <stdexcept>

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &Message() const { return m_message; }

private:
    QString m_message;
};

class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(const QString &message, int errorCode = 0)
        : Exception(message), m_code(errorCode) {}
    int ErrorCode() const { return m_code; }  // the ORA number, 0 when not a server error

private:
    int m_code;
};

// Raised by Abort(): stops the current action without any message.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

[[noreturn]] inline void Abort() { throw EAbort(); }
