// Failures while the program runs: the text of a report, the program title it
// is captioned with, and the one report each failure gives, from a handler, a
// paint or any other event, with the event loop going on afterwards.

#include "platform/accessibility/SpokenNotice.h"
#include "platform/accessibility/WindowNarrator.h"
#include "platform/application/TApplication.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TClassRegistry.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/core/TGraphic.h"
#include "platform/forms/TForm.h"
#include "platform/pictures/TPicture.h"
#include "platform/pictures/TPictureFormats.h"
#include "platform/startup/TitleFromProgramPath.h"
#include "tests/support/AccessibleUpdates.h"
#include "tests/support/ActiveWindow.h"
#include "tests/support/MessageBoxes.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace seven;
using seven::test::AccessibleUpdates;
using seven::test::ActiveWindow;
using seven::test::MessageBoxes;
using seven::test::RowName;

namespace {

struct ReportCase {
    char const* name;
    QString message;
    QString text;
};

class ReportText : public testing::TestWithParam<ReportCase> { };

TEST_P(ReportText, EndsWithAFullStopUnlessTheLastCharacterSortsAtOrBeforeIt)
{
    EXPECT_EQ(TApplication::ReportText(GetParam().message), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Messages, ReportText,
    testing::Values(ReportCase { "Digit", "JPEG error #42", "JPEG error #42." },
        ReportCase { "Exclamation", "Done!", "Done!" }, ReportCase { "FullStop", "Ends.", "Ends." },
        ReportCase { "Empty", "", "" }, ReportCase { "Comma", "x,", "x," }, ReportCase { "Slash", "a/", "a/." },
        ReportCase { "Hyphen", "a-", "a-" }, ReportCase { "Space", "a ", "a " }, ReportCase { "Letter", "abc", "abc." },
        ReportCase { "Cyrillic", "ошибка", "ошибка." }, ReportCase { "ClosingBracket", "(x)", "(x)" },
        ReportCase { "Colon", "a:", "a:." }),
    RowName());

struct TitleCase {
    char const* name;
    QString path;
    QString title;
};

class ProgramTitle : public testing::TestWithParam<TitleCase> { };

TEST_P(ProgramTitle, IsTheFileNameUpToItsFirstDotCapitalisedOnce)
{
    EXPECT_EQ(TitleFromProgramPath(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramTitle,
    testing::Values(TitleCase { "UpperCaseExe", "SEVEN.EXE", "Seven" }, TitleCase { "LowerCase", "program.bin", "program" },
        TitleCase { "AbsolutePath", "/usr/local/bin/seven", "seven" },
        TitleCase { "DottedDirectory", "dir.d/My.App.exe", "My" }, TitleCase { "OneLetter", "x", "x" },
        TitleCase { "MixedCase", "/opt/LuckySeven", "Luckyseven" }, TitleCase { "Cyrillic", "/bin/СЕМЬ.exe", "Семь" },
        TitleCase { "HiddenFile", "/tmp/.hidden", "" }),
    RowName());

TEST(ApplicationTitle, IsTheTestProgramsOwnAndNamesTheApplication)
{
    EXPECT_EQ(Application->Title(), "test_failure_reports");
    EXPECT_EQ(QCoreApplication::applicationName(), Application->Title());
}

// A graphic that fails every time it is drawn.
class FailingGraphic final : public TGraphic {
public:
    void ReadData(TByteRun) override { }
    bool Empty() const override { return false; }
    int Width() const override { return 10; }
    int Height() const override { return 10; }
    void Draw(QPainter&, QRect const&) override { throw std::runtime_error("Cannot draw 7"); }
};

// Tells whether a paint of the watched widget is going on: it hands the paint
// event on itself, so it sees both where the paint starts and where it ends.
class PaintBracket final : public QObject {
public:
    bool inside { false };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || inside)
            return false;
        inside = true;
        struct EndOfPaint {
            bool& inside;
            ~EndOfPaint() { inside = false; }
        } end { inside };
        watched->event(event);
        return true;
    }
};

// An object whose events fail, for the last-resort catch at Qt's dispatch.
class FailingReceiver final : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("Event failed");
        return QObject::event(event);
    }
};

