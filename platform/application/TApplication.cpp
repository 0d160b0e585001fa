/*
 * Starts the platform, loads windows from stored descriptions, runs the event loop and shows
 * failures in a message box. Execute prepares the standard streams and the accessibility bridge,
 * builds the application, runs the program and clears the windows before Qt comes down. The
 * constructor puts shared hooks in place (the global pointer, failure sink, drawing colours and
 * accessibility factory) and the destructor takes them away, so windows must live between the two.
 */
#include "platform/application/TApplication.h"

#include "platform/accessibility/AccessibilityBridge.h"
#include "platform/accessibility/ControlAccessible.h"
#include "platform/accessibility/WindowNarrator.h"
#include "platform/controls/HintController.h"
#include "platform/core/TPropertyTable.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TFormReader.h"
#include "platform/forms/TResources.h"
#include "platform/pictures/TJPEGImage.h"
#include "platform/startup/ApplicationHost.h"
#include "platform/startup/StandardStreams.h"
#include "platform/startup/TeardownBound.h"

#include <QAccessible>
#include <QImageReader>
#include <QMessageBox>
#include <QPointer>

#include <exception>
#include <optional>

namespace seven {

TApplication* Application = nullptr;

namespace {

// The icon is a BMP, and Qt is told so and told to try nothing else: from a
// name without a suffix it would load its whole MIME database to guess the
// format, and with detection on it would load every image-format plugin
// installed, to ask each whether it reads BMP, before its own reader.
QPixmap ReadIcon()
{
    QImageReader reader(QStringLiteral(":/resources/MAINICON"), "BMP");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QString MessageOf(std::exception_ptr failure)
{
    // Rethrowing is how the type behind an exception_ptr is found; what is not a std::exception
    // has no message to read.
    try {
        std::rethrow_exception(failure);
    } catch (std::exception const& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown failure");
    }
}

}

TApplication::TApplication(int argc, char** argv)
    : m_startUp(argc, argv)
    , m_host(m_startUp.OpenPlatform())
    , m_classes(TClassRegistry::Standard())
{
    Application = this;
    FailureSink::Install(this);
    TControl::DrawOn(&Colours());
    QApplication::setWindowIcon(ReadIcon());
    m_toolTip = std::make_unique<HintController>(ShowHint(), HintPause(), HintHidePause());
    QAccessible::installFactory(ControlAccessible::Create);
    TJPEGImage::RegisterFormat(m_pictureFormats, Colours());
}

TApplication::~TApplication()
{
    QAccessible::removeFactory(ControlAccessible::Create);
    // The windows go while the picture formats, colours and failure sink are still in place.
    m_forms.clear();
    TJPEGImage::UnregisterFormat(m_pictureFormats);
    TControl::DrawOn(nullptr);
    FailureSink::Install(nullptr);
    Application = nullptr;
}

ScreenColours& TApplication::Colours()
{
    return m_host->Colours();
}

TPropertyTable const& TApplication::ClassProperties()
{
    static TPropertyTable const table;
    return table;
}

int TApplication::Execute(int argc, char** argv, std::function<void()> const& program)
{
    StandardStreams::OpenClosedOnNullDevice();
    StandardStreams::DropUnwritableOutput();
    PrepareAccessibilityBridge();
    // Made before the application object, so that it outlasts it.
    std::optional<TeardownBound> teardown;
    TApplication application(argc, argv);
    std::exception_ptr failure;
    try {
        program();
    } catch (...) {
        failure = std::current_exception();
    }
    // The last-chance report: the program never got its window up, or lost it.
    if (failure)
        application.ShowMessageBox(QStringLiteral("Application Error"), MessageOf(failure));
    // Comes after the report, whose box may have the main window as its parent.
    application.m_forms.clear();
    int const exitCode = failure ? 1 : 0;
    // Locals are destroyed in reverse order, so the bound is already set when the application's
    // destructor runs.
    teardown.emplace(exitCode);
    return exitCode;
}

QString TApplication::ReportText(QString message)
{
    // Compares character codes: "Disk full" gains a stop, "Stop!" does not, as ! is 33 against 46,
    // and "Why?" becomes "Why?.", as ? is 63.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        message += QLatin1Char('.');
    return message;
}

// CreateForm adds the form after this returns, so one that throws here never becomes MainForm().
void TApplication::LoadForm(TForm& form, TFormClass const& formClass)
{
    std::string const resourceName = formClass.ResourceName();
    auto const description = TResources::Find(resourceName);
    if (!description)
        throw EReadError("Resource " + resourceName + " not found");
    std::string_view const text(reinterpret_cast<char const*>(description->Data()), description->Size());
    TFormReader(m_classes, &m_pictureFormats).Read(form, formClass, text, &TResources::Find);
    // Attached once the form is read, so nothing set during reading reaches the narrator.
    WindowNarrator::Attach(form, VisibilityNotices(formClass));
}

void TApplication::AddForm(std::unique_ptr<TForm> form)
{
    m_forms.push_back(std::move(form));
}

void TApplication::Run()
{
    // With no window made, this returns at once. The result of exec() is dropped: Execute's exit
    // code depends on whether a failure escaped.
    if (auto* main = MainForm()) {
        main->Show();
        m_host->exec();
    }
}

void TApplication::HandleException(std::exception_ptr failure)
{
    // A widget still grabbing the mouse would keep clicks from the message box.
    if (auto* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    ShowException(MessageOf(failure));
}

void TApplication::HandleExceptionLater(std::exception_ptr failure)
{
    // Queued on m_host, so it runs once control is back in the event loop, and is dropped if
    // m_host goes first.
    QMetaObject::invokeMethod(
        m_host.get(), [this, failure] { HandleException(failure); }, Qt::QueuedConnection);
}

void TApplication::ShowException(QString const& message)
{
    ShowMessageBox(Title(), ReportText(message));
}

void TApplication::ShowMessageBox(QString const& caption, QString const& text)
{
    // exec() runs an event loop in which either widget may be destroyed; its QPointer then reads
    // null and the step that restores it is skipped.
    QPointer<QWidget> const focus = QApplication::focusWidget();
    QPointer<QWidget> const active = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, active ? active.data() : MainForm());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (active)
        active->activateWindow();
    if (focus)
        focus->setFocus();
}

}
