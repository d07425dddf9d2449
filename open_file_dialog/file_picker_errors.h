#pragma once

#include <QString>
#include <stdexcept>

namespace dorvane::open_file_dialog {

// The package's failures. Each carries the text that reaches the caller;
// what() is the same text in UTF-8.
class FilePickerError : public std::runtime_error {
public:
    explicit FilePickerError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// An operation that the installed implementation does not offer (the default
// one has no dialog at all).
class UnimplementedError : public FilePickerError {
public:
    using FilePickerError::FilePickerError;
};

// A value the operation does not accept (an empty path, no implementation).
class ArgumentError : public FilePickerError {
public:
    using FilePickerError::FilePickerError;
};

// The system dialog could not be started at all (its library or entry point is
// missing). A dialog the user cancels is no error.
class FileDialogError : public FilePickerError {
public:
    using FilePickerError::FilePickerError;
};

// A picked file that cannot be read: gone, no access, or not a regular file.
class FileReadException : public FilePickerError {
public:
    FileReadException(const QString& path, const QString& reason)
        : FilePickerError(QStringLiteral("Cannot read file '%1': %2").arg(path, reason)),
          m_path(path),
          m_reason(reason) {}

    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

}  // namespace dorvane::open_file_dialog
