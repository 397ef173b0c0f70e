#pragma once

#include "platform/core/Exception.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QObject;

// Receives every error that escapes a guarded handler (see Guard.h). The sender is the
// object whose handler failed, or null.
using TExceptionEvent = std::function<void(QObject* sender, const Exception& error)>;

// The process's application object: it wraps the one QApplication, owns the forms created
// through CreateForm, knows the main form and routes the errors of every event handler.
// Reach it through the global `Application`.
class TApplication {
public:
    static TApplication& Instance();
    Q_DISABLE_COPY_MOVE(TApplication)

    // Whether a QApplication exists. Inside a host the host has made it; a library must never
    // make a second one, so CreateHandle creates one only when there is none. One created here
    // lives until the process ends: destroying it after main() has returned is unsafe.
    bool HandleAllocated() const;
    void CreateHandle();

    // The first form created through CreateForm while there was no main form.
    TForm* MainForm() const { return mainForm_; }

    // Creates a form of class T owned by the application object: constructs it with args,
    // stores it into ref (so the form's creation handler can already reach it through its
    // global variable), then runs its creation handler. A constructor that throws leaves ref
    // untouched; an error in the creation handler is reported, not thrown.
    template <class T, class... Args>
    void CreateForm(T*& ref, Args&&... args);

    // Frees every form the application object still owns, the last created first, running
    // their destroy handlers. The library's shut-down and the tests' teardown call it.
    void DestroyForms();

    // Empty by default; when set, it replaces the standard error box.
    TExceptionEvent OnException;

    // Call inside a catch block. The silent abort reports nothing; an Exception goes to
    // OnException when installed, else to ShowException; a std::exception is reported as an
    // Exception with its what() text, anything else as "Unknown error". Never throws: an error
    // of the handler itself is shown with the standard error box.
    void HandleException(QObject* sender) noexcept;
    // The standard error box: the message with an error icon and an OK button.
    void ShowException(const Exception& error);

    void ProcessMessages();

    // A message box with the usual MB_ flags (MessageDialogs.h); returns IDOK, IDCANCEL,
    // IDYES or IDNO.
    int MessageBox(const QString& text, const QString& caption, int flags);

    // Caption of the standard boxes; the executable's name unless set.
    QString Title() const;
    void SetTitle(const QString& title) { title_ = title; }

private:
    TApplication() = default;
    void Adopt(TForm* form);

    QList<QPointer<TForm>> forms_;
    QPointer<TForm> mainForm_;
    QString title_;
};

// `Application->HandleException(this)` reads as the rest of the system expects.
struct ApplicationAccessor {
    TApplication* operator->() const { return &TApplication::Instance(); }
    TApplication& operator*() const { return TApplication::Instance(); }
};
inline constexpr ApplicationAccessor Application{};

template <class T, class... Args>
void TApplication::CreateForm(T*& ref, Args&&... args) {
    T* form = new T(std::forward<Args>(args)...);
    ref = form;
    Adopt(form);
    form->RunCreateHandler();
}