// A bare window with one button made here, whose handler the test sets.
class FailureReport : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<TForm>();
        button = &TClassRegistry::Make<TButton>(QStringLiteral("Button"), *window);
        button->SetBounds(QRect(10, 10, 120, 40));
        window->SetBounds(QRect(100, 100, 300, 200));
        ASSERT_TRUE(ActiveWindow::Show(*window));
    }

    void TearDown() override
    {
        // Reports queued for later come up here, while the boxes are still answered.
        QCoreApplication::sendPostedEvents();
        window.reset();
        QCoreApplication::sendPostedEvents();
    }

    struct Report {
        QString caption;
        QString text;
        friend bool operator==(Report const&, Report const&) = default;
    };

    std::vector<Report> reports;
    // Qt's own box, shown as the user sees it, answered as it comes up.
    MessageBoxes boxes { [this](MessageBoxes::Box const& box) { reports.push_back({ box.title, box.text }); } };
    std::unique_ptr<TForm> window;
    TButton* button { nullptr };
};

struct ThrowCase {
    char const* name;
    void (*fail)();
    QString text;
};

class HandlerFailure : public FailureReport, public testing::WithParamInterface<ThrowCase> { };

TEST_P(HandlerFailure, GivesOneReportCaptionedWithTheTitleAndTheLoopGoesOn)
{
    int clicks = 0;
    button->SetOnClick([&](TObject*) {
        ++clicks;
        GetParam().fail();
    });

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(clicks, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (Report { Application->Title(), GetParam().text }));

    // The loop still dispatches: a queued call runs and the button works again.
    bool queuedRan = false;
    QTimer::singleShot(0, [&] { queuedRan = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return queuedRan; }, 3000));
    QTest::keyClick(window->windowHandle(), Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Failures, HandlerFailure,
    testing::Values(ThrowCase { "RuntimeError", [] { throw std::runtime_error("JPEG error #42"); }, "JPEG error #42." },
        ThrowCase { "EndsInExclamation", [] { throw std::runtime_error("Done!"); }, "Done!" },
        ThrowCase { "ReadError", [] { throw EReadError("Error reading Label1.Foo: Property Foo does not exist"); },
            "Error reading Label1.Foo: Property Foo does not exist." },
        ThrowCase { "NotAnException", [] { throw 42; }, "Unknown failure." }),
    RowName());

// What the window's narrator tells a screen reader, as the text each rename
// of the window's spoken notice hands Qt's bridge.
class ToldTexts final {
public:
    explicit ToldTexts(QWidget& window)
        : m_updates([this](QAccessibleEvent const& event) {
            if (qobject_cast<SpokenNotice*>(event.object()) && event.type() == QAccessible::NameChanged)
                texts.push_back(event.accessibleInterface()->text(QAccessible::Name));
        })
    {
        WindowNarrator::Attach(window);
    }

    QStringList texts;

private:
    AccessibleUpdates m_updates;
};

// A press is told to a screen reader only once its handler has run to its
// end: what a failing one set before it failed is not told.
TEST_F(FailureReport, AFailingPressTellsAScreenReaderNothing)
{
    auto& label = TClassRegistry::Make<TLabel>(QStringLiteral("Label"), *window);
    bool fail = true;
    button->SetOnClick([&](TObject*) {
        label.SetCaption(fail ? QStringLiteral("Half done") : QStringLiteral("Done"));
        if (fail)
            throw std::runtime_error("Failed on the way");
    });
    ASSERT_TRUE(AccessibleUpdates::BridgeIsOn()) << "no screen reader's bridge is on";
    ToldTexts const told(*window);

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(told.texts, QStringList());

    fail = false;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(told.texts, QStringList { QStringLiteral("Done") });
}

