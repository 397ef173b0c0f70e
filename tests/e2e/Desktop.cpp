/*
 * Runs a private X server with a window manager for end-to-end tests, sends it input through
 * xdotool and reads its screen over an Xlib connection. Construction goes in a fixed order: the
 * server yields display_, authority_ and connection_, the keyboard is extended over that
 * connection, and then the window manager starts as a client. Window queries and input each launch
 * a short xdotool process with Environment(), so what persists between calls lives in the X
 * server. The waiting methods repeat such queries through PollUntil; when a wait for a window or
 * for focus runs out, it saves a picture, records a test failure and throws.
 */
#include "Desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>
#include <utility>

namespace {

// Throws when the program cannot be started or runs past 30 seconds; a nonzero exit still returns
// whatever was printed.
QString Run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        throw std::runtime_error((program + QStringLiteral(" did not finish: ") + arguments.join(u' ')).toStdString());
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// xdotool matches titles byte by byte in the C locale, where an accented letter of a UTF-8
// title matches no dot: each run of them is matched by ".*" instead.
QString XdoPattern(const QString& pattern) {
    // "Aferição" becomes "Aferi.*o": ç adds ".*", and ã adds nothing because the text already ends
    // with it.
    QString bytewise;
    for (const QChar c : pattern) {
        if (c.unicode() < 0x80)
            bytewise += c;
        else if (!bytewise.endsWith(QLatin1String(".*")))
            bytewise += QLatin1String(".*");
    }
    return bytewise;
}

// Either the lock file or the socket is enough to count the number as taken, so one left behind by
// a dead server is skipped too.
bool DisplayInUse(int number) {
    return QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
           QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number));
}

}  // namespace

Desktop::Desktop() {
    StartServer();
    MapAccentedLetters();
    StartWindowManager();
}

