#pragma once

#include <QtGlobal>

// Whether the platform has a screen a person looks at: not so for Qt's offscreen and minimal
// platforms, where a window that waits for a person would wait for ever.
bool SomebodyCanSeeTheScreen();

enum TCursor { crDefault, crHourGlass, crSQLWait };

// The screen's mouse cursor over every window of the application, as Qt's override cursor:
//   Screen->Cursor = crSQLWait;  ...  Screen->Cursor = crDefault;
// Only the override this object set is touched, so a host's own override survives.
class TScreen {
public:
    static TScreen& Instance();

    class CursorProperty {
    public:
        CursorProperty() = default;
        CursorProperty& operator=(TCursor cursor);
        CursorProperty& operator=(const CursorProperty&) = delete;
        operator TCursor() const { return cursor_; }

    private:
        TCursor cursor_ = crDefault;
    };
    CursorProperty Cursor;

private:
    TScreen() = default;
};

struct ScreenAccessor {
    TScreen* operator->() const { return &TScreen::Instance(); }
};
inline constexpr ScreenAccessor Screen{};

// Sets the cursor for the lifetime of a scope and sets it back to the default when the
// scope ends, by error too.
class CursorGuard {
public:
    explicit CursorGuard(TCursor cursor) { Screen->Cursor = cursor; }
    ~CursorGuard() { Screen->Cursor = crDefault; }
    Q_DISABLE_COPY_MOVE(CursorGuard)
};
