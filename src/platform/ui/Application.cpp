#include "platform/ui/Application.h"

#include "platform/ui/MessageDialogs.h"

#include <QApplication>
#include <QtDebug>
#include <exception>
#include <ranges>

namespace {

// Calls report with the error held by error seen as an Exception; the silent abort reports
// nothing.
template <class Report>
void ReportAsException(const std::exception_ptr& error, Report&& report) {
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        report(e);
    } catch (const std::exception& e) {
        report(Exception(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        report(Exception(QStringLiteral("Unknown error")));
    }
}

}  // namespace

TApplication& TApplication::Instance() {
    static TApplication application;
    return application;
}

bool TApplication::HandleAllocated() const { return QCoreApplication::instance() != nullptr; }

void TApplication::CreateHandle() {
    if (HandleAllocated())
        return;
    static int argc = 1;
    static char name[] = "talix";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the process ends, see the header
}

void TApplication::Adopt(TForm* form) {
    forms_.append(form);
    if (!mainForm_)
        mainForm_ = form;
}

void TApplication::DestroyForms() {
    const QList<QPointer<TForm>> forms = std::exchange(forms_, {});
    for (const QPointer<TForm>& form : std::views::reverse(forms))
        if (form)
            form->Free();
}

void TApplication::HandleException(QObject* sender) noexcept {
    const std::exception_ptr error = std::current_exception();
    if (!error)
        return;
    try {
        ReportAsException(error, [&](const Exception& e) {
            if (OnException)
                OnException(sender, e);
            else
                ShowException(e);
        });
    } catch (...) {
        // The handler itself failed; the standard box is the last one that can tell the user.
        try {
            ReportAsException(std::current_exception(), [this](const Exception& e) { ShowException(e); });
        } catch (...) {
            qCritical("An error could not be reported to the user");
        }
    }
}

void TApplication::ShowException(const Exception& error) {
    MessageBox(error.Message(), Title(), MB_OK | MB_ICONERROR);
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

int TApplication::MessageBox(const QString& text, const QString& caption, int flags) {
    return ShowMessageBox(text, caption, flags);
}

QString TApplication::Title() const {
    return title_.isEmpty() ? QCoreApplication::applicationName() : title_;
}