Desktop::~Desktop() {
    // The connection goes first, while the server still runs: Xlib's default handler for a lost
    // connection ends the whole process.
    if (connection_)
        XCloseDisplay(connection_);
    // The window manager is a client of the server, so it is stopped before it. Each gets five
    // seconds to end by itself before it is killed.
    for (auto* process : {windowManager_.get(), server_.get()}) {
        if (!process)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    QFile::remove(authority_);
}

// Xvfb takes the first free number from 90 on; one started by a parallel suite at the same
// moment makes ours exit at once, and the next number is tried.
void Desktop::StartServer() {
    // The process id in the name gives test processes running side by side different authority
    // files.
    authority_ = QDir::temp().filePath(QStringLiteral("talix-e2e-%1.xauth").arg(QCoreApplication::applicationPid()));
    for (int number = 90; number < 190 && !connection_; ++number) {
        if (DisplayInUse(number))
            continue;
        const QString display = QStringLiteral(":%1").arg(number);
        // Drops the entry of a failed earlier attempt, so the file names just the display now
        // being tried.
        QFile::remove(authority_);
        // The "." is xauth's short form for MIT-MAGIC-COOKIE-1, whose key is 128 bits: the number
        // is padded with zeros to 32 hexadecimal digits.
        Run(QStringLiteral("xauth"), {QStringLiteral("-f"), authority_, QStringLiteral("add"), display,
                                     QStringLiteral("."), QStringLiteral("%1").arg(qHash(authority_) | 1, 32, 16, QLatin1Char('0'))},
            QProcessEnvironment::systemEnvironment());
        // On a retry this assignment destroys the previous QProcess, which also ends its server if
        // that is still running.
        server_ = std::make_unique<QProcess>();
        server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // With -noreset the server keeps its state, the keyboard map included, when its last
        // client disconnects.
        server_->start(QStringLiteral("Xvfb"), {display, QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                                QStringLiteral("tcp"), QStringLiteral("-auth"), authority_,
                                                QStringLiteral("-noreset")});
        if (!server_->waitForStarted(10000))
            throw std::runtime_error("Xvfb cannot be started: is the xvfb package installed?");
        // A started process does not accept connections yet, so opening is retried. The condition
        // also holds when the server has exited, leaving connection_ null: a lost number then
        // moves on to the next at once instead of using up the ten seconds.
        PollUntil(
            [&] {
                if (server_->state() == QProcess::NotRunning)
                    return true;
                // XOpenDisplay runs inside this process and finds the authority file through this
                // process's own environment, so the variable must be set before the call.
                qputenv("XAUTHORITY", authority_.toLocal8Bit());
                connection_ = XOpenDisplay(display.toLocal8Bit().constData());
                return connection_ != nullptr;
            },
            std::chrono::seconds(10));
        if (connection_)
            display_ = display;
    }
    if (!connection_)
        throw std::runtime_error("no X server could be started on displays :90 to :189");
}

// Xvfb's keyboard has no accented letters. xdotool types a missing letter by binding it to a
// spare key for a moment, and a program that reads the new keyboard map after that key's
// press drops the letter. Bound here, before any program starts, they are simply keys.
void Desktop::MapAccentedLetters() {
    // Each pair shares one key: the first symbol is typed plain, the second with Shift.
    static const char* const pairs[][2] = {{"aacute", "Aacute"}, {"agrave", "Agrave"}, {"acircumflex", "Acircumflex"},
                                           {"atilde", "Atilde"}, {"eacute", "Eacute"}, {"ecircumflex", "Ecircumflex"},
                                           {"iacute", "Iacute"}, {"oacute", "Oacute"}, {"ocircumflex", "Ocircumflex"},
                                           {"otilde", "Otilde"}, {"uacute", "Uacute"}, {"udiaeresis", "Udiaeresis"},
                                           {"ccedilla", "Ccedilla"}};
    int first = 0, last = 0, perKey = 0;
    XDisplayKeycodes(connection_, &first, &last);
    // The map is one flat array with perKey symbols for each keycode, starting at `first`. With
    // first 8 and perKey 7, the symbols of keycode 10 begin at index (10 - 8) * 7 = 14.
    KeySym* map = XGetKeyboardMapping(connection_, first, last - first + 1, &perKey);
    const auto isSpare = [&](int keycode) {
        for (int i = 0; i < perKey; ++i)
            if (map[(keycode - first) * perKey + i] != NoSymbol)
                return false;
        return true;
    };
    int keycode = last;
    // The search runs down from the highest keycode and steps past every key it binds. That is
    // what keeps a key from being bound twice, since the map is a snapshot from before the
    // changes.
    for (const auto& pair : pairs) {
        while (keycode >= first && !isSpare(keycode))
            --keycode;
        if (keycode < first)
            throw std::runtime_error("the X server's keyboard has no spare keys for accented letters");
        KeySym symbols[2] = {XStringToKeysym(pair[0]), XStringToKeysym(pair[1])};
        XChangeKeyboardMapping(connection_, keycode--, 2, symbols, 1);
    }
    XFree(map);
    // Xlib buffers requests; XSync waits until the server has handled them, so the window manager
    // already starts with the extended keyboard.
    XSync(connection_, False);
}

// A plain X server gives the keyboard to whatever window lies under the pointer and places
// every window at its own idea of a position; a window manager gives the focus to the window
// clicked or newly shown, and stacks dialogs over their parents, as a workstation does.
void Desktop::StartWindowManager() {
    const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (manager.isEmpty())
        throw std::runtime_error("openbox is not installed (scripts/setup installs it)");
    windowManager_ = std::make_unique<QProcess>();
    windowManager_->setProcessEnvironment(Environment());
    windowManager_->setStandardOutputFile(QProcess::nullDevice());
    windowManager_->setStandardErrorFile(QProcess::nullDevice());
    windowManager_->start(manager, {QStringLiteral("--sm-disable")});
    if (!windowManager_->waitForStarted(10000))
        throw std::runtime_error("the window manager cannot be started");
    // It is running once it has claimed the root window for the desktop's hints.
    const bool managing = PollUntil(
        [&] { return !XdoTool({QStringLiteral("get_desktop")}).isEmpty(); }, std::chrono::seconds(10));
    if (!managing)
        throw std::runtime_error("the window manager did not start managing the screen");
}

QProcessEnvironment Desktop::Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("XAUTHORITY"), authority_);
    // The tests themselves may run on another Qt platform or in a Wayland session; a program
    // inheriting either variable could open its windows somewhere other than this X server.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