// A press whose handler presses another button is told once, with what the
// inner press set as part of it, unless the inner one failed.
TEST_F(FailureReport, APressInsideAnotherIsToldWithItUnlessItFails)
{
    ASSERT_TRUE(AccessibleUpdates::BridgeIsOn()) << "no screen reader's bridge is on";
    auto& outerLabel = TClassRegistry::Make<TLabel>(QStringLiteral("Outer"), *window);
    auto& innerLabel = TClassRegistry::Make<TLabel>(QStringLiteral("Inner"), *window);
    auto& inner = TClassRegistry::Make<TButton>(QStringLiteral("InnerButton"), *window);
    bool innerFails = false;
    inner.SetOnClick([&](TObject*) {
        innerLabel.SetCaption(QStringLiteral("inner"));
        if (innerFails)
            throw std::runtime_error("Inner failed");
    });
    button->SetOnClick([&](TObject*) {
        outerLabel.SetCaption(QStringLiteral("outer"));
        inner.Click();
        outerLabel.SetCaption(QStringLiteral("after"));
    });
    ToldTexts told(*window);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(told.texts, QStringList { QStringLiteral("outer, inner, after") });

    told.texts.clear();
    innerFails = true;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(told.texts, QStringList { QStringLiteral("outer, after") });
}

TEST_F(FailureReport, AFailingEventOutsideAnyHandlerIsReportedOnceAfterTheDispatch)
{
    FailingReceiver receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, 3000));
    QTest::qWait(50);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (Report { Application->Title(), "Event failed." }));
}

TEST_F(FailureReport, AFailingPaintIsReportedAfterThePaintHasEnded)
{
    TPictureFormats formats;
    formats.Register({ "fail", "Failing picture", "TFailing", [] { return std::make_unique<FailingGraphic>(); } });
    TImage* image = &TClassRegistry::Make<TImage>(QStringLiteral("Image"), *window);
    image->SetBounds(QRect(150, 10, 50, 50));
    PaintBracket paint;
    image->installEventFilter(&paint);
    std::vector<bool> paintingAtReport;
    MessageBoxes const paintAtReport([&](MessageBoxes::Box const&) { paintingAtReport.push_back(paint.inside); });

    std::vector<std::uint8_t> stored { 8, 'T', 'F', 'a', 'i', 'l', 'i', 'n', 'g' };
    image->Picture().ReadData(TByteRun::Own(stored), formats.Maker());
    ASSERT_NE(image->Picture().Graphic(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, 3000));

    EXPECT_EQ(reports[0], (Report { Application->Title(), "Cannot draw 7." }));
    EXPECT_EQ(paintingAtReport, std::vector<bool>(reports.size(), false)) << "no report runs inside a paint";
}

// The report as the user sees it: Qt's own critical box with its one Ok
// button, modal, shown while the click is handled; the focus comes back.
TEST_F(FailureReport, RealMessageBoxIsCriticalWithTheTitleAndOk)
{
    button->SetOnClick([](TObject*) { throw std::runtime_error("Handler failed on 7"); });
    button->setFocus();
    // Whatever modal window comes up instead of a message box, it must not hold the test.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (auto* modal = QApplication::activeModalWidget())
            modal->close();
    });
    giveUp.start(5000);

    QTest::mouseClick(button, Qt::LeftButton);
    giveUp.stop();

    ASSERT_EQ(boxes.Shown().size(), 1u) << "the handler's failure is reported, once, before the click returns";
    auto const& box = boxes.Shown()[0];
    EXPECT_EQ(box.title, Application->Title());
    EXPECT_EQ(box.text, "Handler failed on 7.");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(box.modal);
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->hasFocus(); }, 3000)) << "the focus comes back to the button";
    EXPECT_TRUE(window->isVisible());
}

}
