#include "platform/ui/Form.h"

#include "platform/core/Exception.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalService.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <ranges>

// Marks a form as shown modally for the time of one ShowModal and leaves it hidden and
// modeless again in every case.
class ModalScope {
public:
    explicit ModalScope(TForm& form) : form_(form) {
        form_.modal_ = true;
        form_.modalResult_ = mrNone;
        form_.setWindowModality(Qt::ApplicationModal);
    }
    ~ModalScope() {
        if (form_.isVisible())
            form_.hide();
        form_.setWindowModality(Qt::NonModal);
        form_.modal_ = false;
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    TForm& form_;
};

TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window), OnShow([this](QObject*) { FormShow(); }) {}

TForm::~TForm() = default;

void TForm::RunCreateHandler() { RunGuarded(this, [this] { FormCreate(); }); }

void TForm::SetModalResult(TModalResult result) {
    modalResult_ = result;
    // Checked once the current event has been handled, so a handler may still take the
    // result back before the form closes.
    if (modal_ && result != mrNone)
        QMetaObject::invokeMethod(this, &TForm::ApplyModalResult, Qt::QueuedConnection);
}

void TForm::ApplyModalResult() {
    if (modal_ && modalResult_ != mrNone && isVisible())
        close();
}

void TForm::SetKeyPreview(bool on) {
    if (on == keyPreview_)
        return;
    keyPreview_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TForm::SetActiveControl(QWidget* control) {
    if (control) {
        control->setFocus();
    } else if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
}

static void AppendComponents(const QObject& parent, QObjectList& components) {
    for (QObject* child : parent.children()) {
        components.append(child);
        if (!qobject_cast<TForm*>(child))
            AppendComponents(*child, components);
    }
}

QObjectList TForm::Components() const {
    QObjectList components;
    AppendComponents(*this, components);
    return components;
}

TModalResult TForm::ShowModal() {
    if (isVisible())
        throw Exception(QStringLiteral("Cannot make a visible window modal"));
    // The window the user worked in before gets the keyboard back afterwards, so its
    // shortcuts work at once; a window system need not do that for a closed modal window.
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    if (!previouslyActive || previouslyActive == this)  // activation not caught up yet
        previouslyActive = parentWidget() ? parentWidget()->window() : nullptr;
    {
        const ModalScope scope(*this);
        Show();
        ApplyModalResult();  // a result set while the form was being shown
        if (isVisible())
            RunModal(*this);
        FinishModal();
    }
    if (previouslyActive && previouslyActive->isVisible())
        previouslyActive->activateWindow();
    if (modalResult_ == mrNone)
        modalResult_ = mrCancel;
    if (releaseAfterModal_) {
        releaseAfterModal_ = false;
        Release();
    }
    return modalResult_;
}

// A test's script may leave the form open: it is closed as its close box would close it,
// and hidden when its handlers refuse.
void TForm::FinishModal() {
    if (isVisible())
        close();
    if (isVisible())
        hide();
}

void TForm::Show() {
    if (isVisible())
        raise();  // a form shown anew is on top already
    show();
    activateWindow();
}

void TForm::Release() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A form released while its own ShowModal runs goes once that call has returned.
            if (modal_)
                releaseAfterModal_ = true;
            else
                Free();
        },
        Qt::QueuedConnection);
}

void TForm::Free() {
    RunDestroyHandlers();
    delete this;
}

void TForm::RunDestroyHandlers() {
    if (destroying_)
        return;
    destroying_ = true;
    RunGuarded(this, [this] { FormDestroy(); });
    QList<QPointer<TForm>> owned;
    for (TForm* form : findChildren<TForm*>(Qt::FindDirectChildrenOnly))
        owned.append(form);
    for (const QPointer<TForm>& form : std::views::reverse(owned))
        if (form)
            form->Free();
}

bool TForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        RunGuarded(this, [this] { FormActivate(); });
    return handled;
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        RunGuarded(this, [this] {
            if (OnShow)
                OnShow(this);
        });
}

void TForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        emit Hidden();
}

void TForm::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    TCloseAction action = caHide;
    const bool ran = RunGuarded(this, [&] {
        FormCloseQuery(canClose);
        if (canClose)
            FormClose(action);
    });
    if (!ran || !canClose || action == caNone) {
        event->ignore();
        if (modal_)
            modalResult_ = mrNone;
        return;
    }
    if (action == caMinimize) {
        event->ignore();
        showMinimized();
        return;
    }
    if (modal_ && modalResult_ == mrNone)
        modalResult_ = mrCancel;
    event->accept();
    if (action == caFree)
        Release();
}

// Runs FormKeyDown and, for a key that types a character, FormKeyPress. Returns false when
// a handler swallowed the key (or failed); text becomes the character to deliver.
bool TForm::RunKeyHandlers(QKeyEvent& event, QString& text) {
    int key = event.key();
    if (!RunGuarded(this, [&] { FormKeyDown(key, event.modifiers()); }) || key == 0)
        return false;
    if (text.size() != 1)
        return true;
    QChar character = text.front();
    if (!RunGuarded(this, [&] { FormKeyPress(character); }) || character.isNull())
        return false;
    text = QString(character);
    return true;
}

bool TForm::OwnsWidget(QObject* object) const {
    return object->isWidgetType() && static_cast<QWidget*>(object)->window() == this;
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && keyPreview_ && !deliveringPreviewedKey_ && OwnsWidget(watched)) {
        PreviewKey(watched, static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Qt offers a key that a control ignores to each of its parents in turn, so the form
// delivers a previewed key itself: its handlers see each key exactly once.
void TForm::PreviewKey(QObject* receiver, QKeyEvent* event) {
    const QPointer<QObject> target(receiver);
    QString text = event->text();
    if (RunKeyHandlers(*event, text) && target) {
        const QScopedValueRollback delivering(deliveringPreviewedKey_, true);
        if (text == event->text()) {
            QCoreApplication::sendEvent(target, event);
        } else {
            QKeyEvent changed(QEvent::KeyPress, event->key(), event->modifiers(), text,
                              event->isAutoRepeat(), event->count());
            QCoreApplication::sendEvent(target, &changed);
        }
    }
    event->accept();
}

void TForm::keyPressEvent(QKeyEvent* event) {
    if (keyPreview_) {  // the preview has already run the handlers
        QWidget::keyPressEvent(event);
        return;
    }
    QString text = event->text();
    if (RunKeyHandlers(*event, text))
        QWidget::keyPressEvent(event);
    else
        event->accept();
}
