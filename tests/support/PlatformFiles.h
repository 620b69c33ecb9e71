#pragma once
// Where the file layer differs between systems: the words of its errors
// (Windows words them itself, and Wine in words of its own) and, on
// Windows, a file that another program holds open.
#include <QString>

#ifdef Q_OS_WIN
#include <QDir>

#include <qt_windows.h>
#endif

namespace platformfiles {

// The file layer's text (or its start) for a file that does not exist.
inline QString missingFileText() {
#ifdef Q_OS_WIN
    return qt_error_string(ERROR_FILE_NOT_FOUND);
#else
    return QStringLiteral("No such file");
#endif
}

#ifdef Q_OS_WIN

// While alive, holds path open as another program would: with access (such
// as GENERIC_READ | GENERIC_WRITE) and letting others do only what sharing
// allows (FILE_SHARE_READ | FILE_SHARE_WRITE: an editor that lets the file be
// read and written but not deleted or replaced; 0: nothing at all).
class HeldOpen {
public:
    HeldOpen(const QString& path, DWORD access, DWORD sharing)
        : m_handle(CreateFileW(
              reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), access,
              sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldOpen() {
        if (isOpen())
            CloseHandle(m_handle);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

// The system's text for a Windows error code, as the file layer reports it.
inline QString systemText(DWORD code) {
    return qt_error_string(int(code));
}

#endif // Q_OS_WIN

} // namespace platformfiles
