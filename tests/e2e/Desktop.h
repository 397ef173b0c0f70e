#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

struct _XDisplay;

// A real X server of the test's own (Xvfb on a free display number, no TCP, a private
// authority file) with a small window manager, so windows get focus and stack as on a
// workstation. The test acts on it only as a person would: key presses and clicks through
// XTest (xdotool), and it looks at it from outside: window titles and whole-screen pictures.
class Desktop {
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // ":N", and the environment a program started on this desktop needs.
    QString Display() const { return display_; }
    QProcessEnvironment Environment() const;

    // An X window, by its id.
    using Window = unsigned long;
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // The visible windows whose title matches the regular expression.
    QList<Window> WindowsNamed(const QString& pattern) const;
    // Polls until a visible window's title matches and answers it; a failed test (with a
    // picture of the screen) when none shows before the deadline.
    Window WaitForWindow(const QString& pattern, std::chrono::milliseconds deadline = std::chrono::seconds(20));
    // Polls until no visible window's title matches.
    void WaitUntilGone(const QString& pattern, std::chrono::milliseconds deadline = std::chrono::seconds(20));
    // Polls until the window that has the keyboard focus is one whose title matches.
    Window WaitForFocus(const QString& pattern, std::chrono::milliseconds deadline = std::chrono::seconds(20));
    QString FocusedWindowName() const;
    QString NameOf(Window window) const;
    Geometry GeometryOf(Window window) const;

    // Keys by xdotool's names, one chord per argument ("ctrl+s", "Return", "F3").
    void Key(const QStringList& chords);
    void Key(const QString& chord) { Key(QStringList{chord}); }
    // Types the text as a person would, key by key.
    void Type(const QString& text);
    // A left click (two with `twice`) at a point given in the window's client coordinates.
    void Click(Window window, int x, int y, bool twice = false);
    // A click with a key held down (xdotool's modifier names: "ctrl").
    void ClickWith(const QString& modifier, Window window, int x, int y, bool twice = false);

    // The whole screen.
    QImage Picture() const;
    // The whole screen once it stopped changing (windows painted), or after 3 seconds.
    QImage SettledPicture() const;
    // Saves the whole screen as `name`.png in the pictures folder and answers the file's path.
    QString SavePicture(const QString& name) const;
    static QString PicturesFolder();

    // Polls `condition` every 100 ms until it holds or the deadline passes.
    static bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline);

private:
    QString XdoTool(const QStringList& arguments) const;
    void StartServer();
    void MapAccentedLetters();
    void StartWindowManager();

    QString display_;
    QString authority_;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> windowManager_;
    _XDisplay* connection_ = nullptr;
};
