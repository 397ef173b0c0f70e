#pragma once

#include "platform/ui/Events.h"

#include <QChar>
#include <QObjectList>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

using TModalResult = int;
enum : TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

// What a close request does once the close handlers have run.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// The top-level form every screen and dialog derives from.
//
// Handlers. A derived form overrides FormCreate, FormShow, FormActivate, FormCloseQuery,
// FormClose, FormDestroy, FormKeyDown and FormKeyPress, calling the base first where it
// needs to. Each runs inside the event guard (Guard.h): an error is reported and never
// leaves the handler's event. The show event calls OnShow, which calls FormShow until a form
// replaces or clears it (a read-only display takes the show handler away for a while).
//
// Life cycle. A form comes to life through TForm::Create<T>(owner) or
// Application->CreateForm(ref); both run FormCreate once the object is fully constructed,
// which a constructor cannot do for a derived class. A form with an owner is a separate
// window that the owner frees. A form ends through Free() (now) or Release() (once the
// current event has been handled): FormDestroy runs first while the whole object still
// exists, then the forms it owns are freed the same way, the last created first, then it is
// deleted. Deleting a form with plain `delete` skips FormDestroy; only code that never ran
// through Free/Release (a test's stack object) should do that.
//
// Closing. Close() is the ordinary close request, as the window's close box is:
// FormCloseQuery may refuse it, then FormClose chooses the action (caHide by default;
// caNone keeps the window, caFree hides and releases it, caMinimize minimises it). An error
// in either handler keeps the window open.
//
// Modal show. ShowModal() shows the form application-modal through the modal service
// (ModalService.h) and returns its modal result. Setting a non-zero ModalResult on a form
// that is being shown modally closes it once the current event has been handled, through
// the same close request; a refused close sets the result back to mrNone. A modal form closed
// any other way returns mrCancel.
//
// Keys. With KeyPreview on, the form sees every key press aimed at any of its controls
// before the control does: FormKeyDown with the Qt key code, then, for a key that types a
// character, FormKeyPress with that character (Enter is '\r'). Setting either to 0 swallows
// the key; FormKeyPress may also change the character the control receives. With KeyPreview
// off the handlers see only the keys that reach the form itself.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;

    // Constructs a T with the given owner (and further constructor arguments) and runs its
    // creation handler.
    template <class T, class... Args>
    static T* Create(QWidget* owner, Args&&... args);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result);

    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on);

    // The control that has (or, while the form is inactive, will get) the focus. Setting none
    // takes the focus off that control, so it ends its editing (a line edit reports that its
    // editing finished).
    QWidget* ActiveControl() const { return focusWidget(); }
    void SetActiveControl(QWidget* control);

    // The objects the form holds, in the order they were created: its descendants, each
    // before its own children, siblings in the order they were added. Qt's own helper objects
    // inside a widget (a line edit's text control, a scroll area's viewport) are listed too.
    // A form owned by this one is listed, its contents are not.
    QObjectList Components() const;

    TModalResult ShowModal();
    void Show();
    void Close() { close(); }
    void Release();
    void Free();

    TNotifyEvent OnShow;

signals:
    // The form has been hidden (closed, or hidden by code); ends a modal loop.
    void Hidden();

protected:
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormCloseQuery(bool& /*canClose*/) {}
    virtual void FormClose(TCloseAction& /*action*/) {}
    virtual void FormDestroy() {}
    virtual void FormKeyDown(int& /*key*/, Qt::KeyboardModifiers /*shift*/) {}
    virtual void FormKeyPress(QChar& /*key*/) {}

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TApplication;
    friend class ModalScope;

    void RunCreateHandler();
    void RunDestroyHandlers();
    void ApplyModalResult();
    void FinishModal();
    bool OwnsWidget(QObject* object) const;
    bool RunKeyHandlers(QKeyEvent& event, QString& text);
    void PreviewKey(QObject* receiver, QKeyEvent* event);

    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool keyPreview_ = false;
    bool deliveringPreviewedKey_ = false;
    bool destroying_ = false;
    bool releaseAfterModal_ = false;
};

template <class T, class... Args>
T* TForm::Create(QWidget* owner, Args&&... args) {
    T* form = new T(owner, std::forward<Args>(args)...);
    form->RunCreateHandler();
    return form;
}