// Only standard output is returned. When xdotool finds nothing it prints nothing there, which
// callers read as an empty list or, through toULong, as window 0.
QString Desktop::XdoTool(const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(30000))
        throw std::runtime_error("xdotool did not finish");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QList<Desktop::Window> Desktop::WindowsNamed(const QString& pattern) const {
    QList<Window> windows;
    const QString ids = XdoTool(
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), XdoPattern(pattern)});
    for (const QString& id : ids.split(u'\n', Qt::SkipEmptyParts))
        windows.append(id.toULong());
    return windows;
}

Desktop::Window Desktop::WaitForWindow(const QString& pattern, std::chrono::milliseconds deadline) {
    Window found = 0;
    PollUntil(
        [&] {
            const QList<Window> windows = WindowsNamed(pattern);
            // Zero stands for no window. When several titles match, the last id xdotool listed is
            // taken.
            found = windows.isEmpty() ? 0 : windows.last();
            return found != 0;
        },
        deadline);
    if (!found) {
        const QString picture = SavePicture(QStringLiteral("missing-window"));
        // ADD_FAILURE only records the failure and lets the code run on; the exception after it is
        // what leaves the test.
        ADD_FAILURE() << "no window titled /" << pattern.toStdString() << "/ showed; the screen: " << picture.toStdString();
        throw std::runtime_error("window missing");
    }
    return found;
}

void Desktop::WaitUntilGone(const QString& pattern, std::chrono::milliseconds deadline) {
    // This holds at once if the window never showed, so wait for the window first when its closing
    // is what the test is about.
    if (!PollUntil([&] { return WindowsNamed(pattern).isEmpty(); }, deadline)) {
        const QString picture = SavePicture(QStringLiteral("window-left-open"));
        ADD_FAILURE() << "the window titled /" << pattern.toStdString() << "/ stayed; the screen: " << picture.toStdString();
        throw std::runtime_error("window still open");
    }
}

Desktop::Window Desktop::WaitForFocus(const QString& pattern, std::chrono::milliseconds deadline) {
    // Matched here by Qt on the decoded title, so accented letters in the pattern count exactly,
    // unlike in WindowsNamed.
    const QRegularExpression title(pattern);
    Window focused = 0;
    const bool got = PollUntil(
        [&] {
            // With -f xdotool answers the very window that has the focus, instead of climbing to a
            // parent that has a window class.
            const QString id = XdoTool({QStringLiteral("getwindowfocus"), QStringLiteral("-f")});
            focused = id.toULong();
            return focused != 0 && title.match(NameOf(focused)).hasMatch();
        },
        deadline);
    if (!got) {
        const QString picture = SavePicture(QStringLiteral("focus-elsewhere"));
        ADD_FAILURE() << "the focus is on \"" << FocusedWindowName().toStdString() << "\", not on /"
                      << pattern.toStdString() << "/; the screen: " << picture.toStdString();
        throw std::runtime_error("focus elsewhere");
    }
    return focused;
}

QString Desktop::FocusedWindowName() const {
    return NameOf(XdoTool({QStringLiteral("getwindowfocus"), QStringLiteral("-f")}).toULong());
}

QString Desktop::NameOf(Window window) const {
    return window ? XdoTool({QStringLiteral("getwindowname"), QString::number(window)}) : QString();
}

Desktop::Geometry Desktop::GeometryOf(Window window) const {
    Geometry geometry;
    const QString shell = XdoTool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
    // The output has one NAME=value pair a line: "WIDTH=800" sets width to 800. Lines with other
    // names are passed over, and a field whose line is absent stays 0.
    for (const QString& line : shell.split(u'\n')) {
        const QString value = line.section(u'=', 1);
        if (line.startsWith(QLatin1String("X="))) geometry.x = value.toInt();
        if (line.startsWith(QLatin1String("Y="))) geometry.y = value.toInt();
        if (line.startsWith(QLatin1String("WIDTH="))) geometry.width = value.toInt();
        if (line.startsWith(QLatin1String("HEIGHT="))) geometry.height = value.toInt();
    }
    return geometry;
}

void Desktop::Key(const QStringList& chords) {
    XdoTool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + chords);
}

void Desktop::Type(const QString& text) {
    // The "--" ends the options, so a text that begins with a dash is typed and not read as an
    // option.
    XdoTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("--"), text});
}

void Desktop::Click(Window window, int x, int y, bool twice) { ClickWith(QString(), window, x, y, twice); }

void Desktop::ClickWith(const QString& modifier, Window window, int x, int y, bool twice) {
    XdoTool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window), QString::number(x),
             QString::number(y)});
    // The key stays down in the X server after this xdotool process ends, so the separate click
    // below arrives with the modifier held.
    if (!modifier.isEmpty())
        XdoTool({QStringLiteral("keydown"), modifier});
    // Both clicks of a double click come from one call, 80 ms apart; two calls would add the start
    // of a process to the gap.
    XdoTool({QStringLiteral("click"), QStringLiteral("--repeat"), twice ? QStringLiteral("2") : QStringLiteral("1"),
             QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    if (!modifier.isEmpty())
        XdoTool({QStringLiteral("keyup"), modifier});
}

QImage Desktop::Picture() const {
    // The leading :: picks Xlib's type, which Desktop::Window hides inside the class.
    const ::Window root = DefaultRootWindow(connection_);
    XWindowAttributes attributes;
    XGetWindowAttributes(connection_, root, &attributes);
    XImage* shot = XGetImage(connection_, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!shot)
        return {};
    QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // The low 24 bits are the colour and the alpha byte is forced to opaque: 0x123456 is
        // stored as 0xff123456.
        for (int x = 0; x < attributes.width; ++x)
            line[x] = 0xff000000u | (XGetPixel(shot, x, y) & 0xffffffu);
    }
    XDestroyImage(shot);
    return picture;
}

QString Desktop::PicturesFolder() {
    const QString folder = QStringLiteral(TALIX_E2E_PICTURES);
    QDir().mkpath(folder);
    return folder;
}

QImage Desktop::SettledPicture() const {
    QImage last = Picture();
    PollUntil(
        [&] {
            QThread::msleep(150);
            QImage next = Picture();
            // exchange stores the new picture in `last` and returns the old one; the right side is
            // a reference, so old and new are compared. The first pair is about 150 ms apart,
            // later ones about 250 ms, as PollUntil adds its own pause.
            return std::exchange(last, std::move(next)) == last;
        },
        std::chrono::seconds(3));
    return last;
}

QString Desktop::SavePicture(const QString& name) const {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info and the name gets no prefix. Saving the same
    // name twice in one test overwrites the first picture.
    const QString prefix = test ? QString::fromLatin1(test->name()) + QLatin1Char('-') : QString();
    const QString path = QDir(PicturesFolder()).filePath(prefix + name + QStringLiteral(".png"));
    SettledPicture().save(path);
    return path;
}

bool Desktop::PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    QElapsedTimer clock;
    clock.start();
    while (true) {
        // The condition is tried before the clock is read, so it runs at least once even with a
        // zero deadline. A slow condition is not interrupted and can overrun the deadline.
        if (condition())
            return true;
        if (clock.elapsed() > deadline.count())
            return false;
        QThread::msleep(100);
    }
}
